#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/pipeline_state.h"
#include "engine/render/shader_property.h"

namespace engine {

// One pass of a shader file: its fixed-function state and the GLSL of its two stages, each with the file
// line it starts on so that driver messages can name the line in the file.
struct ShaderPassSource {
    std::string name;
    PipelineState state;
    std::string vertex;
    int vertexLine = 0;
    std::string fragment;
    int fragmentLine = 0;
};

// A shader file as written: see docs/render.md for the format.
struct ShaderFile {
    std::string fileName;
    std::string name;  // "Orvane/Bloom"
    int lod = 100;
    int renderQueue = 2000;
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;
    std::string common;  // GLSL both stages of every pass start with
    int commonLine = 0;
    std::vector<ShaderPassSource> passes;

    // A FormatError naming the file and line for anything the format does not allow.
    static ShaderFile Parse(std::string_view text, std::string fileName);
};

}  // namespace engine
