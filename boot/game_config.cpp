/*
 * Turns the packaged JSON text into one process-wide configuration and answers queries on it.
 * Initialize resets the stored gate index, drops the old instance, then loads and parses the text;
 * Parse finds a typed reader for each member in a table. The static accessors tolerate a missing
 * instance by answering false, 0 or an empty value. The index of the gate in use lives in
 * engine::Prefs, not in the object, so changing it needs no change to the parsed configuration.
 */
#include "boot/game_config.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <map>

#include "engine/base/depth_guard.h"
#include "engine/base/errors.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/resources/package.h"
#include "engine/resources/text_asset.h"

namespace orvane {
namespace {

using Json = nlohmann::json;

// Deeper nesting than this is no configuration; refusing it keeps hostile text from exhausting the stack.
constexpr int kMaxDepth = 64;

// Reports the JSON type found rather than the value: "debug": 1 gives 'member "debug" must be true
// or false, not number'.
[[noreturn]] void FailType(const std::string& key, const char* expected, const Json& value) {
    throw engine::FormatError(std::string(GameConfig::kResourcePath) + ": member \"" + key + "\" must be " +
                                  expected + ", not " + value.type_name(),
                              key);
}

void ReadBool(const std::string& key, const Json& value, bool& out) {
    if (!value.is_boolean()) FailType(key, "true or false", value);
    out = value.get<bool>();
}

void ReadInt32(const std::string& key, const Json& value, int32_t& out) {
    // The test goes by how the number is written: 1.0 is parsed as a floating-point number and
    // refused, although it has no fraction.
    if (!value.is_number_integer()) FailType(key, "a number without fraction", value);
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The parser stores non-negative integers as unsigned, so they are compared unsigned. Read as
    // int64_t, 18446744073709551615 would become -1 and pass the range test.
    bool inRange = value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                              : value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax;
    if (!inRange) {
        throw engine::FormatError(std::string(GameConfig::kResourcePath) + ": member \"" + key + "\" is " +
                                      value.dump() + ", outside the 32-bit integer range",
                                  key);
    }
    out = static_cast<int32_t>(value.get<int64_t>());
}

// An explicit null clears the field, while a member absent from the text never gets here and
// leaves the field at its default.
void ReadString(const std::string& key, const Json& value, std::optional<std::string>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    if (!value.is_string()) FailType(key, "a string or null", value);
    out = value.get<std::string>();
}

void ReadStrings(const std::string& key, const Json& value, std::optional<std::vector<std::string>>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    if (!value.is_array()) FailType(key, "an array of strings or null", value);
    // Items are gathered in a local list, so a wrong item throws before out is touched. The error
    // then names the type of that item, not of the array.
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const Json& item : value) {
        if (!item.is_string()) FailType(key, "an array of strings or null", item);
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
}

using MemberReader = std::function<void(GameConfig&, const std::string&, const Json&)>;

// Ties a field to the function that reads its type. T is deduced from both arguments, so pairing a
// field with a reader for another type does not compile.
template <typename T>
MemberReader Member(T GameConfig::*field, void (*read)(const std::string&, const Json&, T&)) {
    return [field, read](GameConfig& config, const std::string& key, const Json& value) {
        read(key, value, config.*field);
    };
}

// Built on the first call and shared afterwards. Names match exactly, case included ("Gate", not
// "gate"), and a field without an entry here is never filled from the text.
const std::map<std::string, MemberReader, std::less<>>& MemberReaders() {
    static const std::map<std::string, MemberReader, std::less<>> readers = {
        {"debug", Member(&GameConfig::debug, ReadBool)},
        {"env", Member(&GameConfig::env, ReadInt32)},
        {"useAB", Member(&GameConfig::useAB, ReadBool)},
        {"hotfix", Member(&GameConfig::hotfix, ReadBool)},
        {"record", Member(&GameConfig::record, ReadBool)},
        {"res7Z", Member(&GameConfig::res7Z, ReadBool)},
        {"visx", Member(&GameConfig::visx, ReadInt32)},
        {"account", Member(&GameConfig::account, ReadString)},
        {"version", Member(&GameConfig::version, ReadString)},
        {"Gate", Member(&GameConfig::Gate, ReadString)},
        {"GPStore", Member(&GameConfig::GPStore, ReadString)},
        {"failbackGates", Member(&GameConfig::failbackGates, ReadStrings)},
        {"logintag", Member(&GameConfig::logintag, ReadInt32)},
        {"severID", Member(&GameConfig::severID, ReadString)},
        {"language", Member(&GameConfig::language, ReadString)},
        {"CDNPath", Member(&GameConfig::CDNPath, ReadString)},
        {"channel", Member(&GameConfig::channel, ReadString)},
        {"updateKey", Member(&GameConfig::updateKey, ReadString)},
    };
    return readers;
}

Json ParseJson(std::string_view text) {
    // Returning true keeps each parsed value; the callback filters nothing and serves just the
    // depth check.
    auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        engine::DepthGuard::Check(depth, kMaxDepth, [] {
            throw engine::FormatError(std::string(GameConfig::kResourcePath) + " nests deeper than " +
                                      std::to_string(kMaxDepth) + " levels");
        });
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        // Library exceptions are translated here, so a syntax error reaches the caller as the same
        // engine::FormatError that a wrong member raises.
        throw engine::FormatError(std::string(GameConfig::kResourcePath) + " is not JSON: " + e.what());
    }
}

}  // namespace

GameConfig GameConfig::Parse(std::string_view text) {
    Json root = ParseJson(text);
    if (!root.is_object()) {
        throw engine::FormatError(std::string(kResourcePath) + " must be a JSON object, not " +
                                  root.type_name());
    }
    GameConfig config;
    const auto& readers = MemberReaders();
    // Members without a reader are skipped, so extra entries in the text do no harm. A known
    // member with a bad value throws, and the partly filled config is discarded.
    for (const auto& [key, value] : root.items()) {
        auto reader = readers.find(key);
        if (reader != readers.end()) reader->second(config, key, value);
    }
    return config;
}

}  // namespace orvane

namespace orvane {
namespace {

// A missing list and an empty one both count as zero, which lets callers treat them alike.
size_t FailBackGateCount(const GameConfig& config) {
    return config.failbackGates ? config.failbackGates->size() : 0;
}

}  // namespace

// -1 stands for the primary gate. The stored value is returned unchecked, so it must be compared
// with the list's size before it is used as an index.
int32_t GameConfig::GetFailBackGateIdx() const {
    return engine::Prefs::Default().GetInt(kFailBackGateKey, -1);
}

// Steps to the next fallback gate and, after the last, back to the primary one: with two gates the
// index runs -1, 0, 1, -1. With no fallback gates nothing is written.
void GameConfig::ChangeFailBackGateIdx() const {
    const size_t count = FailBackGateCount(*this);
    if (count == 0) return;
    // From a stored index out of range (the packaged list got shorter) the cycle goes on from that value;
    // widened so that a stored INT32_MAX cannot overflow.
    const int64_t next = static_cast<int64_t>(GetFailBackGateIdx()) + 1;
    engine::Prefs::Default().SetInt(kFailBackGateKey,
                                    next < static_cast<int64_t>(count) ? static_cast<int32_t>(next) : -1);
}

// Any index that does not fit the list selects Gate: with two fallback gates, 1 gives the second,
// while -1 or 2 gives Gate. The result is empty when Gate itself is unset.
std::optional<std::string> GameConfig::GetGate() const {
    const size_t count = FailBackGateCount(*this);
    if (count == 0) return Gate;
    const int32_t index = GetFailBackGateIdx();
    if (index < 0 || static_cast<size_t>(index) >= count) return Gate;
    return (*failbackGates)[static_cast<size_t>(index)];
}

// The path is appended as it stands, so without a gate the result is just "/version/info", not an
// empty string.
std::string GameConfig::GetVersionCheckGate() const {
    return GetGate().value_or("") + "/version/info";
}

bool GameConfig::s_debug() {
    return instance && instance->debug;
}
bool GameConfig::s_useAB() {
    return instance && instance->useAB;
}
bool GameConfig::s_record() {
    return instance && instance->record;
}
bool GameConfig::s_res7Z() {
    return instance && instance->res7Z;
}
int32_t GameConfig::s_visx() {
    return instance ? instance->visx : 0;
}
int32_t GameConfig::s_logintag() {
    return instance ? instance->logintag : 0;
}
int32_t GameConfig::s_env() {
    return instance ? instance->env : 0;
}
std::string GameConfig::s_account() {
    return instance ? instance->account.value_or("") : "";
}
std::string GameConfig::s_severID() {
    return instance ? instance->severID.value_or("") : "";
}
std::string GameConfig::s_language() {
    return instance ? instance->language.value_or("") : "";
}
std::string GameConfig::s_CDNPath() {
    return instance ? instance->CDNPath.value_or("") : "";
}
// Reads the member "version"; the accessor's name differs from the field's.
std::string GameConfig::s_hotfix_version() {
    return instance ? instance->version.value_or("") : "";
}
// Looks up the stored index on each call, so the answer can change after ChangeFailBackGateIdx
// without a reload.
std::string GameConfig::s_Gate() {
    return instance ? instance->GetGate().value_or("") : "";
}
std::string GameConfig::s_versionURL() {
    return instance ? instance->GetVersionCheckGate() : "";
}
// Unlike the other string accessors, this one keeps an unset value apart from an empty string.
std::optional<std::string> GameConfig::s_channel() {
    return instance ? instance->channel : std::nullopt;
}

}  // namespace orvane

namespace orvane {

void GameConfig::Initialize() {
    // Every start begins with the primary gate.
    engine::Prefs::Default().SetInt(kFailBackGateKey, -1);
    // Dropped before loading, so a missing resource or a Parse that throws leaves no configuration
    // rather than the previous one.
    instance.reset();
    std::shared_ptr<engine::TextAsset> resource = engine::Package::Load<engine::TextAsset>(kResourcePath);
    // A missing resource is no error here: the accessors then answer with their fallbacks.
    if (!resource) return;
    const std::string text = resource->text();
    instance = std::make_shared<GameConfig>(Parse(text));
    // Straight to the engine's log: LOG is set up only after the configuration.
    if (s_debug()) engine::Log::Info("游戏配置：" + text);
}

// Mobile platforms answer true whatever the configuration says, even with none loaded; elsewhere
// the "hotfix" member decides.
bool GameConfig::s_hotfix() {
    return engine::Application::isMobilePlatform() || (instance && instance->hotfix);
}

}  // namespace orvane
