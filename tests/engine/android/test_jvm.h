#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "engine/android/java_object.h"

namespace orvane::test {

// Creates the process's JVM with -Xcheck:jni, the given class path and its output captured for
// TestJvm::Output(). The bridge is not initialised.
JavaVM* CreateTestJvm(const std::string& classPath);

// The test process's one JVM (a JVM cannot be created twice in a process), started on first use with
// -Xcheck:jni. The engine's classes and the test classes are not on its class path: they come from a class
// loader of their own, which the Java bridge is initialised with, so a look-up that bypasses the bridge's
// cached loader fails.
class TestJvm {
  public:
    // Created on first use, through CreateTestJvm, and the bridge initialised with a class loader of its own.
    static JavaVM* Vm();
    // Everything the JVM printed so far; -Xcheck:jni reports JNI misuse here ("WARNING ...").
    static std::string Output();

    // A new recording activity, stored as the player class's current activity.
    static engine::android::JavaObject NewActivity();
    // Sets the player class's current activity (a null object clears it).
    static void SetCurrentActivity(const engine::android::JavaObject& activity);
};

// One call the recording activity saw, as the JVM dispatched it.
struct RecordedCall {
    std::string name;
    std::string descriptor;  // "(Ljava/lang/String;I)V"
    std::vector<std::string> arguments;

    bool operator==(const RecordedCall&) const = default;
};

std::vector<RecordedCall> RecordedCalls(const engine::android::JavaObject& activity);

// For test failure messages.
void PrintTo(const RecordedCall& call, std::ostream* out);

}  // namespace orvane::test
