#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "ui/art_font.h"
#include "ui/font_obj_pool_manager.h"
#include "ui/hud_art_config.h"
#include "ui/hud_floating_label.h"

namespace orvane {

// Floating combat numbers over the battle scene: Show puts a label of art-font glyphs at a world position,
// centred on it and turned to face `faceCamera`, and lets it float by its kind's motion; when the motion
// ends the label gives its glyphs back and waits for the next number. Labels and glyphs are pooled, so a
// battle in full swing makes no objects and allocates nothing once every pool has grown to its peak.
class HudFloatingNumbers : public engine::Component {
  public:
    engine::Handle<engine::Camera> faceCamera;

    // Builds the glyph templates from `config` and fills the glyph pools (a CFontObjPoolManager on a
    // child object). A config without a glyph sheet is an argument error.
    void Init(std::shared_ptr<HudArtConfig> config);
    // Shows `text` (digits) in the style of `kind` at `worldPosition`; null before Init.
    CArtFont* Show(engine::Vector3 worldPosition, std::string_view text, std::string_view kind);
    // The same for a whole number (its sign is not shown: signs are glyphs of their own).
    CArtFont* Show(engine::Vector3 worldPosition, std::int64_t value, std::string_view kind);

    int activeCount() const { return static_cast<int>(active_.size()); }
    // Label objects made so far; it stops growing once the pool holds as many as are ever shown at once.
    std::size_t labelsCreated() const { return labelsCreated_; }
    CFontObjPoolManager* glyphPool() const { return pool_.get(); }

  protected:
    void OnLateFrame() override;

  private:
    struct Label {
        engine::Handle<engine::SceneObject> object;
        CArtFont* font = nullptr;
        HudFloatingLabel* motion = nullptr;
    };
    Label TakeLabel();

    std::shared_ptr<HudArtConfig> config_;
    engine::Handle<CFontObjPoolManager> pool_;
    std::vector<Label> active_;
    std::vector<Label> idle_;
    std::size_t labelsCreated_ = 0;
};

}  // namespace orvane
