#pragma once

namespace engine {

class VertexStream;

// A component beside a graphic that changes its mesh after the graphic filled it (outlines, shadows, charts,
// mirrors). Modifiers run in the order of the object's components; disabled ones are skipped.
class MeshModifier {
  public:
    virtual ~MeshModifier() = default;
    virtual void ModifyMesh(VertexStream& stream) = 0;
};

}  // namespace engine
