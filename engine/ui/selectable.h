#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class Graphic;
class Sprite;

// Tints for each visual state of a selectable, multiplied by `colorMultiplier`. A change of state fades
// from the tint shown to the new one over `fadeDuration` seconds of unscaled time (a paused game's menus
// still respond); 0 shows it at once.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Sprites shown in place of the image's own in each state; null keeps the image's sprite.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// A control the pointer can press: it tracks whether the pointer is over it, presses it and selected it,
// and shows its state on its target graphic by a colour tint or by swapping the image's sprite.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void setTransition(Transition transition);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void setSpriteState(SpriteState state);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }
    void Select();
    void Deselect();
    // Shows a state on the target graphic whatever the control's own state (a control that drives the
    // look of others sets theirs with it); the next change of its own state shows that again. A colour
    // tint fades unless `instant`. Every state the control shows passes through here, so a control that
    // drives the look of others overrides it.
    virtual void DoStateTransition(SelectionState state, bool instant = false);

    void OnPress(PointerEventData& data) override;
    void OnRelease(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

  protected:
    void OnCreate() override;
    void OnEnabled() override { ApplyState(true); }
    void OnDisabled() override;
    void OnFrame() override;
    // Shows the current state on the target graphic.
    void ApplyState(bool instant = false);

  private:
    friend void RegisterSelectableTypes();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Handle<Graphic> targetGraphic_;
    ColorBlock colors_;
    SpriteState spriteState_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    bool lastInteractable_ = true;
    // The tint fade under way: from, to, and how far along, in seconds.
    struct Fade {
        Color from, to;
        float elapsed = 0.0f, duration = 0.0f;
        bool running = false;
    };
    void StepFade(float seconds);
    Fade fade_;
};

}  // namespace engine
