/*
 * Registers the UI types whenever a configuration object is constructed.
 */
#include "ui/hud_art_config.h"

#include "ui/ui_types.h"

namespace orvane {

HudArtConfig::HudArtConfig() {
    RegisterUITypes();
}

}  // namespace orvane
