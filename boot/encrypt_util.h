#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boot/resource_cipher.h"

namespace Orvane::Tools {

// The resource cipher as the game code uses it: the same transform as the boot's, without its logging.
class EncryptUtil {
  public:
    EncryptUtil() = default;

    // The key string protected files are made with.
    static inline std::string SecurityKey = orvane::ResourceCipher::ConfiguredKeyString();

    // Length of the name prefix for the path's file name.
    static int32_t GetEncryptKey(const std::string& path);
    // Puts the name prefix in front of the file's content, in place (nothing for a name without extension).
    static void Encrypt(const std::string& path);
    // The file's bytes with the keystream applied; the file is not changed.
    static std::vector<uint8_t> SecurityEncryptBytes(const std::string& path);
    // As SecurityEncryptBytes, reading through the packaged-file request when no file exists at the path.
    static std::vector<uint8_t> UnSecurityEncryptBytes(const std::string& path);
};

}  // namespace Orvane::Tools
