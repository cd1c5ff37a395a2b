#include "tools/orvane_pack/pack_commands.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>

#include "boot/encrypt_util.h"
#include "boot/resource_cipher.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_signature.h"
#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace orvane::pack {
namespace {

namespace fs = std::filesystem;
using Orvane::Tools::EncryptUtil;

// Bundles at least this large show their progress.
constexpr uintmax_t kLargeBundle = uintmax_t{4} << 20;

void AddInput(engine::ZipWriter& writer, const std::string& input, uintmax_t& total) {
    std::string entry, path = input;
    if (size_t eq = input.find('='); eq != std::string::npos && eq > 0) {
        entry = input.substr(0, eq);
        path = input.substr(eq + 1);
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::vector<fs::path> files;
        for (const auto& item : fs::recursive_directory_iterator(path))
            if (item.is_regular_file()) files.push_back(item.path());
        std::sort(files.begin(), files.end());  // the same folder always gives the same bundle
        std::string base = entry.empty() ? "" : entry + "/";
        for (const fs::path& file : files) {
            total += fs::file_size(file);
            writer.Add(base + fs::relative(file, path).generic_string(),
                       engine::ReadFileBytes(file.string()));
        }
        return;
    }
    std::vector<uint8_t> bytes = engine::ReadFileBytes(path);
    total += bytes.size();
    writer.Add(entry.empty() ? fs::path(path).filename().string() : entry, std::move(bytes));
}

void ShowProgress(const std::string& name, double done) {
    std::fprintf(stderr, "\rorvane-pack: packing %s %3d%%", name.c_str(),
                 static_cast<int>(done * 100.0 + 0.5));
    std::fflush(stderr);
}

// A temporary folder removed when it goes out of scope.
class ScratchFolder {
  public:
    explicit ScratchFolder(const fs::path& near) {
        std::string pattern = (near / ".orvane-pack-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw engine::IOError("Could not create a temporary folder in " + near.string());
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

    // Renames the folder to target (which must be missing or an empty folder), with the permissions a new
    // folder gets, and leaves nothing to remove.
    void MoveTo(const fs::path& target) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        fs::permissions(path_, static_cast<fs::perms>(0777 & ~mask));
        std::error_code ec;
        fs::rename(path_, target, ec);
        if (ec)
            throw engine::IOError("Could not create the output folder '" + target.string() +
                                  "': " + ec.message());
        path_.clear();
    }

  private:
    fs::path path_;
};

std::vector<uint8_t> Decrypt(const std::string& bundle) {
    return ResourceCipher::LoadPayload(EncryptUtil::SecurityKey, bundle, ResourceCipher::Source::File, {});
}

// An entry name that stays inside the folder it is extracted to.
bool IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    for (const auto& part : fs::path(name)) {
        if (part == ".." || part.string().find(':') != std::string::npos) return false;
    }
    return true;
}

// Entry names must stay inside the output, and no name may be a file and a folder at once ("a" and "a/b"),
// nor a file twice.
void CheckEntryNames(const std::vector<std::string>& names) {
    std::set<std::string> files, folders;
    for (const std::string& name : names) {
        if (!IsSafeEntryName(name))
            throw engine::FormatError("The bundle has an entry that would leave the folder: '" + name + "'.");
        const fs::path path = fs::path(name).lexically_normal();
        for (fs::path parent = path.parent_path(); !parent.empty(); parent = parent.parent_path())
            folders.insert(parent.generic_string());
        const std::string entry = path.generic_string();
        if (name.back() == '/') {
            folders.insert(entry.back() == '/' ? entry.substr(0, entry.size() - 1) : entry);
        } else if (!files.insert(entry).second) {
            throw engine::FormatError("The bundle has the entry '" + name + "' twice.");
        }
    }
    for (const std::string& file : files) {
        if (folders.count(file) != 0)
            throw engine::FormatError("The bundle has '" + file + "' as a file and as a folder.");
    }
}

// The output is made whole at the end, so it may not exist yet, or be an empty folder of its own (not a
// link).
void CheckOutputIsFree(const fs::path& output) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(output, ec);
    if (!fs::exists(status)) return;
    if (!fs::is_directory(status))
        throw engine::IOError("The output '" + output.string() + "' exists and is not a folder.");
    if (!fs::is_empty(output, ec))
        throw engine::IOError("The output folder '" + output.string() + "' is not empty.");
}

}  // namespace

void Pack(const PackRequest& request) {
    engine::ZipWriter writer;
    uintmax_t total = 0;
    for (const std::string& input : request.inputs)
        AddInput(writer, input, total);

    fs::path output = fs::absolute(request.output);
    fs::create_directories(output.parent_path());
    std::string name = output.filename().string();
    bool show = request.progress && total >= kLargeBundle;

    // The cipher keys on the file name, so the bundle is built under its final name in a scratch folder and
    // only its finished bytes reach the output.
    ScratchFolder scratch(output.parent_path());
    std::string work = (scratch.path() / name).string();
    writer.Write(work, show ? engine::ZipWriter::Progress([&](double done) { ShowProgress(name, done); })
                            : engine::ZipWriter::Progress{});
    EncryptUtil::Encrypt(work);
    std::vector<uint8_t> protectedBytes = EncryptUtil::SecurityEncryptBytes(work);
    engine::WriteFileAtomically(output.string(), protectedBytes.data(), protectedBytes.size());
    if (show) std::fprintf(stderr, "\n");
}

void Sign(const std::string& bundle, const std::string& keyFile) {
    std::vector<uint8_t> key = engine::ReadFileBytes(keyFile);
    std::vector<uint8_t> bytes = engine::ReadFileBytes(bundle);
    engine::BundleSignature::Signature signature = engine::BundleSignature::Sign(
        bytes, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    engine::WriteFileAtomically(bundle + engine::BundleSignature::kSuffix, signature.data(),
                                signature.size());
}

std::string Keygen(const std::string& privateOut, const std::optional<std::string>& publicOut) {
    engine::BundleSignature::KeyPair pair = engine::BundleSignature::GenerateKeyPair();
    // The private key is created unreadable for others before any byte of it is written.
    constexpr int kOwnerOnly = 0600;
    engine::WriteFileAtomically(privateOut, pair.privateKeyPem.data(), pair.privateKeyPem.size(), kOwnerOnly);
    std::string publicKey = engine::BundleSignature::EncodePublicKey(pair.publicKey);
    if (publicOut) {
        std::string line = publicKey + "\n";
        engine::WriteFileAtomically(*publicOut, line.data(), line.size());
    }
    return publicKey;
}

bool Verify(const std::string& bundle, const std::string& publicKeyBase64) {
    engine::BundleSignature::PublicKey key = engine::BundleSignature::DecodePublicKey(publicKeyBase64);
    return engine::BundleSignature::VerifyFile(bundle, engine::ReadFileBytes(bundle), key);
}

std::vector<std::string> List(const std::string& bundle) {
    auto opened = engine::Bundle::LoadFromMemory(Decrypt(bundle), bundle);
    std::vector<std::string> names = opened->EntryNames();
    opened->Unload();
    return names;
}

void Extract(const std::string& bundle, const std::string& folder) {
    auto opened = engine::Bundle::LoadFromMemory(Decrypt(bundle), bundle);
    std::vector<std::string> names = opened->EntryNames();
    try {
        // Every name is checked before anything is written: a hostile bundle writes nothing.
        CheckEntryNames(names);
        const fs::path output = fs::absolute(folder);
        CheckOutputIsFree(output);
        fs::create_directories(output.parent_path());
        // Everything is written into a fresh private folder that nothing else can have planted links in, and
        // that folder becomes the output only once every entry is in it: a failure leaves no half output.
        ScratchFolder fresh(output.parent_path());
        for (const std::string& name : names) {
            if (name.back() == '/') {
                fs::create_directories(fresh.path() / name);
                continue;
            }
            fs::path target = fresh.path() / name;
            fs::create_directories(target.parent_path());
            std::vector<uint8_t> bytes = opened->LoadBytes(name);
            engine::WriteFileAtomically(target.string(), bytes.data(), bytes.size());
        }
        fresh.MoveTo(output);
    } catch (...) {
        opened->Unload();
        throw;
    }
    opened->Unload();
}

}  // namespace orvane::pack
