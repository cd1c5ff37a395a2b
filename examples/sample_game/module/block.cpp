/*
 * Ties each field name to the Block member it fills, so templates can set shape, colour and glow.
 */
#include "examples/sample_game/module/block.h"

#include "engine/core/type_registry.h"

namespace sample {

void Block::Register(engine::TypeRegistry& registry) {
    registry.Register<Block>("Block")
        .Field("shape", &Block::shape)
        .Field("color", &Block::color)
        .Field("brightness", &Block::brightness)
        .Field("lightRange", &Block::lightRange);
}

}  // namespace sample
