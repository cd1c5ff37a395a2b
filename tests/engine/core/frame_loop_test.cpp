/*
 * Runs the engine's frame loop with recorder components and compares the callbacks they append to
 * a shared journal with the expected sequence. The fixture tests build small hierarchies, hook
 * changes into callbacks, run frames and take the journal. Together they pin down the order of a
 * frame: starts, frame callbacks, late frame callbacks, the draw, then the requested destroys. The
 * tests after them make their own engine to look at its construction and teardown, at work posted
 * from another thread and at the preferences it opens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/log_capture.h"
#include "engine/core/prefs.h"
#include "engine/core/time.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
  protected:
    // Recorders write through one static pointer, so it has to be set before a test makes its
    // first component.
    void SetUp() override { Recorder::journal = &journal; }
    // Runs before the fixture's members are destroyed, so the engine is torn down with the pointer
    // already null.
    void TearDown() override { Recorder::journal = nullptr; }

    // The parent is set before the component is added, because adding it to an active object runs
    // OnCreate and OnEnabled at once. The returned recorder goes away with its object, so tests
    // that destroy the object hold a Handle if they look at it later.
    Recorder* Make(const std::string& name, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name);
        if (parent) object->transform().SetParent(parent);
        return object->AddComponent<Recorder>();
    }

    // Hands over the entries and leaves the journal empty, so an expectation covers just the
    // callbacks since the previous Take. Tests also call it for its effect alone, to drop the
    // entries of their setup.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
    Engine engine{FixedStepSettings()};
};

TEST_F(FrameLoopTest, ActivatingFromInsideAnActivationFinishesBothHierarchies) {
    Recorder* a = Make("A");
    Make("A1", &a->transform());
    Recorder* b = Make("B");
    Make("B1", &b->transform());
    b->sceneObject().SetActive(false);
    a->sceneObject().SetActive(false);
    Take();
    // Runs when A is enabled but A1 is not yet. B's whole hierarchy is activated inside that gap,
    // and the outer activation must then carry on to A1, which is why A1 comes last in the
    // journal.
    a->onEnabled = [&](Recorder&) { b->sceneObject().SetActive(true); };
    a->sceneObject().SetActive(true);
    EXPECT_EQ(Take(), (Journal{"A.OnEnabled", "B.OnEnabled", "B1.OnEnabled", "A1.OnEnabled"}));
    a->onEnabled = nullptr;
    // Deactivating shows that the nested activation left A and A1 properly marked as enabled: both
    // get their OnDisabled, once.
    a->sceneObject().SetActive(false);
    EXPECT_EQ(Take(), (Journal{"A.OnDisabled", "A1.OnDisabled"}));
}

TEST_F(FrameLoopTest, CallbackOrderAcrossTwoFramesWithChangesMidFrame) {
    Recorder* a = Make("A");
    Recorder* c = Make("C");
    Recorder* d = Make("D");
    EXPECT_EQ(Take(), (Journal{"A.OnCreate", "A.OnEnabled", "C.OnCreate", "C.OnEnabled", "D.OnCreate",
                               "D.OnEnabled"}));

    const Handle<SceneObject> objectD(&d->sceneObject());
    const Handle<Recorder> componentD(d);
    a->onFrame = [&](Recorder&) {
        // The count is 1 during the first RunFrame, so the changes below are made once and the
        // second frame shows their aftermath.
        if (Time::frameCount() != 1) return;
        // B is created and enabled on the spot, but the start pass of this frame is over: its
        // OnStart and first OnFrame come in the next one.
        Make("B");
        // C's turn in the frame pass has not come yet, so disabling it here also costs it this
        // frame's OnFrame and OnLateFrame.
        c->setEnabled(false);
        c->setEnabled(false);  // already disabled: no second OnDisabled
        Object::Destroy(&d->sceneObject());
        Object::Destroy(&d->sceneObject());  // a second request changes nothing
    };

    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"A.OnStart", "C.OnStart", "D.OnStart",                     //
                               "A.OnFrame", "B.OnCreate", "B.OnEnabled", "C.OnDisabled",  //
                               "D.OnFrame",                       // destroyed at the end only
                               "A.OnLateFrame", "D.OnLateFrame",  //
                               "D.OnDisabled", "D.OnDestroyed"}));
    // Handles to a destroyed object turn false and give null, and going through one throws instead
    // of reaching freed memory.
    EXPECT_FALSE(objectD);
    EXPECT_FALSE(componentD);
    EXPECT_EQ(componentD.get(), nullptr);
    EXPECT_THROW((void)componentD->counter, NullReferenceError);

    engine.RunFrame();
    // B starts ahead of the frame callbacks and then runs after A. C is still disabled and D is
    // gone, so neither appears.
    EXPECT_EQ(Take(), (Journal{"B.OnStart", "A.OnFrame", "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
}

TEST_F(FrameLoopTest, ComponentAddedDuringStartPassStartsInTheSameFrame) {
    Recorder* a = Make("A");
    // Unlike a component made in OnFrame, one made while starts are being handed out is picked up
    // by the same pass, so B gets a full first frame.
    a->onStart = [&](Recorder&) { Make("B"); };
    Take();
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"A.OnStart", "B.OnCreate", "B.OnEnabled", "B.OnStart", "A.OnFrame",
                               "B.OnFrame", "A.OnLateFrame", "B.OnLateFrame"}));
}

TEST_F(FrameLoopTest, ActivityOfObjectsAndHierarchies) {
    Recorder* parent = Make("P");
    Recorder* child = Make("C", &parent->transform());
    Take();

    // The parent's component is told first, then the child's, although only the parent's own flag
    // was changed.
    parent->sceneObject().SetActive(false);
    EXPECT_EQ(Take(), (Journal{"P.OnDisabled", "C.OnDisabled"}));
    // The child counts as inactive through its parent while its own flag stays true; that flag is
    // what brings it back when the parent is activated again.
    EXPECT_FALSE(child->sceneObject().activeInHierarchy());
    EXPECT_TRUE(child->sceneObject().activeSelf());
    child->setEnabled(false);  // on an inactive object: nothing to call
    // The object is already inactive, so the repeated call runs no callback.
    parent->sceneObject().SetActive(false);
    EXPECT_EQ(Take(), Journal{});
    engine.RunFrame();
    EXPECT_EQ(Take(), Journal{});  // inactive: no start, no frame callbacks

    parent->sceneObject().SetActive(true);
    EXPECT_EQ(Take(), Journal{"P.OnEnabled"});  // the child's component stays disabled
    child->setEnabled(true);
    EXPECT_EQ(Take(), Journal{"C.OnEnabled"});
}

TEST_F(FrameLoopTest, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
    SceneObject* object = SceneObject::Create("X");
    // Must come before AddComponent: on an active object OnCreate would run right there.
    object->SetActive(false);
    object->AddComponent<Recorder>();
    EXPECT_EQ(Take(), Journal{});
    // A frame passes without OnCreate, so it is the activation that triggers it, not the frame
    // loop. OnStart then waits for the next frame.
    engine.RunFrame();
    object->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"X.OnCreate", "X.OnEnabled"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"X.OnStart", "X.OnFrame", "X.OnLateFrame"}));
}

TEST_F(FrameLoopTest, DestroyNowDisablesTheWholeHierarchyBeforeDestroyingIt) {
    Recorder* root = Make("R");
    Recorder* child = Make("C", &root->transform());
    Recorder* grandchild = Make("G", &child->transform());
    const Handle<Recorder> grandchildHandle(grandchild);
    Take();

    // Works in two passes, parents first in both: R, C and G are disabled, and only then is R
    // destroyed, followed by C and G. An OnDestroyed therefore runs when the whole hierarchy is
    // already disabled.
    Object::DestroyNow(&root->sceneObject());
    EXPECT_EQ(Take(), (Journal{"R.OnDisabled", "C.OnDisabled", "G.OnDisabled", "R.OnDestroyed",
                               "C.OnDestroyed", "G.OnDestroyed"}));
    EXPECT_FALSE(grandchildHandle);
    EXPECT_TRUE(engine.activeScene().rootObjects().empty());
    engine.RunFrame();
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(FrameLoopTest, DestroysRequestedByDestroyCallbacksHappenInTheSameFrame) {
    Recorder* first = Make("First");
    Recorder* second = Make("Second");
    // Destroys the component, not its object, and asks for it while the frame's destroys are
    // already being carried out.
    first->onDestroyed = [&](Recorder&) { Object::Destroy(second); };
    Object::Destroy(&first->sceneObject());
    Take();
    engine.RunFrame();
    const Journal frame = Take();
    // Both recorders live through the ordinary callbacks first, so just the last four entries, the
    // destroys, are compared.
    EXPECT_EQ(std::vector<std::string>(frame.end() - 4, frame.end()),
              (Journal{"First.OnDisabled", "First.OnDestroyed", "Second.OnDisabled", "Second.OnDestroyed"}));
    ASSERT_EQ(engine.activeScene().rootObjects().size(), 1u);  // the second object, without its component
    EXPECT_EQ(engine.activeScene().rootObjects()[0]->components().size(), 1u);
}

TEST_F(FrameLoopTest, ComponentThatDestroysItsOwnObjectMidFrameLeavesNothingDangling) {
    Recorder* self = Make("Self");
    Make("Next");
    // The recorder is gone when DestroyNow returns, so the hook must not touch r afterwards. The
    // loop has to cope with the entry it is visiting disappearing: Next still gets its OnFrame,
    // and Self gets no OnLateFrame.
    self->onFrame = [](Recorder& r) { Object::DestroyNow(&r.sceneObject()); };
    Take();
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"Self.OnStart", "Next.OnStart", "Self.OnFrame", "Self.OnDisabled",
                               "Self.OnDestroyed", "Next.OnFrame", "Next.OnLateFrame"}));
}

TEST_F(FrameLoopTest, FailingCallbackDoesNotStopTheFrame) {
    Recorder* failing = Make("Failing");
    Make("Other");
    failing->onFrame = [](Recorder&) { throw InvalidOperationError("broken"); };
    Take();
    // Begun after the setup, so the single entry expected below comes from the frame.
    LogCapture log;
    engine.RunFrame();
    const std::vector<LogEntry> entries = log.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Exception);
    EXPECT_TRUE(entries[0].text.ends_with("broken")) << entries[0].text;
    // The entry names the component that threw, and the exception costs it nothing else: Failing
    // still receives its OnLateFrame.
    EXPECT_EQ(entries[0].context, failing);
    EXPECT_EQ(Take(), (Journal{"Failing.OnStart", "Other.OnStart", "Failing.OnFrame", "Other.OnFrame",
                               "Failing.OnLateFrame", "Other.OnLateFrame"}));
}

TEST_F(FrameLoopTest, TheFrameRendererDrawsAfterTheLateFrameAndBeforeTheFramesDestroys) {
    // Writes to the same journal as the recorders, which places the draw among their callbacks.
    struct JournalRenderer : FrameRenderer {
        Journal* journal = nullptr;
        bool fail = false;
        void RenderFrame() override {
            journal->push_back("render");
            if (fail) throw InvalidOperationError("no device");
        }
    } renderer;
    renderer.journal = &journal;
    Recorder* doomed = Make("Doomed");
    doomed->onLateFrame = [](Recorder& self) { Object::Destroy(&self.sceneObject()); };
    Take();
    engine.SetFrameRenderer(&renderer);
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"Doomed.OnStart", "Doomed.OnFrame", "Doomed.OnLateFrame", "render",
                               "Doomed.OnDisabled", "Doomed.OnDestroyed"}));

    // A failing draw is logged like a failing callback; the next frame draws again.
    renderer.fail = true;
    LogCapture log;
    // The object was destroyed at the end of the first frame, so two frames leave two draws and
    // nothing else.
    engine.RunFrames(2);
    EXPECT_EQ(Take(), (Journal{"render", "render"}));
    EXPECT_EQ(log.entries().size(), 2u);
    // The renderer is a local and the engine a fixture member that outlives it, so it has to be
    // detached before the test ends.
    engine.SetFrameRenderer(nullptr);
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(FrameLoopTest, LoadingASceneDestroysItsObjectsButKeepsSurvivors) {
    Recorder* kept = Make("Kept");
    Recorder* keptChild = Make("KeptChild", &kept->transform());
    Make("Dropped");
    keptChild->sceneObject().KeepAcrossSceneLoads();  // keeps its whole hierarchy
    Take();

    engine.RegisterScene("Boot", [this] { Make("Main"); });
    // Outside a frame the load takes place within the call. The old scene's objects are destroyed
    // before the new scene's setup runs, hence Dropped comes before Main.
    engine.LoadScene("Boot");
    EXPECT_EQ(Take(),
              (Journal{"Dropped.OnDisabled", "Dropped.OnDestroyed", "Main.OnCreate", "Main.OnEnabled"}));
    EXPECT_EQ(engine.activeScene().name(), "Boot");
    // A path with a slash is followed from a root, while a bare name also finds an object further
    // down, as the next line shows.
    ASSERT_NE(SceneObject::Find("Kept/KeptChild"), nullptr);
    EXPECT_EQ(SceneObject::Find("KeptChild"), &keptChild->sceneObject());
    EXPECT_EQ(SceneObject::Find("Dropped"), nullptr);
    EXPECT_THROW(engine.LoadScene("Missing"), KeyNotFoundError);
}

TEST_F(FrameLoopTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
    Recorder* a = Make("A");
    // This form takes the setup directly, with no scene registered under the name. A still gets
    // its OnLateFrame, because the load waits for the end of the frame.
    a->onFrame = [&](Recorder&) { engine.LoadScene("Next", [this] { Make("N"); }); };
    Take();
    engine.RunFrame();
    EXPECT_EQ(Take(), (Journal{"A.OnStart", "A.OnFrame", "A.OnLateFrame", "A.OnDisabled", "A.OnDestroyed",
                               "N.OnCreate", "N.OnEnabled"}));
}

TEST_F(FrameLoopTest, SceneLoadsRequestedWhileOneRunsFollowIt) {
    Recorder* old = Make("Old");
    // A destroy callback of the old scene asks for a scene; so does the first new scene's setup.
    old->onDestroyed = [this](Recorder&) { engine.LoadScene("FromDestroy", [this] { Make("D"); }); };
    // Loading First destroys Old, which asks for FromDestroy, and F is still made. FromDestroy
    // then destroys F, which asks for Last, and D is made. Last destroys D and makes L, so one
    // call ends with L alone.
    engine.LoadScene("First", [this] {
        Make("F")->onDestroyed = [this](Recorder&) { engine.LoadScene("Last", [this] { Make("L"); }); };
    });
    EXPECT_EQ(engine.activeScene().name(), "Last");
    ASSERT_EQ(engine.activeScene().rootObjects().size(), 1u);
    EXPECT_EQ(engine.activeScene().rootObjects()[0]->name(), "L");
}

TEST_F(FrameLoopTest, FindsComponentsOfAClassAcrossScenes) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Recorder* kept = Make("Kept");
    kept->sceneObject().KeepAcrossSceneLoads();
    b->setEnabled(false);
    // Without the flag the disabled b is left out; with true it is listed too, in its place
    // between the others.
    EXPECT_EQ(engine.FindComponents<Recorder>(), (std::vector<Recorder*>{a, kept}));
    EXPECT_EQ(engine.FindComponents<Recorder>(true), (std::vector<Recorder*>{a, b, kept}));
    EXPECT_EQ(engine.FindComponents<Transform>(true).size(), 0u);  // transforms are not in the frame loop
}

TEST_F(FrameLoopTest, PathsStartAtARoot) {
    Recorder* root = Make("Root");
    Recorder* child = Make("Child", &root->transform());
    EXPECT_EQ(SceneObject::Find("/Root/Child"), &child->sceneObject());
    EXPECT_EQ(SceneObject::Find("Root/Child"), &child->sceneObject());
    // The names exist but in the other order, and Child is not a root, so the path leads nowhere.
    EXPECT_EQ(SceneObject::Find("Child/Root"), nullptr);
    child->sceneObject().SetActive(false);
    EXPECT_EQ(SceneObject::Find("Root/Child"), nullptr);  // only active objects are found
}

TEST(EngineTest, OneEngineAtATimeAndTeardownRunsDestroyCallbacks) {
    // Held by pointer so that it can be created late inside the engine's scope and still be there
    // to catch what the engine's destructor logs.
    std::unique_ptr<LogCapture> log;
    Journal journal;
    Recorder::journal = &journal;
    {
        Engine engine(FixedStepSettings());
        // The refused constructor must leave the first engine in place: the objects below are
        // still created and run in it.
        EXPECT_THROW(Engine second(FixedStepSettings()), InvalidOperationError);
        SceneObject::Create("A")->AddComponent<Recorder>();
        Recorder* survivor = SceneObject::Create("S")->AddComponent<Recorder>();
        survivor->sceneObject().KeepAcrossSceneLoads();
        // Too late for a scene load: refused, and the refusal is logged.
        survivor->onDestroyed = [&engine](Recorder&) { engine.LoadScene("Late", nullptr); };
        engine.RunFrames(2);
        // Starts after the frames, so the one exception counted below comes from the teardown.
        log = std::make_unique<LogCapture>();
    }
    EXPECT_EQ(log->texts(LogLevel::Exception).size(), 1u);
    Recorder::journal = nullptr;
    // The scene's objects go first and the survivors after them, each disabled before it is
    // destroyed.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"A.OnDisabled", "A.OnDestroyed", "S.OnDisabled", "S.OnDestroyed"}));
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
    EXPECT_THROW(Time::frameCount(), InvalidOperationError);
}

TEST(EngineTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    Engine engine(FixedStepSettings());
    std::vector<int> ran;
    std::thread::id ranOn;
    // A shared pointer, so the posting thread holds the queue itself and does not go through the
    // engine.
    std::shared_ptr<MainThreadQueue> queue = engine.mainThreadQueue();
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) {
            // i is captured by value because the work runs after the loop has ended; the results
            // go by reference into locals that outlive the frame.
            queue->Post([&, i] {
                ran.push_back(i);
                ranOn = std::this_thread::get_id();
            });
        }
    });
    // Joining first means all three items are queued before the check, so an empty list shows that
    // posting alone runs nothing.
    poster.join();
    EXPECT_TRUE(ran.empty());
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(EngineTest, OpensThePrefsInThePersistentDataFolderForItsRun) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "engine-prefs-test";
    std::filesystem::create_directories(folder);
    LaunchSettings settings = FixedStepSettings();
    settings.persistentDataFolder = folder.string();
    {
        Engine engine(settings);
        ASSERT_TRUE(Prefs::Default().isOpen());
        // No Save or Close here: the end of the engine's scope closes the store, and the second
        // engine must read the 2 back. The default of -1 would show a lost value.
        Prefs::Default().SetInt("FAILBACK_GATE_INDEX", 2);
    }
    EXPECT_FALSE(Prefs::Default().isOpen());
    {
        Engine engine(settings);
        EXPECT_EQ(Prefs::Default().GetInt("FAILBACK_GATE_INDEX", -1), 2);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::testing
