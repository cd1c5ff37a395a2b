#pragma once

namespace engine {

// The time of the running engine, for game code. Frame time is the length of the current frame in seconds,
// scaled by the time scale; the unscaled values ignore the scale; real time since start-up is wall-clock time
// whatever the mode.
class Time {
  public:
    static float frameTime();
    static float unscaledFrameTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realTimeSinceStartup();
    // Frames begun so far: 1 during the first frame.
    static int frameCount();
    // Frames per second the real-time loop paces itself to; -1 for as fast as it can.
    static int targetFrameRate();
    static void setTargetFrameRate(int rate);
};

}  // namespace engine
