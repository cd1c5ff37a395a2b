/*
 * Plays timed tracks onto bound objects. Play resets the clock and evaluates time zero at once;
 * OnFrame then advances it and evaluates the span just covered. Evaluate sets activation from the
 * end of that span alone, but fires triggers for clip starts anywhere inside it, so a long frame
 * does not lose them. Bindings are looked up by track name on each evaluation, so a change takes
 * effect during playback.
 */
#include "engine/animation/cutscene_player.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace engine {

// Clips may overlap or come in any order: one from 0 to 2 and one starting at 1.5 for 1 second
// give 2.5. Without clips the result is 0.
float CutsceneAsset::duration() const {
    float end = 0;
    for (const CutsceneTrack& track : tracks) {
        for (const CutsceneClip& clip : track.clips)
            end = std::max(end, clip.start + clip.duration);
    }
    return end;
}

const CutsceneTrack* CutsceneAsset::FindTrack(std::string_view name) const {
    for (const CutsceneTrack& track : tracks) {
        if (track.name == name) return &track;
    }
    return nullptr;
}

// Replaces an earlier binding of that name. Tracks with the same name share one binding, and a
// null target makes Evaluate skip them.
void CutscenePlayer::SetBinding(std::string_view trackName, Object* target) {
    bindings_.insert_or_assign(std::string(trackName), TrackBinding{Handle<Object>(target)});
}

TrackBinding CutscenePlayer::GetBinding(std::string_view trackName) const {
    const auto found = bindings_.find(trackName);
    return found == bindings_.end() ? TrackBinding{} : found->second;
}

void CutscenePlayer::Play() {
    const std::shared_ptr<CutsceneAsset> playing = cutscene;
    playing_ = playing != nullptr;
    time_ = 0;
    // Starting from -1 puts a clip at 0 inside the span, since its start must be greater than
    // from.
    if (playing_) Evaluate(*playing, -1, 0);
}

// Leaves bound objects as the last evaluation set them; Play begins again from zero.
void CutscenePlayer::Stop() {
    playing_ = false;
}

void CutscenePlayer::OnEnabled() {
    if (playOnEnable) Play();
}

void CutscenePlayer::OnFrame() {
    if (!playing_) return;
    // Holding the asset keeps its tracks alive while objects' callbacks run, even if one replaces it.
    const std::shared_ptr<CutsceneAsset> playing = cutscene;
    if (!playing) {
        playing_ = false;
        return;
    }
    const float from = time_;
    time_ += Time::frameTime();
    Evaluate(*playing, from, time_);
    // Tested after Evaluate, so the last frame still fires late triggers and switches off
    // activation objects whose clips have ended.
    if (time_ >= playing->duration()) playing_ = false;
}

void CutscenePlayer::Evaluate(const CutsceneAsset& playing, float from, float to) {
    for (const CutsceneTrack& track : playing.tracks) {
        Object* target = GetBinding(track.name).target.get();
        if (!target) continue;
        if (track.kind == CutsceneTrackKind::Activation) {
            auto* object = dynamic_cast<SceneObject*>(target);
            if (!object) continue;
            // The end is exclusive: a clip at 2 lasting 3 seconds holds the object active from 2
            // up to, but not at, 5. Back-to-back clips therefore leave no gap.
            const bool inside =
                std::any_of(track.clips.begin(), track.clips.end(), [to](const CutsceneClip& clip) {
                    return to >= clip.start && to < clip.start + clip.duration;
                });
            // SetActive is called only on a change, not on every frame of a clip.
            if (object->activeSelf() != inside) object->SetActive(inside);
        } else {
            auto* object = dynamic_cast<SceneObject*>(target);
            // The binding may name the scene object or its Animator directly.
            auto* animator = object ? object->GetComponent<Animator>() : dynamic_cast<Animator*>(target);
            if (!animator) continue;
            for (const CutsceneClip& clip : track.clips) {
                // Each span excludes its start and includes its end: a clip at 1.5 fires in the
                // frame from 1.4 to 1.5 and not again in the one from 1.5 to 1.6.
                if (clip.start > from && clip.start <= to) animator->SetTrigger(clip.trigger);
            }
        }
    }
}

void RegisterCutscenePlayerType() {
    static const bool registered = [] {
        auto& registry = TypeRegistry::Instance();
        registry.Register<CutsceneClip>("CutsceneClip")
            .Field("start", &CutsceneClip::start)
            .Field("duration", &CutsceneClip::duration)
            .Field("trigger", &CutsceneClip::trigger);
        registry.Register<CutsceneTrack>("CutsceneTrack")
            .Field("name", &CutsceneTrack::name)
            .Field("kind", &CutsceneTrack::kind)
            .Field("clips", &CutsceneTrack::clips);
        registry.Register<CutsceneAsset>("CutsceneAsset").Field("tracks", &CutsceneAsset::tracks);
        registry.Register<CutscenePlayer>("CutscenePlayer")
            .Field("cutscene", &CutscenePlayer::cutscene)
            .Field("playOnEnable", &CutscenePlayer::playOnEnable);
        return true;
    }();
    (void)registered;
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterCutscenePlayerType(), true);
}  // namespace

}  // namespace engine
