#pragma once

#include "engine/core/component.h"

namespace engine {

class SceneObject;

// Settings for a whole branch of UI: its alpha multiplies the graphics' alpha, and it can make the branch
// ignore pointers (`blocksRaycasts` off) or stop its selectables from reacting (`interactable` off). Groups
// nest: the branch takes every group above it into account up to one that ignores parent groups.
class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The groups' verdicts for an object, from it up through its ancestors.
    static float AlphaOf(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend void RegisterCanvasGroupType();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
