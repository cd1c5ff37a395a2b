#pragma once

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// One vertex of a UI mesh, in the local space of its graphic's rectangle.
struct UIVertex {
    Vector3 position;
    Color32 color = Color32(255, 255, 255, 255);
    Vector2 uv0;
    Vector2 uv1;
    Vector3 normal = Vector3(0.0f, 0.0f, -1.0f);
    Vector4 tangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);

    static UIVertex At(Vector3 position, Color32 color, Vector2 uv0) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv0;
        return v;
    }
};

}  // namespace engine
