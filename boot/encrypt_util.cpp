/*
 * Forwards to ResourceCipher with a SecurityKey of its own: changing EncryptHelper's leaves this
 * one as it was. UnSecurityEncryptBytes passes an empty callback where the boot's counterpart
 * passes its logger.
 */
#include "boot/encrypt_util.h"

namespace Orvane::Tools {

using orvane::ResourceCipher;

int32_t EncryptUtil::GetEncryptKey(const std::string& path) {
    return ResourceCipher::PrefixLength(path);
}

void EncryptUtil::Encrypt(const std::string& path) {
    ResourceCipher::PrefixFile(path);
}

std::vector<uint8_t> EncryptUtil::SecurityEncryptBytes(const std::string& path) {
    return ResourceCipher::Transform(SecurityKey, path, ResourceCipher::Source::File, {});
}

std::vector<uint8_t> EncryptUtil::UnSecurityEncryptBytes(const std::string& path) {
    return ResourceCipher::Transform(SecurityKey, path, ResourceCipher::Source::FileOrPackaged, {});
}

}  // namespace Orvane::Tools
