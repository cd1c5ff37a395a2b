#pragma once

// What the player reads over the battle: for now the welcome line, with emoji and a link, once the packaged
// emoji atlas is read.
#include <memory>

#include "battle.h"

namespace engine {
class PackagedFileRequest;
}  // namespace engine

namespace sample {

class Hud {
  public:
    Hud();
    ~Hud();

    void Build();
    // Once per frame, after the battle's step.
    void Update(const Battle& battle);

  private:
    void RequestEmoji();
    void ShowWelcomeOnceLoaded();

    std::unique_ptr<engine::PackagedFileRequest> emojiRequest_;
};

}  // namespace sample
