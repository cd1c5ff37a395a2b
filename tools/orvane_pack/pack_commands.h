#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::pack {

// Inputs of a bundle: a file (its entry is its file name), a folder (every file below it, named by its path
// relative to the folder) or "entry=path" (an explicit entry name).
struct PackRequest {
    std::string output;  // the protected bundle to write, e.g. "res/launcher.assets"
    std::vector<std::string> inputs;
    bool progress = true;  // a progress line on stderr for large bundles
};

// Files -> zip bundle -> name prefix -> keystream, written atomically to the output.
void Pack(const PackRequest& request);
// Writes "<bundle>.sig", the Ed25519 signature of the protected bytes, with the PEM private key of keyFile.
void Sign(const std::string& bundle, const std::string& keyFile);
// Writes a new private key (readable by its owner only) and returns the public key as Base64; also writes the
// public key text to publicOut when given.
std::string Keygen(const std::string& privateOut, const std::optional<std::string>& publicOut);
// Whether "<bundle>.sig" is a valid signature of the bundle for the Base64 public key.
bool Verify(const std::string& bundle, const std::string& publicKeyBase64);
// Decrypts a protected bundle and lists its entries / extracts them into a folder. The folder must be missing
// or empty; it appears whole once every entry is written, or not at all (engine::Error on any bad entry).
std::vector<std::string> List(const std::string& bundle);
void Extract(const std::string& bundle, const std::string& folder);

}  // namespace orvane::pack
