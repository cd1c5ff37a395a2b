#pragma once

#include "engine/core/scene_object.h"
#include "ui/hud_art_config.h"

namespace orvane {

// Makes the template container of an art font from its glyph sheet: one inactive child per sheet entry,
// named after the glyph, drawing the config's mesh (a unit quad from its lower-left corner when not set, so
// labels lay glyphs out from their origin) scaled to the entry's size, its 0..1 texture coordinates mapped
// onto the entry's part of the sheet. Every glyph shares one material: the
// config's, or a blended unlit one over the sheet's texture. A config without a sheet is an argument error.
struct HudGlyphSet {
    static engine::SceneObject* CreateTemplates(const HudArtConfig& config);
};

}  // namespace orvane
