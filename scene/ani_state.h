#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/core/handle.h"
#include "scene/role.h"

namespace Orvane::Tools::Model {

// Put on animator states of a character: tells the character's Role which state was entered and left.
// The role is found on the animator's object the first time it is needed.
class AniState : public engine::StateBehaviour {
  public:
    engine::Handle<Role> owner;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

  private:
    Role* FindOwner(engine::Animator& animator);
};

}  // namespace Orvane::Tools::Model
