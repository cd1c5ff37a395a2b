/*
 * Rewrites the vertices of the image on the same object so that it shows its picture mirrored.
 * When the mesh is modified, a strategy is picked by the image's draw type, set up with the
 * current settings, and run over the triangle list, which then replaces the old one. The
 * strategies and the vertex buffer are kept between calls, so a strategy's state is only right
 * after its latest setup.
 */
#include "ui/mirror_image.h"

#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/vertex_stream.h"

namespace orvane {

engine::Image* MirrorImage::image() const {
    return sceneObject().GetComponent<engine::Image>();
}

void MirrorImage::InitMirror() {
    if (!_mirrors.empty()) return;
    _mirrors.emplace(engine::Image::Type::Simple, std::make_unique<SimpleMirror>());
    _mirrors.emplace(engine::Image::Type::Sliced, std::make_unique<SlicedMirror>());
    _mirrors.emplace(engine::Image::Type::Tiled, std::make_unique<TiledMirror>());
}

const std::map<engine::Image::Type, std::unique_ptr<IMirror>>& MirrorImage::Mirrors() {
    InitMirror();
    return _mirrors;
}

IMirror& MirrorImage::GetMirrorObject() {
    InitMirror();
    engine::Image* target = image();
    // A missing image, or a draw type with no entry in the map, ends up with the simple strategy.
    const auto found = _mirrors.find(target ? target->type() : engine::Image::Type::Simple);
    IMirror& simple = *_mirrors.at(engine::Image::Type::Simple);
    IMirror& mirror = found != _mirrors.end() ? *found->second : simple;
    // The setup has to come before CanDraw, which may examine the image passed in here.
    mirror.Init(_mirrorType, target, _imageOverturn);
    if (mirror.CanDraw()) return mirror;
    simple.Init(_mirrorType, target, _imageOverturn);
    return simple;
}

void MirrorImage::ModifyMesh(engine::VertexStream& stream) {
    if (!isActiveAndEnabled() || !image()) return;
    IMirror& mirror = GetMirrorObject();
    stream.GetUIVertexStream(_vertices);
    mirror.Draw(_vertices);
    stream.SetUIVertexTriangleStream(_vertices);
}

void MirrorImage::SetNativeSize() {
    engine::Image* target = image();
    if (!target || !target->activeSprite()) return;
    const engine::Sprite& sprite = *target->activeSprite();
    // A sprite 100 wide at 2 pixels per unit gives w = 50, and horizontal mirroring then makes the
    // rectangle 100 wide.
    const float w = sprite.rect().width / target->pixelsPerUnit();
    const float h = sprite.rect().height / target->pixelsPerUnit();
    engine::Vector2 size;
    switch (_mirrorType) {
        case MirrorType::Horizontal:
            size = {2.0f * w, h};
            break;
        case MirrorType::Vertical:
            size = {w, 2.0f * h};
            break;
        case MirrorType::Quarter:
            size = {2.0f * w, 2.0f * h};
            break;
        default:
            throw engine::ArgumentOutOfRangeError("mirrorType");
    }
    engine::UIRect& rect = target->rectTransform();
    // With both anchors at one point, the size delta is the rectangle's size itself.
    rect.setAnchorMax(rect.anchorMin());
    rect.setSizeDelta(size);
    SetVerticesDirty();
}

void MirrorImage::SetVerticesDirty() {
    if (engine::Image* target = image()) target->SetVerticesDirty();
}

}  // namespace orvane
