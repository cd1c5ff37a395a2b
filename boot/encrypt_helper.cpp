/*
 * Forwards each call to ResourceCipher, adding SecurityKey and a choice of source. The key is read
 * at call time, so changing it affects the next call. SecurityEncryptBytes reads the file alone
 * and passes an empty callback, so LogFailedRequest serves just the two reads that can fall back
 * to packaged files.
 */
#include "boot/encrypt_helper.h"

#include "engine/core/log.h"

namespace orvane {

int32_t EncryptHelper::GetEncryptKey(const std::string& path) {
    return ResourceCipher::PrefixLength(path);
}

void EncryptHelper::Encrypt(const std::string& path) {
    ResourceCipher::PrefixFile(path);
}

std::vector<uint8_t> EncryptHelper::SecurityEncryptBytes(const std::string& path) {
    return ResourceCipher::Transform(SecurityKey, path, ResourceCipher::Source::File, {});
}

namespace {

void LogFailedRequest(const std::string& error, const std::string& where) {
    engine::Log::Error("load fail:" + error + ",path:" + where);
}

}  // namespace

std::vector<uint8_t> EncryptHelper::UnSecurityBytes(const std::string& path) {
    return ResourceCipher::Transform(SecurityKey, path, ResourceCipher::Source::FileOrPackaged,
                                     LogFailedRequest);
}

std::vector<uint8_t> EncryptHelper::LoadPayload(const std::string& path) {
    return ResourceCipher::LoadPayload(SecurityKey, path, ResourceCipher::Source::FileOrPackaged,
                                       LogFailedRequest);
}

}  // namespace orvane
