#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boot/resource_cipher.h"

namespace orvane {

// The resource cipher as boot uses it. A packaged file that cannot be fetched is written to the engine's
// error log ("load fail:<error>,path:<path>") before the read fails.
class EncryptHelper {
  public:
    // The key string protected files are made with.
    static inline std::string SecurityKey = ResourceCipher::ConfiguredKeyString();

    // Length of the name prefix for the path's file name.
    static int32_t GetEncryptKey(const std::string& path);
    // Puts the name prefix in front of the file's content, in place (nothing for a name without extension).
    static void Encrypt(const std::string& path);
    // The file's bytes with the keystream applied; the file is not changed.
    static std::vector<uint8_t> SecurityEncryptBytes(const std::string& path);
    // As SecurityEncryptBytes, reading through the packaged-file request when no file exists at the path.
    static std::vector<uint8_t> UnSecurityBytes(const std::string& path);
    // What boot loads of a protected bundle: UnSecurityBytes without the stored name prefix, which is skipped
    // rather than cut off (see ResourceCipher::LoadPayload).
    static std::vector<uint8_t> LoadPayload(const std::string& path);
};

}  // namespace orvane
