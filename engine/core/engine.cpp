/*
 * Runs the frame loop and owns what it works on: the clock, the active scene, the survivor scene
 * and the lists of components. RunFrame sends each component through start, frame, timed and late
 * steps, then draws, destroys queued objects, loads a requested scene and compacts the lists.
 * Callbacks may add or remove components at any step, so the loops go by index, removal leaves a
 * null, and compaction waits until no loop is running. Destroys and scene loads asked for in a
 * frame are held back to its end. A process-wide pointer names the one running engine, claimed in
 * the constructor and released last in the destructor.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/base/errors.h"
#include "engine/core/component.h"
#include "engine/core/frame_timings.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"

namespace engine {

namespace {

std::atomic<Engine*> currentEngine{nullptr};

constexpr const char* kPrefsFileName = "prefs.db";
constexpr const char* kFirstSceneName = "Untitled";

// Opens the persistent store, or keeps the preferences in memory (logged once) when it cannot be opened.
void OpenPrefs(const std::filesystem::path& path) {
    // Only an IOError leads to the in-memory store; other exceptions pass on and make the engine's
    // constructor fail.
    try {
        Prefs::Default().Open(path);
    } catch (const IOError& error) {
        // A full disk or a damaged file must not keep the game from starting: it can still run, and tell the
        // player what is wrong.
        Log::Error(std::string(error.what()) +
                   "; the preferences are kept in memory for this run and the stored file is left as it is.");
        Prefs::Default().OpenInMemory(path);
    }
}

}  // namespace

Engine::Engine(LaunchSettings settings)
    : settings_(std::move(settings)),
      clock_(settings_.fixedFrameRate),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight),
      sleepTimeout_(Screen::kSystemSetting),
      survivors_(*this, "KeptAcrossSceneLoads") {
    Engine* expected = nullptr;
    // Checks for null and claims the pointer in one atomic step, so two engines built at once on
    // different threads cannot both succeed.
    if (!currentEngine.compare_exchange_strong(expected, this)) {
        throw InvalidOperationError("An engine is already running; only one runs at a time.");
    }
    // The destructor does not run when a constructor throws, so the claim must be given up here or
    // no later engine could start.
    try {
        clock_.setTargetFrameRate(settings_.targetFrameRate);
        active_ = std::make_unique<Scene>(*this, kFirstSceneName);
        if (!settings_.persistentDataFolder.empty()) {
            OpenPrefs(std::filesystem::path(settings_.persistentDataFolder) / kPrefsFileName);
        }
    } catch (...) {
        currentEngine.store(nullptr);
        throw;
    }
}

Engine::~Engine() {
    // Objects go first, with their callbacks, while everything they may reach is still there.
    tearingDown_ = true;
    // From here LoadScene throws, so dropping the waiting request is enough to keep destroy
    // callbacks from bringing in another scene.
    pendingSceneLoad_.reset();
    active_->DestroyAll();
    survivors_.DestroyAll();
    DestroyQueued();
    // Popping from the back destroys the newest first, so an extension goes before the older ones
    // it may have been built on.
    while (!extensions_.empty())
        extensions_.pop_back();
    if (!settings_.persistentDataFolder.empty()) Prefs::Default().Close();
    currentEngine.store(nullptr);
}

Engine& Engine::current() {
    Engine* engine = currentEngine.load();
    if (!engine) throw InvalidOperationError("No engine is running.");
    return *engine;
}

Engine* Engine::currentOrNull() {
    return currentEngine.load();
}

template <class Filter, class Callback>
void Engine::ForEachComponent(Filter filter, Callback callback) {
    // While this count is above zero CompactComponents does nothing, so an index keeps its
    // meaning. The loop rereads the size and uses no iterators, because an added component may
    // reallocate the vector.
    ++iterating_;
    // Components added meanwhile join the list's end and are visited too; removed ones leave a null.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component && filter(*component)) callback(*component);
    }
    --iterating_;
}

void Engine::RunGuarded(const std::function<void()>& work) const {
    try {
        work();
    } catch (...) {
        ReportFailure(std::current_exception(), nullptr);
    }
}

void Engine::RunFrame() {
    if (inFrame_) throw InvalidOperationError("A frame is already running.");
    inFrame_ = true;
    // Locals are destroyed in reverse order: the frame timer stops, the timings close, and
    // inFrame_ is cleared last, even when an exception leaves the frame.
    struct FrameEnd {
        bool& inFrame;
        ~FrameEnd() { inFrame = false; }
    } frameEnd{inFrame_};
    // Declared before the frame's timer, so that the frame closes once that timer has stopped.
    struct CloseTimings {
        FrameTimings& timings;
        ~CloseTimings() {
            if (timings.isEnabled()) timings.EndFrame();
        }
    } closeTimings{FrameTimings::Of(*this)};
    const StageTimer frameTimer(closeTimings.timings, "frame");

    {
        const StageTimer simulationTimer(closeTimings.timings, "simulation");
        clock_.BeginFrame();
        // Each posted item is guarded separately, so its failure is logged and does not end the
        // frame.
        mainThreadQueue_->Drain([this](const std::function<void()>& work) { RunGuarded(work); });
        StartPendingComponents();
        // Testing started_ leaves out a component first enabled after the start step: it gets
        // OnStart, then its first OnFrame, in the next frame.
        ForEachComponent([](const Component& c) { return c.started_ && c.enabledState_; },
                         [](Component& c) { c.Call(&Component::OnFrame); });
        StepRoutinesAndScheduledCalls();
        ForEachComponent([](const Component& c) { return c.started_ && c.enabledState_; },
                         [](Component& c) { c.Call(&Component::OnLateFrame); });
    }
    if (frameRenderer_) RunGuarded([this] { frameRenderer_->RenderFrame(); });
    DestroyQueued();
    // Within a frame a failed load is only logged. Outside one, LoadScene calls LoadPendingScenes
    // directly and its caller gets the exception.
    if (pendingSceneLoad_) RunGuarded([this] { LoadPendingScenes(); });
    CompactComponents();
}

int Engine::RunFrames(int count) {
    return Run(count);
}

int Engine::Run(std::optional<int> maxFrames) {
    int ran = 0;
    // Quitting is checked between frames: a request made in the third frame of RunFrames(10) lets
    // that frame finish, and the result is 3. A count of zero or less runs nothing.
    while (!quitRequested_ && (!maxFrames || ran < *maxFrames)) {
        RunFrame();
        ++ran;
        clock_.PaceToTarget();
    }
    return ran;
}

RoutineClock Engine::routineClock() const {
    return RoutineClock{clock_.frameCount(), clock_.time(), clock_.unscaledTime()};
}

void Engine::RegisterScene(std::string name, std::function<void()> setup) {
    sceneSetups_[std::move(name)] = std::move(setup);
}

void Engine::LoadScene(const std::string& name) {
    const auto found = sceneSetups_.find(name);
    if (found == sceneSetups_.end()) throw KeyNotFoundError("No scene named '" + name + "' is registered.");
    // Passes a copy of the setup, so the registered one stays available for later loads.
    LoadScene(name, found->second);
}

void Engine::LoadScene(std::string name, std::function<void()> setup) {
    if (tearingDown_) throw InvalidOperationError("The engine is shutting down; no scene can be loaded.");
    // The latest request wins. During a frame, or while another load runs, it waits for that to finish.
    pendingSceneLoad_.emplace(std::move(name), std::move(setup));
    if (!inFrame_ && !loadingScene_) LoadPendingScenes();
}

void Engine::LoadPendingScenes() {
    // Destroy callbacks and the setup may request another load; loadingScene_ makes that request
    // wait here for the next turn instead of nesting.
    while (pendingSceneLoad_) {
        auto [name, setup] = std::move(*pendingSceneLoad_);
        // Moving out of an optional leaves it engaged, so it must be reset for the loop to tell a
        // new request from this one.
        pendingSceneLoad_.reset();
        loadingScene_ = true;
        try {
            // The old scene stays in active_ while its objects are destroyed, so their callbacks
            // can still call activeScene().
            active_->DestroyAll();
            DestroyQueued();
            active_ = std::make_unique<Scene>(*this, std::move(name));
            if (setup) setup();
        } catch (...) {
            loadingScene_ = false;
            // Drops any request made during the failed load, so that it does not take effect
            // later.
            pendingSceneLoad_.reset();
            throw;
        }
        loadingScene_ = false;
    }
}

Scene& Engine::activeScene() {
    return *active_;
}

SceneObject* Engine::FindObject(std::string_view nameOrPath) const {
    // "/Root/Child" is the same path as "Root/Child": paths always start at a root.
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    std::vector<SceneObject*> pending;
    for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &survivors_}) {
        for (SceneObject* root : scene->rootObjects())
            pending.push_back(root);
    }
    const std::size_t slash = nameOrPath.find('/');
    // For "A/B/C" each root named "A" is asked for "B/C". Roots may share a name, so the search
    // goes on until one yields an active object.
    if (slash != std::string_view::npos) {
        // A path starts at a root.
        for (SceneObject* root : pending) {
            if (root->name() != nameOrPath.substr(0, slash)) continue;
            Transform* found = root->transform().Find(nameOrPath.substr(slash + 1));
            if (found && found->sceneObject().activeInHierarchy()) return &found->sceneObject();
        }
        return nullptr;
    }
    // A bare name matches an object anywhere, nearest a root first.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        SceneObject* object = pending[i];
        if (!object->activeInHierarchy()) continue;
        if (object->name() == nameOrPath) return object;
        for (int c = 0; c < object->transform().childCount(); ++c) {
            pending.push_back(&object->transform().GetChild(c).sceneObject());
        }
    }
    return nullptr;
}

void Engine::SetScreenSize(int width, int height) {
    if (width <= 0) throw ArgumentOutOfRangeError("width");
    if (height <= 0) throw ArgumentOutOfRangeError("height");
    screenWidth_ = width;
    screenHeight_ = height;
}

void Engine::setSleepTimeout(int timeout) {
    // Negative values are accepted only when they equal one of the two named constants.
    if (timeout < 0 && timeout != Screen::kNeverSleep && timeout != Screen::kSystemSetting) {
        throw ArgumentOutOfRangeError("timeout");
    }
    sleepTimeout_ = timeout;
}

void Engine::ReportFailure(std::exception_ptr error, const Object* context) const {
    try {
        // Rethrowing is how the exception's type is recovered from the pointer, so that a standard
        // exception keeps its message.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e, context);
    } catch (...) {
        Log::Write(LogLevel::Exception, "unknown failure", context);
    }
}

void Engine::QueueDestroy(Object& object) {
    destroyQueue_.emplace_back(&object);
}

void Engine::AddComponent(Component& component) {
    component.engineSlot_ = components_.size();
    components_.push_back(&component);
}

void Engine::RemoveComponent(Component& component) {
    // Nulls the slot instead of erasing it, which would shift the other components' slots under a
    // running loop. The comparison leaves the list alone if the slot does not hold this component.
    if (component.engineSlot_ < components_.size() && components_[component.engineSlot_] == &component) {
        components_[component.engineSlot_] = nullptr;
    }
    if (component.timed_)
        std::replace(timed_.begin(), timed_.end(), &component, static_cast<Component*>(nullptr));
}

void Engine::AddTimed(Component& component) {
    // The flag keeps a component in the list at most once, however many routines and calls it has.
    if (component.timed_) return;
    component.timed_ = true;
    timed_.push_back(&component);
}

void Engine::StartPendingComponents() {
    if (!startPending_) return;
    // Cleared before the pass, so a component enabled by an OnStart sets it again. If that
    // component's slot was already passed, the next frame starts it.
    startPending_ = false;
    ForEachComponent([](const Component& c) { return !c.started_ && c.enabledState_; },
                     [](Component& c) {
                         // Set before the callback, which may destroy the component.
                         c.started_ = true;
                         c.Call(&Component::OnStart);
                     });
}

void Engine::StepRoutinesAndScheduledCalls() {
    // One reading of the clock serves the whole step, so all routines and calls are measured
    // against the same time.
    const RoutineClock now = routineClock();
    ++iterating_;
    // Routines and calls started meanwhile join the list's end and are stepped too.
    for (std::size_t i = 0; i < timed_.size(); ++i) {
        if (Component* c = timed_[i]; c && !c->routines_.empty()) {
            c->routines_.Step(now, Handle<Object>(c),
                              [this](std::exception_ptr e, const Object* owner) { ReportFailure(e, owner); });
        }
    }
    // A second pass, so that every listed routine has been stepped before the first scheduled call
    // runs.
    for (std::size_t i = 0; i < timed_.size(); ++i) {
        Component* c = timed_[i];
        if (!c || !c->scheduled_.Has()) continue;
        // The called method may destroy its component, so the failure handler asks this handle
        // before passing c on.
        const Handle<Object> owner(c);
        c->scheduled_.Step(now.time, owner, [this, c, &owner](const std::string& method) {
            try {
                c->CallMethod(method);
            } catch (...) {
                ReportFailure(std::current_exception(), owner ? c : nullptr);
            }
        });
    }
    --iterating_;
}

void Engine::DestroyQueued() {
    // Destroy callbacks may destroy more objects; those go in the same pass.
    while (!destroyQueue_.empty()) {
        // Takes the batch out first, because callbacks append to destroyQueue_ and could
        // reallocate it during the loop.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Handle<Object>& object : batch) {
            // An object queued twice, or already destroyed through an earlier entry, gives null
            // here and is skipped.
            if (Object* alive = object.get()) alive->DestroyImmediately();
        }
    }
}

void Engine::CompactComponents() {
    if (iterating_ > 0) return;
    std::erase_if(timed_, [](Component* c) {
        if (!c) return true;
        if (!c->routines_.empty() || c->scheduled_.Has()) return false;
        // Must be cleared on leaving the list, or AddTimed would ignore the component from then
        // on.
        c->timed_ = false;
        return true;
    });
    // Closes the gaps in order: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1. Slots
    // must follow the move, since RemoveComponent and HoldsComponent look components up by them.
    std::size_t kept = 0;
    for (Component* component : components_) {
        if (!component) continue;
        component->engineSlot_ = kept;
        components_[kept++] = component;
    }
    components_.resize(kept);
}

}  // namespace engine
