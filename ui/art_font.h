#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"

namespace orvane {

// A floating label made of art-font glyphs, one pooled object per character, laid out from the label's
// origin to the right in the colour family, scale and advance of its kind (see HudTextType2). Glyphs come
// from CFontObjPoolManager::Instance() and go back to it on the next show or on Recycle.
class CArtFont : public engine::Component {
  public:
    static constexpr float SPACING = 0.0f;
    static constexpr std::string_view spriteCrit = "icon_violent";

    // Shows the digits of `text` in the style of `type`; "miss" shows the single glyph "miss" whatever the
    // text. A character without a glyph (only 0-9 have one) is skipped.
    void ShowText(std::string_view text, std::string_view type);
    // Shows the single glyph `name`, mirrored horizontally.
    void ShowImage(std::string_view name);
    // Switches the renderers of the shown glyphs on (true) or off.
    void Hide(bool isShow);
    // Gives every shown glyph back to the pool.
    void Recycle();

    void CreateNumber(std::string_view str, std::string_view type);
    // Places the pooled glyph `name` at the next position and advances past it by
    // spacing × 0.01 + localScale.x × its mesh's width; null (and no advance) when there is no such glyph.
    engine::SceneObject* CreateNumberObj(std::string_view name, engine::Vector3 localScale, float spacing);
    // The glyph name, scale and extra advance of character `c` in kind `type`; an empty name for a
    // character without a glyph.
    void GetFontObjInfo(char c, std::string_view type, std::string_view& name, engine::Vector3& scale,
                        float& spacing) const;

    // Where the next glyph goes, in the label's local units: after a show, the width of the text.
    float distance() const { return _distance; }

  private:
    float _distance = 0.0f;
    engine::Vector3 defaultScale = {1.2f, 1.2f, 1.0f};
};

}  // namespace orvane
