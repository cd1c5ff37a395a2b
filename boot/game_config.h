#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The packaged, read-only configuration of the client ("txt/config"), read once at boot, and the static
// accessors through which the game code reads it. Also owns the rule that picks the gate server when the
// primary gate fails.
class GameConfig {
  public:
    enum class EnvType : int32_t { Local = 0, Devlop = 1, Release = 2, Production = 3 };
    enum class VisxType : int32_t { None = 0, ReCord = 1, Visx = 2 };

    // The resource the configuration is packaged as, and the preference that holds the fail-back gate in use.
    static constexpr const char* kResourcePath = "txt/config";
    static constexpr const char* kFailBackGateKey = "FAILBACK_GATE_INDEX";

    // One member per configuration key; a missing key leaves the default below.
    bool debug = false;
    int32_t env = 0;
    bool useAB = false;
    bool hotfix = false;
    bool record = false;
    bool res7Z = false;
    int32_t visx = 0;
    std::optional<std::string> account;
    std::optional<std::string> version;
    std::optional<std::string> Gate;
    std::optional<std::string> GPStore;
    std::optional<std::vector<std::string>> failbackGates;
    int32_t logintag = 0;
    std::optional<std::string> severID;
    std::optional<std::string> language;
    std::optional<std::string> CDNPath;
    std::optional<std::string> channel;
    // Not one of the game's own keys: the public key downloaded bundles must be signed with (Base64 of the
    // 32-byte Ed25519 key). Without it no downloaded bundle is used.
    std::optional<std::string> updateKey;

    // The parsed configuration; empty until Initialize has found the resource.
    static inline std::shared_ptr<GameConfig> instance;

    // Reads the whole text of the configuration: one JSON object whose members have the exact JSON type of
    // their key. Anything else raises engine::FormatError naming the offending key (or the position of the
    // syntax error); members with other names are skipped.
    static GameConfig Parse(std::string_view text);

    // Resets the fail-back gate to the primary one, then reads "txt/config" into instance when it is
    // packaged.
    static void Initialize();

    // The stored fail-back gate index, -1 (the primary gate) when none was ever stored.
    int32_t GetFailBackGateIdx() const;
    // Moves to the next gate: primary, fail-back 0, 1, ..., the last fail-back, the primary again.
    void ChangeFailBackGateIdx() const;
    // The gate in use: the stored fail-back gate, or "Gate" when there is none or the index is out of range.
    std::optional<std::string> GetGate() const;
    // GetGate() followed by "/version/info", nothing normalised.
    std::string GetVersionCheckGate() const;

    static bool s_debug();
    static bool s_useAB();
    static bool s_record();
    static bool s_res7Z();
    // Always on for a mobile platform; elsewhere the configured flag.
    static bool s_hotfix();
    static int32_t s_visx();
    static int32_t s_logintag();
    static int32_t s_env();
    static std::string s_account();
    static std::string s_severID();
    static std::string s_language();
    static std::string s_CDNPath();
    static std::string s_hotfix_version();
    static std::string s_Gate();
    static std::string s_versionURL();
    // Absent (not empty) without a configuration.
    static std::optional<std::string> s_channel();
};

}  // namespace orvane
