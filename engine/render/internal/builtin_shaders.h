#pragma once

#include <span>
#include <string_view>

namespace engine {

// The engine's own shaders, in the shader file format: "Hidden/Orvane/BlitCopy" (a plain copy of
// "_MainTex") and "Hidden/Orvane/DepthToFloat" (a depth texture's depth into the red channel).
std::span<const std::string_view> BuiltinShaderSources();

}  // namespace engine
