#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_clock.h"
#include "engine/core/frame_renderer.h"
#include "engine/core/handle.h"
#include "engine/core/launch_settings.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace engine {

class Component;

// The running engine: its scenes, its time and its frame loop. One engine runs at a time per process; the
// static accessors (`Time`, `Application`, `Screen`, `Package`, `SceneObject::Create`, ...) reach the
// engine that runs now. Tests make a fresh engine, run frames and let it go; nothing outlives it.
//
// A frame runs, in order:
//   1. the clock advances; work posted to the main-thread queue runs;
//   2. OnStart of every enabled component that has not started yet;
//   3. OnFrame of every started, enabled component, in the order the components were added;
//   4. routines, then scheduled calls;
//   5. OnLateFrame;
//   6. the frame renderer, when one is registered, draws the frame;
//   7. objects destroyed during the frame are destroyed (OnDisabled, OnDestroyed), then a scene load
//      requested during the frame takes place.
// A component added during a frame starts at the beginning of the next one.
class Engine {
  public:
    explicit Engine(LaunchSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that runs now; an invalid-operation error when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    const LaunchSettings& settings() const { return settings_; }

    void RunFrame();
    // Runs n frames, or fewer when the application quits; returns how many ran.
    int RunFrames(int count);
    // Runs frames until the application quits (or `maxFrames` ran, when given); returns how many ran.
    int Run(std::optional<int> maxFrames = std::nullopt);
    bool inFrame() const { return inFrame_; }

    // Scenes. Loading a scene destroys the objects of the current one (not those kept across scene loads),
    // makes a new active scene and runs its setup, which creates the scene's objects. Requested during a
    // frame, the load happens at the end of it.
    void RegisterScene(std::string name, std::function<void()> setup);
    void LoadScene(const std::string& name);
    void LoadScene(std::string name, std::function<void()> setup);
    Scene& activeScene();
    Scene& survivorScene() { return survivors_; }
    // The first active object with this name (or path of names from a root) in any scene.
    SceneObject* FindObject(std::string_view nameOrPath) const;
    // Every component of this class in the running scenes, in the order added; only enabled components of
    // active objects unless `includeInactive` (how the render layer finds its cameras, for one). Transforms
    // are not listed: they are not in the frame loop.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    // The same into `found`, emptied first: a list kept across frames fills without allocating.
    template <class T>
    void FindComponents(std::vector<T*>& found, bool includeInactive = false) const;

    // Work from other threads, run on the main thread at the start of each frame.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    RoutineClock routineClock() const;

    // The render layer registers what draws every camera after OnLateFrame; null unregisters. The engine
    // does not own it: whoever registers it unregisters it before it goes.
    void SetFrameRenderer(FrameRenderer* renderer) { frameRenderer_ = renderer; }
    FrameRenderer* frameRenderer() const { return frameRenderer_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    int sleepTimeout() const { return sleepTimeout_; }
    // Seconds, or Screen::kNeverSleep or Screen::kSystemSetting.
    void setSleepTimeout(int timeout);

    // Carries out the destroys requested so far now instead of at the end of the frame (releasing memory
    // on demand); their OnDisabled and OnDestroyed run before it returns.
    void DestroyPending() { DestroyQueued(); }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // State that a higher layer keeps per engine (the package, the graphics device, ...): made from this
    // engine on first use and destroyed with it, after every object, newest first.
    template <class T>
    T& Extension();

    // A failure inside a callback, routine or posted work: logged with the object it came from; the frame
    // goes on.
    void ReportFailure(std::exception_ptr error, const Object* context) const;

  private:
    friend class Object;
    friend class Component;
    friend class SceneObject;
    friend class Scene;

    // Runs work whose failure is logged rather than passed on: the frame goes on.
    void RunGuarded(const std::function<void()>& work) const;
    void QueueDestroy(Object& object);
    void AddComponent(Component& component);
    // Lists a component that has routines or scheduled calls, for the timed step of each frame.
    void AddTimed(Component& component);
    void RemoveComponent(Component& component);
    // Runs `callback` on every live component the filter accepts, tolerating changes to the list meanwhile.
    template <class Filter, class Callback>
    void ForEachComponent(Filter filter, Callback callback);
    // Whether `component` is still the live component in `slot`: after a callback, this tells whether the
    // callback destroyed it without touching it.
    bool HoldsComponent(std::size_t slot, const Component* component) const {
        return slot < components_.size() && components_[slot] == component;
    }
    void StartPendingComponents();
    void StepRoutinesAndScheduledCalls();
    void DestroyQueued();
    // Carries out the requested scene load, and those its destroy callbacks and setup request in turn.
    void LoadPendingScenes();
    void CompactComponents();

    LaunchSettings settings_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    FrameClock clock_;
    int screenWidth_;
    int screenHeight_;
    int sleepTimeout_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    bool loadingScene_ = false;
    bool tearingDown_ = false;
    int iterating_ = 0;

    std::shared_ptr<MainThreadQueue> mainThreadQueue_ = std::make_shared<MainThreadQueue>();
    FrameRenderer* frameRenderer_ = nullptr;
    std::recursive_mutex extensionsMutex_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;  // in the order made

    std::vector<Component*> components_;  // in the order added; null where one was removed meanwhile
    std::vector<Component*> timed_;       // those with routines or scheduled calls, likewise
    bool startPending_ = false;           // a component became enabled before it started
    std::vector<Handle<Object>> destroyQueue_;

    std::map<std::string, std::function<void()>, std::less<>> sceneSetups_;
    std::optional<std::pair<std::string, std::function<void()>>> pendingSceneLoad_;
    Scene survivors_;
    std::unique_ptr<Scene> active_;
};

template <class T>
std::vector<T*> Engine::FindComponents(bool includeInactive) const {
    std::vector<T*> found;
    FindComponents(found, includeInactive);
    return found;
}

template <class T>
void Engine::FindComponents(std::vector<T*>& found, bool includeInactive) const {
    found.clear();
    for (Component* component : components_) {
        T* typed = dynamic_cast<T*>(component);
        if (typed && (includeInactive || component->isActiveAndEnabled())) found.push_back(typed);
    }
}

template <class T>
T& Engine::Extension() {
    std::lock_guard lock(extensionsMutex_);  // recursive: one extension may make another
    for (auto& [type, extension] : extensions_) {
        if (type == std::type_index(typeid(T))) return *static_cast<T*>(extension.get());
    }
    auto extension = std::make_shared<T>(*this);
    T& made = *extension;
    extensions_.emplace_back(typeid(T), std::move(extension));
    return made;
}

}  // namespace engine
