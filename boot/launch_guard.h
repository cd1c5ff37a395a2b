#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// Keeps a downloaded launcher bundle that crashes the game at every start from locking the player out.
//
// Before a downloaded bundle is loaded, a record that a launch of that bundle (by its SHA-256) is under way
// is written atomically to the hot-update folder; once the game reports a healthy start the record is
// cleared. A record still there at the next start means that launch died. After two launches in a row of the
// same bundle that never became healthy, the bundle is refused: its hash is remembered, so that the same
// bundle is refused again if it is downloaded again. One killed start is not enough: players close games
// while they load.
class LaunchGuard {
  public:
    static constexpr const char* kAttemptFile = "launch_attempt.json";
    static constexpr const char* kRefusedFile = "refused_bundles.txt";
    // Launches in a row that may die before the bundle is refused.
    static constexpr int kMaxUnhealthyLaunches = 2;

    enum class Verdict {
        Proceed,    // the launch is recorded; load the bundle
        CrashLoop,  // the last launches of this bundle died: it has just been refused
        Refused,    // this bundle was refused before
    };

    // Records live in `folder` (the hot-update folder, ending in "/").
    explicit LaunchGuard(std::string folder);

    static std::string HashOf(std::span<const uint8_t> bytes);

    // Decides on a launch of the bundle with that hash and, when it may go ahead, records it as under way.
    Verdict BeginLaunch(const std::string& hash);
    // The launch under way became healthy: its record goes. Does nothing when no launch is recorded.
    void MarkHealthy();

    bool IsRefused(const std::string& hash) const;
    // Launches of that bundle recorded as under way and not yet healthy.
    int UnhealthyLaunches(const std::string& hash) const;

    // The record of refused bundles: one hash a line.
    std::string RefusedPath() const { return folder_ + kRefusedFile; }

  private:
    std::string AttemptPath() const { return folder_ + kAttemptFile; }
    void Refuse(const std::string& hash);

    std::string folder_;
};

}  // namespace orvane
