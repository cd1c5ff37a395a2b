/*
 * Computes the sine, cosine, tangent and arcsine tables on first use and hands every caller the
 * same read-only instance.
 */
#include "fpmath/fixlut.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/errors.h"

namespace FPMath::detail {
namespace {

// Converts to Q16, halves rounding away from zero: 0.5 gives 32768.
int32_t nearestScaled(double x) {
    return static_cast<int32_t>(std::llround(x * 65536.0));
}

// Step 128 is π/2. Step 512 repeats the start of the circle, so interpolating from step 511 has an
// upper neighbour.
double stepAngle(int i) {
    return 2.0 * std::numbers::pi * i / 512.0;
}

std::unique_ptr<LookupTables> generate() {
    auto t = std::make_unique<LookupTables>();
    for (int i = 0; i <= 512; ++i) {
        const double angle = stepAngle(i);
        t->sin[i] = nearestScaled(std::sin(angle));
        t->sinCos[2 * i] = t->sin[i];
        t->sinCos[2 * i + 1] = nearestScaled(std::cos(angle));
        // The poles have no tangent; they hold the most negative entry.
        t->tan[i] = (i == 128 || i == 384) ? INT32_MIN : nearestScaled(std::tan(angle));
    }
    for (int i = 0; i <= 65536; ++i)
        t->asin[i] = nearestScaled(std::asin(i / 65536.0));
    return t;
}

}  // namespace

const LookupTables& buildLookupTables() {
    // Initialising a local static is thread-safe, so concurrent first calls still generate once.
    static const std::unique_ptr<LookupTables> tables = generate();
    return *tables;
}

void throwOutsideTable() {
    throw engine::IndexOutOfRangeError();
}

}  // namespace FPMath::detail
