// The fast forms of Sqrt and Exp against direct transcriptions of the integer steps they replace, and a
// digest of many results that must come out the same on every device.
#include "fpmath/fixmath.h"
#include "fpmath/random.h"
#include "fpmath/vector2.h"
#include "fpmath/vector3.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FPMath::fixmath;
using FPMath::fp;

fp raw(int64_t value) {
    return fp::ParseRaw(value);
}

// Integer Newton iteration from x/2 + 1, stopping once the estimate no longer falls.
int64_t newtonSqrt(int64_t x) {
    if (x == 0) return 0;
    int64_t a = (x >> 1) + 1;
    int64_t b = (x / a + a) >> 1;
    if (b > (x >> 1)) return a << 8;
    do {
        a = b;
        b = (x / a + a) >> 1;
    } while (b < a);
    return a << 8;
}

// The series step by step, its product taken in 128 bits so that it never wraps.
int64_t seriesExp(int64_t x) {
    if (x == 0) return 65536;
    if (x == 65536) return 178145;
    if (x >= 2097152) return INT64_MAX;
    if (x <= -786432) return 0;
    const int64_t a = x < 0 ? -x : x;
    int64_t sum = 65536 + a;
    int64_t term = a;
    int64_t n = 2;
    while (true) {
        const int64_t q = (a << 16) / (n << 16);
        const __int128 p = static_cast<__int128>(q) * term;
        sum += static_cast<int64_t>(p >> 16);
        if (p <= 32767999) {
            if (n > 15 || p < 1310720) break;
        } else if (n > 28) {
            break;
        }
        term = static_cast<int64_t>(p >> 16);
        n += 1;
    }
    if (x >= 0) return sum;
    return sum == 0 ? 0 : (int64_t{65536} << 16) / sum;
}

// splitmix64: a fixed, portable sample of the whole range.
struct Sample {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Non-negative, spread over every magnitude.
    int64_t nextNonNegative() { return static_cast<int64_t>((next() >> 1) >> (next() % 63)); }
};

TEST(Reference, SqrtEqualsTheNewtonIteration) {
    for (int64_t x = 0; x < (int64_t{1} << 20); ++x) {
        ASSERT_EQ(fixmath::Sqrt(raw(x)).value, newtonSqrt(x)) << x;
    }
    Sample sample{20240601};
    for (int i = 0; i < 1000000; ++i) {
        const int64_t x = sample.nextNonNegative();
        ASSERT_EQ(fixmath::Sqrt(raw(x)).value, newtonSqrt(x)) << x;
    }
    // Around perfect squares, where a rounded floating-point root is most likely off by one.
    for (uint64_t k : {uint64_t{1} << 20, uint64_t{94906265}, uint64_t{3037000499}, uint64_t{2147483647}}) {
        for (uint64_t r = k - 3; r <= k; ++r) {
            for (int64_t d = -2; d <= 2; ++d) {
                const int64_t x = static_cast<int64_t>(r * r) + d;
                if (x < 0) continue;
                ASSERT_EQ(fixmath::Sqrt(raw(x)).value, newtonSqrt(x)) << x;
            }
        }
    }
    EXPECT_EQ(fixmath::Sqrt(fp::max).value, newtonSqrt(INT64_MAX));
}

// Every raw value from just below -12 up to 32, where max takes over.
TEST(Reference, ExpEqualsTheSeriesEverywhere) {
    for (int64_t x = -786432 - 2; x <= 2097152; ++x) {
        ASSERT_EQ(fixmath::Exp(raw(x)).value, seriesExp(x)) << x;
    }
    for (int64_t x : {int64_t{2097152}, INT64_MAX, INT64_MIN})
        EXPECT_EQ(fixmath::Exp(raw(x)).value, seriesExp(x));
}

// FNV-1a over the raw results of a fixed sample of inputs. Every device must produce this digest: it was
// taken from the x86-64 build and is checked again on Arm64.
class Digest {
  public:
    void add(int64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            h_ ^= (static_cast<uint64_t>(value) >> (8 * byte)) & 0xFF;
            h_ *= 1099511628211ull;
        }
    }
    void add(fp value) { add(value.value); }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 14695981039346656037ull;
};

TEST(Reference, ResultsAreTheSameOnEveryDevice) {
    using FPMath::Random;
    using FPMath::Vector2;
    using FPMath::Vector3;
    Digest d;
    Sample sample{77};
    Random random(2718281);
    for (int i = 0; i < 20000; ++i) {
        const fp angle = raw(static_cast<int64_t>(sample.next() % (64 * 411774)) - 32 * 411774);
        const fp unit = raw(static_cast<int64_t>(sample.next() % 131073) - 65536);
        const fp any = raw(static_cast<int64_t>(sample.next()));
        const fp moderate =
            raw(static_cast<int64_t>(sample.next() % (int64_t{1} << 32)) - (int64_t{1} << 31));
        d.add(fixmath::Sin(angle));
        d.add(fixmath::Cos(angle));
        d.add(fixmath::Tan(angle));
        d.add(fixmath::Asin(unit));
        d.add(fixmath::Acos(unit));
        d.add(fixmath::Atan2(any, moderate));
        d.add(fixmath::Atan2(moderate, unit));
        d.add(fixmath::AtanApproximated(unit));
        d.add(fixmath::Sqrt(fixmath::Abs(any)));
        d.add(fixmath::Rsqrt(fixmath::Abs(moderate)));
        d.add(fixmath::Exp(raw(moderate.value >> 8)));
        d.add(fixmath::Repeat(any, moderate));
        d.add(fixmath::LerpAngle(angle, moderate, unit));
        d.add(any * moderate);
        d.add(any / moderate);
        d.add(any % moderate);
        d.add(fp(static_cast<float>(moderate.value) * 1e-3f));
        d.add(fp(angle.AsDouble() * 1.37));
        const Vector3 a(moderate, unit, angle);
        const Vector3 b(unit, angle, moderate);
        const Vector3 n = Vector3::Normalize(a);
        d.add(n.x);
        d.add(n.y);
        d.add(n.z);
        d.add(Vector3::Angle(a, b));
        d.add(Vector3::Reflect(a, n).z);
        d.add(Vector2::Rotate(Vector2(moderate, unit), angle).x);
        d.add(Vector2::RadiansSigned(Vector2(unit, angle), Vector2(moderate, unit)));
        const Vector3 direction = random.NextDirection3D();
        d.add(direction.x);
        d.add(direction.y);
        d.add(direction.z);
        d.add(random.NextDirection2D().x);
        d.add(random.NextInt(-1000, 1000));
        const std::string text = moderate.ToString();
        for (char c : text)
            d.add(c);
        d.add(fp::Parse(text));
        d.add(fp::ParseUnsafe(text));
        d.add(fp(static_cast<float>(any)));
    }
    EXPECT_EQ(d.value(), 7618213789957894091ull);
}

}  // namespace
