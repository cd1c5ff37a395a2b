// The packaged configuration is text the boot trusts least of all it reads first: any bytes must give either
// a configuration or a FormatError, never a crash, a hang or another kind of failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boot/game_config.h"
#include "engine/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        orvane::GameConfig config =
            orvane::GameConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)config;
    } catch (const engine::FormatError&) {
    }
    return 0;
}
