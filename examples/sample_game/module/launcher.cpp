// The sample game's first module. Its `Launcher` runs a small deterministic simulation on the shell's
// framework: a few hundred units moving on fixed-point math inside an arena, kept in a Map, bouncing off the
// walls. When the game ends it logs a checksum of the final state, the same on every run and every device.
#include <cstdint>
#include <string>

#include "boot/launch_health.h"
#include "engine/core/component.h"
#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "fpmath/fp.h"
#include "fpmath/random.h"
#include "fpmath/vector2.h"
#include "framework/map.h"

namespace sample {

using FPMath::fp;
using FPMath::Vector2;

struct Unit {
    int32_t id = 0;
    Vector2 position;
    Vector2 velocity;
    int32_t bounces = 0;
};

class Launcher : public engine::Component {
public:
    // Serialised, so that a settings asset or template can tune the run.
    int32_t unitCount = 300;
    int32_t seed = 20261223;
    int32_t arenaSize = 100;

protected:
    void OnStart() override {
        FPMath::Random random(static_cast<uint32_t>(seed));
        fp size(arenaSize);
        for (int32_t id = 1; id <= unitCount; ++id) {
            Unit unit;
            unit.id = id;
            unit.position = Vector2(random.NextFp(size), random.NextFp(size));
            unit.velocity = Vector2(random.NextFp(fp(-20), fp(20)), random.NextFp(fp(-20), fp(20)));
            units_.Add(id, unit);
        }
        engine::Log::Info(engine::Format("Launcher: {0} units in a {1} x {1} arena", unitCount, arenaSize));
    }

    void OnFrame() override {
        const fp step = fp(1) / 60;
        const fp size(arenaSize);
        for (units_.Begin(); units_.Next();) {
            Unit unit = units_.Value();
            unit.position = unit.position + unit.velocity * step;
            unit.bounces += Bounce(unit.position.x, unit.velocity.x, size);
            unit.bounces += Bounce(unit.position.y, unit.velocity.y, size);
            units_.Set(unit.id, unit);
        }
        // A whole second of simulation without failing is a healthy start.
        if (++frames_ == 60) orvane::LaunchHealth::ReportHealthy();
    }

    void OnDestroyed() override {
        engine::Log::Info(engine::Format("sample checksum: {0} after {1} frames", Checksum(), frames_));
    }

private:
    // Reflects a coordinate that left [0, size] back inside; 1 when it bounced.
    static int32_t Bounce(fp& coordinate, fp& speed, fp size) {
        if (coordinate < fp(0)) {
            coordinate = -coordinate;
        } else if (coordinate > size) {
            coordinate = size - (coordinate - size);
        } else {
            return 0;
        }
        speed = -speed;
        return 1;
    }

    // FNV-1a over every unit in the map's own order.
    std::string Checksum() {
        uint64_t hash = 14695981039346656037ull;
        auto mix = [&hash](int64_t value) {
            auto bits = static_cast<uint64_t>(value);
            for (int i = 0; i < 8; ++i) {
                hash ^= (bits >> (8 * i)) & 0xFF;
                hash *= 1099511628211ull;
            }
        };
        for (units_.Begin(); units_.Next();) {
            const Unit& unit = units_.Value();
            mix(unit.id);
            mix(unit.position.x.value);
            mix(unit.position.y.value);
            mix(unit.velocity.x.value);
            mix(unit.velocity.y.value);
            mix(unit.bounces);
        }
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }

    orvane::Map<int32_t, Unit> units_;
    int32_t frames_ = 0;
};

}  // namespace sample

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<sample::Launcher>("Launcher")
        .Field("unitCount", &sample::Launcher::unitCount)
        .Field("seed", &sample::Launcher::seed)
        .Field("arenaSize", &sample::Launcher::arenaSize);
}
