/*
 * Checks prime lookup in a fixed list, the fallback search for values beyond that list, and the
 * primality test.
 */
#include "framework/hash_prime_numbers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(HashPrimeNumbers, ToPrimePicksTheFirstListedPrimeAtOrAbove) {
    struct Case {
        int x;
        int prime;
    };
    for (const Case& c :
         {Case{0, 11}, Case{11, 11}, Case{12, 19}, Case{25, 37}, Case{75, 109}, Case{13845163, 13845163}}) {
        EXPECT_EQ(HashPrimeNumbers::ToPrime(c.x), c.prime) << c.x;
    }
}

TEST(HashPrimeNumbers, BeyondTheTableTheSearchStartsJustBelowX) {
    // The result can lie below the argument: 13845164 is beyond the table, and the odd number just
    // beneath it is prime.
    EXPECT_EQ(HashPrimeNumbers::ToPrime(13845164), 13845163);
    EXPECT_EQ(HashPrimeNumbers::CalcPrime(27), 29);  // odd x: the search starts at x - 2 = 25
    EXPECT_EQ(HashPrimeNumbers::CalcPrime(30), 29);
}

TEST(HashPrimeNumbers, TestPrime) {
    // 9, 25, 49 and 121 are squares of primes, so a divisor search must include the root itself.
    for (int composite : {9, 15, 25, 4, 0, 49, 121}) {
        EXPECT_FALSE(HashPrimeNumbers::TestPrime(composite)) << composite;
    }
    for (int prime : {2, 3, 5, 7, 11, 13845163, 2147483647}) {
        EXPECT_TRUE(HashPrimeNumbers::TestPrime(prime)) << prime;
    }
}

}  // namespace
}  // namespace orvane
