#pragma once

// Arrows in flight, for the eye only: each archer's shot flies in an arc from the archer's chest to where
// its target stood, and is gone when it lands. The battle has already decided whether it hit; nothing here
// is read back. A fixed number of arrows is made once and reused, the longest-flying first when all are up.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"

namespace sample {

class ArrowFlight {
  public:
    explicit ArrowFlight(int capacity);

    void Loose(engine::Vector3 from, engine::Vector3 to);
    // Moves every arrow on by `seconds`; those that land are hidden until loosed again.
    void Advance(float seconds);

    int inFlight() const;

  private:
    struct Arrow {
        engine::Handle<engine::SceneObject> object;
        engine::Vector3 from;
        engine::Vector3 to;
        float flown = 0.0f;     // seconds since it was loosed
        float duration = 0.0f;  // 0 while in the quiver
    };

    void Show(Arrow& arrow) const;

    std::vector<Arrow> arrows_;
    int next_ = 0;  // the one to loose next: the longest-flying when all are up
};

}  // namespace sample
