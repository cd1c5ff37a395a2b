/*
 * Checks shaders and materials from parsing the text to the pixels they draw. Most of the drawing
 * tests set values on a material, a property block or the shader globals, draw over a 4 by 4
 * target and compare what they read back. The others parse shader text directly, or write a
 * package folder and start an engine on it to load shaders and materials by name. Global values
 * and keywords act on materials that did not set them, so the order of the steps within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log_capture.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/pixel_image.h"
#include "engine/render/png_codec.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/resources/package.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {
namespace {

// Paints _Color times _MainTex (tiled by _MainTex_ST), red instead with the RED_ON keyword.
constexpr const char* kTint = R"(// a test shader
#shader "Test/Tint"
#lod 300
#queue Transparent+1
#property _Color color 0 0 1 1
#property _MainTex texture white
#property _Strength float 0.5
#keywords __ RED_ON
#common
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#pass "Main"
#ztest Always
#zwrite off
#cull off
#vertex
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() { v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
in vec2 v_uv;
out vec4 o_color;
void main() {
#ifdef RED_ON
    o_color = vec4(1.0, 0.0, 0.0, 1.0);
#else
    o_color = _Color * texture(_MainTex, v_uv);
#endif
}
)";

// Holds the tint shader and a small target apart from the screen. A full-screen draw gives a flat
// colour unless the texture varies, so one pixel is enough to judge it.
class MaterialTest : public RenderTest {
  protected:
    // The base comes first: creating the target needs the device that it sets up.
    void SetUp() override {
        RenderTest::SetUp();
        shader_ = Shader::FromSource(kTint, "tint.shader");
        target_ = device().CreateRenderTarget({4, 4});
    }
    // The colour of the bottom-left pixel after drawing the material over the target.
    std::array<int, 4> Draw(Material& material, const MaterialPropertyBlock* block = nullptr) {
        device().SetRenderTarget(target_);
        // Clearing to transparent makes a refused pass visible: when SetPass returns false nothing
        // is drawn and the pixel reads {0, 0, 0, 0}, which the level of detail test relies on.
        device().Clear(ClearFlags::Color, Color::clear());
        if (material.SetPass(0, block)) device().DrawFullScreenTriangle();
        return PixelAt(target_, 0, 0);
    }

    std::shared_ptr<Shader> shader_;
    RenderTargetHandle target_;
};

// Each step adds a stronger source and leaves the weaker ones set, so the new colour proves
// precedence and not mere presence. The green global, for example, is still there when the
// material's yellow wins.
TEST_F(MaterialTest, TakesEachValueFromTheBlockTheMaterialTheGlobalsOrTheDefault) {
    Material material(shader_);
    // The shader declares no such property, so a global of that name must not make HasProperty
    // true further down.
    Shader::SetGlobalFloat("_Unused", 1.0f);
    ExpectPixel(Draw(material), {0, 0, 255, 255});  // the declared default
    Shader::SetGlobalColor("_Color", Color(0.0f, 1.0f, 0.0f, 1.0f));
    ExpectPixel(Draw(material), {0, 255, 0, 255});  // a global value
    material.SetColor("_Color", Color(1.0f, 1.0f, 0.0f, 1.0f));
    ExpectPixel(Draw(material), {255, 255, 0, 255});  // the material's own
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1.0f, 0.0f, 1.0f, 1.0f));
    ExpectPixel(Draw(material, &block), {255, 0, 255, 255});  // the renderer's block
    ExpectPixel(Draw(material), {255, 255, 0, 255});          // and only for that draw

    EXPECT_TRUE(material.HasProperty("_Strength"));
    EXPECT_FALSE(material.HasProperty("_Unused"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Strength"), 0.5f);
    material.SetFloat("_Strength", 2.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(PropertyId("_Strength")), 2.0f);
    // The shader asks for Transparent+1, and Transparent stands for 3000. A queue set on the
    // material replaces that number, and a copy takes the replacement along.
    EXPECT_EQ(material.renderQueue(), 3001);
    material.setRenderQueue(2500);
    EXPECT_EQ(Material::CopyOf(material)->renderQueue(), 2500);
    EXPECT_EQ(PropertyName(PropertyId("_Strength")), "_Strength");
}

// Four columns, each its own element of the arrays: colour times weight, through one of two matrices.
constexpr const char* kArrays = R"(#shader "Test/Arrays"
#pass "Main"
#vertex
in vec4 a_Position;
out float v_column;
void main() { v_column = (a_Position.x * 0.5 + 0.5) * 4.0; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
in float v_column;
out vec4 o_color;
uniform vec4 _Colors[4];
uniform float _Weights[4];
uniform mat4 _Swizzles[2];
void main() {
    int i = int(v_column);
    o_color = _Swizzles[i / 2] * (_Colors[i] * _Weights[i]);
}
)";

// The target is four pixels wide and v_column runs from 0 to 4 across it, so pixel centres give
// 0.5, 1.5, 2.5 and 3.5, and i is the pixel's x. Columns 0 and 1 use the first matrix, columns 2
// and 3 the second, because i / 2 is an integer division.
TEST_F(MaterialTest, UniformArraysComeFromTheBlockTheMaterialOrTheGlobals) {
    Material material(Shader::FromSource(kArrays, "arrays.shader"));
    // Takes the material by reference, so each call draws with the values it has by then. The
    // colour depends on x alone, so the row that is read does not matter.
    auto columns = [&](const MaterialPropertyBlock* block = nullptr) {
        device().SetRenderTarget(target_);
        device().Clear(ClearFlags::Color, Color::clear());
        if (material.SetPass(0, block)) device().DrawFullScreenTriangle();
        std::array<std::array<int, 4>, 4> seen{};
        for (int x = 0; x < 4; ++x)
            seen[static_cast<std::size_t>(x)] = PixelAt(target_, x, 1);
        return seen;
    };
    const Vector4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    Matrix4x4 redBlueSwap = Matrix4x4::identity();
    // In column-major order m[0] and m[10] are the diagonal entries of red and blue, m[2] and m[8]
    // the entries that exchange them. Blue (0, 0, 1, 1) becomes (1, 0, 0, 1), while green and
    // alpha pass unchanged.
    redBlueSwap.m[0] = redBlueSwap.m[10] = 0.0f;
    redBlueSwap.m[2] = redBlueSwap.m[8] = 1.0f;  // column-major: red from blue, blue from red
    Shader::SetGlobalVectorArray("_Colors", colors);
    // The three arrays come from different sources in one draw: colours from the globals, weights
    // and matrices from the material. A weight scales alpha too, so column 1 becomes (0, 0.5, 0,
    // 0.5), read as 128 in green and alpha.
    material.SetFloatArray("_Weights", std::vector<float>{1.0f, 0.5f, 1.0f, 1.0f});
    material.SetMatrixArray("_Swizzles", std::vector<Matrix4x4>{Matrix4x4::identity(), redBlueSwap});

    auto seen = columns();
    ExpectPixel(seen[0], {255, 0, 0, 255});
    ExpectPixel(seen[1], {0, 128, 0, 128});
    ExpectPixel(seen[2], {255, 0, 0, 255});  // blue, swapped
    ExpectPixel(seen[3], {255, 255, 255, 255});

    // A block's shorter array overrides the material's: the elements past its end read zero.
    MaterialPropertyBlock block;
    // Column 0 gives 0.25 * 255 = 63.75, read as 64. Columns 2 and 3 read zero and do not fall
    // back to the material's weights of 1, so an array is overridden as a whole.
    block.SetFloatArray("_Weights", std::vector<float>{0.25f, 1.0f});
    seen = columns(&block);
    ExpectPixel(seen[0], {64, 0, 0, 64});
    ExpectPixel(seen[1], {0, 255, 0, 255});
    ExpectPixel(seen[2], {0, 0, 0, 0});
    ExpectPixel(seen[3], {0, 0, 0, 0});
    ExpectPixel(columns()[1], {0, 128, 0, 128});  // and only for that draw

    EXPECT_EQ(material.GetFloatArray("_Weights"), (std::vector<float>{1.0f, 0.5f, 1.0f, 1.0f}));
    ASSERT_EQ(material.GetMatrixArray("_Swizzles").size(), 2u);
    EXPECT_EQ(material.GetMatrixArray("_Swizzles")[1], redBlueSwap);
    EXPECT_TRUE(material.GetVectorArray("_Weights").empty());  // not a vector array
    // An empty array is refused with an exception; it is not a way to clear the value.
    EXPECT_THROW(material.SetVectorArray("_Colors", std::span<const Vector4>{}), ArgumentError);
    // The single value takes the place of the array under the same name, so the weights act as 1,
    // 0, 0, 0 and the array getter finds nothing.
    material.SetFloat("_Weights", 1.0f);  // a single value fills the first element only
    ExpectPixel(columns()[1], {0, 0, 0, 0});
    EXPECT_TRUE(material.GetFloatArray("_Weights").empty());
}

// The bottom-left pixel of the four-wide target has its centre at u = 0.125, inside the white
// texel. An offset of 0.5 moves it to 0.625, inside the black one.
TEST_F(MaterialTest, SamplesItsTextureWithOffsetAndScale) {
    auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32);
    // Linear filtering would mix some white into the sample at 0.625, so the exact black expected
    // below needs point sampling.
    texture->setFilterMode(FilterMode::Point);
    texture->SetPixelData(std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0, 0, 255});  // white, black
    Material material(shader_);
    material.SetColor("_Color", Color::white());
    material.SetTexture("_MainTex", texture);
    ExpectPixel(Draw(material), {255, 255, 255, 255});
    material.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    ExpectPixel(Draw(material), {0, 0, 0, 255});
    EXPECT_EQ(material.GetTextureOffset("_MainTex").x, 0.5f);
    EXPECT_EQ(material.GetTextureScale("_MainTex").x, 1.0f);
    EXPECT_EQ(material.GetTexture("_MainTex"), texture);
}

// The shader has two variants, with and without RED_ON, so two programs are the most that this
// test may create, however often it switches between them.
TEST_F(MaterialTest, CompilesEachKeywordCombinationOnceOnFirstUse) {
    Material material(shader_);
    // Taken before the first draw, because the engine may have created programs of its own and
    // only the difference counts.
    std::uint64_t programs = device().statistics().programCreations;
    ExpectPixel(Draw(material), {0, 0, 255, 255});
    material.EnableKeyword("RED_ON");
    ExpectPixel(Draw(material), {255, 0, 0, 255});
    material.DisableKeyword("RED_ON");
    // Back to the first variant: its program has to be reused, or the count below would be three.
    Draw(material);
    EXPECT_EQ(device().statistics().programCreations, programs + 2);

    Shader::EnableKeyword("RED_ON");  // a global keyword reaches every material
    ExpectPixel(Draw(material), {255, 0, 0, 255});
    Shader::DisableKeyword("RED_ON");
    // The two underscores are the choice in the #keywords line that turns nothing on, so this
    // selects the plain variant, which is already compiled.
    material.setShaderKeywords({"__"});
    ExpectPixel(Draw(material), {0, 0, 255, 255});
    EXPECT_EQ(device().statistics().programCreations, programs + 2);
}

// The shader declares level 300. Under a global maximum of 200 its pass is refused and the target
// keeps its clear colour.
TEST_F(MaterialTest, DrawsNothingAboveTheMaximumLevelOfDetail) {
    Material material(shader_);
    Shader::setGlobalMaximumLOD(200);
    ExpectPixel(Draw(material), {0, 0, 0, 0});
    shader_->setMaximumLOD(300);  // the shader's own maximum wins
    ExpectPixel(Draw(material), {0, 0, 255, 255});
    // With -1 the shader has no maximum of its own and the global one counts again. A level equal
    // to the maximum still draws: 300 against 300.
    shader_->setMaximumLOD(-1);
    Shader::setGlobalMaximumLOD(300);
    ExpectPixel(Draw(material), {0, 0, 255, 255});
}

// The shared pointer keeps the memory after Destroy, so the object can still be called and answers
// with an exception, while the handle already tests false.
TEST_F(MaterialTest, ADestroyedMaterialRefusesToDraw) {
    auto material = std::make_shared<Material>(shader_);
    Handle<Object> reference(material.get());
    material->setDontSave(true);
    Object::Destroy(material.get());
    EXPECT_FALSE(reference);
    EXPECT_THROW(material->SetPass(0), ObjectDisposedError);
    EXPECT_THROW(Material{nullptr}, ArgumentNullError);
}

TEST_F(MaterialTest, LogsCompileErrorsWithTheShaderPassAndFileLine) {
    std::string broken = kTint;
    // Only the assignment in the #else branch matches the search text, so the variant without
    // RED_ON is the one that breaks. Seven characters, the length of o_color, are replaced by an
    // undeclared name.
    broken.replace(broken.find("o_color = _Color"), 7, "o_colour");  // line 29 of the file
    auto shader = Shader::FromSource(broken, "broken.shader");
    LogCapture log;
    // FromSource accepts the text, since its layout is valid; the GLSL error appears only on
    // compiling. Both this question and SetPass below meet the failure, yet a single error may be
    // logged.
    EXPECT_FALSE(shader->isSupported());
    Material material(shader);
    EXPECT_FALSE(material.SetPass(0));
    std::vector<std::string> errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "logged once";
    EXPECT_NE(errors[0].find("Shader Test/Tint, pass 0 (Main), broken.shader line 29: "), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("o_colour"), std::string::npos) << errors[0];
    EXPECT_TRUE(shader_->isSupported());
}

TEST(ShaderFileTest, RefusesWhatTheFormatDoesNotAllowNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"#pass\n#vertex\nx\n#fragment\ny\n", "line 6: the file names no shader"},
        {"#shader \"A\"\nvoid main() {}\n", "line 2: GLSL outside a #common"},
        {"#shader \"A\"\n#property _X half 1\n", "line 2: \"half\" is not a property type"},
        {"#shader \"A\"\n#property _X vector 1 2\n", "line 2: a vector property takes 4 default values"},
        {"#shader \"A\"\n#blend One One\n", "line 2: #blend belongs inside a #pass"},
        {"#shader \"A\"\n#pass \"P\"\n#vertex\nx\n", "pass \"P\" needs a #vertex and a #fragment"},
        {"#shader \"A\"\n#pass\n#ztest Sometimes\n", "line 3: \"Sometimes\" is not a depth test"},
        {"#shader \"A\"\n#lod high\n", "line 2: \"high\" is not a whole number"},
    };
    for (const Case& c : cases) {
        try {
            ShaderFile::Parse(c.text, "x.shader");
            // Reached only when Parse throws nothing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // A find at position 0 makes this a check that the message begins with the file name
            // and line.
            EXPECT_EQ(std::string(error.what()).rfind("x.shader line ", 0), 0u) << error.what();
        }
    }
    ShaderFile file = ShaderFile::Parse(kTint, "tint.shader");
    // The two underscores in the #keywords line stand for no keyword and are not listed.
    EXPECT_EQ(file.keywords, std::vector<std::string>{"RED_ON"});
    EXPECT_EQ(file.passes.at(0).state.depthWrite, false);
    EXPECT_EQ(file.passes.at(0).fragmentLine, 23);
}

// A shader is found by the name declared inside its file, not by its path, even in a subfolder.
// One unreadable file costs an error in the log and leaves the others usable.
TEST(ShaderLibraryTest, FindsThePackagesShadersByTheirNameAndSkipsBrokenFiles) {
    orvane::testing::TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    std::filesystem::create_directories(folder / "resources/shaders/effects");
    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before the engine starts.
    std::ofstream(folder / "resources/shaders/effects/tint.shader") << kTint;
    std::ofstream(folder / "resources/shaders/broken.shader") << "#shader \"Test/Broken\"\nnot glsl\n";
    LaunchSettings settings = FixedStepSettings(30);
    settings.UsePackageFolder(folder.string());
    Engine engine(settings);
    // Made after the engine and still catching the error, so the shader files are read later than
    // the engine's start. Three lookups follow, and the broken file is reported once among them.
    LogCapture log;
    auto shader = Shader::Find("Test/Tint");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->file().fileName, "shaders/effects/tint.shader");
    EXPECT_EQ(shader->passCount(), 1);
    EXPECT_EQ(shader->FindPass("Main"), 0);
    EXPECT_FALSE(Shader::Find("Test/Broken"));
    // Nothing in the temporary folder declares this shader, so it is found without the package
    // supplying it.
    EXPECT_TRUE(Shader::Find("Hidden/Orvane/BlitCopy"));
    ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("shaders/broken.shader line 2"), std::string::npos);
}

// Loads one good material and then a row of bad ones, each of which must raise a ResourceError,
// naming the field at fault where the table gives one.
TEST_F(MaterialTest, ReadsMaterialFilesAndNamesTheFieldOfABadOne) {
    orvane::testing::TempFolder temp;
    temp.Write("resources/shaders/tint.shader", std::string(kTint));
    temp.Write("resources/fx/glow.material.json",
               std::string(R"({"shader": "Test/Tint", "textures": {"_MainTex": "fx/dots"},
                               "floats": {"_Strength": 2}, "colors": {"_Color": [1, 0.5, 0, 1]},
                               "keywords": ["RED_ON"]})"));
    WritePng(temp.path() / "resources/fx/dots.png", PixelImage{1, 1, 3, {0, 255, 0}});
    const std::pair<const char*, const char*> bad[] = {
        {"not json", ""},
        {R"({"textures": {}})", "shader"},
        {R"({"shader": "Test/None"})", "shader"},
        {R"({"shader": "Test/Tint", "textures": {"_MainTex": "fx/none"}})", "textures._MainTex"},
        {R"({"shader": "Test/Tint", "textures": {"_MainTex": "../outside"}})", ""},
        {R"({"shader": "Test/Tint", "floats": {"_Strength": "2"}})", "floats._Strength"},
        {R"({"shader": "Test/Tint", "colors": {"_Color": [1, 0, 0]}})", "colors._Color"},
        {R"({"shader": "Test/Tint", "keywords": "RED_ON"})", "keywords"},
    };
    // Files are named by their index in the table, so the loop at the end can load each by number
    // and match it to its expected field.
    for (std::size_t i = 0; i < std::size(bad); ++i)
        temp.Write("resources/bad/" + std::to_string(i) + ".material.json", std::string(bad[i].first));

    LaunchSettings settings = FixedStepSettings(30);
    settings.UsePackageFolder(temp.path().string());
    // The fixture's engine is destroyed before its successor is built, so the two never overlap.
    // The shader and target made in SetUp came from the old one and are not used below.
    engine_.reset();
    engine_ = std::make_unique<Engine>(settings);
    // The old pointer refers to the previous engine's device, so it has to be fetched again.
    device_ = &RenderDevice::Current();
    auto glow = Package::Load<Material>("fx/glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->name(), "glow");
    EXPECT_EQ(glow->shader()->name(), "Test/Tint");
    // Compares pointers: loading the path again must return the very texture the material holds,
    // not a second copy.
    EXPECT_EQ(glow->GetTexture("_MainTex"), Package::Load<Texture>("fx/dots"));
    EXPECT_FLOAT_EQ(glow->GetFloat("_Strength"), 2.0f);
    EXPECT_FLOAT_EQ(glow->GetColor("_Color").g, 0.5f);
    EXPECT_TRUE(glow->IsKeywordEnabled("RED_ON"));
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].first);
        try {
            Package::Load<Material>("bad/" + std::to_string(i));
            ADD_FAILURE() << "read without an error";
        } catch (const ResourceError& error) {
            // An empty entry in the table means that only the type of the error is checked, as for
            // text that is not JSON and has no field to name.
            if (*bad[i].second) {
                EXPECT_EQ(error.field(), bad[i].second);
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
