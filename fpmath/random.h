#pragma once

#include <cstdint>

#include "fpmath/fixmath.h"
#include "fpmath/fp.h"
#include "fpmath/vector2.h"
#include "fpmath/vector3.h"
#include "fpmath/vector4.h"

namespace FPMath {

// Seeded xorshift generator (shifts 13, 17, 5) with a 32-bit state: the same seed gives the same integers, fp
// values and vectors on every device. A value type: a copy continues with the same sequence, so share one
// generator by reference. Seed 0 stays at 0 for ever.
struct Random {
    uint32_t state = 0;

    static constexpr int SIZE = 4;

    constexpr Random() = default;
    constexpr explicit Random(uint32_t seed) : state(step(seed)) {}
    constexpr void SetState(uint32_t seed) { state = step(seed); }

    constexpr bool NextBool() { return (NextState() & 1) != 0; }
    // The full int32 range.
    constexpr int32_t NextInt() { return static_cast<int32_t>(NextState() ^ 0x80000000u); }
    // 0 .. max − 1 for max > 0; max .. 0 for max <= 0.
    constexpr int32_t NextInt(int32_t max) {
        return static_cast<int32_t>((static_cast<int64_t>(NextState()) * max) >> 32);
    }
    // min .. max − 1 for max > min; max − min is taken as an unsigned count, so max < min spans a wrapped
    // range.
    constexpr int32_t NextInt(int32_t min, int32_t max) {
        const uint32_t count = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        const uint32_t offset = static_cast<uint32_t>((static_cast<uint64_t>(NextState()) * count) >> 32);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + offset);
    }

    // 0 up to just below 1 (raw 0 .. 65534).
    constexpr fp NextFp() { return unitFp(NextState()); }
    constexpr fp NextFp(fp max) { return max * NextFp(); }
    constexpr fp NextFp(fp min, fp max) { return min + NextFp() * (max - min); }

    // Components drawn in the order x, y, z, w.
    constexpr Vector2 NextFp2() {
        const fp x = NextFp();
        return {x, NextFp()};
    }
    constexpr Vector3 NextFp3() {
        const Vector2 xy = NextFp2();
        return {xy, NextFp()};
    }
    constexpr Vector4 NextFp4() {
        const Vector2 xy = NextFp2();
        return {xy, NextFp2()};
    }
    constexpr Vector2 NextFp2(Vector2 max) { return max * NextFp2(); }
    constexpr Vector3 NextFp3(Vector3 max) { return max * NextFp3(); }
    constexpr Vector4 NextFp4(Vector4 max) { return max * NextFp4(); }
    constexpr Vector2 NextFp2(Vector2 min, Vector2 max) { return min + NextFp2() * (max - min); }
    constexpr Vector3 NextFp3(Vector3 min, Vector3 max) { return min + NextFp3() * (max - min); }
    constexpr Vector4 NextFp4(Vector4 min, Vector4 max) { return min + NextFp4() * (max - min); }

    // Unit vector at a uniform angle: (sin, cos) of an angle in 0 .. 2π.
    Vector2 NextDirection2D() {
        const fp angle = fp::_2 * (NextFp() * fp::pi);
        fp sin, cos;
        fixmath::SinCos(angle, sin, cos);
        return {sin, cos};
    }

    // Unit vector uniform on the sphere: z uniform in -1 .. 1, then a uniform angle around the z axis.
    Vector3 NextDirection3D() {
        const fp z = NextFp() * fp::_2 - fp::_1;
        const fp radius = fixmath::Sqrt(fixmath::Max(fp::_1 - z * z, fp::_0));
        const fp angle = NextFp() * fp::pi2;
        fp sin, cos;
        fixmath::SinCos(angle, sin, cos);
        return {cos * radius, sin * radius, z};
    }

  private:
    static constexpr uint32_t step(uint32_t s) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }

    constexpr uint32_t NextState() {
        const uint32_t drawn = state;
        state = step(state);
        return drawn;
    }

    static constexpr fp unitFp(uint32_t u) {
        return fp::ParseRaw(static_cast<int64_t>((static_cast<uint64_t>(u) * 65535u) >> 32));
    }
};

}  // namespace FPMath
