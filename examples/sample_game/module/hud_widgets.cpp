/*
 * Creates the HUD's objects in two layers: MakeBox makes and places a bare rectangle, and
 * MakePanel and MakeLabel call it and add an image or a text. Both anchors get the same point, so
 * a box keeps its given size whatever the size of its parent. TopLeft makes no object, only a
 * place to pass to the others.
 */
#include "examples/sample_game/module/hud_widgets.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace sample {

engine::SceneObject& MakeBox(const std::string& name, engine::SceneObject* parent, const BoxPlace& place) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    engine::UIRect& rect = engine::RectOf(*object);
    // Parented before the layout is set, so that the anchors and position below are taken relative
    // to this parent.
    if (parent) rect.SetParent(&parent->transform(), false);
    rect.SetAnchors(place.anchor, place.anchor);
    rect.setPivot(place.pivot);
    rect.setSizeDelta(place.size);
    rect.setAnchoredPosition(place.position);
    return *object;
}

engine::Image& MakePanel(const std::string& name, engine::SceneObject& parent, const BoxPlace& place,
                         engine::Color colour) {
    auto* image = MakeBox(name, &parent, place).AddComponent<engine::Image>();
    image->setColor(colour);
    image->setRaycastTarget(false);
    return *image;
}

engine::Text& MakeLabel(const std::string& name, engine::SceneObject& parent, const BoxPlace& place,
                        const std::string& text, int fontSize, engine::TextAnchor alignment,
                        engine::Color colour) {
    auto* label = MakeBox(name, &parent, place).AddComponent<engine::Text>();
    label->setFontSize(fontSize);
    label->setAlignment(alignment);
    label->setColor(colour);
    label->setRaycastTarget(false);
    label->setText(text);
    return *label;
}

BoxPlace TopLeft(float x, float y, float width, float height) {
    // Canvas y grows upward, so y is negated: TopLeft(12, 4, ...) gives the position (12, -4).
    return {{0, 1}, {0, 1}, {x, -y}, {width, height}};
}

}  // namespace sample
