/*
 * Passes game code's time queries and settings on to the frame clock of the running engine, which
 * is looked up again on every call, so nothing is cached here.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

FrameClock& Clock() {
    return Engine::current().clock();
}

}  // namespace

float Time::frameTime() {
    return Clock().frameTime();
}
float Time::unscaledFrameTime() {
    return Clock().unscaledFrameTime();
}
float Time::timeScale() {
    return Clock().timeScale();
}
void Time::setTimeScale(float scale) {
    Clock().setTimeScale(scale);
}
// Past 65536 seconds neighbouring float values lie about 0.008 seconds apart; `timeAsDouble` skips
// this narrowing.
float Time::time() {
    return static_cast<float>(Clock().time());
}
double Time::timeAsDouble() {
    return Clock().time();
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime());
}
float Time::realTimeSinceStartup() {
    return static_cast<float>(Clock().realTimeSinceStartup());
}
int Time::frameCount() {
    return Clock().frameCount();
}
int Time::targetFrameRate() {
    return Clock().targetFrameRate();
}
void Time::setTargetFrameRate(int rate) {
    Clock().setTargetFrameRate(rate);
}

}  // namespace engine
