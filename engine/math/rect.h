#pragma once

// An axis-aligned 2-D rectangle by position (its minimum corner) and size (UI layout, texture regions,
// viewports).
//
// Conventions of engine/math: Y up, so (x, y) is the bottom-left corner when width and height are positive.
// Contains is half-open: the minimum edges belong to the rectangle, the maximum edges do not.

#include <cmath>

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The smaller and larger coordinates, whatever the sign of the size.
    float xMin() const { return std::fmin(x, x + width); }
    float yMin() const { return std::fmin(y, y + height); }
    float xMax() const { return std::fmax(x, x + width); }
    float yMax() const { return std::fmax(y, y + height); }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    void setPosition(Vector2 p) { x = p.x, y = p.y; }
    void setSize(Vector2 s) { width = s.x, height = s.y; }
    void setCenter(Vector2 c) { x = c.x - width * 0.5f, y = c.y - height * 0.5f; }
    // Moving one edge keeps the opposite edge where it is.
    void setXMin(float value) { width += x - value, x = value; }
    void setYMin(float value) { height += y - value, y = value; }
    void setXMax(float value) { width = value - x; }
    void setYMax(float value) { height = value - y; }

    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // A point from coordinates relative to the rectangle (0..1 on each axis, clamped).
    Vector2 NormalizedToPoint(Vector2 normalized) const {
        return {Mathf::Lerp(x, x + width, normalized.x), Mathf::Lerp(y, y + height, normalized.y)};
    }
    Vector2 PointToNormalized(Vector2 point) const {
        return {Mathf::InverseLerp(x, x + width, point.x), Mathf::InverseLerp(y, y + height, point.y)};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
