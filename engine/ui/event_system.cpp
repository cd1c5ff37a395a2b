/*
 * Routes touches and the mouse wheel to the UI components that handle them. Each frame OnFrame
 * advances the input and fits the canvases, then raycasts every touch and takes it through press,
 * hover, drag or release. What a finger pressed, hovers and drags lives in its PointerEventData in
 * pointers_, from the first touch seen until the release, and the steps communicate through those
 * fields. Handlers are looked up from the hit object towards the root, so a child without a
 * handler passes the event to its ancestors.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_rect.h"

namespace engine {

using namespace execute_events;

EventSystem* EventSystem::current() {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    const auto systems = engine->FindComponents<EventSystem>();
    return systems.empty() ? nullptr : systems.front();
}

namespace {

// Collects the raycast targets of one canvas's tree that take the point, in drawing order.
void CollectHits(const SceneObject& object, Vector2 screenPoint, const Camera* camera, int& depth,
                 std::vector<RaycastResult>& hits) {
    // An inactive object hides its whole subtree from the pointer.
    if (!object.activeInHierarchy()) return;
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
        // Counted for every enabled graphic, raycast target or not, so depth is the position in
        // drawing order: a parent gets 0, its first child 1, and the higher number lies on top.
        const int order = depth++;
        if (graphic->raycastTarget() && CanvasGroup::AllowsRaycasts(object)) {
            const UIRect& rect = graphic->rectTransform();
            const auto world = rect_utility::ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
            // Cheapest tests first: the point has to map onto the rectangle's plane, then lie
            // inside the rectangle in local space, and only then is the graphic's own Raycast
            // asked.
            if (world &&
                rect.rect().Contains(
                    Vector2(rect.InverseTransformPoint(*world).x, rect.InverseTransformPoint(*world).y)) &&
                graphic->Raycast(screenPoint, camera)) {
                // The order comes from the graphic's own canvas, which can be a nested one, not
                // from the root whose tree is being walked.
                const Canvas* canvas = graphic->canvas();
                hits.push_back({Handle<SceneObject>(const_cast<SceneObject*>(&object)),
                                Handle<Graphic>(graphic), const_cast<Camera*>(camera),
                                canvas ? canvas->effectiveSortingOrder() : 0, order, screenPoint, *world});
            }
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectHits(t.GetChild(i).sceneObject(), screenPoint, camera, depth, hits);
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return hits;
    for (Canvas* canvas : engine->FindComponents<Canvas>()) {
        // The walk from a root goes through nested canvases too; starting from them as well would
        // list their graphics twice.
        if (!canvas->isRootCanvas()) continue;
        int depth = 0;
        CollectHits(canvas->sceneObject(), screenPoint, canvas->eventCamera(), depth, hits);
    }
    // Topmost first: a graphic of sorting order 5 and depth 0 comes before one of order 0 and
    // depth 9. Depth restarts at 0 in each root canvas, so ties between canvases are possible, and
    // the stable sort leaves those in the order the canvases were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

SceneObject* EventSystem::PointerObject(int pointerId) const {
    const auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : found->second.pointerCurrentRaycast.gameObject.get();
}

void EventSystem::OnFrame() {
    if (current() != this) return;
    Input& input = Input::Current();
    input.Advance(Time::unscaledTime());
    // Has to come before the raycasts, which test against the canvases as fitted to this frame's
    // screen.
    Canvas::FitAllToScreen(Engine::current());
    for (const Touch& touch : input.touches())
        ProcessTouch(touch);
    if (input.mouseScrollDelta().sqrMagnitude() > 0.0f)
        ProcessScroll(input.mouseScrollDelta(), input.mousePosition());
}

void EventSystem::ProcessTouch(const Touch& touch) {
    // Creates the entry when the finger is first seen. A std::map keeps this reference valid while
    // entries of other fingers come and go.
    PointerEventData& data = pointers_[touch.fingerId];
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.phase == TouchPhase::Began ? Vector2::zero() : touch.deltaPosition;
    const auto hits = RaycastAll(touch.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();

    if (touch.phase == TouchPhase::Began) ProcessPress(data);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        ProcessRelease(data);
        // Erased only after ProcessRelease, whose handlers still receive this data.
        pointers_.erase(touch.fingerId);
        return;
    }
    // For a touch that has just begun, ProcessPress has already done this, and the call returns
    // early if something was hit.
    HandlePointerExitAndEnter(data, hit);
    ProcessDrag(data);
}

void EventSystem::ProcessPress(PointerEventData& data) {
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;
    // Hover is brought up to date first, so an object hears OnPointerEnter before OnPress.
    HandlePointerExitAndEnter(data, hit);

    SceneObject* pressed = ExecuteHierarchy<PointerDownHandler>(hit, [&](auto& h) { h.OnPress(data); });
    // An object that only answers clicks still has to be remembered as pressed, or the release
    // would find nothing to click.
    if (!pressed) pressed = GetEventHandler<PointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.clickTime = Time::unscaledTime();
    // Looked up separately from the press, so a button can take the press while a scrolling
    // ancestor takes the drag.
    data.pointerDrag = GetEventHandler<DragHandler>(hit);
    Execute<InitializePotentialDragHandler>(data.pointerDrag.get(),
                                            [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.get();
    SceneObject* pressed = data.pointerPress.get();
    Execute<PointerUpHandler>(pressed, [&](auto& h) { h.OnRelease(data); });
    // Compares click handlers, not hit objects: pressing a button's label and lifting over its
    // icon still clicks the button. A press taken by a child that answers only OnPress does not
    // click an ancestor, because the two objects differ.
    if (pressed && data.eligibleForClick && GetEventHandler<PointerClickHandler>(hit) == pressed) {
        ++data.clickCount;
        Execute<PointerClickHandler>(pressed, [&](auto& h) { h.OnClick(data); });
    }
    if (data.dragging) Execute<EndDragHandler>(data.pointerDrag.get(), [&](auto& h) { h.OnDragEnd(data); });
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    // With nothing entered, every object still hovered gets its exit.
    HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    SceneObject* dragged = data.pointerDrag.get();
    if (!dragged) return;
    bool started = false;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100
        // and starts the drag. A threshold of 0 starts it in the frame of the press.
        const bool far = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) return;
        Execute<BeginDragHandler>(dragged, [&](auto& h) { h.OnDragStart(data); });
        data.dragging = true;
        started = true;
        // A drag is no click: the pressed object is let go.
        data.eligibleForClick = false;
        // If the pressed object is also the dragged one, it stays pressed and gets its OnRelease
        // when the finger lifts.
        if (SceneObject* pressed = data.pointerPress.get(); pressed && pressed != dragged) {
            Execute<PointerUpHandler>(pressed, [&](auto& h) { h.OnRelease(data); });
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // The frame that starts a drag also sends a first OnDragMove, even if the finger did not move
    // in it.
    if (data.IsPointerMoving() || started)
        Execute<DragHandler>(dragged, [&](auto& h) { h.OnDragMove(data); });
}

void EventSystem::ProcessScroll(Vector2 delta, Vector2 position) {
    // A local event that is never stored in pointers_, so scrolling leaves the state of the
    // fingers untouched.
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = delta;
    const auto hits = RaycastAll(position);
    if (hits.empty()) return;
    data.pointerCurrentRaycast = hits.front();
    ExecuteHierarchy<ScrollHandler>(hits.front().gameObject.get(), [&](auto& h) { h.OnScroll(data); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* entered) {
    // Null does not return early: the entered object may be destroyed while its ancestors are
    // still listed in hovered and need their exit.
    if (data.pointerEnter.get() == entered && entered) return;
    // Leave every hovered object that is not an ancestor of the new one, nearest first.
    Transform* common = nullptr;
    if (entered) {
        // Finds the nearest object, from the entered one upwards, that is already hovered. Moving
        // from A to B inside one panel makes the panel common: A exits, B enters, and the panel
        // hears nothing.
        for (Transform* t = &entered->transform(); t && !common; t = t->parent()) {
            for (const auto& h : data.hovered) {
                if (h.get() == &t->sceneObject()) common = t;
            }
        }
    }
    std::vector<Handle<SceneObject>> stay;
    for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it) {
        SceneObject* object = it->get();
        if (!object) continue;
        if (common && common->IsChildOf(object->transform())) {
            // hovered runs from the outermost object to the innermost. This loop goes backwards,
            // so inserting at the front restores that order.
            stay.insert(stay.begin(), *it);
            continue;
        }
        Execute<PointerExitHandler>(object, [&](auto& h) { h.OnPointerExit(data); });
    }
    data.hovered = std::move(stay);
    data.pointerEnter = entered;
    if (!entered) return;
    std::vector<Transform*> chain;
    for (Transform* t = &entered->transform(); t && t != common; t = t->parent())
        chain.push_back(t);
    // Ancestors enter before their children, the reverse of the exits.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject& object = (*it)->sceneObject();
        Execute<PointerEnterHandler>(&object, [&](auto& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(&object);
    }
}

// The threshold is set through its setter, so a negative loaded value becomes 0.
void RegisterEventSystemType() {
    TypeRegistry::Instance()
        .Register<EventSystem>("EventSystem")
        .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                  &EventSystem::setPixelDragThreshold);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterEventSystemType(), true);
}  // namespace

}  // namespace engine
