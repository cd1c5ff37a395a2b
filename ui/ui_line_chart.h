#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_modifier.h"

namespace engine {
class VertexStream;
}

namespace orvane {

// Turns the UI image beside it into a smoothed line chart: whenever the image's mesh is rebuilt, its quad is
// replaced by a thick line through a cubic Bézier smoothing of `valueList`, wedges that close the joints,
// and, with `fillAreaColor`, an area graded from `fillColor1` at y = 0 to `fillColor0` at the highest point.
// The chart starts at the image's pivot and grows right and up, in the image's local units. Every vertex
// samples texture coordinate (0, 0), so give the image a plain white sprite (or none); colours come from the
// vertices.
class CUILineChart : public engine::Component, public engine::MeshModifier {
  public:
    engine::Handle<engine::Image> image;
    std::vector<float> valueList;
    float valueInternal = 1.0f;  // horizontal distance between two values
    float amplitude = 1.0f;      // a value v is drawn at height v × amplitude
    int density = 10;            // curve samples per segment
    float lineWidth = 1.0f;      // the line reaches this far to each side of the curve
    float heightPos = 0.0f;      // highest scaled value of the last build, never below 0
    engine::Color lineColor = engine::Color::white();
    engine::Color fillColor0 = engine::Color::white();  // at heightPos
    engine::Color fillColor1 = engine::Color::white();  // at 0
    bool fillAreaColor = false;

    // Copies `values` and rebuilds the chart at the next UI update.
    void SetData(std::span<const float> values);
    // Stores the three settings; the chart follows at its next rebuild.
    void Init(float valueInternal, float lineWidth, int density);

    void ModifyMesh(engine::VertexStream& stream) override;

    static engine::Vector3 Bezier_3(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t);
    // The fill colour at height `pos`: fillColor1 at 0 to fillColor0 at heightPos, clamped. With no
    // positive value (heightPos 0) the whole fill takes the baseline colour fillColor1.
    engine::Color ComputeColor(float pos) const;

    // The sampled curve of the last build, one point per line-quad end.
    const std::vector<engine::Vector3>& curvePoints() const { return resList_; }

  protected:
    void OnCreate() override;

  private:
    void BuildCurve();
    void DrawQuad(engine::VertexStream& stream, engine::Vector3 start, engine::Vector3 end, int index);
    void DrawTriangle(engine::VertexStream& stream);
    void FillAreaColor(engine::VertexStream& stream);

    // Kept between builds so that a chart rebuilt every frame reuses their storage.
    std::vector<engine::Vector2> points_;
    std::vector<engine::Vector2> controlPointList_;
    std::vector<engine::Vector3> resList_;
    std::vector<engine::Vector3> quadAnchorList_;
};

}  // namespace orvane
