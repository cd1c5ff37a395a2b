/*
 * Finds shaders by name and turns their passes into device programs when they are asked for. The
 * name table and the global values, keywords and level-of-detail limit hang on the current engine
 * as extensions, so the static methods act on whichever engine is current. A draw's keywords
 * become bits in KeywordMask, Variant looks those bits up in the pass's map, and on a miss
 * StageSource builds both stages for the device to compile. A compile error goes through
 * DescribeFailure to the log and leaves a null entry behind.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/internal/builtin_shaders.h"
#include "engine/render/internal/shader_variant.h"
#include "engine/render/property_sheet.h"

namespace engine {

namespace {

// The global shader values, keywords and level of detail of one engine.
struct GlobalShaderState {
    explicit GlobalShaderState(Engine&) {}
    PropertySheet values;
    // The transparent comparator lets the keyword methods look up a string_view without building a
    // string.
    std::set<std::string, std::less<>> keywords;
    // Goes up only when the set really changes; keyword bits worked out under another number may
    // be stale.
    std::uint64_t keywordsVersion = 1;
    int maximumLOD = INT_MAX;
};

GlobalShaderState& Globals() {
    return Engine::current().Extension<GlobalShaderState>();
}

// The shaders of one engine by name: the engine's own, then every "*.shader" file below the package's
// resources folder, read when the first shader is looked for.
struct ShaderLibrary {
    // The built-in shaders go in first, so a package file that declares the same name replaces one
    // through Put.
    explicit ShaderLibrary(Engine& engine) {
        for (std::string_view source : BuiltinShaderSources())
            Put(Shader::FromSource(source, "<engine>"));
        const std::string& folder = engine.settings().resourcesFolder;
        // With the error_code overloads an unreadable folder ends the walk instead of throwing,
        // and the files found so far are still loaded. An entry whose type cannot be read is just
        // passed over, because increment sets the code anew.
        std::error_code error;
        if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error) && it->path().extension() == ".shader")
                files.push_back(it->path());
        }
        // Directory order is unspecified and Put keeps the last comer: if a.shader and b.shader
        // declare one name, b.shader's stays.
        std::sort(files.begin(), files.end());  // the same winner for a name declared twice, every run
        for (const std::filesystem::path& path : files)
            Load(path, folder);
    }

    void Load(const std::filesystem::path& path, const std::string& folder) {
        std::string fileName = std::filesystem::relative(path, folder).generic_string();
        try {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // A failed open shows up here. An empty file passes this test and is turned down by
            // the parser, since it names no shader.
            if (!in) throw IOError("cannot be read");
            Put(Shader::FromSource(text.str(), fileName));
        } catch (const Error& error) {
            // An error costs just this one file; the constructor's loop goes on with the next.
            Log::Error("The shader file " + fileName + " is skipped: " + error.what());
        }
    }

    // The pointer is copied into emplace, not moved, because a taken name still needs it for the
    // warning and the replacement. Whoever already holds the replaced shader keeps it alive.
    void Put(std::shared_ptr<Shader> shader) {
        auto [at, added] = byName.emplace(shader->name(), shader);
        if (!added) {
            Log::Warning("The shader " + shader->name() + " of " + shader->file().fileName +
                         " replaces the one of " + at->second->file().fileName + ".");
            at->second = std::move(shader);
        }
    }

    std::unordered_map<std::string, std::shared_ptr<Shader>> byName;
};

}  // namespace

// The base copies the name before the file is moved from. The variants are sized from file_, the
// member, so file_ must stay declared before variants_.
Shader::Shader(ShaderFile file) : Object(file.name), file_(std::move(file)), variants_(file_.passes.size()) {}

// Defined here because the header merely forward-declares ShaderVariant, and destroying the
// unique_ptrs needs the complete type.
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& library = Engine::current().Extension<ShaderLibrary>().byName;
    auto found = library.find(std::string(name));
    return found == library.end() ? nullptr : found->second;
}

// The result cannot be found by name until it is passed to Add.
std::shared_ptr<Shader> Shader::FromSource(std::string_view text, std::string fileName) {
    return std::make_shared<Shader>(ShaderFile::Parse(text, std::move(fileName)));
}

void Shader::Add(std::shared_ptr<Shader> shader) {
    // Put reads the shader's name at once, so null has to be stopped here.
    if (!shader) throw ArgumentNullError("shader");
    Engine::current().Extension<ShaderLibrary>().Put(std::move(shader));
}

// The first of equally named passes wins. The parser names an unnamed pass by its index, so "0"
// finds an unnamed first pass.
int Shader::FindPass(std::string_view name) const {
    for (std::size_t i = 0; i < file_.passes.size(); ++i) {
        if (file_.passes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& property : file_.properties) {
        if (property.id == id) return &property;
    }
    return nullptr;
}

// Compiles through Variant's cache, so later draws without keywords reuse the programs. It stops
// at the first failing pass, which leaves the passes after it untried.
bool Shader::isSupported() {
    for (int pass = 0; pass < passCount(); ++pass) {
        if (!Variant(pass, 0)) return false;
    }
    return true;
}

int Shader::globalMaximumLOD() {
    return Globals().maximumLOD;
}

void Shader::setGlobalMaximumLOD(int lod) {
    Globals().maximumLOD = lod;
}

bool Shader::withinLOD() const {
    // Any negative own maximum defers to the global one; otherwise the own one wins even when it
    // is higher. With lod 300 and a global limit of 200, an own maximum of 400 draws and -1 does
    // not.
    return file_.lod <= (maximumLOD_ >= 0 ? maximumLOD_ : globalMaximumLOD());
}

// Bit i stands for the i-th keyword in file order, the order StageSource reads back. With keywords
// A, B, C, B on globally and C in `enabled`, the mask is 2 + 4 = 6. Enabled names the shader does
// not declare add nothing.
std::uint64_t Shader::KeywordMask(const std::vector<std::string>& enabled) const {
    const auto& global = Globals().keywords;
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < file_.keywords.size(); ++i) {
        const std::string& keyword = file_.keywords[i];
        if (global.count(keyword) || std::find(enabled.begin(), enabled.end(), keyword) != enabled.end())
            mask |= std::uint64_t{1} << i;
    }
    return mask;
}

std::string Shader::StageSource(const ShaderPassSource& pass, bool vertex, std::uint64_t keywords) const {
    // GLSL ES wants the version on the very first line. The defines follow before any file text,
    // so that #if in the common part and in the stage can test them.
    std::string source = "#version 300 es\n";
    for (std::size_t i = 0; i < file_.keywords.size(); ++i) {
        if (keywords & (std::uint64_t{1} << i)) source += "#define " + file_.keywords[i] + " 1\n";
    }
    source += vertex ? "#define ORVANE_VERTEX 1\n" : "#define ORVANE_FRAGMENT 1\n";
    // Samplers default to low precision in fragment stages: a depth or float texture would come back
    // with only a few bits.
    source += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    // Line numbers as in the file, so the driver's messages point at it.
    if (!file_.common.empty()) source += "#line " + std::to_string(file_.commonLine) + "\n" + file_.common;
    source += "#line " + std::to_string(vertex ? pass.vertexLine : pass.fragmentLine) + "\n";
    source += vertex ? pass.vertex : pass.fragment;
    return source;
}

std::string Shader::DescribeFailure(int pass, const std::string& driverLog) const {
    std::string where = "Shader " + name() + ", pass " + std::to_string(pass) + " (" +
                        file_.passes[pass].name + "), " + file_.fileName;
    // Drivers write "0:12(5): error: ..." or "ERROR: 0:12: ...": name the line of the file instead.
    std::string described;
    std::istringstream lines(driverLog);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::string_view rest = line;
        if (rest.starts_with("ERROR: ")) rest.remove_prefix(7);
        std::size_t colon = rest.find(':');
        std::size_t digits =
            colon == std::string_view::npos ? 0 : rest.find_first_not_of("0123456789", colon + 1);
        // Accepts only digits, a colon, more digits and then something after them. Other lines are
        // copied whole behind the shader's name.
        bool located = colon != std::string_view::npos && colon > 0 && digits != std::string_view::npos &&
                       digits > colon + 1 &&
                       rest.substr(0, colon).find_first_not_of("0123456789") == std::string_view::npos;
        if (!located) {
            described += where + ": " + line + "\n";
            continue;
        }
        // For "0:12(5): error: x" the number is "12"; dropping the column "(5)", the colon and the
        // space leaves "error: x".
        std::string_view lineNumber = rest.substr(colon + 1, digits - colon - 1);
        rest.remove_prefix(digits);
        // Without a closing bracket, npos + 1 wraps to 0 and nothing is removed.
        if (rest.starts_with('(')) rest.remove_prefix(std::min(rest.size(), rest.find(')') + 1));
        if (rest.starts_with(':')) rest.remove_prefix(1);
        if (rest.starts_with(' ')) rest.remove_prefix(1);
        described += where + " line " + std::string(lineNumber) + ": " + std::string(rest) + "\n";
    }
    if (!described.empty()) described.pop_back();
    // A log that is empty or holds only blank lines still yields a message naming the shader and
    // pass.
    return described.empty() ? where + ": " + driverLog : described;
}

// The returned pointer belongs to the shader and dies when a later call finds another device
// current. `keywords` should come from KeywordMask: a bit beyond the declared keywords changes no
// source, yet would compile and cache a separate program.
ShaderVariant* Shader::Variant(int pass, std::uint64_t keywords) {
    if (pass < 0 || pass >= passCount())
        throw ArgumentOutOfRangeError("The shader " + name() + " has passes 0.." +
                                          std::to_string(passCount() - 1) + ", not " + std::to_string(pass) +
                                          ".",
                                      "pass");
    auto& variants = variants_[static_cast<std::size_t>(pass)];
    std::shared_ptr<RenderDevice> device = RenderDevice::CurrentShared();
    // Comparing through the weak pointer, not a raw address, keeps a new device that lands at an
    // old one's address from passing as the same. Clearing also drops the null entries, so failed
    // combinations get another try on the new device.
    if (device_.lock() != device) {
        // Programs belong to the device they were made on.
        for (auto& passVariants : variants_)
            passVariants.clear();
        device_ = device;
    }
    // The entry found may be null from an earlier failure, which is returned without compiling or
    // logging again.
    if (auto found = variants.find(keywords); found != variants.end()) return found->second.get();
    const ShaderPassSource& source = file_.passes[static_cast<std::size_t>(pass)];
    std::unique_ptr<ShaderVariant> variant;
    try {
        ProgramHandle program = device->CreateProgram({name() + " pass " + std::to_string(pass),
                                                       StageSource(source, true, keywords),
                                                       StageSource(source, false, keywords)});
        variant = std::make_unique<ShaderVariant>(device, program, *this);
    } catch (const ShaderCompileError& error) {
        std::string log = error.what();
        // The first line of the message is cut off as a heading, since DescribeFailure writes its
        // own; a message of one line is used whole.
        std::size_t firstBreak = log.find('\n');
        Log::Error(DescribeFailure(pass, firstBreak == std::string::npos ? log : log.substr(firstBreak + 1)));
    }
    // Stores a failure's null as well. Map nodes do not move, so pointers handed out earlier
    // survive this insertion.
    return variants.emplace(keywords, std::move(variant)).first->second.get();
}

// The setters that take a name resolve it with PropertyId and forward to the one taking an id. The
// parser gives declared properties their ids the same way, so both meet.
void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyId(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    Globals().values.SetFloat(id, value);
}
void Shader::SetGlobalInt(int id, int value) {
    Globals().values.SetInt(id, value);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    SetGlobalVector(PropertyId(name), value);
}
void Shader::SetGlobalVector(int id, Vector4 value) {
    Globals().values.SetVector(id, value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    SetGlobalColor(PropertyId(name), value);
}
void Shader::SetGlobalColor(int id, Color value) {
    Globals().values.SetColor(id, value);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    Globals().values.SetMatrix(id, value);
}
void Shader::SetGlobalFloatArray(std::string_view name, std::span<const float> values) {
    SetGlobalFloatArray(PropertyId(name), values);
}
void Shader::SetGlobalFloatArray(int id, std::span<const float> values) {
    Globals().values.SetFloatArray(id, values);
}
void Shader::SetGlobalVectorArray(std::string_view name, std::span<const Vector4> values) {
    SetGlobalVectorArray(PropertyId(name), values);
}
void Shader::SetGlobalVectorArray(int id, std::span<const Vector4> values) {
    Globals().values.SetVectorArray(id, values);
}
void Shader::SetGlobalMatrixArray(std::string_view name, std::span<const Matrix4x4> values) {
    SetGlobalMatrixArray(PropertyId(name), values);
}
void Shader::SetGlobalMatrixArray(int id, std::span<const Matrix4x4> values) {
    Globals().values.SetMatrixArray(id, values);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetGlobalTexture(PropertyId(name), std::move(texture));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
    Globals().values.SetTexture(id, std::move(texture));
}
void Shader::SetGlobalDeviceTexture(int id, TextureHandle texture, int width, int height) {
    Globals().values.SetDeviceTexture(id, texture, width, height);
}
// A live reference: later SetGlobal calls on the same engine show through it.
const PropertySheet& Shader::globals() {
    return Globals().values;
}
void Shader::EnableKeyword(std::string_view keyword) {
    // Enabling A twice and then disabling it twice moves the version 1, 2, 2, 3, 3, so repeats do
    // not make kept keyword bits look stale.
    if (Globals().keywords.emplace(keyword).second) ++Globals().keywordsVersion;
}
void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = Globals().keywords;
    if (auto found = keywords.find(keyword); found != keywords.end()) {
        keywords.erase(found);
        ++Globals().keywordsVersion;
    }
}
// Each engine counts for itself, so a number kept from one says nothing about another.
std::uint64_t Shader::globalKeywordsVersion() {
    return Globals().keywordsVersion;
}
// Looks at the global set alone, not at keywords a caller would pass to KeywordMask.
bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().keywords.count(keyword) != 0;
}

}  // namespace engine
