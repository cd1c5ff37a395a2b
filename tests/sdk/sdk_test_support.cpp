#include "tests/sdk/sdk_test_support.h"

#include <gtest/gtest.h>

namespace orvane::test {

std::string Descriptor(std::string_view parameters, char result) {
    auto type = [](char letter) -> std::string {
        switch (letter) {
            case 'S':
                return "Ljava/lang/String;";
            case 'I':
                return "I";
            case 'Z':
                return "Z";
            case 'V':
                return "V";
        }
        throw std::invalid_argument("unknown type letter");
    };
    std::string text = "(";
    for (char letter : parameters)
        text += type(letter);
    return text + ")" + type(result);
}

const engine::android::JavaObject& SdkActivity() {
    static const engine::android::JavaObject activity = TestJvm::NewActivity();
    return activity;
}

void CheckRows(const engine::android::JavaObject& activity, const std::vector<SdkRow>& rows) {
    for (const SdkRow& row : rows) {
        activity.Call<void>("clearCalls");
        std::string result;
        try {
            result = row.call();
        } catch (const std::exception& e) {
            ADD_FAILURE() << row.operation << " threw " << e.what();
            continue;
        }
        EXPECT_EQ(RecordedCalls(activity), row.expected) << row.operation;
        EXPECT_EQ(result, row.result) << row.operation;
    }
}

}  // namespace orvane::test
