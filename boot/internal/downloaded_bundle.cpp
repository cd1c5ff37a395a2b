/*
 * Guards the hot-update folder's bundles at load time. The caller asks Exists, reads the file
 * once, then passes those same bytes to Verify, which returns normally only when the signature
 * holds under the configured key.
 */
#include "boot/internal/downloaded_bundle.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "boot/directroy_helper.h"
#include "boot/game_config.h"
#include "engine/assets/bundle_signature.h"
#include "engine/base/errors.h"

namespace orvane {

bool DownloadedBundle::Exists(const std::string& file) {
    std::error_code error;
    // The error_code overload turns a missing or inaccessible path into false instead of an
    // exception.
    return std::filesystem::is_regular_file(file, error);
}

void DownloadedBundle::Verify(const std::string& file, std::span<const uint8_t> bytes) {
    // Without a packaged configuration instance is null, which ends in the same error as a missing
    // key.
    const std::optional<std::string> configured =
        GameConfig::instance ? GameConfig::instance->updateKey : std::optional<std::string>{};
    if (!configured || configured->empty()) {
        throw engine::InvalidOperationError("The downloaded bundle '" + file +
                                            "' cannot be checked: no \"updateKey\" is configured.");
    }
    engine::BundleSignature::PublicKey key = engine::BundleSignature::DecodePublicKey(*configured);
    if (!engine::BundleSignature::VerifyFile(file, bytes, key))
        throw engine::FormatError("The downloaded bundle '" + file + "' has no valid signature.");
}

void DownloadedBundle::Delete(const std::string& file) {
    DirectroyHelper::Delete(file);
    DirectroyHelper::Delete(file + engine::BundleSignature::kSuffix);
}

}  // namespace orvane
