#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/cutscene_asset.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

// What a cutscene track drives: an object, or nothing (an empty binding, which tests false).
struct TrackBinding {
    Handle<Object> target;

    explicit operator bool() const { return static_cast<bool>(target); }
    bool operator==(const TrackBinding&) const = default;
};

// Plays a cutscene on scaled time. Tracks reach the scene through bindings set by track name; a track
// without a live binding is skipped. Playing starts from time 0 and stops after the last clip.
class CutscenePlayer : public Component {
  public:
    std::shared_ptr<CutsceneAsset> cutscene;
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since Play.
    float time() const { return time_; }

    void SetBinding(std::string_view trackName, Object* target);
    // The binding of a track; an empty one when none was set.
    TrackBinding GetBinding(std::string_view trackName) const;

  protected:
    void OnEnabled() override;
    void OnFrame() override;

  private:
    friend void RegisterCutscenePlayerType();

    // Applies every track for the span of time (from, to]; `from` below 0 takes clips starting at 0.
    void Evaluate(const CutsceneAsset& playing, float from, float to);

    std::map<std::string, TrackBinding, std::less<>> bindings_;
    bool playing_ = false;
    float time_ = 0;
};

// Makes "CutsceneAsset" and "CutscenePlayer" known to templates and settings assets; idempotent.
void RegisterCutscenePlayerType();

}  // namespace engine
