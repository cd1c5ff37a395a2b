/*
 * Lays out a label from pooled glyph objects. A show first returns the old glyphs and resets
 * _distance; CreateNumber then asks GetFontObjInfo about each character, and CreateNumberObj
 * places the glyph at _distance and moves it on. No list of shown glyphs is kept: the children of
 * the label's transform are the record that Hide and Recycle walk. Without a pool instance nothing
 * is shown.
 */
#include "ui/art_font.h"

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "ui/font_obj_pool_manager.h"
#include "ui/hud_text_type2.h"

namespace orvane {

namespace {

constexpr engine::Vector3 kLargeScale = {1.5f, 1.5f, 1.0f};

}  // namespace

void CArtFont::ShowText(std::string_view text, std::string_view type) {
    Recycle();
    if (type == HudTextType2::Miss) {
        // Reset here because this path bypasses CreateNumber, which does it for the other kinds.
        _distance = 0.0f;
        CreateNumberObj("miss", defaultScale, 0.0f);
        return;
    }
    CreateNumber(text, type);
}

void CArtFont::ShowImage(std::string_view name) {
    _distance = 0.0f;
    Recycle();
    // The negative x scale also makes the advance negative: a mesh 0.5 wide leaves _distance at
    // -0.5.
    CreateNumberObj(name, engine::Vector3(-1.0f, 1.0f, 1.0f), 0.0f);
}

// Does not recycle, so a direct call adds glyphs on top of those already shown.
void CArtFont::CreateNumber(std::string_view str, std::string_view type) {
    _distance = 0.0f;
    // The icon takes position 0 and advances _distance, so the digits start after it.
    if (type == HudTextType2::Crit) CreateNumberObj(spriteCrit, defaultScale, 0.0f);
    for (char c : str) {
        std::string_view name;
        engine::Vector3 scale;
        float spacing = 0.0f;
        GetFontObjInfo(c, type, name, scale, spacing);
        if (!name.empty()) CreateNumberObj(name, scale, spacing);
    }
}

void CArtFont::GetFontObjInfo(char c, std::string_view type, std::string_view& name, engine::Vector3& scale,
                              float& spacing) const {
    char family = 'w';
    scale = kLargeScale;
    spacing = 0.0f;
    if (type == HudTextType2::Crit) {
        family = 'r', scale = defaultScale, spacing = -2.0f;
    } else if (type == HudTextType2::AddHP || type == HudTextType2::BuffAddHp) {
        family = 'g', scale = defaultScale, spacing = -1.0f;
    } else if (type == HudTextType2::BuffHurt) {
        family = 'p';
    } else if (type == HudTextType2::SkillHurt) {
        family = 'y', scale = defaultScale, spacing = -3.0f;
    }  // hurt, normal and every other kind: white at the large scale
    const CFontObjPoolManager* pool = CFontObjPoolManager::Instance();
    name = pool ? std::string_view(pool->GlyphName(family, c)) : std::string_view();
}

engine::SceneObject* CArtFont::CreateNumberObj(std::string_view name, engine::Vector3 localScale,
                                               float spacing) {
    CFontObjPoolManager* pool = CFontObjPoolManager::Instance();
    engine::SceneObject* glyph = pool ? pool->GetFontObj(name) : nullptr;
    if (!glyph) return nullptr;
    engine::Transform& placed = glyph->transform();
    // A pooled glyph may still carry values from an earlier label, so position, scale, rotation
    // and layer are all set again.
    placed.SetParent(&transform(), false);
    placed.setLocalPosition(engine::Vector3(_distance, 0.0f, 0.0f));
    placed.setLocalScale(localScale);
    placed.setLocalRotation(engine::Quaternion::identity());
    glyph->setLayer(sceneObject().layer());
    // Spacing shifts the next glyph, not this one: a crit digit 0.5 wide advances 1.2 × 0.5 - 0.02
    // = 0.58.
    if (const auto* renderer = glyph->GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh())
        _distance += spacing * 0.01f + localScale.x * renderer->mesh()->bounds().size().x;
    return glyph;
}

void CArtFont::Hide(bool isShow) {
    const engine::Transform& label = transform();
    for (int i = 0; i < label.childCount(); ++i) {
        if (auto* renderer = label.GetChild(i).sceneObject().GetComponent<engine::MeshRenderer>())
            renderer->setEnabled(isShow);
    }
}

void CArtFont::Recycle() {
    CFontObjPoolManager* pool = CFontObjPoolManager::Instance();
    if (!pool) return;
    // Takes child 0 each time, relying on the pool to detach it; n caps the passes at the starting
    // count, so the loop ends even if a child stays.
    for (int n = transform().childCount(); n > 0 && transform().childCount() > 0; --n)
        pool->Recycle(transform().GetChild(0).sceneObject());
}

}  // namespace orvane
