#pragma once

// The few ways the HUD makes its boxes: a rectangle placed in its parent, a flat-coloured panel and a line
// of text. Every piece of the HUD is built from these, so they all place and look alike.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/text_generator.h"

namespace engine {
class SceneObject;
class Image;
class Text;
}  // namespace engine

namespace sample {

// The screen the HUD is laid out for; other sizes scale it as a whole, keeping its proportions.
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
// Space between the screen's edges and the HUD's panels.
constexpr float kMargin = 16;

// Where a box goes in its parent: the anchor point (fractions of the parent), the pivot (fractions of the
// box), the pivot's offset from the anchor and the box's size, all in canvas units.
struct BoxPlace {
    engine::Vector2 anchor;
    engine::Vector2 pivot;
    engine::Vector2 position;
    engine::Vector2 size;
};

// A UI object under `parent` (null: a root object) laid out at `place`.
engine::SceneObject& MakeBox(const std::string& name, engine::SceneObject* parent, const BoxPlace& place);
// A box filled with `colour` that does not take the pointer (the controls on it do).
engine::Image& MakePanel(const std::string& name, engine::SceneObject& parent, const BoxPlace& place,
                         engine::Color colour);
// A line of text that does not take the pointer, in the default font.
engine::Text& MakeLabel(const std::string& name, engine::SceneObject& parent, const BoxPlace& place,
                        const std::string& text, int fontSize, engine::TextAnchor alignment,
                        engine::Color colour = engine::Color(1, 1, 1, 1));

// The box's place with its top-left corner at (x, y) from the parent's top-left, y counted down.
BoxPlace TopLeft(float x, float y, float width, float height);

}  // namespace sample
