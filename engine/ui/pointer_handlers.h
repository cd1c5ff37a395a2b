#pragma once

namespace engine {

struct PointerEventData;

// What a component beside or above a UI graphic answers. An event goes to the nearest object, from the one
// hit up through its ancestors, that has an enabled component answering it; every such component of that
// object gets it.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPress(PointerEventData& data) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnRelease(PointerEventData& data) = 0;
};
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnClick(PointerEventData& data) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Told when a press may become a drag, before the drag threshold is passed.
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnDragStart(PointerEventData& data) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDragMove(PointerEventData& data) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnDragEnd(PointerEventData& data) = 0;
};
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
