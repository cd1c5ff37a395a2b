/*
 * Reshapes an image's triangle list so that it shows a symmetric picture, in one of three ways.
 * The simple and sliced strategies move vertices into one half or quarter of the rectangle, drop
 * collapsed triangles and let MirrorUtil append the reflected copies. The tiled one adds no
 * geometry and only changes texture coordinates. Init must run before Draw, since Draw uses the
 * stored image without a check.
 */
#include "ui/mirror_strategies.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace orvane {

using engine::Rect;
using engine::UIVertex;
using engine::Vector4;

namespace {

bool MirrorsX(MirrorType type) {
    return type == MirrorType::Horizontal || type == MirrorType::Quarter;
}
bool MirrorsY(MirrorType type) {
    return type == MirrorType::Vertical || type == MirrorType::Quarter;
}

}  // namespace

// ---- simple ----

void SimpleMirror::Init(MirrorType mirrorType, engine::Image* image, ImageOverturn imageOverturn) {
    _mirrorType = mirrorType;
    _image = image;
    _imageOverturn = imageOverturn;
}

void SimpleMirror::ChangeVertexPos(std::vector<UIVertex>& vertices, const Rect& rect) const {
    const float xMin = rect.xMin(), xMax = rect.xMax();
    const float yMin = rect.yMin(), yMax = rect.yMax();
    const bool flip = _imageOverturn == ImageOverturn::Left;
    // The picture goes into the left (upper) half; flipped, it is reflected about that half's own centre,
    // which keeps it inside the rectangle wherever the pivot lies.
    for (UIVertex& v : vertices) {
        // In a rectangle from 0 to 100, x = 0 goes to 50 and x = 100 to 0 when flipped, so the
        // picture's left edge meets the centre line. Unflipped, 0 stays and 100 goes to 50.
        if (MirrorsX(_mirrorType))
            v.position.x = flip ? xMin + (xMax - v.position.x) * 0.5f : (v.position.x + xMin) * 0.5f;
        // The vertical case keeps the upper half: from 0 to 100, y = 0 goes to 100 and y = 100 to
        // 50 when flipped, and to 50 and 100 when not.
        if (MirrorsY(_mirrorType))
            v.position.y = flip ? yMax - (v.position.y - yMin) * 0.5f : (v.position.y + yMax) * 0.5f;
    }
}

void SimpleMirror::Draw(std::vector<UIVertex>& vertices) {
    const Rect rect = _image->GetPixelAdjustedRect();
    ChangeVertexPos(vertices, rect);
    // Collapsed triangles go before the mirroring, which would otherwise copy them too.
    MirrorUtil::RemoveInvalidVertex(vertices);
    MirrorUtil::MirrorVertex(rect, vertices, _mirrorType);
}

// ---- from the sprite ----

bool SpriteMirror::CanDraw() const {
    // The derived strategies dereference both the image and its active sprite, so they may draw
    // only when this holds.
    return _image && _image->activeSprite() != nullptr;
}

// The overturn setting is ignored here; strategies that work from the sprite have no flipped
// variant.
void SpriteMirror::Init(MirrorType mirrorType, engine::Image* image, ImageOverturn) {
    _mirrorType = mirrorType;
    _image = image;
}

// ---- sliced ----

Vector4 SlicedMirror::GetAdjustedBorders(const Rect& rect) const {
    // Borders are brought from sprite pixels to the rectangle's units: x and z lie on the
    // horizontal axis, y and w on the vertical one.
    Vector4 border = _image->activeSprite()->border() / _image->pixelsPerUnit();
    const float sumX = border.x + border.z;
    // Borders wider together than the rectangle shrink by one common factor, so they just fill it
    // and keep their ratio: 30 and 50 in a width of 40 become 15 and 25.
    if (sumX != 0.0f && sumX > rect.width) {
        border.x *= rect.width / sumX;
        border.z *= rect.width / sumX;
    }
    const float sumY = border.y + border.w;
    if (sumY != 0.0f && sumY > rect.height) {
        border.y *= rect.height / sumY;
        border.w *= rect.height / sumY;
    }
    return border;
}

void SlicedMirror::SlicedScale(std::vector<UIVertex>& vertices, const Rect& rect, Vector4 border) const {
    const engine::Vector2 centre = rect.center();
    for (UIVertex& v : vertices) {
        // Positions are compared with the border sizes themselves, which suits a rectangle centred on its
        // pivot: everything left of the border's width keeps its place.
        if (MirrorsX(_mirrorType)) {
            // In a rectangle from -50 to 50 with a left border of 20, the vertices at -50 and -30
            // stay, 30 goes to -10 and 50 to the centre, 0. A border wider than half the rectangle
            // would cross the centre, so there everything from the centre on is pulled back onto
            // it.
            if (border.x > rect.width * 0.5f && v.position.x >= centre.x)
                v.position.x = centre.x;
            else if (v.position.x >= border.x)
                v.position.x = (v.position.x + rect.xMin()) * 0.5f;
        }
        if (MirrorsY(_mirrorType)) {
            if (border.y > rect.height * 0.5f && v.position.y >= centre.y)
                v.position.y = centre.y;
            else if (v.position.y >= border.y)
                v.position.y = (v.position.y + rect.yMin()) * 0.5f;
        }
    }
}

void SlicedMirror::Draw(std::vector<UIVertex>& vertices) {
    // Without a border there are no slices to keep, and the list is left as it came.
    if (!_image->activeSprite()->hasBorder()) return;
    const Rect rect = _image->GetPixelAdjustedRect();
    SlicedScale(vertices, rect, GetAdjustedBorders(rect));
    // Clamping to the centre can leave triangles with coinciding corners; they are removed before
    // they would be copied.
    MirrorUtil::RemoveInvalidVertex(vertices);
    MirrorUtil::RemoveInvalidVertex(vertices);
    MirrorUtil::MirrorVertex(rect, vertices, _mirrorType);
}

// ---- tiled ----

void TiledMirror::Draw(std::vector<UIVertex>& vertices) {
    if (vertices.size() < 3) return;
    const engine::Sprite& sprite = *_image->activeSprite();
    const Vector4 outer = sprite.outerUV();
    // The size of one tile in the same units as the rectangle, so that a position can be turned
    // into a tile number.
    const engine::Vector2 tile = sprite.rect().size() / _image->pixelsPerUnit();
    const Rect rect = _image->GetPixelAdjustedRect();
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        UIVertex* corner = &vertices[i];
        // The middle of the triangle's bounding box lies inside its tile, not on an edge, so both
        // triangles of a tile's quad get the same number. With tiles 32 wide from 0, a middle of
        // 16 gives tile 1, which stays, and 48 gives tile 2, which flips.
        const float cx = (std::min({corner[0].position.x, corner[1].position.x, corner[2].position.x}) +
                          std::max({corner[0].position.x, corner[1].position.x, corner[2].position.x})) *
                         0.5f;
        const float cy = (std::min({corner[0].position.y, corner[1].position.y, corner[2].position.y}) +
                          std::max({corner[0].position.y, corner[1].position.y, corner[2].position.y})) *
                         0.5f;
        // Tiles count from 1 at the rectangle's minimum edge; every even one is the mirror of its neighbour.
        if (MirrorsX(_mirrorType) && tile.x > 0.0f &&
            engine::Mathf::CeilToInt((cx - rect.xMin()) / tile.x) % 2 == 0) {
            // Reflects the coordinate within the sprite's outer range: between 0.25 and 0.75, a
            // value of 0.25 becomes 0.75 and the reverse.
            for (int k = 0; k < 3; ++k)
                corner[k].uv0.x = (outer.x + outer.z) - corner[k].uv0.x;
        }
        // Rows are tested independently of columns, so a tile that is even both ways is flipped on
        // both axes. The size test keeps a zero tile height out of the division.
        if (MirrorsY(_mirrorType) && tile.y > 0.0f &&
            engine::Mathf::CeilToInt((cy - rect.yMin()) / tile.y) % 2 == 0) {
            for (int k = 0; k < 3; ++k)
                corner[k].uv0.y = (outer.y + outer.w) - corner[k].uv0.y;
        }
    }
}

}  // namespace orvane
