// Built only by fp_conversions.cmake, once per CASE: case 0 holds the conversions fp accepts and must
// compile; every other case is one narrowing conversion that must be refused.
#include <cstdint>

#include "fpmath/fp.h"

using FPMath::fp;

int64_t wide = int64_t{1} << 40;
uint32_t unsignedWide = 4000000000u;
double fraction = 1.5;
float single = 1.5f;

int main() {
#if CASE == 0
    fp whole = 3;                      // a 32-bit integer
    fp small = int16_t{7};             // narrower integers fit too
    fp explicitDouble = fp(fraction);  // explicit conversions stay
    fp explicitFloat = fp(single);
    fp explicitWide = fp(wide);
    fp sum = whole + 1 + explicitDouble * 2 - small / 3 + explicitFloat % 5 + explicitWide;
    return static_cast<int>(sum.value & 1);
#elif CASE == 1
    fp a = 1.5;
#elif CASE == 2
    fp a = single;
#elif CASE == 3
    fp a = wide;
#elif CASE == 4
    fp a = unsignedWide;
#elif CASE == 5
    fp a = fp::_1 + 0.5;
#elif CASE == 6
    fp a = 0.5 + fp::_1;
#elif CASE == 7
    fp a = fp::_1 - wide;
#elif CASE == 8
    fp a = fp::_1 * 1.5f;
#elif CASE == 9
    fp a = fp::_1 / 0.5;
#elif CASE == 10
    fp a = fp::_1 % wide;
#elif CASE == 11
    fp a = fp::_1;
    a += 0.5;
#elif CASE == 12
    bool a = fp::_1 < 1.5;
#elif CASE == 13
    fp a = fp::_1;
    a = 2.5;
#endif
#if CASE != 0
    (void)a;
    return 0;
#endif
}
