#include "scene/mesh_animator.h"

#include "engine/core/scene_object.h"
#include "engine/render/shader_property.h"

namespace Orvane::Tools::Model {

MeshAnimator::MeshAnimator() = default;
MeshAnimator::~MeshAnimator() = default;

void MeshAnimator::OnCreate() {
    if (!initialized_) Initialize();
}

void MeshAnimator::Initialize() {
    block_ = std::make_shared<engine::MaterialPropertyBlock>();
    renderer_ = engine::Handle<engine::MeshRenderer>(sceneObject().GetComponent<engine::MeshRenderer>());
    BuildClipTable();
    initialized_ = true;
    Play(DefaultMotion, 1.0f);
}

void MeshAnimator::BuildClipTable() {
    Clips.clear();
    if (ClipList.empty()) return;
    Clips.assign(kMotionCount, nullptr);
    for (const std::shared_ptr<MAClip>& clip : ClipList) {
        // A clip for `max` or for a number outside the table has no slot to go in; it is never played.
        if (clip && IsPlayableMotion(clip->Motion)) Clips[static_cast<std::size_t>(clip->Motion)] = clip;
    }
}

MAClip* MeshAnimator::GetClip(MotionState motion) const {
    if (Clips.empty() || !IsPlayableMotion(motion)) return nullptr;
    return Clips[static_cast<std::size_t>(motion)].get();
}

void MeshAnimator::AddClip(std::shared_ptr<MAClip> clip) {
    ClipList.push_back(std::move(clip));
}

void MeshAnimator::Play(MotionState motion, float speed) {
    if (!GetClip(motion)) return;
    const std::shared_ptr<MAClip>& clip = Clips[static_cast<std::size_t>(motion)];
    Speed = speed;
    curClip_ = clip;
    frame_ = clip->StartFrame - 1;  // differs from the first frame, so the next tick writes it
    curMotion_ = clip->Motion;
    clip->deltaFrame = 0.0f;
    clip->finsh_ = false;
    clip->frame_ = clip->StartFrame;
}

void MeshAnimator::OnFrame() {
    if (!renderer_ || !curClip_) return;
    MAClip& clip = *curClip_;
    clip.PlaySpeed = Speed;
    clip.Advance();
    if (!clip.Loop && clip.finsh_) {
        ChainFrom(clip);
        return;
    }
    if (clip.frame_ != frame_) WriteFrame(clip.frame_);
}

void MeshAnimator::ChainFrom(const MAClip& finished) {
    MotionState next = finished.NextMotion;
    if (next == finished.Motion) return;  // a clip that chains to itself holds its last frame
    if (next == MotionState::max) next = DefaultMotion;
    Play(next, 1.0f);
}

void MeshAnimator::WriteFrame(std::int32_t frame) {
    static const int currentFrame = engine::PropertyId("_CurrentFrame");
    frame_ = frame;
    block_->SetFloat(currentFrame, static_cast<float>(frame));
    // The block is shared with the renderer: handing it over again is only needed when someone replaced it.
    if (renderer_->propertyBlock() != block_) renderer_->setPropertyBlock(block_);
}

void MeshAnimator::OnDestroyed() {
    curClip_.reset();
    Clips.clear();
    ClipList.clear();
    if (block_) block_->Clear();
    block_.reset();
}

void MeshAnimator::CopyFrom(const engine::Component& original, const engine::ObjectRemap& remap) {
    Component::CopyFrom(original, remap);
    // Each copy plays its own clips: share the authored values, never the playback state.
    for (std::shared_ptr<MAClip>& clip : ClipList) {
        if (clip) clip = std::make_shared<MAClip>(*clip);
    }
}

}  // namespace Orvane::Tools::Model
