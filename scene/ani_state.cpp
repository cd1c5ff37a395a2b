/*
 * Passes an animator's enter and exit callbacks on to the Role beside it, as short name hashes.
 * FindOwner keeps the role it finds in `owner`; while there is none, each callback searches again
 * and does nothing.
 */
#include "scene/ani_state.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"

namespace Orvane::Tools::Model {

Role* AniState::FindOwner(engine::Animator& animator) {
    if (!owner) owner = animator.sceneObject().GetComponent<Role>();
    return owner.get();
}

void AniState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (Role* role = FindOwner(animator)) role->OnStateEnter(state.shortNameHash);
}

void AniState::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (Role* role = FindOwner(animator)) role->OnStateExit(state.shortNameHash);
}

}  // namespace Orvane::Tools::Model
