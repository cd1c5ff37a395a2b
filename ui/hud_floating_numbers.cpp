/*
 * Runs floating numbers as labels that move between an active and an idle list. Show takes an idle
 * label or makes one, sets its pose, fills it with glyphs, centres them and starts the motion;
 * OnLateFrame collects finished labels, returns their glyphs and idles them. Init must come first,
 * since it builds the templates and the glyph pool.
 */
#include "ui/hud_floating_numbers.h"

#include <charconv>

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "ui/hud_glyph_set.h"

namespace orvane {

void HudFloatingNumbers::Init(std::shared_ptr<HudArtConfig> config) {
    if (!config || !config->meshInfo) throw engine::ArgumentNullError("config");
    // Kept for as long as labels move, because they hold raw pointers into its curves.
    config_ = std::move(config);
    engine::SceneObject* templates = HudGlyphSet::CreateTemplates(*config_);
    templates->transform().SetParent(&transform(), false);
    engine::SceneObject* poolObject = engine::SceneObject::Create("GlyphPool");
    poolObject->transform().SetParent(&transform(), false);
    pool_ = poolObject->AddComponent<CFontObjPoolManager>();
    pool_->Init(templates);
}

HudFloatingNumbers::Label HudFloatingNumbers::TakeLabel() {
    while (!idle_.empty()) {
        Label label = idle_.back();
        idle_.pop_back();
        // The font and motion pointers belong to the label object, so they may be used only while
        // its handle is live; an entry whose object was destroyed is dropped.
        if (label.object) {
            label.object->SetActive(true);
            return label;
        }
    }
    engine::SceneObject* object = engine::SceneObject::Create("HudLabel");
    object->transform().SetParent(&transform(), false);
    ++labelsCreated_;
    return {object, object->AddComponent<CArtFont>(), object->AddComponent<HudFloatingLabel>()};
}

CArtFont* HudFloatingNumbers::Show(engine::Vector3 worldPosition, std::string_view text,
                                   std::string_view kind) {
    if (!pool_ || !config_) return nullptr;
    // Reserved ahead, so that a label moving from idle to active never makes the list grow mid-battle.
    if (active_.capacity() < labelsCreated_ + 1) active_.reserve(2 * (labelsCreated_ + 1));
    Label label = TakeLabel();
    engine::Transform& placed = label.object->transform();
    // Rotation is set before Play, which moves the label along its own right and up. The scale is
    // reset too, as a reused label still has the size its last motion ended with.
    placed.setRotation(faceCamera ? faceCamera->transform().rotation() : engine::Quaternion::identity());
    placed.setLocalScale(engine::Vector3::one());
    label.object->setLayer(sceneObject().layer());
    label.font->ShowText(text, kind);
    // Glyphs run right from the label's origin; shifting them back by half the text's width centres the
    // text on the point, and the motion's scale then grows it about its middle.
    const float half = label.font->distance() * 0.5f;
    // A text 3 units wide moves each glyph 1.5 to the left. The loop shifts every child, so a
    // label must hold nothing but its current glyphs.
    for (int i = 0; i < placed.childCount(); ++i) {
        engine::Transform& glyph = placed.GetChild(i);
        glyph.setLocalPosition(glyph.localPosition() - engine::Vector3(half, 0.0f, 0.0f));
    }
    label.motion->Play(config_->aniConfig.get(), kind, worldPosition);
    active_.push_back(label);
    return label.font;
}

CArtFont* HudFloatingNumbers::Show(engine::Vector3 worldPosition, std::int64_t value, std::string_view kind) {
    char digits[24];
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude does
    // not fit the signed type. So -57 shows as 57.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    return Show(worldPosition, std::string_view(digits, static_cast<std::size_t>(end - digits)), kind);
}

void HudFloatingNumbers::OnLateFrame() {
    if (idle_.capacity() < labelsCreated_) idle_.reserve(labelsCreated_);
    for (std::size_t i = 0; i < active_.size();) {
        Label& label = active_[i];
        if (label.object && !label.motion->isFinished()) {
            ++i;
            continue;
        }
        if (label.object) {
            label.font->Recycle();
            label.object->SetActive(false);
            idle_.push_back(label);
        }
        // The last entry fills the gap, and i stays put so that the moved entry is checked next.
        // The order of active labels is therefore not kept.
        label = active_.back();
        active_.pop_back();
    }
}

}  // namespace orvane
