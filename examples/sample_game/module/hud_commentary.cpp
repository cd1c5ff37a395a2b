#include "examples/sample_game/module/hud_commentary.h"

#include <string>

#include "examples/sample_game/module/hud_chat.h"
#include "examples/sample_game/module/hud_teams.h"

namespace sample {

namespace {

// Emoji of the shared atlas the lines use.
constexpr const char* kWink = "[12]";
constexpr const char* kThumbsUp = "[25]";
constexpr const char* kFace = "[1]";

}  // namespace

void HudCommentary::Update(const Battle& battle, int32_t leader, HudChat& chat) {
    if (initial_.empty()) {
        for (int32_t team = 0; team < battle.teamCount(); ++team)
            initial_.push_back(battle.standing(team));
        lostQuarters_.assign(initial_.size(), 0);
    }
    if (!bloodied_ && !battle.hits().empty()) {
        bloodied_ = true;
        const int32_t attacker = battle.hits().front().attacker;
        const auto& roster = battle.roster();
        const auto unit =
            std::lower_bound(roster.begin(), roster.end(), attacker,
                             [](const UnitStatus& status, int32_t id) { return status.id < id; });
        const bool known = unit != roster.end() && unit->id == attacker;
        chat.Post("first blood to " + (known ? "team " + TeamName(unit->team) : std::string("someone")) +
                  " " + kWink);
    }
    // A close fight swaps the lead every few steps: only a lead that changed since the last one told, and
    // not sooner than a few seconds after it, is worth a line.
    ++frames_;
    if (leader >= 0 && leader != leader_ && (leader_ < 0 || frames_ - leadToldAt_ >= kLeadQuietFrames)) {
        leader_ = leader;
        leadToldAt_ = frames_;
        chat.Post("team " + TeamName(leader) + " took the lead " + kThumbsUp);
    }
    for (std::size_t team = 0; team < initial_.size(); ++team) {
        if (initial_[team] <= 0) continue;
        const int32_t lost = initial_[team] - battle.standing(static_cast<int32_t>(team));
        const int32_t quarters = lost * 4 / initial_[team];
        if (quarters <= lostQuarters_[team]) continue;
        lostQuarters_[team] = quarters;
        const std::string name = "team " + TeamName(static_cast<int32_t>(team));
        if (quarters >= 4) {
            chat.Post(name + " has fallen");
        } else {
            chat.Post(name + " lost " + std::to_string(quarters) + "/4 of its units " + kFace);
        }
    }
}

}  // namespace sample
