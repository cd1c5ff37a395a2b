#pragma once

namespace engine {

// The screen of the running engine.
class Screen {
  public:
    // Sleep time-outs: the display never dims, or follows the device's own setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    static int width();
    static int height();
    // Seconds of inactivity before the display dims, or one of the values above.
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);
};

}  // namespace engine
