#pragma once

// The chat corner: a pinned welcome line with emoji and a news link, and under it the last few messages of
// the battle, newest at the bottom, each fading in as it arrives.
#include <array>
#include <string>

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace orvane {
class EmojiText;
}  // namespace orvane

namespace sample {

class HudChat {
  public:
    static constexpr int kLines = 4;

    // Builds the panel under `canvas`; a click on the news link logs "Launcher: open news <href>".
    void Build(engine::SceneObject& canvas);
    // Shows `message` (emoji codes and links allowed) as the newest line, the oldest line going.
    void Post(const std::string& message);

  private:
    std::array<engine::Handle<orvane::EmojiText>, kLines> lines_;
};

}  // namespace sample
