/*
 * Runs engines frame by frame and checks the clock, scheduled calls, routines, quitting and launch
 * settings. Most tests use a fixed rate of 10 frames a second, so each frame adds 0.1 s and the
 * frame in which something must happen can be worked out by hand. Ticker and Waiter write down
 * Time::frameCount() whenever they are called, and the tests compare those records with the
 * expected frames. Within a frame, a component's OnFrame comes before its waiting routines resume.
 * The tests outside the fixture build their own Engine because they need other settings.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log_capture.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "tests/support/engine_test_support.h"

namespace engine::testing {
namespace {

// Counts the frames in which each named method ran.
class Ticker : public Component {
  public:
    // Schedule finds methods by these names and throws ArgumentError for one that was not
    // registered. CancelTick is there to cancel a repeating call from inside another scheduled
    // call.
    Ticker() {
        RegisterMethod("Tick", [this] { ticks.push_back(Time::frameCount()); });
        RegisterMethod("Once", [this] { once.push_back(Time::frameCount()); });
        RegisterMethod("CancelTick", [this] { CancelScheduled("Tick"); });
    }
    // Holds one entry per run, so a method that ran twice in a frame would show the same number
    // twice.
    std::vector<int> ticks;
    std::vector<int> once;
};

class TimingTest : public ::testing::Test {
  protected:
    Engine engine{FixedStepSettings(10)};
};

TEST_F(TimingTest, FixedStepsAdvanceTimeExactly) {
    EXPECT_EQ(Time::frameCount(), 0);
    engine.RunFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::frameTime(), 0.1f);
    // Three steps of 0.1 come to this value in double. Steps kept as float would be about 4e-9 off
    // after three frames, far more than this comparison allows.
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 0.30000000000000004);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.3f);

    Time::setTimeScale(0.5f);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::frameTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledFrameTime(), 0.1f);
    // Scaled time is 0.3 + 2 * 0.05 = 0.4, while the unscaled clock goes on by full steps to 0.5.
    EXPECT_NEAR(Time::time(), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_THROW(Time::setTimeScale(-1.0f), ArgumentOutOfRangeError);
    EXPECT_GE(Time::realTimeSinceStartup(), 0.0f);

    EXPECT_EQ(Time::targetFrameRate(), -1);
    Time::setTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(TimingTest, ScheduledCallsRunInTheFirstFrameAtOrAfterTheirTime) {
    Ticker* ticker = SceneObject::Create("T")->AddComponent<Ticker>();
    ticker->Schedule("Once", 0.3);                 // due at 0.3 s: frame 3
    ticker->ScheduleRepeating("Tick", 0.2, 0.25);  // due at 0.2, 0.45, 0.7, 0.95: frames 2, 5, 7, 10
    EXPECT_TRUE(ticker->IsScheduled("Tick"));
    EXPECT_FALSE(ticker->IsScheduled("Missing"));
    EXPECT_THROW(ticker->Schedule("Missing", 1), ArgumentError);
    // A repeat interval of zero is refused, though a first delay of zero is allowed. The failed
    // call does not disturb the Tick already scheduled, as the frames below show.
    EXPECT_THROW(ticker->ScheduleRepeating("Tick", 0, 0), ArgumentOutOfRangeError);

    engine.RunFrames(10);
    EXPECT_EQ(ticker->once, (std::vector<int>{3}));
    // Repeats are counted from the time a call was due, not from the frame that ran it. The call
    // due at 0.45 runs at 0.5; counting from there would make the next one due at 0.75, in frame 8
    // instead of 7.
    EXPECT_EQ(ticker->ticks, (std::vector<int>{2, 5, 7, 10}));
    EXPECT_FALSE(ticker->IsScheduled("Once"));

    ticker->CancelScheduled("Tick");
    // Without a name this asks about all methods of the component: Once has already run and Tick
    // is cancelled.
    EXPECT_FALSE(ticker->IsScheduled());
    engine.RunFrames(5);
    EXPECT_EQ(ticker->ticks.size(), 4u);
}

TEST_F(TimingTest, ScheduledCallsRunOnInactiveObjectsAndEndWithTheComponent) {
    Ticker* ticker = SceneObject::Create("T")->AddComponent<Ticker>();
    ticker->ScheduleRepeating("Tick", 0.1, 0.1);
    // Due at 0.35, so it runs in frame 4 at 0.4. Tick still runs first in that frame, although its
    // own due time of 0.4 is later.
    ticker->Schedule("CancelTick", 0.35);
    ticker->sceneObject().SetActive(false);
    engine.RunFrames(6);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{1, 2, 3, 4}));  // cancelled by a later call of frame 4
    ticker->ScheduleRepeating("Tick", 0, 0.1);
    // The component takes its pending calls with it. `ticker` dangles from here, so the frames
    // below can only show that nothing calls into it.
    Object::DestroyNow(ticker);
    engine.RunFrames(2);  // nothing left to call
}

TEST(ScheduledCallTest, LongFramesDoNotMakeRepeatingCallsBurst) {
    Engine engine(FixedStepSettings(2));  // half-second frames
    Ticker* ticker = SceneObject::Create("T")->AddComponent<Ticker>();
    // By the end of the first frame, at 0.5 s, about five calls have come due, yet only one is
    // made; the missed ones are skipped, not caught up.
    ticker->ScheduleRepeating("Tick", 0.1, 0.1);
    engine.RunFrames(3);
    EXPECT_EQ(ticker->ticks, (std::vector<int>{1, 2, 3}));
}

class Waiter : public Component {
  public:
    std::vector<std::string> steps;

    Routine WaitOneFrame() {
        steps.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        steps.push_back("after one frame@" + std::to_string(Time::frameCount()));
    }

    Routine WaitSeconds(double seconds) {
        co_await Seconds{seconds};
        steps.push_back("after seconds@" + std::to_string(Time::frameCount()));
    }

    // The condition turns true on its first check and would be false on a second, so the recorded
    // frame shows when it is first checked. `flag` lives in the coroutine's frame, which keeps the
    // captured reference valid while the routine is suspended.
    Routine Outer() {
        steps.push_back("outer@" + std::to_string(Time::frameCount()));
        co_await WaitOneFrame();
        steps.push_back("outer resumed@" + std::to_string(Time::frameCount()));
        bool flag = false;
        co_await WaitUntil{[&] { return (flag = !flag); }};
        steps.push_back("until@" + std::to_string(Time::frameCount()));
    }

    // Has no end of its own; it stops only when its object is deactivated or its component is
    // destroyed.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick@" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }

    Routine Failing() {
        // Waiting first makes the exception surface while the engine resumes the routine, not
        // inside StartRoutine.
        co_await NextFrame{};
        throw InvalidOperationError("routine failed");
    }

  protected:
    void OnFrame() override { steps.push_back("frame@" + std::to_string(Time::frameCount())); }
};

TEST_F(TimingTest, RoutineWaitsOneFrameThenRunsBeforeLateFrame) {
    Waiter* waiter = SceneObject::Create("W")->AddComponent<Waiter>();
    const int id = waiter->StartRoutine(waiter->WaitOneFrame());  // before the first frame, as a boot does
    EXPECT_TRUE(waiter->IsRoutineRunning(id));
    // The routine has run up to its first wait by the time StartRoutine returns, before any frame.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"begin@0"}));
    engine.RunFrames(2);
    EXPECT_EQ(waiter->steps,
              (std::vector<std::string>{"begin@0", "frame@1", "after one frame@1", "frame@2"}));
    EXPECT_FALSE(waiter->IsRoutineRunning(id));
}

TEST_F(TimingTest, RoutinesWaitForTimeConditionsAndOtherRoutines) {
    Waiter* waiter = SceneObject::Create("W")->AddComponent<Waiter>();
    engine.RunFrame();
    waiter->steps.clear();
    waiter->StartRoutine(waiter->WaitSeconds(0.3));  // started during frame 1's time 0.1: ends at 0.4
    waiter->StartRoutine(waiter->Outer());
    engine.RunFrames(4);
    std::vector<std::string> routineSteps;
    for (const std::string& step : waiter->steps) {
        // Tests for a prefix, not for any occurrence: "after one frame@2" also contains "frame@"
        // and must be kept.
        if (step.rfind("frame@", 0) != 0) routineSteps.push_back(step);
    }
    // Outer resumes in the same frame in which the inner routine ends, frame 2. Its condition is
    // not checked until the frame after, hence 3.
    EXPECT_EQ(routineSteps, (std::vector<std::string>{"outer@1", "begin@1", "after one frame@2",
                                                      "outer resumed@2", "until@3", "after seconds@4"}));
}

TEST_F(TimingTest, RoutinesStopWithTheirComponentAndWhenTheObjectIsDeactivated) {
    Waiter* waiter = SceneObject::Create("W")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Forever());
    engine.RunFrames(2);
    waiter->sceneObject().SetActive(false);
    engine.RunFrames(2);
    waiter->sceneObject().SetActive(true);
    // Nothing is recorded for frames 3 and 4, when the object was inactive: neither OnFrame nor
    // the routine ran.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"tick@0", "frame@1", "tick@1", "frame@2", "tick@2"}));

    waiter->StartRoutine(waiter->Forever());
    Object::Destroy(&waiter->sceneObject());
    engine.RunFrames(2);  // the routine's frame is freed with its component; ASan sees no leak

    SceneObject* inactive = SceneObject::Create("Inactive");
    inactive->SetActive(false);
    Waiter* idle = inactive->AddComponent<Waiter>();
    // Unlike scheduled calls, which run on inactive objects, a routine cannot be started on one.
    EXPECT_THROW(idle->StartRoutine(idle->Forever()), InvalidOperationError);
}

TEST_F(TimingTest, RoutineThatDestroysItsComponentOrFailsEndsCleanly) {
    Waiter* waiter = SceneObject::Create("W")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Failing());
    LogCapture log;
    engine.RunFrames(2);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.entries()[0].text.ends_with("routine failed"));
    EXPECT_EQ(log.entries()[0].contextName, "W");
    // Only the routine ends with the exception; the component still gets its OnFrame in both
    // frames.
    EXPECT_EQ(waiter->steps, (std::vector<std::string>{"frame@1", "frame@2"}));

    struct SelfDestroying : Component {
        Routine Run() {
            co_await NextFrame{};
            // This destroys the component whose routine is running. The coroutine must still be
            // able to return to the engine, but may no longer touch any member.
            Object::DestroyNow(&sceneObject());
        }
    };
    auto* self = SceneObject::Create("S")->AddComponent<SelfDestroying>();
    const Handle<SceneObject> handle(&self->sceneObject());
    self->StartRoutine(self->Run());
    engine.RunFrame();
    EXPECT_FALSE(handle);

    struct DestroyingThenFailing : Component {
        Routine Run() {
            co_await NextFrame{};
            Object::DestroyNow(&sceneObject());
            throw InvalidOperationError("failed after the end");
        }
    };
    auto* late = SceneObject::Create("Late")->AddComponent<DestroyingThenFailing>();
    late->StartRoutine(late->Run());
    // Drops the first failure so that the count below covers only this one.
    log.Clear();
    engine.RunFrame();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.entries()[0].text.ends_with("failed after the end"));
    EXPECT_EQ(log.entries()[0].context, nullptr);  // its component was gone
}

TEST(RealTimeTest, FramesLastTheTimeThatPassedAndRunStopsOnQuit) {
    Engine engine;  // real time: no fixed rate
    Time::setTargetFrameRate(1000);
    engine.RunFrames(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_GE(Time::unscaledFrameTime(), 0.0f);
    EXPECT_LE(Time::unscaledFrameTime(), 1.0f / 3.0f);
    EXPECT_LE(Time::unscaledTime(), Time::realTimeSinceStartup());

    struct Quitter : Component {
        void OnFrame() override {
            // Three frames have already run, so quitting in frame 5 lets Run count two. The frame
            // that asks to quit is finished and counted.
            if (Time::frameCount() == 5) Application::Quit();
        }
    };
    SceneObject::Create("Q")->AddComponent<Quitter>();
    EXPECT_EQ(engine.Run(), 2);  // frames 4 and 5
    // The request to quit stays in force, so a further Run makes no frames.
    EXPECT_EQ(engine.Run(100), 0);
}

TEST(LaunchSettingsTest, ApplicationAndScreenComeFromTheLaunchSettings) {
    LaunchSettings settings = FixedStepSettings(30);
    settings.platform = Platform::Android;
    settings.version = "2.3.4";
    settings.dataFolder = "/data/app";
    settings.persistentDataFolder = "";
    // Sets where packaged assets are read from, in "streaming" below the given folder, and leaves
    // the data folder chosen above alone.
    settings.UsePackageFolder("/pkg");
    settings.screenWidth = 1080;
    settings.screenHeight = 2400;
    Engine engine(settings);

    EXPECT_EQ(Application::platform(), Platform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isAuthoringEnvironment());
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::dataFolder(), "/data/app");
    EXPECT_EQ(Application::packagedAssetsFolder(), "/pkg/streaming");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    Screen::setSleepTimeout(Screen::kNeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
    EXPECT_THROW(Screen::setSleepTimeout(-7), ArgumentOutOfRangeError);

    Application::Quit();
    EXPECT_EQ(engine.RunFrames(5), 0);
}

TEST(LaunchSettingsTest, PlatformNamesRoundTrip) {
    for (Platform p : {Platform::Android, Platform::IOS, Platform::WindowsPlayer, Platform::LinuxPlayer,
                       Platform::WindowsAuthoring, Platform::MacAuthoring}) {
        // A platform added to the enum has to be added to this list by hand to be covered.
        EXPECT_EQ(ParsePlatform(PlatformName(p)), p);
    }
    EXPECT_EQ(ParsePlatform("amiga"), std::nullopt);
    EXPECT_TRUE(IsAuthoringEnvironment(Platform::MacAuthoring));
    EXPECT_TRUE(IsMobile(Platform::IOS));
}

}  // namespace
}  // namespace engine::testing
