/*
 * Plays a label's motion by sampling up to three curves over time. Play picks the clip and curves,
 * works out the duration and poses the label at time zero; OnFrame then advances the clock and
 * samples again until the time is up. The curves are raw pointers into the config, which therefore
 * has to stay alive and unchanged meanwhile.
 */
#include "ui/hud_floating_label.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace orvane {

namespace {

constexpr float kDefaultDuration = 1.0f;

}  // namespace

const AniClipInfo* HudFloatingLabel::FindClip(const AniCurveConfig& config, std::string_view kind) {
    const AniClipInfo* hurt = nullptr;
    // An exact match wins wherever it stands in the list, so the first "hurt" clip is only
    // remembered until the search ends.
    for (const AniClipInfo& clip : config.aniClipList) {
        if (clip.name == kind) return &clip;
        if (!hurt && clip.name == "hurt") hurt = &clip;
    }
    if (hurt) return hurt;
    return config.aniClipList.empty() ? nullptr : &config.aniClipList.front();
}

const engine::AnimationCurve* HudFloatingLabel::FindCurve(const AniClipInfo& clip, std::string_view name) {
    for (const AniCurveInfo& info : clip.curveList)
        if (info.name == name && info.curve.length() > 0) return &info.curve;
    return nullptr;
}

void HudFloatingLabel::Play(const AniCurveConfig* config, std::string_view kind, engine::Vector3 origin) {
    const AniClipInfo* clip = config ? FindClip(*config, kind) : nullptr;
    x_ = clip ? FindCurve(*clip, "x") : nullptr;
    y_ = clip ? FindCurve(*clip, "y") : nullptr;
    scale_ = clip ? FindCurve(*clip, "scale") : nullptr;
    duration_ = 0.0f;
    // The longest curve decides: last keys at 0.5, 0.8 and 0.6 seconds give 0.8. FindCurve rejects
    // curves without keys, so back() has a key to read.
    for (const engine::AnimationCurve* curve : {x_, y_, scale_})
        if (curve) duration_ = std::max(duration_, curve->keys().back().time);
    if (!(duration_ > 0.0f)) duration_ = kDefaultDuration;
    origin_ = origin;
    elapsed_ = 0.0f;
    finished_ = false;
    Sample(0.0f);
}

void HudFloatingLabel::Sample(float elapsed) {
    engine::Transform& label = transform();
    const float dx = x_ ? x_->Evaluate(elapsed) : 0.0f;
    const float dy = y_ ? y_->Evaluate(elapsed) : 0.0f;
    label.setPosition(origin_ + label.right() * dx + label.up() * dy);
    const float size = scale_ ? scale_->Evaluate(elapsed) : 1.0f;
    label.setLocalScale(engine::Vector3(size, size, size));
}

void HudFloatingLabel::OnFrame() {
    if (finished_) return;
    elapsed_ += engine::Time::frameTime();
    // Clamping makes the last sample land on the end pose even when a long frame overshoots.
    Sample(std::min(elapsed_, duration_));
    finished_ = elapsed_ >= duration_;
}

}  // namespace orvane
