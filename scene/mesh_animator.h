#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "scene/ma_clip.h"
#include "scene/motion_state.h"

namespace Orvane::Tools::Model {

// Plays a unit's baked vertex animation. Clips are found by motion; the current one advances each frame and
// a finished one-shot chains into its follow-up motion. The absolute frame index goes to the mesh renderer
// on the same object as "_CurrentFrame" through the animator's own property block, and only when it
// changes, so that every unit can share one material.
class MeshAnimator : public engine::Component {
  public:
    MeshAnimator();
    ~MeshAnimator() override;

    float Speed = 1.0f;  // the animator's rate factor, given to the current clip on every tick
    // Played at start-up, and after a one-shot clip whose next motion is `max`.
    MotionState DefaultMotion = MotionState::born;

    // Builds the motion table from the authored clips and starts the default motion. Runs when the
    // animator is created in a scene, unless it has run already.
    void Initialize();
    // Switches to the clip of `motion`, from its first frame even when it is already playing, with the
    // animator's rate set to `speed`. A motion without a clip (or outside 0..30) changes nothing.
    void Play(MotionState motion, float speed);
    // The clip for `motion`; null before the table exists, outside 0..30 or for a motion without a clip.
    MAClip* GetClip(MotionState motion) const;
    // The authored clips, in authoring order.
    const std::vector<std::shared_ptr<MAClip>>& GetClips() const { return ClipList; }
    // Adds an authored clip; it joins the table at the next Initialize().
    void AddClip(std::shared_ptr<MAClip> clip);

    // The frame last written to the renderer.
    std::int32_t Frame() const { return frame_; }
    MAClip* CurClip() const { return curClip_.get(); }
    MotionState CurMotion() const { return curMotion_; }
    bool Initialized() const { return initialized_; }
    engine::MeshRenderer* Renderer() const { return renderer_.get(); }
    const std::shared_ptr<engine::MaterialPropertyBlock>& MaterialBlock() const { return block_; }

    // The authored clips as a field, for templates and the type registry.
    std::vector<std::shared_ptr<MAClip>> ClipList;

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void CopyFrom(const engine::Component& original, const engine::ObjectRemap& remap) override;

  private:
    void BuildClipTable();
    void ChainFrom(const MAClip& finished);
    void WriteFrame(std::int32_t frame);

    // By motion; empty until built, null slots for motions without a clip. Shared with ClipList, so that
    // game code editing the list never leaves the table or the current clip dangling.
    std::vector<std::shared_ptr<MAClip>> Clips;
    std::shared_ptr<MAClip> curClip_;
    MotionState curMotion_ = MotionState::max;
    std::int32_t frame_ = 0;
    bool initialized_ = false;
    engine::Handle<engine::MeshRenderer> renderer_;
    std::shared_ptr<engine::MaterialPropertyBlock> block_;
};

}  // namespace Orvane::Tools::Model
