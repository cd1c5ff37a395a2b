// Fixed-point operations beside their double-precision counterparts from the C library, on the same inputs
// in the same run. Prints ns per call and the fixed-point / double ratio for each pair.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "fpmath/fixmath.h"
#include "fpmath/fp.h"
#include "fpmath/random.h"
#include "fpmath/vector3.h"

namespace {

using FPMath::fixmath;
using FPMath::fp;
using FPMath::Vector3;

// Random inputs are generated once in fixed point and converted to double, then each operation in
// kPairs runs over both forms. The helpers unary, binary and vectors walk those tables one entry
// per iteration, while the random generators are called directly. main registers the two sides of
// a pair under the prefixes "fp/" and "double/", runs everything, and looks the times up by the
// same names to print one row per operation. The table size must be a power of two, because the
// helpers wrap their index with a bit mask.
constexpr size_t kInputs = 1024;

// The same numbers in both representations.
struct Inputs {
    std::array<fp, kInputs> fixed;
    std::array<double, kInputs> real;
};

// Computes lo + draw * (hi - lo) in raw fixed point, where 65536 stands for 1. For the range -1 to
// 1, lo is raw -65536 and the width raw 131072, so a draw of 0.5 adds 65536 and gives 0. The fixed
// seed makes the inputs the same in each run.
Inputs uniform(double lo, double hi, uint32_t seed) {
    Inputs in;
    FPMath::Random random(seed);
    for (size_t i = 0; i < kInputs; ++i) {
        // The casts drop any fraction of a raw unit, so a lower bound of 0.01 becomes 655 / 65536.
        in.fixed[i] =
            fp::ParseRaw(fp::ParseRaw(static_cast<int64_t>(lo * 65536)).value +
                         (random.NextFp() * fp::ParseRaw(static_cast<int64_t>((hi - lo) * 65536))).value);
        // Taken from the fixed-point value rather than drawn separately, so both sides work on the
        // same number, including its rounding.
        in.real[i] = in.fixed[i].AsDouble();
    }
    return in;
}

// Spans about one full turn each way. Like the other tables, it is built on first use; the
// benchmarks fetch it as an argument before the timed loop starts, so building it is not measured.
const Inputs& angles() {
    static const Inputs in = uniform(-6.28, 6.28, 1);
    return in;
}
const Inputs& units() {
    static const Inputs in = uniform(-1, 1, 2);
    return in;
}
const Inputs& wide() {
    static const Inputs in = uniform(-1000, 1000, 3);
    return in;
}
// The lower bound lies above zero because these values serve as divisors and as inputs to square
// roots and reciprocals.
const Inputs& positive() {
    static const Inputs in = uniform(0.01, 30000, 4);
    return in;
}
// A narrow range, because the exponential grows fast: e to the 8th is already about 2981.
const Inputs& exponents() {
    static const Inputs in = uniform(-8, 8, 5);
    return in;
}

template <typename T, typename F>
void unary(benchmark::State& state, const std::array<T, kInputs>& in, F f) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(in[i]));
        // The mask wraps the index without a division: 1023 + 1 is 1024, and 1024 & 1023 is 0.
        i = (i + 1) & (kInputs - 1);
    }
}

template <typename T, typename F>
void binary(benchmark::State& state, const std::array<T, kInputs>& a, const std::array<T, kInputs>& b, F f) {
    size_t i = 0;
    for (auto _ : state) {
        // The second operand is read seven places ahead, so a and b come from different entries
        // even when both arguments are the same table. At index 1020 it wraps to entry 3.
        benchmark::DoNotOptimize(f(a[i], b[(i + 7) & (kInputs - 1)]));
        i = (i + 1) & (kInputs - 1);
    }
}

// The two sides are plain function pointers, so the lambdas in kPairs must not capture anything.
struct Pair {
    std::string name;
    void (*fixed)(benchmark::State&);
    void (*real)(benchmark::State&);
};

struct DoubleVector {
    double x, y, z;
};

DoubleVector normalize(DoubleVector v) {
    const double m = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back as zero; dividing by its length would give NaN.
    if (m == 0) return {0, 0, 0};
    return {v.x / m, v.y / m, v.z / m};
}

// Returns degrees. Both squared lengths go under one square root, which saves a second one. For
// (1,0,0) and (0,1,0) the dot product is 0, so acos gives a quarter turn, 90.
double angle(DoubleVector a, DoubleVector b) {
    const double m = std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    // Vectors of almost no length have no useful direction, so the angle is 0 and the division is
    // skipped.
    if (m < 1e-15) return 0;
    // Rounding can push the cosine of nearly parallel vectors just past 1, where acos would return
    // NaN, hence the clamp.
    return std::acos(std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / m, -1.0, 1.0)) *
           (180.0 / std::numbers::pi);
}

// Each component comes from a different table, so they differ in size. realVectors reads the same
// tables at the same indexes, and entry i is therefore the same vector in both lists.
std::vector<Vector3> fixedVectors() {
    std::vector<Vector3> v;
    for (size_t i = 0; i < kInputs; ++i)
        v.push_back({wide().fixed[i], units().fixed[i], angles().fixed[i]});
    return v;
}

std::vector<DoubleVector> realVectors() {
    std::vector<DoubleVector> v;
    for (size_t i = 0; i < kInputs; ++i)
        v.push_back({wide().real[i], units().real[i], angles().real[i]});
    return v;
}

// Hands f two vectors, the second from three places ahead; operations on a single vector simply
// ignore it. The list must hold kInputs entries, because the mask assumes that length.
template <typename V, typename F>
void vectors(benchmark::State& state, const std::vector<V>& in, F f) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(in[i], in[(i + 3) & (kInputs - 1)]));
        i = (i + 1) & (kInputs - 1);
    }
}

// A uniform direction from the C library's generator, drawn the same way as the fixed-point one.
DoubleVector drandDirection() {
    const double z = drand48() * 2 - 1;
    // The radius of the unit sphere's circle at height z, for example 0.8 at 0.6. An even height
    // with an even angle spreads the points evenly over the sphere; max keeps rounding from
    // passing a negative number to sqrt.
    const double radius = std::sqrt(std::max(1 - z * z, 0.0));
    const double a = drand48() * 2 * std::numbers::pi;
    return {std::cos(a) * radius, std::sin(a) * radius, z};
}

// The order here is also the order of registration and of the printed rows. Both sides of an entry
// must read the same tables, or the ratio would compare different inputs.
const std::vector<Pair> kPairs = {
    {"a + b", [](auto& s) { binary(s, wide().fixed, wide().fixed, [](fp a, fp b) { return a + b; }); },
     [](auto& s) { binary(s, wide().real, wide().real, [](double a, double b) { return a + b; }); }},
    {"a - b", [](auto& s) { binary(s, wide().fixed, wide().fixed, [](fp a, fp b) { return a - b; }); },
     [](auto& s) { binary(s, wide().real, wide().real, [](double a, double b) { return a - b; }); }},
    {"a * b", [](auto& s) { binary(s, wide().fixed, wide().fixed, [](fp a, fp b) { return a * b; }); },
     [](auto& s) { binary(s, wide().real, wide().real, [](double a, double b) { return a * b; }); }},
    {"a / b", [](auto& s) { binary(s, wide().fixed, positive().fixed, [](fp a, fp b) { return a / b; }); },
     [](auto& s) { binary(s, wide().real, positive().real, [](double a, double b) { return a / b; }); }},
    {"a % b", [](auto& s) { binary(s, wide().fixed, positive().fixed, [](fp a, fp b) { return a % b; }); },
     [](auto& s) {
         // fmod keeps the sign of the dividend, so a negative a gives a negative or zero
         // remainder.
         binary(s, wide().real, positive().real, [](double a, double b) { return std::fmod(a, b); });
     }},
    {"Sqrt", [](auto& s) { unary(s, positive().fixed, fixmath::Sqrt); },
     [](auto& s) { unary(s, positive().real, [](double x) { return std::sqrt(x); }); }},
    {"Rsqrt", [](auto& s) { unary(s, positive().fixed, fixmath::Rsqrt); },
     [](auto& s) { unary(s, positive().real, [](double x) { return 1 / std::sqrt(x); }); }},
    {"Sin", [](auto& s) { unary(s, angles().fixed, fixmath::Sin); },
     [](auto& s) { unary(s, angles().real, [](double x) { return std::sin(x); }); }},
    {"Cos", [](auto& s) { unary(s, angles().fixed, fixmath::Cos); },
     [](auto& s) { unary(s, angles().real, [](double x) { return std::cos(x); }); }},
    {"SinCos",
     [](auto& s) {
         unary(s, angles().fixed, [](fp x) {
             fp sin, cos;
             fixmath::SinCos(x, sin, cos);
             // Returning the sum makes both outputs count as used. The double side adds its sine
             // and cosine too, so the extra addition appears on both.
             return sin + cos;
         });
     },
     [](auto& s) { unary(s, angles().real, [](double x) { return std::sin(x) + std::cos(x); }); }},
    {"Tan", [](auto& s) { unary(s, angles().fixed, fixmath::Tan); },
     [](auto& s) { unary(s, angles().real, [](double x) { return std::tan(x); }); }},
    {"Asin", [](auto& s) { unary(s, units().fixed, fixmath::Asin); },
     [](auto& s) { unary(s, units().real, [](double x) { return std::asin(x); }); }},
    {"Acos", [](auto& s) { unary(s, units().fixed, fixmath::Acos); },
     [](auto& s) { unary(s, units().real, [](double x) { return std::acos(x); }); }},
    {"Atan2", [](auto& s) { binary(s, wide().fixed, units().fixed, fixmath::Atan2); },
     [](auto& s) {
         // The first operand is y, so the wide table supplies y and the unit table x.
         binary(s, wide().real, units().real, [](double y, double x) { return std::atan2(y, x); });
     }},
    {"Exp", [](auto& s) { unary(s, exponents().fixed, fixmath::Exp); },
     [](auto& s) { unary(s, exponents().real, [](double x) { return std::exp(x); }); }},
    {"Vector3.Normalize",
     [](auto& s) {
         // Static, so the list is built only on the first call, even if the library calls the
         // benchmark several times to settle on an iteration count.
         static const auto in = fixedVectors();
         vectors(s, in, [](Vector3 a, Vector3) { return Vector3::Normalize(a); });
     },
     [](auto& s) {
         static const auto in = realVectors();
         vectors(s, in, [](DoubleVector a, DoubleVector) { return normalize(a); });
     }},
    {"Vector3.Angle",
     [](auto& s) {
         static const auto in = fixedVectors();
         vectors(s, in, Vector3::Angle);
     },
     [](auto& s) {
         static const auto in = realVectors();
         vectors(s, in, angle);
     }},
    {"Random.NextFp",
     [](auto& s) {
         // The generator is created before the loop, so only drawing numbers is timed, not
         // seeding.
         FPMath::Random random(7);
         for (auto _ : s)
             benchmark::DoNotOptimize(random.NextFp());
     },
     [](auto& s) {
         for (auto _ : s)
             benchmark::DoNotOptimize(drand48());
     }},
    {"NextDirection3D",
     [](auto& s) {
         FPMath::Random random(7);
         for (auto _ : s)
             benchmark::DoNotOptimize(random.NextDirection3D());
     },
     [](auto& s) {
         for (auto _ : s)
             benchmark::DoNotOptimize(drandDirection());
     }},
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fixmath::Sin(fp::_1);  // builds the tables outside the timed loops
    for (const Pair& pair : kPairs) {
        benchmark::RegisterBenchmark(("fp/" + pair.name).c_str(), pair.fixed)->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("double/" + pair.name).c_str(), pair.real)
            ->Unit(benchmark::kNanosecond);
    }
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-20s %12s %12s %10s\n", "operation", "fp ns", "double ns", "fp/double");
    for (const Pair& pair : kPairs) {
        const double fixed = reporter.time("fp/" + pair.name);
        const double real = reporter.time("double/" + pair.name);
        // A zero time on either side drops the row, which also keeps the ratio from dividing by
        // zero.
        if (fixed == 0 || real == 0) continue;
        std::printf("%-20s %12.2f %12.2f %10.2f\n", pair.name.c_str(), fixed, real, fixed / real);
    }
    benchmark::Shutdown();
    return 0;
}
