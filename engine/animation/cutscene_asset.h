#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/settings_asset.h"

namespace engine {

// What a track does to the object bound to it.
enum class CutsceneTrackKind {
    // The bound scene object is active while the playhead is inside one of the track's clips, inactive
    // outside them.
    Activation = 0,
    // The bound object's Animator gets the clip's trigger when the playhead reaches the clip's start.
    AnimatorTrigger = 1,
};

// A stretch of a track, in seconds from the start of the cutscene.
struct CutsceneClip {
    float start = 0;
    float duration = 0;
    std::string trigger;  // for AnimatorTrigger tracks
};

struct CutsceneTrack {
    std::string name;
    CutsceneTrackKind kind = CutsceneTrackKind::Activation;
    std::vector<CutsceneClip> clips;
};

// A cutscene authored as "<path>.asset.json" with type "CutsceneAsset": named tracks of timed clips. Which
// objects the tracks drive is not part of the asset; a player binds them by track name.
class CutsceneAsset : public SettingsAsset {
  public:
    std::vector<CutsceneTrack> tracks;

    // The end of the last clip.
    float duration() const;
    const CutsceneTrack* FindTrack(std::string_view name) const;
};

}  // namespace engine
