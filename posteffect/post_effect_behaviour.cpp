/*
 * Runs a camera's stack of image effects from the engine's frame callbacks. OnCreate finds the
 * camera, builds the effects and binds each to its record in the first profile; OnEnabled adds the
 * depth capture and switches active effects on. During a frame the capture is ticked, active
 * effects prepare, and OnRenderImage passes the image from one to the next. The effect map, the
 * texture factory and the capture can each be null, before a successful OnCreate or after
 * OnDestroyed, so the methods test for them.
 */
#include "posteffect/post_effect_behaviour.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/frame_timings.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "posteffect/ao_component.h"
#include "posteffect/bloom_component.h"
#include "posteffect/blur_component.h"
#include "posteffect/dof_component.h"
#include "posteffect/fxaa_component.h"
#include "posteffect/gray_scale_component.h"
#include "posteffect/motion_component.h"

namespace PostEffect {

namespace {

constexpr int kPropLayer = 14;
constexpr int kMainBuildingLayer = 15;

// A record of the profile as a shared pointer that keeps the whole profile alive.
template <class Record>
std::shared_ptr<Record> RecordOf(const std::shared_ptr<PostEffectProfile>& profile,
                                 Record PostEffectProfile::*field) {
    // The aliasing constructor points at the field but shares the profile's reference count; a
    // separate count would try to delete a member of the profile. `profile` must not be null.
    return std::shared_ptr<Record>(profile, &((*profile).*field));
}

void CopyImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    if (&source != &destination) engine::Graphics::Blit(source.target(), destination.target());
}

}  // namespace

PostEffectBehaviour::PostEffectBehaviour() {
    RegisterPostEffectTypes();
}

PostEffectBehaviour::~PostEffectBehaviour() = default;

template <class Step>
void PostEffectBehaviour::ForEachEffect(Step step) {
    if (!postEffects) return;
    // The walk's position lives in the map itself, so a step must not start another walk over the
    // same map: that would move this one too.
    postEffects->Begin();
    while (postEffects->Next()) {
        if (PostEffectComponentBase* effect = postEffects->Value().get()) step(*effect);
    }
}

void PostEffectBehaviour::OnCreate() {
    postCamera = engine::Handle<engine::Camera>(sceneObject().GetComponent<engine::Camera>());
    if (!postCamera) {
        // Stops before the factory and the map are made; their null pointers tell the later
        // methods that there is nothing to run.
        setEnabled(false);
        return;
    }
    distances.fill(0.0f);
    // The factory has to exist before InitPost, which hands its raw pointer to each effect.
    renderTexFactory = std::make_unique<RenderTextureFactory>();
    postEffects = std::make_unique<orvane::Map<Post, std::shared_ptr<PostEffectComponentBase>>>();
    InitPost();
    UpdateLayerCullDistances();
}

void PostEffectBehaviour::InitPost() {
    if (profileArr.empty() || !profileArr[0]) {
        setEnabled(false);
        return;
    }
    // The map's slot order is the chain order. Ambient occlusion comes first; it draws from its own command
    // buffer rather than in the image hook.
    ao = std::make_shared<AOComponent>();
    bloom = std::make_shared<BloomComponent>();
    blur = std::make_shared<BlurComponent>();
    motion = std::make_shared<MotionComponent>();
    grayscale = std::make_shared<GrayScaleComponent>();
    dof = std::make_shared<DOFComponent>();
    fxaa = std::make_shared<FXAAComponent>();
    // The order of these calls sets the chain, not the numbers in Post: GrayScale is 0 yet runs
    // after Motion, which is 5.
    AddComponent(Post::AO, ao);
    AddComponent(Post::Bloom, bloom);
    AddComponent(Post::Blur, blur);
    AddComponent(Post::Motion, motion);
    AddComponent(Post::GrayScale, grayscale);
    AddComponent(Post::DepthOfFiled, dof);
    AddComponent(Post::FXAA, fxaa);
    InitEffects(profileArr[0]);
}

// Serves both the first binding and ChangeProfile, which gives the same effect objects new
// records. Both callers check the profile for null first, as RecordOf dereferences it.
void PostEffectBehaviour::InitEffects(const std::shared_ptr<PostEffectProfile>& profile) {
    engine::Camera* camera = postCamera.get();
    RenderTextureFactory* factory = renderTexFactory.get();
    ao->Init(RecordOf(profile, &PostEffectProfile::m_ao), camera, factory);
    bloom->Init(RecordOf(profile, &PostEffectProfile::m_bloom), camera, factory);
    blur->Init(RecordOf(profile, &PostEffectProfile::m_blur), camera, factory);
    motion->Init(RecordOf(profile, &PostEffectProfile::m_motion), camera, factory);
    grayscale->Init(RecordOf(profile, &PostEffectProfile::m_gray), camera, factory);
    dof->Init(RecordOf(profile, &PostEffectProfile::m_dof), camera, factory);
    fxaa->Init(RecordOf(profile, &PostEffectProfile::m_fxaa), camera, factory);
}

void PostEffectBehaviour::UpdateLayerCullDistances() {
    if (!postCamera) return;
    // A change to `prop` or `mainnbuild` reaches the array only through this call.
    distances[kPropLayer] = prop;
    distances[kMainBuildingLayer] = mainnbuild;
    postCamera->setLayerCullDistances(distances);
}

std::shared_ptr<PostEffectComponentBase> PostEffectBehaviour::AddComponent(
    Post post, std::shared_ptr<PostEffectComponentBase> component) {
    if (!postEffects)
        postEffects = std::make_unique<orvane::Map<Post, std::shared_ptr<PostEffectComponentBase>>>();
    postEffects->Set(post, component);
    return component;
}

// Gives null when the map is gone or holds no such effect; callers have to test for it.
std::shared_ptr<PostEffectComponentBase> PostEffectBehaviour::Find(Post post) const {
    std::shared_ptr<PostEffectComponentBase> found;
    if (postEffects) postEffects->TryGetValue(post, found);
    return found;
}

void PostEffectBehaviour::OnEnabled() {
    // OnDisabled drops the capture, so enabling again makes a new one. On a device without support
    // mdepth stays null and the effects run without it.
    if (!mdepth && postCamera && DepthCapture::Support()) mdepth = DepthCapture::Create(*postCamera);
    ForEachEffect([](PostEffectComponentBase& effect) {
        if (effect.active()) effect.Enable(false);
    });
}

void PostEffectBehaviour::OnBeforeCull() {
    // In the authoring tools records are edited live: keep each effect in step with its record.
    if (!engine::Application::isAuthoringEnvironment() || !postCamera) return;
    ForEachEffect([](PostEffectComponentBase& effect) {
        if (effect.active())
            effect.Enable(true);
        else
            effect.Disable(true);
    });
}

void PostEffectBehaviour::OnBeforeRender() {
    // While a capture exists but is not built, as on the frame of a resize or with `depth` off,
    // PreRender is skipped. With no capture at all it still runs.
    if (mdepth && !mdepth->prepareInitialCommandBuffer()) return;
    ForEachEffect([](PostEffectComponentBase& effect) {
        if (effect.active()) effect.PreRender();
    });
}

void PostEffectBehaviour::OnFrame() {
    if (!postCamera) {
        setEnabled(false);
        return;
    }
    if (mdepth) {
        // Set before Tick, which decides from it whether to build or tear down, so switching
        // `depth` takes effect in the same frame.
        mdepth->Depth = depth;
        mdepth->Tick();
    }
}

void PostEffectBehaviour::OnLateFrame() {
    ForEachEffect([](PostEffectComponentBase& effect) {
        if (effect.active()) effect.LateTick();
    });
}

void PostEffectBehaviour::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    // The destination still needs an image when there is nothing to run the effects with.
    if (!postCamera || !renderTexFactory) {
        CopyImage(source, destination);
        return;
    }
    // Every temporary of the chain goes back, after the last effect has written `destination`, even when
    // an effect fails half-way.
    struct ReleaseAtEnd {
        RenderTextureFactory& factory;
        ~ReleaseAtEnd() { factory.ReleaseAll(); }
    } releaseAtEnd{*renderTexFactory};
    engine::RenderTexture* input = &source;
    // Once the capture is built the camera draws into its colour buffer, so the chain has to start
    // from there instead of `source`.
    if (mdepth && depth && mdepth->colorBuffer()) input = mdepth->colorBuffer();
    engine::RenderTexture* current = nullptr;
    engine::FrameTimings& timings = engine::FrameTimings::Of(engine::Engine::current());
    ForEachEffect([&](PostEffectComponentBase& effect) {
        // Active effects that do their work outside the image hook are passed over and leave
        // `current` as it was.
        if (!effect.active() || !effect.renderImage()) return;
        const engine::StageTimer timer(timings, effect.ext());
        // Each effect reads the one before it and is also given `destination`. With Bloom and FXAA
        // on, Bloom reads the input, FXAA reads Bloom's result, and FXAA's write is the one that
        // remains.
        current = effect.RenderImage(current ? *current : *input, destination);
    });
    // No effect produced an image, so the input is copied; with a capture running this is what
    // brings its colour buffer to the destination.
    if (!current) CopyImage(*input, destination);
}

void PostEffectBehaviour::ChangeProfile(int index) {
    // An index out of range is ignored, while an empty slot within range turns the driver off.
    if (index < 0 || static_cast<std::size_t>(index) >= profileArr.size()) return;
    const std::shared_ptr<PostEffectProfile>& profile = profileArr[static_cast<std::size_t>(index)];
    if (!profile) {
        setEnabled(false);
        return;
    }
    // A driver that never found a camera or a first profile has no effects to switch.
    if (!postEffects || !bloom) return;
    // The effects are switched off while still bound to their old records; only after rebinding
    // does active() decide which ones to switch on for the new profile.
    ForEachEffect([](PostEffectComponentBase& effect) { effect.Disable(false); });
    InitEffects(profile);
    ForEachEffect([](PostEffectComponentBase& effect) {
        if (effect.active()) effect.Enable(false);
    });
}

void PostEffectBehaviour::RefreshDepth() {
    if (!mdepth) return;
    mdepth->ScreenWidth = engine::Screen::width();
    mdepth->ScreenHeight = engine::Screen::height();
}

void PostEffectBehaviour::SetPostParams(Post post, const std::vector<std::any>& args) {
    if (std::shared_ptr<PostEffectComponentBase> effect = Find(post)) effect->SetParams(args);
}

void PostEffectBehaviour::ActivePost(Post post, bool active, bool checkpost) {
    (void)checkpost;
    // A post without an effect in the map is ignored.
    std::shared_ptr<PostEffectComponentBase> effect = Find(post);
    if (!effect) return;
    if (active)
        effect->Enable(true);
    else
        effect->Disable(true);
}

std::shared_ptr<orvane::Map<Post, std::shared_ptr<PostEffectModel>>> PostEffectBehaviour::GetActivePost(
    const std::shared_ptr<PostEffectProfile>& profile) {
    // No profile gives null, while a profile with nothing switched on gives an empty map. The
    // records in the map share ownership of the profile and keep it alive.
    if (!profile) return nullptr;
    auto active = std::make_shared<orvane::Map<Post, std::shared_ptr<PostEffectModel>>>();
    auto addIfOn = [&](Post post, std::shared_ptr<PostEffectModel> record) {
        if (record->enabled()) active->Add(post, std::move(record));
    };
    addIfOn(Post::Bloom, RecordOf(profile, &PostEffectProfile::m_bloom));
    addIfOn(Post::Blur, RecordOf(profile, &PostEffectProfile::m_blur));
    addIfOn(Post::GrayScale, RecordOf(profile, &PostEffectProfile::m_gray));
    addIfOn(Post::DepthOfFiled, RecordOf(profile, &PostEffectProfile::m_dof));
    addIfOn(Post::AO, RecordOf(profile, &PostEffectProfile::m_ao));
    addIfOn(Post::FXAA, RecordOf(profile, &PostEffectProfile::m_fxaa));
    return active;
}

void PostEffectBehaviour::DisposeDepth() {
    if (!mdepth) return;
    mdepth->Dispose();
    mdepth.reset();
}

void PostEffectBehaviour::OnDisabled() {
    DisposeDepth();
    // The effects stay in the map and are only switched off, so OnEnabled can start them again.
    ForEachEffect([](PostEffectComponentBase& effect) { effect.Disable(false); });
}

void PostEffectBehaviour::OnDestroyed() {
    DisposeDepth();
    // The effects were given a raw pointer to the factory, so they are torn down while it still
    // exists; the factory goes last.
    ForEachEffect([](PostEffectComponentBase& effect) { effect.DestroyEffect(); });
    if (postEffects) postEffects->Clear();
    postEffects.reset();
    if (postCamera) {
        // Clears the depth bit alone and leaves the camera's other depth modes as they are.
        postCamera->setDepthTextureMode(postCamera->depthTextureMode() & ~engine::DepthTextureMode::kDepth);
    }
    if (renderTexFactory) renderTexFactory->Dispose();
    renderTexFactory.reset();
}

}  // namespace PostEffect
