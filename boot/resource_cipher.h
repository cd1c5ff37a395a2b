#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The transform behind the protected resource files. A protected file is the name prefix (Base64 of the
// UTF-16LE bytes of the file name) followed by the payload, the whole XORed with a keystream: AES-128 over
// counter blocks whose first eight bytes are the block number plus one (little-endian), under a key derived
// from the key string and the file's base name. Applying the transform twice gives back the input.
class ResourceCipher {
  public:
    using Key = std::array<uint8_t, 16>;

    // The key string every protected file of the game was made with, unless the ORVANE_SECURITY_KEY
    // environment variable names another one when the process starts.
    static constexpr const char* kDefaultKeyString = "pelicanqrtw";
    static std::string ConfiguredKeyString();

    // Called with the error text of a failed packaged-file request before the read raises its error.
    using RequestErrorHandler = std::function<void(const std::string& errorText, const std::string& path)>;

    // The last path component ("res/launcher.assets" -> "launcher.assets").
    static std::string FileName(std::string_view path);
    // The salt of a file name: everything before its last "." (the whole name when it has none).
    static std::string Salt(std::string_view fileName);
    // The name prefix of a file name, as stored in front of the payload.
    static std::string NamePrefix(std::string_view fileName);
    // The length of the name prefix for the file name of a path.
    static int32_t PrefixLength(std::string_view path);

    // Whether a protected file of this name carries its name prefix: only a name with an extension (a "."
    // with something after it) does; any other is stored bare.
    static bool HasNamePrefix(std::string_view fileName);
    // The length of the prefix actually stored in front of the payload: PrefixLength, or 0 for a bare name.
    static size_t StoredPrefixLength(std::string_view path);

    // SHA-1 of key string and salt, rehashed until 100 rounds; the first 16 bytes of the last digest.
    static Key DeriveKey(std::string_view keyString, std::string_view salt);

    // XORs bytes [offset, end) of the buffer with the keystream, byte i at stream position
    // streamPos + (i - offset). Nothing happens when offset >= end.
    static void Apply(const Key& key, std::span<uint8_t> buffer, size_t offset, size_t end,
                      uint64_t streamPos);

    // Applies the keystream of the path's file name to bytes already read from it (whole file, from position
    // 0).
    static void ApplyForPath(std::string_view keyString, std::string_view path, std::vector<uint8_t>& bytes);

    // Puts the name prefix in front of the file's content, in place. A path whose file name has no extension
    // is left alone.
    static void PrefixFile(const std::string& path);

    // Where Transform takes the bytes from.
    enum class Source {
        // The file at the path, always: the build tools work on files they have just written.
        File,
        // The file when one exists at the path, else the packaged file at that address (on a device the
        // packaged files are inside the application package, not in a folder).
        FileOrPackaged,
    };

    // The bytes of the path, taken as the source says, with the keystream of its file name applied. The file
    // itself is not changed.
    static std::vector<uint8_t> Transform(std::string_view keyString, const std::string& path, Source source,
                                          const RequestErrorHandler& onRequestError);

    // What a loader wants of a protected file: its payload, the bytes after the stored name prefix, with the
    // keystream applied. The file is read from just after its prefix straight into the payload's buffer, so
    // the prefix is skipped rather than cut off afterwards and no byte is moved. A file shorter than its
    // prefix raises engine::FormatError.
    static std::vector<uint8_t> LoadPayload(std::string_view keyString, const std::string& path,
                                            Source source, const RequestErrorHandler& onRequestError);
    // The same for protected bytes already in memory (a downloaded bundle, read once for its signature) that
    // came from a file of the path's name: transformed, each piece moved over the prefix while in the cache.
    static void DecryptPayload(std::string_view keyString, std::string_view path,
                               std::vector<uint8_t>& bytes);
};

}  // namespace orvane
