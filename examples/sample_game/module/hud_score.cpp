/*
 * Lays out a row per team with a swatch, a name and a counter of digit wheels, then on every
 * fifteenth call feeds the scores to the counters and works out who leads. Build comes first, as
 * the rows it makes decide which teams Update looks at. Update hands a changed leader to Lead,
 * which stops the old pulse and starts the new one. Counters and pulses are held by handle and
 * tested before use, so a row without a counter still counts when the leader is chosen.
 */
#include "examples/sample_game/module/hud_score.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "examples/sample_game/module/hud_teams.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "ui/number_scroll.h"
#include "ui/tween_scale.h"

namespace sample {

namespace {

constexpr float kWidth = 300;
// Below the frame-rate meter that debug builds show in the top-left corner.
constexpr float kTop = 64;
constexpr float kRowHeight = 46;
constexpr float kDigitWidth = 24;
constexpr float kDigitHeight = 30;
constexpr int kWheels = 4;
// Scores roll to their new value over as long as they wait for the next one.
constexpr int kRollFrames = 15;
// 15 / 60 = 0.25 seconds, equal to the wait between updates when Update runs sixty times a second.
constexpr float kRollSeconds = kRollFrames / 60.0f;

orvane::NumberScroll& MakeCounter(engine::SceneObject& row, const std::shared_ptr<engine::Texture2D>& strip) {
    engine::SceneObject& holder =
        MakeBox("Counter", &row, {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {kDigitWidth * 6, kDigitHeight}});
    holder.SetActive(false);  // the wheels must be listed before the counter first wakes
    auto* counter = holder.AddComponent<orvane::NumberScroll>();
    // Wheel 0 is the rightmost digit and each next one sits 24 units further left, at 0, -24, -48
    // and -72, so numImages runs from the lowest digit up.
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        const float right = -kDigitWidth * static_cast<float>(wheel);
        engine::SceneObject& digit =
            MakeBox("Digit", &holder, {{1, 0.5f}, {1, 0.5f}, {right, 0}, {kDigitWidth - 2, kDigitHeight}});
        auto* image = digit.AddComponent<engine::RawImage>();
        image->setTexture(strip);
        image->setRaycastTarget(false);
        counter->numImages.emplace_back(image);
    }
    holder.SetActive(true);
    counter->SetNumber(0, 0);
    return *counter;
}

}  // namespace

void HudScore::Build(engine::SceneObject& canvas, int32_t teamCount) {
    const auto strip = engine::Package::Load<engine::Texture2D>("ui/digit_strip");
    const float height = 8 + kRowHeight * static_cast<float>(teamCount);
    engine::Image& panel = MakePanel("Score", canvas, {{0, 1}, {0, 1}, {kMargin, -kTop}, {kWidth, height}},
                                     engine::Color(0, 0, 0, 0.45f));
    for (int32_t team = 0; team < teamCount; ++team) {
        engine::SceneObject& row =
            MakeBox("Team " + std::to_string(team), &panel.sceneObject(),
                    TopLeft(4, 4 + kRowHeight * static_cast<float>(team), kWidth - 8, kRowHeight));
        MakePanel("Swatch", row, {{0, 0.5f}, {0, 0.5f}, {8, 0}, {14, 30}}, TeamColour(team));
        MakeLabel("Name", row, {{0, 0.5f}, {0, 0.5f}, {32, 0}, {110, kRowHeight}}, TeamName(team), 22,
                  engine::TextAnchor::MiddleLeft);
        Row entry;
        // Without the strip the handle stays empty: the swatch and name still show, and Update
        // skips the counter.
        if (strip) entry.counter = engine::Handle<orvane::NumberScroll>(&MakeCounter(row, strip));
        rows_.push_back(entry);
    }
}

int32_t HudScore::Update(const Battle& battle) {
    // Between refreshes the last known leader is returned, so a change of lead can be reported up
    // to 14 calls late.
    if (++frames_ % kRollFrames != 0) return leader_;
    int32_t leader = -1;
    int64_t best = 0;
    // Scores of 50, 50 and 70 make team 0 the leader, then no one, then team 2. All scores at zero
    // leave no leader, because best starts at 0.
    for (int32_t team = 0; team < static_cast<int32_t>(rows_.size()); ++team) {
        const int64_t score = std::max<int64_t>(battle.score(team), 0);
        if (score > best) {
            best = score;
            leader = team;
        } else if (score == best) {
            leader = -1;  // a tie at the top: no one leads
        }
        orvane::NumberScroll* counter = rows_[static_cast<std::size_t>(team)].counter.get();
        if (!counter) continue;
        // The counter takes 32 bits, so a larger score stops at the maximum instead of wrapping
        // round to a small number.
        const auto value = static_cast<uint32_t>(std::min<int64_t>(score, UINT32_MAX));
        counter->ExpandArray(value);
        counter->SetNumber(value, kRollSeconds);
    }
    // Called only on a change, so that a running pulse is not started afresh at each refresh.
    if (leader != leader_) Lead(leader);
    return leader_;
}

// The leader's counter pulses; the one that lost the lead stops at its own size.
void HudScore::Lead(int32_t team) {
    if (leader_ >= 0) {
        Row& old = rows_[static_cast<std::size_t>(leader_)];
        if (orvane::TweenScale* pulse = old.pulse.get()) {
            // Disabling the tween leaves the counter at whatever size it had reached, hence the
            // reset of the scale.
            pulse->setEnabled(false);
            pulse->transform().setLocalScale({1, 1, 1});
        }
    }
    // Stored before the early returns, so that a tie or a missing counter is still remembered as
    // the current state.
    leader_ = team;
    if (team < 0) return;
    Row& row = rows_[static_cast<std::size_t>(team)];
    orvane::NumberScroll* counter = row.counter.get();
    if (!counter) return;
    orvane::TweenScale* pulse = orvane::TweenScale::Begin(counter->sceneObject(), 0.35f, {1.15f, 1.15f, 1});
    if (!pulse) return;
    pulse->from = {1, 1, 1};
    pulse->style = orvane::UITweener::Style::PingPong;
    pulse->method = orvane::UITweener::Method::EaseInOut;
    row.pulse = engine::Handle<orvane::TweenScale>(pulse);
}

}  // namespace sample
