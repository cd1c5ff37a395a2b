/*
 * Turns the text of a shader file into a ShaderFile in one pass over its lines. Run cuts the lines
 * and hands each to Line, which first offers a line starting with # to Directive and otherwise
 * appends it to the GLSL section now open. Directive moves section_ and adds passes, and the last
 * pass added is the one that stage text and state directives go to. A broken rule ends the parse
 * through Fail with a FormatError, so no half-read file gets out.
 */
#include "engine/render/shader_file.h"

#include <charconv>
#include <map>
#include <sstream>

#include "engine/base/errors.h"

namespace engine {

namespace {

// Splits at spaces and tabs; a word that starts with a quote runs to the next quote and may hold
// blanks, so `shader "My Shader"` gives two words. A quote inside a word is an ordinary character.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        // Trailing blanks end here, before line[i] would be read past the end.
        if (i >= line.size()) break;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then lands beyond the end and stops
            // the loop.
            if (end == std::string_view::npos) end = line.size();
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Reads one file line by line, keeping the position for messages.
class Parser {
  public:
    // Keeps only a view, so the caller's text must outlive Run.
    Parser(std::string_view text, std::string fileName) : text_(text), file_{} {
        file_.fileName = std::move(fileName);
    }

    ShaderFile Run() {
        for (std::size_t start = 0; start <= text_.size();) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(start, end - start);
            // Files with Windows line ends would otherwise carry a carriage return into the last
            // word and the GLSL.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Counted before the line is handled, so messages start from 1 and line_ + 1 is the
            // line after a directive.
            ++line_;
            Line(line);
            start = end + 1;
        }
        // These checks need the whole file, so their messages carry the number of the last line.
        if (file_.name.empty()) Fail("the file names no shader (#shader \"Name\")");
        if (file_.passes.empty()) Fail("the shader has no pass (#pass)");
        for (const ShaderPassSource& pass : file_.passes) {
            // Zero means the section was not opened; one that was opened but left empty passes.
            if (pass.vertexLine == 0 || pass.fragmentLine == 0)
                Fail("pass \"" + pass.name + "\" needs a #vertex and a #fragment section");
        }
        // A member is not moved implicitly on return. The parser is left emptied, so Run is good
        // for one call.
        return std::move(file_);
    }

  private:
    // None holds before the first section and again after each #pass, until a stage opens.
    enum class Section { None, Common, Vertex, Fragment };

    // Adds the closing full stop itself, so callers leave it off. Being noreturn, it lets callers
    // use a lookup result right after the check that fails.
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(file_.fileName + " line " + std::to_string(line_) + ": " + what + ".");
    }

    void Line(std::string_view line) {
        std::size_t first = line.find_first_not_of(" \t");
        std::string_view trimmed = first == std::string_view::npos ? std::string_view{} : line.substr(first);
        // The format's own directives work in any section and may be indented. When Directive
        // returns false, or # stands alone, the line falls through as GLSL.
        if (trimmed.starts_with('#')) {
            std::vector<std::string> words = Words(trimmed.substr(1));
            if (!words.empty() && Directive(words)) return;
        }
        switch (section_) {
            case Section::Common:
                // The untrimmed line is stored, which keeps the columns as in the file, and one
                // newline per line keeps the count in step with the #line that StageSource writes.
                file_.common.append(line).push_back('\n');
                return;
            case Section::Vertex:
                // back() is valid because Directive opens a stage only once a pass exists.
                file_.passes.back().vertex.append(line).push_back('\n');
                return;
            case Section::Fragment:
                file_.passes.back().fragment.append(line).push_back('\n');
                return;
            case Section::None:
                // Outside a section just blank lines and // comments are let through; a #define
                // here fails too.
                if (trimmed.empty() || trimmed.starts_with("//")) return;
                Fail("GLSL outside a #common, #vertex or #fragment section");
        }
    }

    // Handles a line of this format's own; false for a GLSL directive (#define, #if, ...).
    bool Directive(const std::vector<std::string>& words) {
        const std::string& name = words[0];
        // Word 0 is the directive itself, so values start at 1. The reference points into `words`
        // and is good for as long as that is.
        auto argument = [&](std::size_t index) -> const std::string& {
            if (index >= words.size()) Fail("#" + name + " needs more values");
            return words[index];
        };
        if (name == "shader") {
            if (!file_.name.empty()) Fail("the file names a second shader");
            file_.name = argument(1);
            // An empty name doubles as "not named yet" in the check above and in Run, so `#shader
            // ""` has to be refused.
            if (file_.name.empty()) Fail("a shader's name cannot be empty");
        } else if (name == "lod") {
            file_.lod = Integer(argument(1));
        } else if (name == "queue") {
            file_.renderQueue = Queue(argument(1));
        } else if (name == "property") {
            Property(words);
        } else if (name == "keywords") {
            // Several #keywords lines add up, and their order fixes the bits of KeywordMask:
            // `#keywords __ A B` gives A bit 0 and B bit 1.
            for (std::size_t i = 1; i < words.size(); ++i) {
                if (words[i] == "__") continue;  // the conventional "no keyword" placeholder
                file_.keywords.push_back(words[i]);
            }
            // The mask is a 64-bit integer, so a 65th keyword would have no bit.
            if (file_.keywords.size() > 64) Fail("a shader declares at most 64 keywords");
        } else if (name == "common") {
            if (!file_.passes.empty()) Fail("#common comes before the first #pass");
            section_ = Section::Common;
            file_.commonLine = line_ + 1;
        } else if (name == "pass") {
            file_.passes.push_back({});
            // The pass is already in the list, hence the - 1: an unnamed third pass is called "2".
            // It starts from the default state and takes over nothing from the pass before.
            file_.passes.back().name = words.size() > 1 ? words[1] : std::to_string(file_.passes.size() - 1);
            section_ = Section::None;
        } else if (name == "vertex" || name == "fragment") {
            if (file_.passes.empty()) Fail("#" + name + " belongs inside a #pass");
            ShaderPassSource& pass = file_.passes.back();
            if (name == "vertex") {
                section_ = Section::Vertex;
                pass.vertexLine = line_ + 1;
            } else {
                section_ = Section::Fragment;
                pass.fragmentLine = line_ + 1;
            }
        } else if (name == "blend" || name == "zwrite" || name == "ztest" || name == "cull") {
            // Once a stage has opened, section_ stays off None until the next #pass, which is what
            // rejects late state. Testing for a pass first also keeps back() below valid.
            if (file_.passes.empty() || section_ != Section::None)
                Fail("#" + name + " belongs inside a #pass, before its stages");
            State(file_.passes.back().state, words);
        } else {
            // A misspelt directive ends up here as well: inside a section it goes into the GLSL,
            // outside one Line fails.
            return false;
        }
        return true;
    }

    int Integer(const std::string& text) const {
        int value = 0;
        // from_chars takes a minus but no plus, so a leading plus is skipped, as in the "+10" that
        // Queue passes. A lone "+" is kept and fails.
        const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
        auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        // Requiring the end of the text rejects "12px"; a value too large for int comes back as an
        // error.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size())
            Fail("\"" + text + "\" is not a whole number");
        return value;
    }

    // from_chars ignores the locale, so the decimal separator is a point everywhere. Unlike
    // Integer, this accepts no leading plus.
    float Number(const std::string& text) const {
        float value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size())
            Fail("\"" + text + "\" is not a number");
        return value;
    }

    int Queue(const std::string& text) const {
        static const std::map<std::string, int, std::less<>> named = {{"Background", 1000},
                                                                      {"Geometry", 2000},
                                                                      {"AlphaTest", 2450},
                                                                      {"Transparent", 3000},
                                                                      {"Overlay", 4000}};
        // The search starts at 1 so that a plain "-5" keeps its sign and goes to Integer whole.
        // "Transparent+10" splits into 3000 and "+10", giving 3010, and "Geometry-1" gives 1999.
        // An offset on a number, as in "2000+5", fails.
        std::size_t sign = text.find_first_of("+-", 1);
        std::string base = text.substr(0, sign);
        auto found = named.find(base);
        if (found == named.end()) return Integer(text);
        return found->second + (sign == std::string::npos ? 0 : Integer(text.substr(sign)));
    }

    void Property(const std::vector<std::string>& words) {
        if (words.size() < 3) Fail("#property needs a name and a type");
        ShaderProperty property;
        property.name = words[1];
        property.id = PropertyId(property.name);
        const std::string& type = words[2];
        std::size_t values = words.size() - 3;
        // Takes either no defaults, which leaves zeros, or exactly `count`: a vector with three
        // values fails, and `float 0.5` is stored as (0.5, 0, 0, 0).
        auto numbers = [&](std::size_t count) {
            if (values != 0 && values != count)
                Fail("a " + type + " property takes " + std::to_string(count) + " default values");
            float parsed[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < values; ++i)
                parsed[i] = Number(words[3 + i]);
            property.defaultValue = {parsed[0], parsed[1], parsed[2], parsed[3]};
        };
        if (type == "float") {
            property.type = ShaderPropertyType::Float;
            numbers(1);
        } else if (type == "int") {
            property.type = ShaderPropertyType::Int;
            if (values > 1) Fail("an int property takes one default value");
            // Defaults share one float vector, so an int is held exactly only up to 16777216 in
            // size.
            if (values == 1) property.defaultValue.x = static_cast<float>(Integer(words[3]));
        } else if (type == "vector") {
            property.type = ShaderPropertyType::Vector;
            numbers(4);
        } else if (type == "color") {
            property.type = ShaderPropertyType::Color;
            // A color without a default is opaque white. numbers must then be skipped, since it
            // would overwrite this with zeros.
            property.defaultValue = {1, 1, 1, 1};
            if (values) numbers(4);
        } else if (type == "matrix") {
            property.type = ShaderPropertyType::Matrix;
            if (values) Fail("a matrix property starts as the identity and takes no default");
        } else if (type == "texture") {
            property.type = ShaderPropertyType::Texture;
            property.defaultTexture = values ? words[3] : "white";
            if (property.defaultTexture != "white" && property.defaultTexture != "black" &&
                property.defaultTexture != "gray" && property.defaultTexture != "bump")
                Fail("a texture's default is white, black, gray or bump");
        } else {
            Fail("\"" + type + "\" is not a property type (float, int, vector, color, matrix, texture)");
        }
        // FindProperty returns the first match, so a second declaration of a name would be out of
        // reach.
        for (const ShaderProperty& other : file_.properties) {
            if (other.name == property.name) Fail("the property " + property.name + " is declared twice");
        }
        file_.properties.push_back(std::move(property));
    }

    // Names match exactly, case included: "One" is a factor and "one" is not.
    BlendFactor Factor(const std::string& text) const {
        static const std::map<std::string, BlendFactor, std::less<>> factors = {
            {"Zero", BlendFactor::Zero},         {"One", BlendFactor::One},
            {"SrcColor", BlendFactor::SrcColor}, {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
            {"SrcAlpha", BlendFactor::SrcAlpha}, {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
            {"DstColor", BlendFactor::DstColor}, {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
            {"DstAlpha", BlendFactor::DstAlpha}, {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
        };
        auto found = factors.find(text);
        if (found == factors.end()) Fail("\"" + text + "\" is not a blend factor");
        return found->second;
    }

    // Writes straight into the pass's state, so a repeated directive overrides the earlier one.
    void State(PipelineState& state, const std::vector<std::string>& words) const {
        const std::string& name = words[0];
        if (words.size() < 2) Fail("#" + name + " needs a value");
        const std::string& value = words[1];
        if (name == "blend") {
            if (value == "off") {
                state.blend = false;
                return;
            }
            // The count includes the directive word: 3 means one pair of factors for color and
            // alpha alike, 5 means a pair for each. `#blend SrcAlpha OneMinusSrcAlpha One Zero`
            // blends color with the first two and alpha with One and Zero.
            if (words.size() != 3 && words.size() != 5) Fail("#blend takes off, or two or four factors");
            state.blend = true;
            state.srcColor = state.srcAlpha = Factor(words[1]);
            state.dstColor = state.dstAlpha = Factor(words[2]);
            if (words.size() == 5) {
                state.srcAlpha = Factor(words[3]);
                state.dstAlpha = Factor(words[4]);
            }
        } else if (name == "zwrite") {
            if (value != "on" && value != "off") Fail("#zwrite takes on or off");
            state.depthWrite = value == "on";
        } else if (name == "ztest") {
            static const std::map<std::string, CompareFunction, std::less<>> tests = {
                {"Never", CompareFunction::Never},         {"Less", CompareFunction::Less},
                {"Equal", CompareFunction::Equal},         {"LEqual", CompareFunction::LessEqual},
                {"Greater", CompareFunction::Greater},     {"NotEqual", CompareFunction::NotEqual},
                {"GEqual", CompareFunction::GreaterEqual}, {"Always", CompareFunction::Always},
            };
            auto found = tests.find(value);
            if (found == tests.end()) Fail("\"" + value + "\" is not a depth test");
            state.depthTest = found->second;
        } else {
            // Directive lets four names through, so what is left here is cull.
            if (value == "back") {
                state.cull = CullMode::Back;
            } else if (value == "front") {
                state.cull = CullMode::Front;
            } else if (value == "off") {
                state.cull = CullMode::Off;
            } else {
                Fail("#cull takes back, front or off");
            }
        }
    }

    std::string_view text_;
    ShaderFile file_;
    int line_ = 0;
    Section section_ = Section::None;
};

}  // namespace

// The parser is a temporary, so `text` need only live until this call returns.
ShaderFile ShaderFile::Parse(std::string_view text, std::string fileName) {
    return Parser(text, std::move(fileName)).Run();
}

}  // namespace engine
