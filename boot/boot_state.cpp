/*
 * Puts the static members of the other boot classes back to their starting values, one class after
 * another.
 */
#include "boot/boot_state.h"

#include "boot/directroy_helper.h"
#include "boot/fps.h"
#include "boot/game_config.h"
#include "boot/launch_health.h"
#include "boot/log.h"
#include "boot/main.h"
#include "engine/core/object.h"

namespace orvane {

void BootState::Reset() {
    GameConfig::instance.reset();
    DirectroyHelper::cache_path_.clear();
    DirectroyHelper::res_path_.clear();
    DirectroyHelper::visx_path_.clear();
    DirectroyHelper::visx_zip_path_.clear();
    DirectroyHelper::hot_update_path_.clear();
    DirectroyHelper::streaming_patch_.clear();
    LOG::enableLog_ = false;
    // The console is destroyed through the handle before the handle is emptied, since afterwards
    // nothing here could reach it.
    if (LOG::console_) engine::Object::DestroyNow(LOG::console_.get());
    LOG::console_ = {};
    FPS::fps_ = 0;
    LaunchHealth::watched_.reset();
    Main::handedOver_ = false;
}

}  // namespace orvane
