// Baked unit frames from arbitrary bytes: a decode either fails with a format error or gives a bake that
// checks out and encodes back to exactly the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/base/errors.h"
#include "scene/vertex_animation_bake.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Orvane::Tools::Model::VertexAnimationBake;
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const VertexAnimationBake bake = VertexAnimationBake::Decode(bytes);
        if (bake.Encode() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
    } catch (const engine::FormatError&) {
    }
    return 0;
}
