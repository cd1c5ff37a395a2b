// orvane-pack: the packaging side of protected bundles.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "boot/encrypt_util.h"
#include "engine/base/errors.h"
#include "scene/procedural_unit.h"
#include "scene/vertex_animation_asset.h"
#include "tools/emoji_atlas/emoji_atlas.h"
#include "tools/orvane_pack/pack_commands.h"

// Every command runs inside the try below; only building the command line can throw before it, and that is a
// programming error worth its core dump.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    CLI::App app{
        "orvane-pack: builds, signs, verifies and unpacks protected bundles, bakes units and emoji atlases"};
    // Exactly one subcommand must be given, so the chain of tests further down finds one command
    // set and runs one branch.
    app.require_subcommand(1);
    std::string key;
    // This option belongs to the top-level app and not to a subcommand, so it goes before the
    // command name: orvane-pack --key K pack out.assets dir.
    app.add_option("--key", key, "Key string of the resource cipher (default: the game's own)");

    // CLI11 keeps references to the bound variables and fills them while parsing, so they must
    // live in main until the parse is over.
    orvane::pack::PackRequest pack;
    bool quiet = false;
    CLI::App* packCmd = app.add_subcommand("pack", "Build a protected bundle from files and folders");
    packCmd->add_option("output", pack.output, "Protected bundle to write, e.g. res/launcher.assets")
        ->required();
    // Positionals fill in the order they are declared: in "pack out.assets a b=c", output takes
    // out.assets and inputs takes the remaining two.
    packCmd->add_option("inputs", pack.inputs, "Files, folders or entry=path pairs")->required();
    packCmd->add_flag("--quiet", quiet, "No progress line");

    // Several subcommands bind these same strings. That works because one command runs per call.
    // Note that keyFile is a file to read for sign but a file to write for keygen.
    std::string bundle, keyFile, publicKey, folder;
    // Stays empty unless --public-out is given, and Keygen writes the second file only when it
    // holds a value.
    std::optional<std::string> publicOut;
    CLI::App* signCmd = app.add_subcommand("sign", "Write <bundle>.sig with an Ed25519 private key");
    signCmd->add_option("bundle", bundle, "Protected bundle")->required();
    signCmd->add_option("--private-key", keyFile, "PEM private key file")->required();

    CLI::App* keygenCmd =
        app.add_subcommand("keygen", "Generate a signing key; prints the public key (Base64)");
    keygenCmd->add_option("private-key", keyFile, "Where to write the PEM private key")->required();
    keygenCmd->add_option("--public-out", publicOut, "Also write the public key text to this file");

    CLI::App* verifyCmd =
        app.add_subcommand("verify", "Check <bundle>.sig against a public key; exit 1 if bad");
    verifyCmd->add_option("bundle", bundle, "Protected bundle")->required();
    verifyCmd->add_option("--public-key", publicKey, "Base64 of the 32-byte Ed25519 public key")->required();

    // Neither --list nor --output is marked required, because either one is enough; the unpack
    // branch checks that at least one was given.
    bool list = false;
    CLI::App* unpackCmd =
        app.add_subcommand("unpack", "Decrypt a protected bundle; list or extract its entries");
    unpackCmd->add_option("bundle", bundle, "Protected bundle")->required();
    unpackCmd->add_option("-o,--output", folder, "Folder to extract into");
    unpackCmd->add_flag("-l,--list", list, "List the entries");

    // The initial value is the default: bakePath stays units/figure when --path is absent.
    std::string bakeFolder, bakePath = "units/figure";
    CLI::App* bakeCmd = app.add_subcommand(
        "bake-unit", "Bake the stand-in figure's motions into a resources folder (frames and clip table)");
    bakeCmd->add_option("folder", bakeFolder, "Resources folder to write into, e.g. package/resources")
        ->required();
    bakeCmd->add_option("--path", bakePath, "Resource path of the unit (default units/figure)");

    std::string emojiFont, emojiBundle;
    int emojiCell = 64;
    CLI::App* emojiCmd = app.add_subcommand(
        "emoji-atlas", "Render the emoji set from a colour emoji font into the resource bundle emoji/emoji");
    emojiCmd->add_option("bundle", emojiBundle, "Bundle to write")->required();
    emojiCmd->add_option("--font", emojiFont, "Colour emoji font file")->required();
    emojiCmd->add_option("--cell", emojiCell, "Pixels per emoji (default 64)");

    // On a parse error or --help this macro prints the message and returns from main, so nothing
    // below runs on an incomplete command line.
    CLI11_PARSE(app, argc, argv);
    // Has to come before the commands run, since packing and unpacking go through EncryptUtil and
    // unpacking reads SecurityKey at that moment. An empty --key counts as not given and leaves
    // the built-in key in place.
    if (!key.empty()) Orvane::Tools::EncryptUtil::SecurityKey = key;

    try {
        if (*packCmd) {
            // Without --quiet the line is only allowed, not certain: Pack also wants at least 4
            // MiB of input before it shows one.
            pack.progress = !quiet;
            orvane::pack::Pack(pack);
        } else if (*signCmd) {
            orvane::pack::Sign(bundle, keyFile);
        } else if (*keygenCmd) {
            // Standard output gets just the public key, so a script can capture it; the private
            // key goes to keyFile.
            std::printf("%s\n", orvane::pack::Keygen(keyFile, publicOut).c_str());
        } else if (*verifyCmd) {
            bool good = orvane::pack::Verify(bundle, publicKey);
            std::printf("%s: %s\n", bundle.c_str(), good ? "signature good" : "signature BAD or missing");
            // A bad signature and a thrown error both exit with 1, but the first reports on stdout
            // and the second on stderr.
            return good ? 0 : 1;
        } else if (*unpackCmd) {
            // Bad usage that the parser cannot express exits with 2, which keeps it apart from the
            // 1 of a failed command.
            if (!list && folder.empty()) {
                std::fprintf(stderr, "unpack: give --list or --output FOLDER\n");
                return 2;
            }
            if (list)
                for (const std::string& name : orvane::pack::List(bundle))
                    std::printf("%s\n", name.c_str());
            // Not an else: with both options the names are printed first and then extracted, and
            // the bundle is decrypted once for each step.
            if (!folder.empty()) orvane::pack::Extract(bundle, folder);
        } else if (*bakeCmd) {
            using namespace Orvane::Tools::Model;
            const VertexAnimationBaker baker = ProceduralUnit::Bake();
            VertexAnimationAsset::Write(bakeFolder, bakePath, baker.bake(), baker.clips());
            std::printf("%s: %d vertices, %zu motions, %d frames\n", bakePath.c_str(),
                        baker.bake().vertexCount, baker.clips().size(), baker.bake().frameCount);
        } else if (*emojiCmd) {
            // The same list drives the rendering and the count printed below, so the two agree.
            const auto& characters = orvane::pack::EmojiAtlasCharacters();
            const orvane::pack::EmojiAtlas atlas =
                orvane::pack::RenderEmojiAtlas(emojiFont, characters, emojiCell);
            orvane::pack::WriteEmojiBundle(atlas, emojiBundle);
            std::printf("%s: %zu emoji in a %dx%d atlas\n", emojiBundle.c_str(), characters.size(),
                        atlas.picture.width, atlas.picture.height);
        }
    } catch (const std::exception& e) {
        // Failures from every command end here as one line on stderr and exit code 1.
        std::fprintf(stderr, "orvane-pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
