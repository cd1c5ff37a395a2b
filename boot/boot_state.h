#pragma once

namespace orvane {

// The boot's process-wide state, in one place: the configuration, the folder paths, the log switch and its
// console, the frame-rate meter's last rate, the health record of a watched launch and whether the game has
// taken over. The boot sets it up once per process; code that starts the boot again in the same process (a
// second engine, the next test) resets it here first.
class BootState {
  public:
    // Puts all of it back as a new process has it: no configuration, no paths, logging off with the console
    // destroyed, no watched launch, not handed over. Files on disk are left as they are.
    static void Reset();
};

}  // namespace orvane
