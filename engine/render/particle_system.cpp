/*
 * Simulates particles in the object's space and turns them into a mesh of camera-facing squares.
 * OnFrame drives Simulate, which ages, moves and retires particles before Emit appends new ones,
 * so particles_ stays ordered from oldest to newest. For drawing, drawnMesh supplies a mesh and
 * OnWillDraw rebuilds it for the camera at hand; both go through Build, which reuses the one
 * dynamic mesh in billboards_.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

void RegisterParticleSystem() {
    // The local static runs the registration once, whether the first call comes from kRegistered
    // below or from a constructor.
    static const bool registered = [] {
        TypeRegistry::Instance()
            .Register<ParticleSystem>("ParticleSystem")
            .Property("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::setMaxParticles)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("coneAngle", &ParticleSystem::coneAngle)
            .Field("playOnStart", &ParticleSystem::playOnStart);
        return true;
    }();
    (void)registered;
}

[[maybe_unused]] const bool kRegistered = (RegisterParticleSystem(), true);

}  // namespace

ParticleSystem::ParticleSystem() {
    RegisterParticleSystem();
}

void ParticleSystem::setMaxParticles(int count) {
    maxParticles_ = std::max(0, count);
    // The oldest particles are at the front, so the newest ones survive: with 10 alive and a new
    // limit of 4, the first 6 go.
    if (particleCount() > maxParticles_)
        particles_.erase(particles_.begin(), particles_.end() - maxParticles_);
}

void ParticleSystem::Clear() {
    particles_.clear();
    // Dropping the fraction owed as well makes emission start afresh. Whether the system is
    // playing does not change.
    emitDebt_ = 0.0f;
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::OnFrame() {
    Simulate(Time::frameTime());
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(seconds > 0.0f)) return;
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.position += particle.velocity * seconds;
    }
    // Age is compared with the current startLifetime, so changing that field also affects
    // particles already in flight. Removal keeps the order of the rest, which setMaxParticles
    // depends on.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });
    if (!playing_ || !(emissionRate > 0.0f)) return;
    // At 10 particles a second and steps of 0.016 s, the debt grows by 0.16 a step. The seventh
    // step reaches 1.12, emits one particle and keeps 0.12.
    emitDebt_ += emissionRate * seconds;
    // A hair of slack, so that rounding in the running sum does not hold a due particle back a frame.
    const float whole = std::floor(emitDebt_ + 1e-4f);
    // The slack can round a debt of 0.99995 up to 1, which would leave a negative remainder
    // without the clamp.
    emitDebt_ = std::max(0.0f, emitDebt_ - whole);
    const int room = maxParticles_ - particleCount();
    // Particles that find no room are dropped, not owed, so no burst follows once room appears.
    // Taking the minimum as floats keeps a huge debt from overflowing the conversion to int.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(room, 0)))));
}

void ParticleSystem::Emit(int count) {
    Random& random = Random::Shared();
    const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDegreesToRadians;
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap: cos(theta) uniform between cos(cone) and 1.
        const float cosTheta = 1.0f - random.value() * (1.0f - std::cos(cone));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random.value() * 2.0f * 3.14159265358979f;
        const Vector3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        particles_.push_back({Vector3::zero(), direction * startSpeed, 0.0f});
    }
}

Bounds ParticleSystem::localBounds() const {
    if (particles_.empty()) return Bounds(Vector3::zero(), Vector3::zero());
    Vector3 lo = particles_.front().position, hi = lo;
    for (const Particle& particle : particles_) {
        lo = Vector3::Min(lo, particle.position);
        hi = Vector3::Max(hi, particle.position);
    }
    // A billboard turns with the camera: its corners reach half a diagonal from its centre.
    const float reach = startSize * 0.7072f;
    const Vector3 margin(reach, reach, reach);
    lo -= margin;
    hi += margin;
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void ParticleSystem::OnWillDraw(Camera& camera) {
    const Transform& view = camera.transform();
    Build(view.right(), view.up(), -view.forward());
}

void ParticleSystem::Build(Vector3 worldRight, Vector3 worldUp, Vector3 worldToward) {
    if (!billboards_) {
        billboards_ = Mesh::Create("Particles");
        billboards_->MarkDynamic();
    }
    // The view's axes in the object's space, so that every square faces the viewer.
    const Transform& own = transform();
    const float half = startSize * 0.5f;
    const Vector3 right = own.InverseTransformDirection(worldRight) * half;
    const Vector3 up = own.InverseTransformDirection(worldUp) * half;
    const Vector3 toward = own.InverseTransformDirection(worldToward);
    std::vector<Vector3> corners;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> indices;
    corners.reserve(particles_.size() * 4);
    normals.reserve(particles_.size() * 4);
    uv.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 12);
    for (const Particle& particle : particles_) {
        // Taken before the four corners are added, so the third particle's indices start at 8.
        const auto first = static_cast<std::uint32_t>(corners.size());
        const Vector3 p = particle.position;
        corners.insert(corners.end(), {p - right - up, p - right + up, p + right + up, p + right - up});
        normals.insert(normals.end(), {toward, toward, toward, toward});
        uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        // Both windings, so a mirrored view still sees them.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
    // Positions must go in before the normals, UVs and triangles, which are checked against the
    // vertex count. The bounds go last because SetVertices computes its own from the corners, and
    // those fit only the current facing.
    billboards_->Clear();
    billboards_->SetVertices(corners);
    billboards_->SetNormals(normals);
    billboards_->SetUV(uv);
    billboards_->SetTriangles(indices);
    billboards_->setBounds(localBounds());
}

const Mesh* ParticleSystem::drawnMesh() {
    if (particles_.empty()) return nullptr;
    // Culling asks before any camera has said where it looks: squares facing the object's own -Z stand in
    // until OnWillDraw turns them toward the camera that draws them.
    if (!billboards_ || billboards_->vertexCount() == 0) {
        const Transform& own = transform();
        Build(own.right(), own.up(), -own.forward());
    }
    return billboards_.get();
}

}  // namespace engine
