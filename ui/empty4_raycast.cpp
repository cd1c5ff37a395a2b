/*
 * Registers the UI types on construction and leaves its mesh empty whenever it is filled.
 */
#include "ui/empty4_raycast.h"

#include "engine/ui/vertex_stream.h"
#include "ui/ui_types.h"

namespace orvane {

Empty4Raycast::Empty4Raycast() {
    RegisterUITypes();
}

void Empty4Raycast::FillMesh(engine::VertexStream& stream) {
    stream.Clear();
}

}  // namespace orvane
