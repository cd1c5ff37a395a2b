// Opens arbitrary bytes the way boot opens a downloaded bundle: keystream, name prefix, zip archive, entries.
// Every malformed input must end in an engine::Error, never a crash, hang or runaway allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "boot/resource_cipher.h"
#include "engine/assets/bundle.h"
#include "engine/base/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const orvane::ResourceCipher::Key key =
        orvane::ResourceCipher::DeriveKey(orvane::ResourceCipher::kDefaultKeyString, "launcher");
    std::vector<uint8_t> bytes(data, data + size);
    // The fuzzer's bytes are taken as already decrypted half the time (protected here, so that decrypting
    // gives them back), so that it can reach the archive parser.
    if (size > 0 && (data[0] & 1)) orvane::ResourceCipher::Apply(key, bytes, 0, bytes.size(), 0);
    try {
        orvane::ResourceCipher::DecryptPayload(orvane::ResourceCipher::kDefaultKeyString,
                                               "res/launcher.assets", bytes);
        auto bundle = engine::Bundle::LoadFromMemory(std::move(bytes), "fuzz");
        for (const std::string& name : bundle->EntryNames()) {
            try {
                bundle->LoadBytes(name);
            } catch (const engine::Error&) {
            }
        }
        bundle->Unload();
    } catch (const engine::Error&) {
    }
    return 0;
}
