#pragma once

// What the chat corner says about the fight: the first blood, changes of the lead, and each quarter of a
// team that has fallen.
#include <cstdint>
#include <vector>

#include "examples/sample_game/module/battle.h"

namespace sample {

class HudChat;

class HudCommentary {
  public:
    // `leader` is the team the score shows ahead, -1 for none.
    void Update(const Battle& battle, int32_t leader, HudChat& chat);

  private:
    static constexpr int kLeadQuietFrames = 180;

    bool bloodied_ = false;
    int32_t leader_ = -1;  // the leader last told
    int leadToldAt_ = 0;
    int frames_ = 0;
    std::vector<int32_t> initial_;       // each team's units at the start
    std::vector<int32_t> lostQuarters_;  // quarters of each team already reported fallen
};

}  // namespace sample
