#include "framework/hash_prime_numbers.h"

#include <cmath>
#include <limits>

namespace orvane {

bool HashPrimeNumbers::TestPrime(std::int32_t x) {
    if ((x & 1) == 0) {
        return x == 2;
    }
    // A negative odd x has no real root and no divisor is tried, as with any other x below 9.
    const auto top = x > 0 ? static_cast<std::int32_t>(std::sqrt(static_cast<double>(x))) : 0;
    for (std::int32_t divisor = 3; divisor <= top; divisor += 2) {
        if (x % divisor == 0) {
            return false;
        }
    }
    return true;
}

std::int32_t HashPrimeNumbers::CalcPrime(std::int32_t x) {
    // Candidates stay odd: start just below x with bit 0 cleared, then step by two.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t i = static_cast<std::int64_t>(x & ~1) - 1; i < limit; i += 2) {
        if (TestPrime(static_cast<std::int32_t>(i))) {
            return static_cast<std::int32_t>(i);
        }
    }
    return x;
}

std::int32_t HashPrimeNumbers::ToPrime(std::int32_t x) {
    for (std::int32_t prime : primeTbl) {
        if (x <= prime) {
            return prime;
        }
    }
    return CalcPrime(x);
}

}  // namespace orvane
