#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"
#include "tests/support/engine_test_support.h"
#include "ui/ui_line_chart.h"

namespace orvane {
namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

// A chart on an image whose pivot is its lower-left corner, built the way the canvas builds it.
class LineChartTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::Engine> engine_ =
        std::make_unique<engine::Engine>(engine::testing::FixedStepSettings(60));
    SceneObject* object_ = SceneObject::Create("Chart");
    engine::Image* image_ = object_->AddComponent<engine::Image>();
    CUILineChart* chart_ = object_->AddComponent<CUILineChart>();
    engine::VertexStream stream_;

    const engine::VertexStream& Build(std::vector<float> values) {
        chart_->SetData(values);
        image_->Rebuild(stream_);
        return stream_;
    }
};

TEST_F(LineChartTest, FindsItsImageAndRebuildsWhenGivenData) {
    EXPECT_EQ(chart_->image.get(), image_);
    image_->Rebuild(stream_);
    EXPECT_FALSE(image_->verticesDirty());
    chart_->SetData(std::vector<float>{1, 2});
    EXPECT_TRUE(image_->verticesDirty());
}

TEST_F(LineChartTest, VertexAndTriangleCountsFollowTheSampledCurve) {
    struct Case {
        std::vector<float> values;
        int density;
        bool fill;
        int vertices;
        int indices;
    };
    // Two values at density 10: 11 curve points, 10 line quads (40), 9 joints (36), 22 fill vertices.
    const Case cases[] = {
        {{}, 10, true, 0, 0},         {{5}, 10, false, 0, 0},
        {{5}, 10, true, 2, 0},         // one point: two fill vertices, nothing to connect
        {{1, 2}, 0, true, 2, 0},       // no samples: only the last point, unconnected
        {{1, 2}, 10, false, 76, 114},  // 10 quads + 9 joints, 6 indices each
        {{1, 2}, 10, true, 98, 174},  {{1, 3, 2}, 4, true, 4 * 8 + 4 * 7 + 2 * 9, 6 * (8 + 7 + 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.size() << " values, density " << c.density);
        chart_->density = c.density;
        chart_->fillAreaColor = c.fill;
        const auto& s = Build(c.values);
        EXPECT_EQ(s.currentVertCount(), c.vertices);
        EXPECT_EQ(s.currentIndexCount(), c.indices);
        for (const auto& v : s.vertices())
            EXPECT_EQ(v.uv0, engine::Vector2(0, 0));
    }
}

TEST_F(LineChartTest, CurveMeetsEveryDataPointLevelAndFillStartsAfterTheJoints) {
    chart_->Init(2.0f, 0.5f, 4);
    chart_->amplitude = 10.0f;
    chart_->fillAreaColor = true;
    const auto& s = Build({0, 4, 1});
    const auto& curve = chart_->curvePoints();
    ASSERT_EQ(curve.size(), 9u);
    EXPECT_EQ(curve[0], Vector3(0, 0, 0));
    EXPECT_EQ(curve[4], Vector3(2, 40, 0));  // the data points themselves
    EXPECT_EQ(curve[8], Vector3(4, 10, 0));
    EXPECT_EQ(curve[2], Vector3(1, 20, 0));  // half-way: the mid x, the mean height
    EXPECT_LT(curve[3].y, 40.0f);            // the curve never overshoots the peak
    EXPECT_GT(curve[5].y, curve[6].y);
    EXPECT_FLOAT_EQ(chart_->heightPos, 40.0f);
    // Fill vertices follow 8 line quads and 7 joints: the curve point, then its foot on the baseline.
    const int fill = 4 * 8 + 4 * 7;
    EXPECT_EQ(s.vertices()[fill].position, curve[0]);
    EXPECT_EQ(s.vertices()[fill + 9].position, Vector3(2, 0, 0));
    EXPECT_EQ(s.indices()[s.currentIndexCount() - 6], static_cast<uint32_t>(fill + 14));
}

TEST_F(LineChartTest, LineQuadsAreBandsAroundTheCurveAndJointsCloseTheBends) {
    chart_->Init(1.0f, 0.5f, 1);
    const auto& flat = Build({2, 2});
    ASSERT_EQ(flat.currentVertCount(), 4);
    const Vector3 expected[] = {{0, 2.5f, 0}, {0, 1.5f, 0}, {1, 2.5f, 0}, {1, 1.5f, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(flat.vertices()[i].position, expected[i]) << i;

    const auto& rising = Build({0, 1, 0});  // 45 degrees up, then down
    const float h = 0.5f * std::sqrt(0.5f);
    EXPECT_EQ(rising.vertices()[0].position, Vector3(-h, h, 0));
    EXPECT_EQ(rising.vertices()[3].position, Vector3(1 + h, 1 - h, 0));
    // The joint: end edge of the first quad (bottom, top), then the start edge of the second.
    const int corners[] = {3, 2, 5, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(rising.vertices()[8 + k].position, rising.vertices()[corners[k]].position) << k;
}

TEST_F(LineChartTest, FillIsGradedFromTheBaselineToTheHighestPoint) {
    chart_->Init(1.0f, 0.1f, 2);
    chart_->fillAreaColor = true;
    chart_->lineColor = Color(0, 0, 1, 1);
    chart_->fillColor0 = Color(1, 0, 0, 1);  // at the top
    chart_->fillColor1 = Color(0, 1, 0, 1);  // at the baseline
    const auto& s = Build({0, 4});           // curve points at heights 0, 2 and 4
    const int fill = 4 * 2 + 4 * 1;
    EXPECT_EQ(s.vertices()[0].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(s.vertices()[fill + 1].color, Color32(0, 255, 0, 255));  // baseline
    EXPECT_EQ(s.vertices()[fill + 4].color, Color32(255, 0, 0, 255));  // the peak
    EXPECT_EQ(s.vertices()[fill + 2].color,
              Color32(Color::Lerp(chart_->fillColor1, chart_->fillColor0, 0.5f)));

    // Nothing above the baseline: heightPos stays 0 and the whole fill takes the baseline colour.
    const auto& below = Build({-1, -3});
    EXPECT_EQ(chart_->heightPos, 0.0f);
    EXPECT_LT(below.vertices()[fill + 4].position.y, 0.0f);
    for (int i = fill; i < below.currentVertCount(); ++i)
        EXPECT_EQ(below.vertices()[i].color, Color32(0, 255, 0, 255)) << i;
}

TEST_F(LineChartTest, BezierMatchesTheCubicPolynomial) {
    const Vector3 p0(0, 0, 0), p1(1, 3, 0), p2(3, -1, 2), p3(4, 2, 1);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const float u = 1 - t;
        const Vector3 cubic =
            p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        EXPECT_EQ(CUILineChart::Bezier_3(p0, p1, p2, p3, t), cubic) << t;
    }
}

}  // namespace
}  // namespace orvane
