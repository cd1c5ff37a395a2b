/*
 * Keeps the pointer, press and selection flags of a control and turns them into one visual state
 * on its target graphic. Handlers and setters change a flag or setting and then call ApplyState,
 * which picks the state and hands it to DoStateTransition; that swaps the sprite and sets the tint
 * or starts a fade. OnFrame advances the fade and notices when the control's permission to
 * interact changes. The selected control is held in one static handle shared by all instances.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

namespace {
// Only one selectable of a scene is selected at a time.
Handle<Selectable>& SelectedOne() {
    static Handle<Selectable> selected;
    return selected;
}
}  // namespace

void Selectable::OnCreate() {
    // A graphic assigned beforehand is kept. With none found the control still tracks its state
    // but shows nothing.
    if (!targetGraphic_) targetGraphic_ = sceneObject().GetComponent<Graphic>();
}

void Selectable::setInteractable(bool value) {
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(sceneObject());
}

void Selectable::setTransition(Transition transition) {
    transition_ = transition;
    ApplyState();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyState();
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState();
}

void Selectable::setSpriteState(SpriteState state) {
    spriteState_ = std::move(state);
    ApplyState();
}

// The order of the tests is the priority. A press also selects, so after release the control shows
// Selected even under the pointer, and Highlighted appears only on one that is not selected.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    Handle<Selectable>& current = SelectedOne();
    // The old control is deselected before the handle is overwritten, because its Deselect clears
    // the same handle that `current` refers to.
    if (current && current.get() != this) current->Deselect();
    current = this;
    selected_ = true;
    ApplyState();
}

void Selectable::Deselect() {
    selected_ = false;
    // The check keeps a call on an unselected control from dropping another one's selection.
    if (SelectedOne().get() == this) SelectedOne() = nullptr;
    ApplyState();
}

void Selectable::OnPress(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    // Set before Select, whose ApplyState then goes straight to Pressed instead of starting toward
    // Selected.
    pointerDown_ = true;
    Select();
}

void Selectable::OnRelease(PointerEventData& data) {
    // Interactability is not asked for here, so a control disabled while held still loses its
    // pressed flag.
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnDisabled() {
    // Cleared before the state is applied, so the control does not come back still pressed or
    // highlighted. The instant call at the end leaves no fade half done.
    pointerInside_ = pointerDown_ = false;
    if (selected_) Deselect();
    ApplyState(true);
}

void Selectable::OnFrame() {
    // A canvas group above may have changed what the control allows.
    if (const bool now = IsInteractable(); now != lastInteractable_) ApplyState();
    if (fade_.running) StepFade(Time::unscaledFrameTime());
}

void Selectable::StepFade(float seconds) {
    Graphic* target = targetGraphic_.get();
    if (!target) {
        fade_.running = false;
        return;
    }
    // DoStateTransition starts a fade only with a positive duration, so the division holds. At 0.1
    // seconds and steps of 0.04, t runs 0.4, 0.8, 1.2, and the last step sets the exact final
    // tint.
    fade_.elapsed += seconds;
    const float t = fade_.elapsed / fade_.duration;
    fade_.running = t < 1.0f;
    target->setTint(fade_.running ? Color::Lerp(fade_.from, fade_.to, t) : fade_.to);
}

void Selectable::ApplyState(bool instant) {
    // Remembered on each call, so OnFrame reacts once per change and not every frame.
    lastInteractable_ = IsInteractable();
    DoStateTransition(isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal,
                      instant || !isActiveAndEnabled());
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = targetGraphic_.get();
    // Ends the previous fade first; otherwise it would go on overwriting the tint set below.
    fade_.running = false;
    if (!target) return;
    if (transition_ == Transition::ColorTint) {
        // Indexed by the value of SelectionState, so the order here must match the enum from
        // Normal at 0 to Disabled at 4.
        const Color tints[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor,
                               colors_.selectedColor, colors_.disabledColor};
        const Color tint = tints[static_cast<int>(state)] * colors_.colorMultiplier;
        const float duration = colors_.fadeDuration;
        // A duration that is not a positive number shows the state at once rather than never.
        if (instant || !(std::isfinite(duration) && duration > 0.0f)) {
            target->setTint(tint);
        } else {
            // Starting from the tint now shown lets a state change in the middle of a fade
            // continue without a jump.
            fade_ = {target->tint(), tint, 0.0f, duration, true};
            if (fade_.from.Exactly(tint)) fade_.running = false;
        }
    } else {
        // Removes a tint left over from an earlier ColorTint transition.
        target->setTint(Color::white());
    }
    if (auto* image = dynamic_cast<Image*>(target)) {
        std::shared_ptr<Sprite> sprite;
        if (transition_ == Transition::SpriteSwap) {
            switch (state) {
                case SelectionState::Highlighted:
                    sprite = spriteState_.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    sprite = spriteState_.pressedSprite;
                    break;
                case SelectionState::Selected:
                    sprite = spriteState_.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    sprite = spriteState_.disabledSprite;
                    break;
                case SelectionState::Normal:
                    break;
            }
        }
        // Also runs for the other transitions, where the null sprite takes away an override left
        // by SpriteSwap.
        image->setOverrideSprite(std::move(sprite));
    }
}

void RegisterSelectableTypes() {
    TypeRegistry::Instance()
        .Register<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    TypeRegistry::Instance()
        .Register<SpriteState>("SpriteState")
        .Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
    // These bind to the fields and not the setters, so a value written this way shows at the next
    // ApplyState, such as the one in OnEnabled.
    TypeRegistry::Instance()
        .Register<Selectable>("Selectable")
        .Field("spriteState", &Selectable::spriteState_)
        .Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("colors", &Selectable::colors_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterSelectableTypes(), true);
}  // namespace

}  // namespace engine
