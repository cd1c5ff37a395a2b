#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// Table sizes of Map. Sizes are primes so that bucketing by remainder spreads any hash; growth picks the
// first listed prime at or above the requested size and searches beyond the list only for huge tables.
class HashPrimeNumbers {
  public:
    static constexpr std::array<std::int32_t, 34> primeTbl = {
        11,     19,     37,     73,      109,     163,     251,     367,     557,     823,     1237,   1861,
        2777,   4177,   6247,   9371,    14057,   21089,   31627,   47431,   71143,   106721,  160073, 240101,
        360163, 540217, 810343, 1215497, 1823231, 2734867, 4102283, 6153409, 9230113, 13845163};

    static bool TestPrime(std::int32_t x);
    static std::int32_t CalcPrime(std::int32_t x);
    static std::int32_t ToPrime(std::int32_t x);
};

}  // namespace orvane
