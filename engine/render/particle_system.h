#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/render_callbacks.h"
#include "engine/render/renderer.h"

namespace engine {

// A small particle emitter and its renderer in one: while playing it emits `emissionRate` particles a
// second from its object's position, each flying off in a random direction inside a cone around the
// object's up axis at `startSpeed`, for `startLifetime` seconds; at most `maxParticles` live at once.
// Each particle is drawn as a square billboard of `startSize` facing the camera, through the renderer's
// material (a transparent one, usually). Particles live in the object's space and move with it.
//
// Directions come from the engine's shared random sequence, so a seeded run repeats itself.
class ParticleSystem : public Renderer, public RenderCallbacks {
  public:
    ParticleSystem();

    // At most this many particles live at once; lowering it lets go of the oldest beyond it. Negative
    // values count as 0.
    int maxParticles() const { return maxParticles_; }
    void setMaxParticles(int count);
    float emissionRate = 10.0f;  // particles a second
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 1.0f;     // units a second
    float startSize = 0.2f;      // side of a billboard, in units
    float coneAngle = 25.0f;     // degrees off the up axis
    bool playOnStart = true;

    void Play() { playing_ = true; }
    // Stops emitting; what is alive flies on and dies out.
    void Stop() { playing_ = false; }
    void Clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Moves the simulation on by `seconds`: ages, moves and retires particles, then emits.
    void Simulate(float seconds);

    const Mesh* drawnMesh() override;
    Bounds localBounds() const override;
    void OnWillDraw(Camera& camera) override;

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
    };
    void Emit(int count);
    // The squares of every live particle, facing along `worldToward` with these world axes.
    void Build(Vector3 worldRight, Vector3 worldUp, Vector3 worldToward);

    int maxParticles_ = 1000;
    bool playing_ = false;
    float emitDebt_ = 0.0f;            // fraction of a particle owed to the next step
    std::vector<Particle> particles_;  // oldest first
    std::shared_ptr<Mesh> billboards_;
};

}  // namespace engine
