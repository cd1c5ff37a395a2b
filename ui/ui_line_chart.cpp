/*
 * Builds the chart's mesh in passes over shared lists. `BuildCurve` scales the values, finds
 * `heightPos` and samples the curve into `resList_`; `DrawQuad` turns each pair of neighbouring
 * samples into a line piece and records its corners in `quadAnchorList_`, from which
 * `DrawTriangle` closes the joints; `FillAreaColor` comes last. The curve must be built first,
 * since the colours divide by `heightPos`, and the line quads must be the first vertices in the
 * stream, since their indices count from 0.
 */
#include "ui/ui_line_chart.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/color32.h"
#include "engine/math/mathf.h"
#include "engine/ui/vertex_stream.h"

namespace orvane {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a * (1.0f - t) + b * t;
}

}  // namespace

void CUILineChart::OnCreate() {
    if (!image) image = sceneObject().GetComponent<engine::Image>();
}

void CUILineChart::SetData(std::span<const float> values) {
    valueList.assign(values.begin(), values.end());
    if (image) image->SetVerticesDirty();
}

void CUILineChart::Init(float internal, float width, int samples) {
    valueInternal = internal;
    lineWidth = width;
    density = samples;
}

// Repeated interpolation: three points on the control polygon's sides, then two between those,
// then one. For heights 0, 0, 10, 10 and t = 0.5 the rounds give 0, 5, 10, then 2.5, 7.5, then 5.
Vector3 CUILineChart::Bezier_3(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const Vector3 a = Lerp(p0, p1, t);
    const Vector3 b = Lerp(p1, p2, t);
    const Vector3 c = Lerp(p2, p3, t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

Color CUILineChart::ComputeColor(float pos) const {
    // Keeps the division below from meeting a zero height.
    if (!(heightPos > 0.0f)) return fillColor1;
    return Color::Lerp(fillColor1, fillColor0, engine::Mathf::Clamp01(pos / heightPos));
}

void CUILineChart::ModifyMesh(engine::VertexStream& stream) {
    stream.Clear();
    quadAnchorList_.clear();
    // `BuildCurve` only ever raises this, so without the reset an earlier, higher peak would go on
    // setting the gradient.
    heightPos = 0.0f;
    BuildCurve();
    const int count = static_cast<int>(resList_.size());
    for (int i = 0; i + 1 < count; ++i)
        DrawQuad(stream, resList_[i], resList_[i + 1], i);
    DrawTriangle(stream);
    FillAreaColor(stream);
}

void CUILineChart::BuildCurve() {
    points_.clear();
    for (std::size_t i = 0; i < valueList.size(); ++i) {
        const float height = valueList[i] * amplitude;
        points_.emplace_back(valueInternal * static_cast<float>(i), height);
        if (height > heightPos) heightPos = height;
    }
    resList_.clear();
    controlPointList_.clear();
    const std::size_t n = points_.size();
    // Both control points sit at the segment's middle x, level with its ends, so the curve leaves and
    // enters every data point horizontally and never overshoots a peak.
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const float middle = (points_[j].x + points_[j + 1].x) * 0.5f;
        controlPointList_.emplace_back(middle, points_[j].y);
        controlPointList_.emplace_back(middle, points_[j + 1].y);
    }
    const auto at = [](Vector2 p) { return Vector3(p.x, p.y, 0.0f); };
    for (std::size_t j = 0; j + 1 < n; ++j) {
        for (int l = 0; l < density; ++l) {
            // t stops short of 1, because a segment's end is the next one's t = 0 and a repeated
            // point would make a quad of no length. Four values at density 10 give 30 samples
            // here, plus the last data point added after the loop: 31 points, 30 quads.
            const float t = (1.0f / static_cast<float>(density)) * static_cast<float>(l);
            resList_.push_back(Bezier_3(at(points_[j]), at(controlPointList_[2 * j]),
                                        at(controlPointList_[2 * j + 1]), at(points_[j + 1]), t));
        }
    }
    if (n >= 1) resList_.push_back(at(points_[n - 1]));
}

void CUILineChart::DrawQuad(engine::VertexStream& stream, Vector3 start, Vector3 end, int index) {
    const Vector2 direction(end.x - start.x, end.y - start.y);
    const float angle = Vector2::SignedAngle(Vector2::right(), direction) * kDegreesToRadians;
    const float length = Vector3::Distance(start, end);
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // Corners in the segment's own frame, x along it and y across: start upper, start lower, end
    // upper, end lower. `DrawTriangle` picks corners by this order, so the two must change
    // together.
    const std::array<Vector2, 4> offsets = {Vector2(0.0f, lineWidth), Vector2(0.0f, -lineWidth),
                                            Vector2(length, lineWidth), Vector2(length, -lineWidth)};
    const Color32 colour(lineColor);
    for (Vector2 d : offsets) {
        // Turns the offset by the segment's angle, then moves it to the start point.
        const Vector3 corner(start.x + (cosine * d.x - sine * d.y), start.y + (sine * d.x + cosine * d.y),
                             start.z);
        stream.AddVert(corner, colour, Vector2::zero());
        quadAnchorList_.push_back(corner);
    }
    // Four vertices per quad, so this holds only while quads are added in index order to a cleared
    // stream.
    const int k = 4 * index;
    stream.AddTriangle(k, k + 1, k + 2);
    stream.AddTriangle(k + 1, k + 2, k + 3);
}

void CUILineChart::DrawTriangle(engine::VertexStream& stream) {
    const int quads = static_cast<int>(quadAnchorList_.size()) / 4;
    const Color32 colour(lineColor);
    const int first = stream.currentVertCount();
    // Each wedge joins the end edge of one line quad to the start edge of the next, so a bend shows no gap.
    for (int i = 0; i + 1 < quads; ++i) {
        // For i = 0 these are corners 3, 2, 5 and 4: the lower and upper end of quad 0, then the
        // lower and upper start of quad 1.
        for (int corner : {4 * i + 3, 4 * i + 2, 4 * i + 5, 4 * i + 4})
            stream.AddVert(quadAnchorList_[corner], colour, Vector2::zero());
    }
    for (int i = 0; i + 1 < quads; ++i) {
        const int k = first + 4 * i;
        stream.AddTriangle(k, k + 1, k + 2);
        stream.AddTriangle(k + 1, k + 2, k + 3);
    }
}

// Gives every curve point a partner straight below or above it at y = 0 and fills the strip
// between neighbouring pairs. Indices start at the current vertex count, as the line and its
// wedges are already in the stream.
void CUILineChart::FillAreaColor(engine::VertexStream& stream) {
    if (!fillAreaColor) return;
    const int first = stream.currentVertCount();
    const Color32 baseline(ComputeColor(0.0f));
    for (const Vector3& point : resList_) {
        stream.AddVert(point, Color32(ComputeColor(point.y)), Vector2::zero());
        stream.AddVert(Vector3(point.x, 0.0f, point.z), baseline, Vector2::zero());
    }
    const int count = static_cast<int>(resList_.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int k = first + 2 * i;
        // Even offsets lie on the curve, odd ones on the baseline; the two triangles share the
        // diagonal from k to k + 3.
        stream.AddTriangle(k, k + 1, k + 3);
        stream.AddTriangle(k, k + 2, k + 3);
    }
}

}  // namespace orvane
