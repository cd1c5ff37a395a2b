#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/android/test_jvm.h"

namespace orvane::test {

// The JNI descriptor for parameter letters (S String, I int, Z boolean) and a return letter:
// Descriptor("SI", 'Z') is "(Ljava/lang/String;I)Z".
std::string Descriptor(std::string_view parameters, char result);

// One facade operation and the Java calls it must make, in order; result is what it returned, as text
// ("void", "true", "42", "\"text\"").
struct SdkRow {
    const char* operation;
    std::function<std::string()> call;
    std::vector<RecordedCall> expected;
    std::string result = "void";
};

inline std::string Shown(bool value) {
    return value ? "true" : "false";
}
inline std::string Shown(std::int32_t value) {
    return std::to_string(value);
}
inline std::string Shown(const std::string& value) {
    return '"' + value + '"';
}

// The recording activity of the process, created on first use. The bridges take the activity once per
// process, so every suite of an executable shares this one.
const engine::android::JavaObject& SdkActivity();

// Runs each row against the activity (its calls cleared first) and checks the calls and the result.
void CheckRows(const engine::android::JavaObject& activity, const std::vector<SdkRow>& rows);

}  // namespace orvane::test

#define ORVANE_VOID(expr)           \
    [&] {                           \
        expr;                       \
        return std::string("void"); \
    }
#define ORVANE_RESULT(expr) [&] { return ::orvane::test::Shown(expr); }
