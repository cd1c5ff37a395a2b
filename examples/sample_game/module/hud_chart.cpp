/*
 * Draws the teams' running scores as overlaid lines. Build gives each team its own plot in the
 * same rectangle and takes the first sample; Update takes another on every thirtieth call. Sample
 * stores the new points and finds the peak in one pass, then scales and hands over the lines in a
 * second. A line's index in lines_ is its team number, so Build must add them in team order.
 */
#include "examples/sample_game/module/hud_chart.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "examples/sample_game/module/hud_teams.h"
#include "examples/sample_game/module/hud_widgets.h"
#include "ui/ui_line_chart.h"

namespace sample {

namespace {

constexpr float kWidth = 300;
constexpr float kHeight = 170;
constexpr float kTitleHeight = 28;
// The plot is 276 by 126, which leaves 12 units on either side and 8 above and below.
constexpr float kPlotWidth = kWidth - 24;
constexpr float kPlotHeight = kHeight - kTitleHeight - 16;

}  // namespace

void HudChart::Build(engine::SceneObject& canvas, const Battle& battle) {
    engine::Image& panel =
        MakePanel("Chart", canvas, {{1, 0}, {1, 0}, {-kMargin, kMargin}, {kWidth, kHeight}},
                  engine::Color(0, 0, 0, 0.45f));
    MakeLabel("Title", panel.sceneObject(), TopLeft(12, 0, kWidth - 24, kTitleHeight), "damage dealt", 20,
              engine::TextAnchor::MiddleLeft, engine::Color(0.75f, 0.8f, 0.85f));
    for (int32_t team = 0; team < battle.teamCount(); ++team) {
        engine::Image& plot =
            MakePanel("Line " + std::to_string(team), panel.sceneObject(),
                      {{0, 0}, {0, 0}, {12, 8}, {kPlotWidth, kPlotHeight}}, engine::Color(1, 1, 1));
        auto* chart = plot.sceneObject().AddComponent<orvane::CUILineChart>();
        // 21 points make 20 gaps, so the step is 276 / 20 = 13.8 and a full window spans the plot.
        chart->Init(kPlotWidth / (kPoints - 1), 2.0f, 6);
        const engine::Color colour = TeamColour(team);
        chart->lineColor = colour;
        chart->fillAreaColor = true;
        chart->fillColor0 = engine::Color(colour.r, colour.g, colour.b, 0.35f);
        chart->fillColor1 = engine::Color(colour.r, colour.g, colour.b, 0.05f);
        Line line;
        line.chart = engine::Handle<orvane::CUILineChart>(chart);
        line.values.reserve(kPoints);
        lines_.push_back(std::move(line));
    }
    Sample(battle);
}

void HudChart::Update(const Battle& battle) {
    if (++frames_ % kFramesPerPoint == 0) Sample(battle);
}

// Every line shares one scale, set so that the highest score in view reaches the top of the plot.
void HudChart::Sample(const Battle& battle) {
    // Starting at 1 keeps the division below finite while every score is still 0.
    float highest = 1.0f;
    for (std::size_t team = 0; team < lines_.size(); ++team) {
        Line& line = lines_[team];
        if (line.values.size() == kPoints) line.values.erase(line.values.begin());
        line.values.push_back(static_cast<float>(battle.score(static_cast<int32_t>(team))));
        highest = std::max(highest, *std::max_element(line.values.begin(), line.values.end()));
    }
    // The peak is known only once every team has its new point, hence the second pass; a peak of
    // 252 gives 126 / 252 = 0.5.
    for (Line& line : lines_) {
        orvane::CUILineChart* chart = line.chart.get();
        if (!chart) continue;
        chart->amplitude = kPlotHeight / highest;
        chart->SetData(line.values);
    }
}

}  // namespace sample
