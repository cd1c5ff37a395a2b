/*
 * Describes the settings records, the profile that holds them and two components to the engine's
 * type registry, pairing field names with member pointers. Registration is reached from a
 * namespace-scope constant, set when the library loads, and from the profile's constructor. Both
 * go through one function-local static, so the list is registered once however many profiles are
 * made.
 */
#include "posteffect/post_effect_profile.h"

#include "engine/core/type_registry.h"
#include "engine/render/layer_mask_field.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/water.h"

namespace PostEffect {

// Covers a profile constructed before this file's own constant has been initialised; later
// constructions only find the static already set.
PostEffectProfile::PostEffectProfile() {
    RegisterPostEffectTypes();
}

namespace {

template <class Record>
engine::TypeBuilder<Record> RegisterRecord(std::string name) {
    auto builder = engine::TypeRegistry::Instance().Register<Record>(std::move(name));
    // The flag is added here for each record, so the calls below list just the remaining fields.
    // The template keyword is required because the builder's type depends on Record.
    builder.template Field<bool>("m_Enabled", &Record::m_Enabled);
    return builder;
}

// The strings are the keys that profile assets use, such as "m_bloom" and "Threshold", so changing
// one cuts existing assets off from that setting, while the C++ member behind it can be renamed
// freely.
void RegisterAll() {
    RegisterRecord<BloomModel>("BloomModel")
        .Field("Color", &BloomModel::Color)
        .Field("Iterations", &BloomModel::Iterations)
        .Field("Threshold", &BloomModel::Threshold)
        .Field("Diffusion", &BloomModel::Diffusion)
        .Field("Amount", &BloomModel::Amount)
        .Field("Softness", &BloomModel::Softness);
    RegisterRecord<BlurModel>("BlurModel").Field("farBlurScale", &BlurModel::farBlurScale);
    RegisterRecord<AOModel>("AOModel")
        .Field("threshold", &AOModel::threshold)
        .Field("radius", &AOModel::radius)
        .Field("maxRadiusPixels", &AOModel::maxRadiusPixels)
        .Field("bias", &AOModel::bias)
        .Field("intensity", &AOModel::intensity)
        .Field("maxDistance", &AOModel::maxDistance)
        .Field("distanceFalloff", &AOModel::distanceFalloff)
        .Field("sharpness", &AOModel::sharpness)
        .Field("baseColor", &AOModel::baseColor);
    RegisterRecord<MotionModel>("MotionModel")
        .Field("Intensity", &MotionModel::Intensity)
        .Field("MovX", &MotionModel::MovX)
        .Field("MovY", &MotionModel::MovY)
        .Field("blurWidth", &MotionModel::blurWidth);
    RegisterRecord<GrayScaleModel>("GrayScaleModel")
        .Field("color", &GrayScaleModel::color)
        .Field("brightness", &GrayScaleModel::brightness)
        .Field("contrast", &GrayScaleModel::contrast)
        .Field("saturation", &GrayScaleModel::saturation);
    RegisterRecord<DOFModel>("DOFModel")
        .Field("focalDistance", &DOFModel::focalDistance)
        .Field("nearBlurScale", &DOFModel::nearBlurScale)
        .Field("farBlurScale", &DOFModel::farBlurScale);
    // Nothing to chain: m_Enabled, added by the helper, is its one registered field.
    RegisterRecord<FXAAModel>("FXAAModel");
    // Each field here is a whole record held by value, so an asset nests the record's own keys
    // under it.
    engine::TypeRegistry::Instance()
        .Register<PostEffectProfile>("PostEffectProfile")
        .Field("m_bloom", &PostEffectProfile::m_bloom)
        .Field("m_blur", &PostEffectProfile::m_blur)
        .Field("m_ao", &PostEffectProfile::m_ao)
        .Field("m_motion", &PostEffectProfile::m_motion)
        .Field("m_gray", &PostEffectProfile::m_gray)
        .Field("m_dof", &PostEffectProfile::m_dof)
        .Field("m_fxaa", &PostEffectProfile::m_fxaa);

    // The components, so that templates make them with their authored settings.
    engine::TypeRegistry::Instance()
        .Register<PostEffectBehaviour>("PostEffectBehaviour")
        .Field("depth", &PostEffectBehaviour::depth)
        .Field("prop", &PostEffectBehaviour::prop)
        .Field("mainnbuild", &PostEffectBehaviour::mainnbuild)
        .Field("profileArr", &PostEffectBehaviour::profileArr);
    engine::TypeRegistry::Instance()
        .Register<Water>("Water")
        .Field("MCamera", &Water::MCamera)
        .Field("Offset", &Water::Offset)
        .Field("reflectionMask", &Water::reflectionMask)
        .Field("reflectionTextureSize", &Water::reflectionTextureSize);
}

// Settings assets are read by type name, so the profile must be known before the first asset loads, not
// only once code makes one.
[[maybe_unused]] const bool kRegistered = (RegisterPostEffectTypes(), true);

}  // namespace

void RegisterPostEffectTypes() {
    // The first call runs RegisterAll through the comma expression. Initialisation of a local
    // static is thread-safe, so a concurrent first caller waits for it to finish.
    static const bool registered = (RegisterAll(), true);
    (void)registered;
}

}  // namespace PostEffect
