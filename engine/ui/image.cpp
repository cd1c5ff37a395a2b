/*
 * Turns a sprite and a rectangle into quads or triangle fans. FillMesh picks the builder by type:
 * one whole quad, a nine-part slice, repeated tiles, or a part cut off by the fill amount. The
 * builders take the sprite now shown, convert border sizes from sprite pixels to rectangle units
 * with pixelsPerUnit where they need them, and cut texture coordinates together with the geometry,
 * so a partial shape shows a part of the sprite and not a squeezed whole. Setters store a value
 * and mark the graphic dirty when it changed; the mesh follows at the next rebuild.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/internal/quad_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace engine {

using ui_internal::AddQuad;

namespace {

const Vector4 kFullUV(0.0f, 0.0f, 1.0f, 1.0f);

// Fits `size`'s shape inside `area`, keeping the point at `pivot` (fractions of the area) in place.
Rect FitInside(const Rect& area, Vector2 size, Vector2 pivot) {
    if (size.x <= 0.0f || size.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return area;
    const float spriteAspect = size.x / size.y;
    Rect fitted = area;
    // Here the area is wider than the sprite, so the width shrinks and the pivot splits the spare
    // room: a square sprite in a 200 by 100 area gets width 100, and with pivot 0.5 moves right by
    // 50.
    if (area.width / area.height > spriteAspect) {
        fitted.width = area.height * spriteAspect;
        fitted.x += (area.width - fitted.width) * pivot.x;
    } else {
        fitted.height = area.width / spriteAspect;
        fitted.y += (area.height - fitted.height) * pivot.y;
    }
    return fitted;
}

// Border sizes in rectangle units, shrunk in proportion when they do not fit the rectangle.
Vector4 FittedBorder(Vector4 border, const Rect& area) {
    // The vector holds left, bottom, right and top. Left and right of 30 each in a width of 40 are
    // scaled by 40/60 to 20 each, so they meet without crossing.
    const float across = border.x + border.z;
    if (across > area.width && across > 0.0f) {
        const float scale = area.width / across;
        border.x *= scale, border.z *= scale;
    }
    const float up = border.y + border.w;
    if (up > area.height && up > 0.0f) {
        const float scale = area.height / up;
        border.y *= scale, border.w *= scale;
    }
    return border;
}

// Counts the cut tile as well: a length of 250 with tiles of 100 gives 3. The count stays a float
// so that FillTiled can compare a huge one with its cap before anything is cast to int.
float TileCount(float length, float tile) {
    return tile > 0.0f ? std::ceil(length / tile) : 1.0f;
}

// Covers `area` with tiles of `tile` size sampling `uv`; the last tile of each row and column is cut, and
// its texture coordinates with it.
void AddTiles(VertexStream& stream, const Rect& area, const Vector4& uv, Vector2 tile, Color32 color) {
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const int columns = static_cast<int>(TileCount(area.width, tile.x));
    const int rows = static_cast<int>(TileCount(area.height, tile.y));
    for (int row = 0; row < rows; ++row) {
        const float y = area.yMin() + tile.y * static_cast<float>(row);
        const float y2 = std::min(y + tile.y, area.yMax());
        const float v2 = uv.y + (uv.w - uv.y) * (y2 - y) / tile.y;
        for (int column = 0; column < columns; ++column) {
            const float x = area.xMin() + tile.x * static_cast<float>(column);
            const float x2 = std::min(x + tile.x, area.xMax());
            const float u2 = uv.x + (uv.z - uv.x) * (x2 - x) / tile.x;
            AddQuad(stream, Rect::MinMaxRect(x, y, x2, y2), Vector4(uv.x, uv.y, u2, v2), color);
        }
    }
}

Vector2 UVAt(const Rect& area, const Vector4& uv, Vector2 point) {
    const Vector2 t = area.PointToNormalized(point);
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

// Where a ray from `center` at `degrees` leaves `area` (center inside or on its edge).
Vector2 EdgePoint(const Rect& area, Vector2 center, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(radians), std::sin(radians));
    // The cosine of 90 degrees comes out as a tiny number and not zero. With the centre on a
    // vertical side, that remainder could point outwards, give a distance of 0 and pull the edge
    // point back onto the centre.
    if (std::fabs(d.x) < 1e-6f) d.x = 0.0f;
    if (std::fabs(d.y) < 1e-6f) d.y = 0.0f;
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 0.0f) t = std::min(t, (area.xMax() - center.x) / d.x);
    if (d.x < 0.0f) t = std::min(t, (area.xMin() - center.x) / d.x);
    if (d.y > 0.0f) t = std::min(t, (area.yMax() - center.y) / d.y);
    if (d.y < 0.0f) t = std::min(t, (area.yMin() - center.y) / d.y);
    return center + d * t;
}

// The part of `area` swept by a ray from `center` turning `sweep` degrees (negative: clockwise) from
// `start`, as a fan of triangles about the centre.
void AddRadialFan(VertexStream& stream, const Rect& area, const Vector4& uv, Vector2 center, float start,
                  float sweep, Color32 color) {
    if (std::fabs(sweep) <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    const float extent = std::fabs(sweep);
    // Corners the sweep passes, by how far along it they lie.
    std::array<std::pair<float, Vector2>, 4> passed;
    int passedCount = 0;
    for (Vector2 corner :
         {area.min(), Vector2(area.xMin(), area.yMax()), area.max(), Vector2(area.xMax(), area.yMin())}) {
        const Vector2 offset = corner - center;
        // A radial fill about a corner has that corner as its centre; it has no direction from
        // itself and is no rim point.
        if (offset.sqrMagnitude() < 1e-12f) continue;
        const float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Turns the corner's angle into degrees travelled from the start, from 0 up to 360.
        // Starting at 90 and turning clockwise, a corner at 45 lies 45 along, while one at 135
        // gives -45 and wraps to 315.
        const float along = std::fmod(std::fmod((angle - start) * direction, 360.0f) + 360.0f, 360.0f);
        // Corners at either end of the sweep are left out: the edge points added below already
        // cover them, and a second point there would make a triangle without area.
        if (along > 1e-4f && along < extent - 1e-4f)
            passed[static_cast<std::size_t>(passedCount++)] = {along, corner};
    }
    for (int i = 1; i < passedCount; ++i) {  // at most four: an insertion sort
        for (int j = i; j > 0 && passed[static_cast<std::size_t>(j)].first <
                                     passed[static_cast<std::size_t>(j - 1)].first;
             --j)
            std::swap(passed[static_cast<std::size_t>(j)], passed[static_cast<std::size_t>(j - 1)]);
    }

    const int centerIndex = stream.currentVertCount();
    stream.AddVert(Vector3(center.x, center.y, 0.0f), color, UVAt(area, uv, center));
    auto addRim = [&](Vector2 p) {
        stream.AddVert(Vector3(p.x, p.y, 0.0f), color, UVAt(area, uv, p));
        const int last = stream.currentVertCount() - 1;
        // The first rim point only opens the fan. In a square, a half turn clockwise about the
        // middle from straight up passes two corners, which gives four rim points and three
        // triangles.
        if (last - 1 > centerIndex) stream.AddTriangle(centerIndex, last - 1, last);
    };
    addRim(EdgePoint(area, center, start));
    for (int i = 0; i < passedCount; ++i)
        addRim(passed[static_cast<std::size_t>(i)].second);
    addRim(EdgePoint(area, center, start + sweep));
}

}  // namespace

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::setOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == overrideSprite_) return;
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::setType(Type value) {
    SetMeshProperty(type_, std::move(value));
}
void Image::setPreserveAspect(bool value) {
    SetMeshProperty(preserveAspect_, std::move(value));
}
void Image::setFillCenter(bool value) {
    SetMeshProperty(fillCenter_, std::move(value));
}
void Image::setFillMethod(FillMethod value) {
    SetMeshProperty(fillMethod_, std::move(value));
}
void Image::setFillClockwise(bool value) {
    SetMeshProperty(fillClockwise_, std::move(value));
}

void Image::setFillAmount(float amount) {
    // NaN becomes 0 here: once stored, it would compare unequal to itself and defeat the check for
    // an unchanged value.
    amount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::setFillOrigin(int origin) {
    // The origin indexes the four-entry tables in FillFilled, so a value outside 0 to 3 is refused
    // before it is stored.
    if (origin < 0 || origin > 3) throw ArgumentOutOfRangeError("origin");
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

// The result of pixelsPerUnit is used as a divisor, so this factor must stay above zero: zero and
// negative values become 0.01, infinities and NaN become 1.
void Image::setPixelsPerUnitMultiplier(float value) {
    // Tiny multipliers would ask for millions of tiles; the tile cap copes, but keep the value sane.
    value = std::isfinite(value) ? std::max(value, 0.01f) : 1.0f;
    if (value == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = value;
    SetVerticesDirty();
}

// Sprite pixels per rectangle unit. A sprite at 200 on a canvas with a reference of 100 gives 2,
// so 64 sprite pixels cover 32 units; a missing sprite or canvas counts as 100.
float Image::pixelsPerUnit() const {
    const Sprite* shown = activeSprite().get();
    const float spritePixels = shown ? shown->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePixels / reference * pixelsPerUnitMultiplier_;
}

void Image::SetNativeSize() {
    const Sprite* shown = activeSprite().get();
    if (!shown) return;
    UIRect& rect = rectTransform();
    rect.setAnchorMax(rect.anchorMin());
    rect.setSizeDelta(shown->rect().size() / pixelsPerUnit());
}

const Texture* Image::mainTexture() const {
    const Sprite* shown = activeSprite().get();
    return shown ? shown->texture().get() : nullptr;
}

float Image::preferredWidth() const {
    const Sprite* shown = activeSprite().get();
    if (!shown) return 0.0f;
    // Sliced and tiled images can shrink their middle away, so only the two borders count: 10 and
    // 10 pixels at 2 pixels per unit ask for 10 units.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (shown->border().x + shown->border().z) / pixelsPerUnit();
    return shown->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* shown = activeSprite().get();
    if (!shown) return 0.0f;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (shown->border().y + shown->border().w) / pixelsPerUnit();
    return shown->rect().height / pixelsPerUnit();
}

// Simple and filled images use this fitted rectangle; the sliced and tiled builders take the whole
// pixel-adjusted one.
Rect Image::DrawingRect() const {
    const Rect area = GetPixelAdjustedRect();
    const Sprite* shown = activeSprite().get();
    if (!preserveAspect_ || !shown) return area;
    return FitInside(area, shown->rect().size(), rectTransform().pivot());
}

void Image::FillMesh(VertexStream& stream) {
    const Sprite* shown = activeSprite().get();
    const bool bordered = shown && shown->hasBorder();
    switch (type_) {
        case Type::Simple:
            FillSimple(stream);
            break;
        case Type::Sliced:
            // FillSliced dereferences the sprite without a check, so this choice also keeps a null
            // sprite away from it.
            bordered ? FillSliced(stream) : FillSimple(stream);
            break;
        case Type::Tiled:
            FillTiled(stream);
            break;
        case Type::Filled:
            FillFilled(stream);
            break;
    }
}

void Image::FillSimple(VertexStream& stream) const {
    const Sprite* shown = activeSprite().get();
    AddQuad(stream, DrawingRect(), shown ? shown->outerUV() : kFullUV, Color32(color()));
}

void Image::FillSliced(VertexStream& stream) const {
    const Sprite& shown = *activeSprite();
    const Rect area = GetPixelAdjustedRect();
    const Vector4 b = FittedBorder(shown.border() / pixelsPerUnit(), area);
    const Vector4 outer = shown.outerUV();
    const Vector4 inner = shown.innerUV();
    // Four cut lines along each axis, with the texture coordinate for each: a width of 100 with
    // borders of 10 and 20 is cut at 0, 10, 80 and 100.
    const float xs[] = {area.xMin(), area.xMin() + b.x, area.xMax() - b.z, area.xMax()};
    const float ys[] = {area.yMin(), area.yMin() + b.y, area.yMax() - b.w, area.yMax()};
    const float us[] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 tint(color());
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            if (xs[i] >= xs[i + 1] || ys[j] >= ys[j + 1]) continue;
            AddQuad(stream, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                    Vector4(us[i], vs[j], us[i + 1], vs[j + 1]), tint);
        }
    }
}

void Image::FillTiled(VertexStream& stream) const {
    const Sprite* shown = activeSprite().get();
    const Rect area = GetPixelAdjustedRect();
    const Color32 tint(color());
    if (!shown) {
        AddQuad(stream, area, kFullUV, tint);
        return;
    }
    const float ppu = pixelsPerUnit();
    const Vector4 b = FittedBorder(shown->border() / ppu, area);
    const Vector4 outer = shown->outerUV();
    const Vector4 inner = shown->innerUV();
    const Rect centre =
        Rect::MinMaxRect(area.xMin() + b.x, area.yMin() + b.y, area.xMax() - b.z, area.yMax() - b.w);
    // One tile is the part of the sprite between its borders, in rectangle units; for a sprite
    // without borders it is the whole sprite.
    Vector2 tile((shown->rect().width - shown->border().x - shown->border().z) / ppu,
                 (shown->rect().height - shown->border().y - shown->border().w) / ppu);
    // Borders that fill the sprite leave nothing to repeat, so one tile spans the centre; the
    // small floor keeps the divisions by the tile size off zero.
    if (tile.x <= 0.0f) tile.x = std::max(centre.width, 1e-3f);
    if (tile.y <= 0.0f) tile.y = std::max(centre.height, 1e-3f);
    // A tiny tile over a large rectangle would make a mesh no device can take: grow the tiles instead.
    const auto tileCount = [&] { return TileCount(centre.width, tile.x) * TileCount(centre.height, tile.y); };
    // Both sides grow by the square root of the excess, so a count of four times the cap doubles
    // the tile size.
    if (const float tiles = tileCount(); tiles > kMaxTiles) tile *= std::sqrt(tiles / kMaxTiles);
    // Rounding up to whole tiles can still leave the count above the cap, so the tile grows by one
    // percent at a time until it fits.
    while (tileCount() > kMaxTiles)
        tile *= 1.01f;

    if (fillCenter_) AddTiles(stream, centre, inner, tile, tint);
    if (!shown->hasBorder()) return;
    // The strips below use the same tile size as the centre, so their cuts line up with it; a
    // strip without width or height is dropped by AddTiles.
    const float left = centre.xMin(), right = centre.xMax(), bottom = centre.yMin(), top = centre.yMax();
    // Edges repeat along their length and stretch across it; corners stay whole.
    AddTiles(stream, Rect::MinMaxRect(area.xMin(), bottom, left, top),
             Vector4(outer.x, inner.y, inner.x, inner.w), {b.x, tile.y}, tint);
    AddTiles(stream, Rect::MinMaxRect(right, bottom, area.xMax(), top),
             Vector4(inner.z, inner.y, outer.z, inner.w), {b.z, tile.y}, tint);
    AddTiles(stream, Rect::MinMaxRect(left, area.yMin(), right, bottom),
             Vector4(inner.x, outer.y, inner.z, inner.y), {tile.x, b.y}, tint);
    AddTiles(stream, Rect::MinMaxRect(left, top, right, area.yMax()),
             Vector4(inner.x, inner.w, inner.z, outer.w), {tile.x, b.w}, tint);
    const Rect corners[] = {Rect::MinMaxRect(area.xMin(), area.yMin(), left, bottom),
                            Rect::MinMaxRect(area.xMin(), top, left, area.yMax()),
                            Rect::MinMaxRect(right, top, area.xMax(), area.yMax()),
                            Rect::MinMaxRect(right, area.yMin(), area.xMax(), bottom)};
    const Vector4 cornerUV[] = {
        Vector4(outer.x, outer.y, inner.x, inner.y), Vector4(outer.x, inner.w, inner.x, outer.w),
        Vector4(inner.z, inner.w, outer.z, outer.w), Vector4(inner.z, outer.y, outer.z, inner.y)};
    for (int i = 0; i < 4; ++i) {
        if (corners[i].width > 0.0f && corners[i].height > 0.0f)
            AddQuad(stream, corners[i], cornerUV[i], tint);
    }
}

void Image::FillFilled(VertexStream& stream) const {
    if (fillAmount_ <= 0.0f) return;
    const Sprite* shown = activeSprite().get();
    const Rect area = DrawingRect();
    const Vector4 uv = shown ? shown->outerUV() : kFullUV;
    const Color32 tint(color());
    const float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // Rectangle and coordinates are cut by the same fraction. With a width of 200 and an
            // amount of 0.25, origin 1 draws the last 50 units with the last quarter of the
            // texture range; other origins start at the left.
            const float width = area.width * f, uvWidth = (uv.z - uv.x) * f;
            if (fillOrigin_ == 1) {
                AddQuad(stream, Rect::MinMaxRect(area.xMax() - width, area.yMin(), area.xMax(), area.yMax()),
                        Vector4(uv.z - uvWidth, uv.y, uv.z, uv.w), tint);
            } else {
                AddQuad(stream, Rect(area.x, area.y, width, area.height),
                        Vector4(uv.x, uv.y, uv.x + uvWidth, uv.w), tint);
            }
            return;
        }
        case FillMethod::Vertical: {
            const float height = area.height * f, uvHeight = (uv.w - uv.y) * f;
            if (fillOrigin_ == 1) {
                AddQuad(stream, Rect::MinMaxRect(area.xMin(), area.yMax() - height, area.xMax(), area.yMax()),
                        Vector4(uv.x, uv.w - uvHeight, uv.z, uv.w), tint);
            } else {
                AddQuad(stream, Rect(area.x, area.y, area.width, height),
                        Vector4(uv.x, uv.y, uv.z, uv.y + uvHeight), tint);
            }
            return;
        }
        default:
            break;
    }
    // Radial fills: the centre of the turn and the range of directions it covers, lowest first.
    Vector2 center;
    float low = 0.0f, range = 0.0f;
    const Vector2 corners[] = {area.min(), Vector2(area.xMin(), area.yMax()), area.max(),
                               Vector2(area.xMax(), area.yMin())};
    // The quarter turn that points into the rectangle from each corner: 0 to 90 from the lower
    // left, 270 to 360 from the upper left, and so on in the order of the corners above.
    const float cornerLow[] = {0.0f, 270.0f, 180.0f, 90.0f};
    const Vector2 mid = area.center();
    const Vector2 edges[] = {Vector2(mid.x, area.yMin()), Vector2(area.xMin(), mid.y),
                             Vector2(mid.x, area.yMax()), Vector2(area.xMax(), mid.y)};
    const float edgeLow[] = {0.0f, -90.0f, 180.0f, 90.0f};
    // Starting directions for a full turn, from origin 0: down, right, up, left. The edges above
    // run bottom, left, top, right, so origins 1 and 3 mean opposite sides in the two tables.
    const float directions[] = {270.0f, 0.0f, 90.0f, 180.0f};
    if (fillMethod_ == FillMethod::Radial90) {
        center = corners[fillOrigin_], low = cornerLow[fillOrigin_], range = 90.0f;
    } else if (fillMethod_ == FillMethod::Radial180) {
        center = edges[fillOrigin_], low = edgeLow[fillOrigin_], range = 180.0f;
    } else {
        center = mid, low = directions[fillOrigin_], range = 360.0f;
    }
    if (range == 360.0f) {
        AddRadialFan(stream, area, uv, center, low, (fillClockwise_ ? -360.0f : 360.0f) * f, tint);
    } else if (fillClockwise_) {
        // Clockwise starts at the upper end of the range and turns back. A quarter fill from the
        // lower left at an amount of 0.5 covers 90 down to 45 degrees, while counter-clockwise it
        // covers 0 to 45.
        AddRadialFan(stream, area, uv, center, low + range, -range * f, tint);
    } else {
        AddRadialFan(stream, area, uv, center, low, range * f, tint);
    }
}

// The base copy runs first and sets the dirty marks; the sprites are then shared with the
// original, not duplicated.
void Image::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Graphic::CopyFrom(original, remap);
    const auto& image = static_cast<const Image&>(original);
    sprite_ = image.sprite_;
    overrideSprite_ = image.overrideSprite_;
}

// Amount, origin and multiplier go through their setters, so the clamping and the range check also
// hold for values written by way of the registry; the other entries name their members directly.
void RegisterImageType() {
    TypeRegistry::Instance()
        .Register<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("fillMethod", &Image::fillMethod_)
        .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Property("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin)
        .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                  &Image::setPixelsPerUnitMultiplier);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterImageType(), true);
}  // namespace

}  // namespace engine
