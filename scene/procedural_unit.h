#pragma once

#include "scene/vertex_animation_baker.h"

namespace Orvane::Tools::Model {

// A small stand-in figure made of boxes (body, head, two arms, two legs), animated by code, for units that
// have no art yet and for the sample. Its motions, seen from the front: idle (a breathing loop), move (a
// walk loop swinging arms and legs), attack (a one-shot swing of the right arm), win (a loop waving both
// arms overhead), dead (a one-shot fall that holds its last frame) and hurt (a one-shot flinch, arms up and
// tipping a little, then back to what it was doing).
class ProceduralUnit {
  public:
    static VertexAnimationBaker Bake();
};

}  // namespace Orvane::Tools::Model
