/*
 * Decides whether a buffer is valid UTF-8, either with a table-driven shift automaton or with a
 * vector check of sixteen bytes at a time. IsValid asks hasVectors which route the processor can
 * take; where there are no vectors, the vector entry point also ends in the automaton. Characters
 * may straddle any block, so the automaton carries its state from byte to byte and the vector loop
 * carries the previous block. Neither main loop stops at an error: a rejected state persists, and
 * vector errors are collected and tested once at the end.
 */
#include "engine/base/utf8_validator.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace engine {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// UTF-8 validation as a shift automaton: each state is a bit offset, and the row of a byte holds, at the
// offset of every state, the offset of the state that byte leads to. One shift per byte, no branches.
enum Utf8State : std::uint8_t {
    // The offsets are six apart because each entry in a row is itself a six-bit state. Nine states
    // fill bits 0 to 53 of the 64-bit row, and the largest offset, 48, still fits in six bits.
    kAccept = 0,
    kReject = 6,
    kNeed1 = 12,
    kNeed2 = 18,
    kNeed3 = 24,
    kAfterE0 = 30,
    kAfterED = 36,
    kAfterF0 = 42,
    kAfterF4 = 48,
};

// The transition rule in readable form, evaluated by the compiler to fill the rows. kAccept means
// standing between characters; the other states except kReject say what the next byte must be.
constexpr std::uint8_t NextUtf8State(std::uint8_t state, std::uint8_t byte) {
    const auto within = [byte](int low, int high) { return byte >= low && byte <= high; };
    switch (state) {
        case kAccept:
            if (byte < 0x80) return kAccept;
            if (within(0xC2, 0xDF)) return kNeed1;
            if (byte == 0xE0) return kAfterE0;
            if (byte == 0xED) return kAfterED;
            // E0 is outside this range, but ED is inside it and must be tested first; otherwise
            // its narrower second-byte range would be lost and surrogates would pass.
            if (within(0xE1, 0xEF)) return kNeed2;
            if (byte == 0xF0) return kAfterF0;
            if (within(0xF1, 0xF3)) return kNeed3;
            if (byte == 0xF4) return kAfterF4;
            return kReject;
        case kNeed1:
            return within(0x80, 0xBF) ? kAccept : kReject;
        case kNeed2:
            return within(0x80, 0xBF) ? kNeed1 : kReject;
        case kNeed3:
            return within(0x80, 0xBF) ? kNeed2 : kReject;
        case kAfterE0:
            // Only the second byte has a narrowed range, so from here on the ordinary continuation
            // states finish the character.
            return within(0xA0, 0xBF) ? kNeed1 : kReject;
        case kAfterED:
            return within(0x80, 0x9F) ? kNeed1 : kReject;
        case kAfterF0:
            return within(0x90, 0xBF) ? kNeed2 : kReject;
        case kAfterF4:
            return within(0x80, 0x8F) ? kNeed2 : kReject;
        default:
            // kReject leads back to itself, so an error anywhere survives to the end of the run.
            return kReject;
    }
}

constexpr std::array<std::uint64_t, 256> MakeUtf8Rows() {
    constexpr std::uint8_t states[] = {kAccept,  kReject,  kNeed1,   kNeed2,  kNeed3,
                                       kAfterE0, kAfterED, kAfterF0, kAfterF4};
    std::array<std::uint64_t, 256> rows{};
    for (int byte = 0; byte < 256; ++byte) {
        for (std::uint8_t state : states) {
            // For byte 0x80 the entry at offset 12 (kNeed1) is 0, meaning accept, and the one at
            // offset 18 (kNeed2) is 12, meaning one more byte is needed.
            rows[static_cast<std::size_t>(byte)] |=
                std::uint64_t{NextUtf8State(state, static_cast<std::uint8_t>(byte))} << state;
        }
    }
    return rows;
}

constexpr std::array<std::uint64_t, 256> kUtf8Rows = MakeUtf8Rows();

std::uint64_t RunUtf8(std::uint64_t state, const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // The shift brings the next state down to the low six bits. The entries above it remain as
        // leftovers, hence the mask before the next shift and before any comparison of the result.
        state = kUtf8Rows[bytes[i]] >> (state & 63);
    }
    return state;
}

// Gathers the bits of all bytes and tests them once, without an early exit. An empty input counts
// as ASCII.
bool IsAscii(const std::uint8_t* bytes, std::size_t length) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        // Copying allows a word to be read from any address; the input carries no alignment
        // promise.
        std::memcpy(&word, bytes + i, sizeof word);
        high |= word;
    }
    for (; i < length; ++i) {
        // A single byte lands in the lowest eight bits, whose top bit is also in kHighBits.
        high |= bytes[i];
    }
    return (high & kHighBits) == 0;
}

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The input is cut into four parts at character starts and the parts run through the automaton side by side:
// every byte is looked at (branching on ASCII words would mispredict in mixed-script text), but four chains
// of shifts overlap. Only the low six bits of a state are the state; the masks let a shift instruction do the
// masking.
bool Utf8Validator::IsValidByAutomaton(const std::uint8_t* bytes, std::size_t length) {
    // This also settles the empty input, so the code below has at least one byte.
    if (IsAscii(bytes, length)) {
        return true;
    }
    std::size_t cut[5] = {0, 0, 0, 0, length};
    for (std::size_t k = 1; k < 4; ++k) {
        // A cut may have moved past the next quarter mark, and the maximum keeps the parts in
        // order. With F0 9F 98 80 41 the first cut moves from 1 to 4, while the second would
        // otherwise start at 2.
        std::size_t at = std::max(cut[k - 1], length * k / 4);
        // A character has at most three continuation bytes, so three steps reach the next start in
        // valid text.
        for (int step = 0; step < 3 && at < length && IsContinuation(bytes[at]); ++step) {
            ++at;
        }
        if (at < length && IsContinuation(bytes[at])) {
            return false;  // four continuation bytes in a row
        }
        // Each cut is at a non-continuation byte or at the end, which is why every part can start
        // in kAccept.
        cut[k] = at;
    }
    std::size_t shortest = length;
    for (std::size_t k = 0; k < 4; ++k) {
        // The common length keeps the joint loop inside all four parts. It may be zero when cuts
        // coincide; the single runs below then do all the work.
        shortest = std::min(shortest, cut[k + 1] - cut[k]);
    }
    std::uint64_t states[4] = {kAccept, kAccept, kAccept, kAccept};
    for (std::size_t i = 0; i < shortest; ++i) {
        states[0] = kUtf8Rows[bytes[cut[0] + i]] >> (states[0] & 63);
        states[1] = kUtf8Rows[bytes[cut[1] + i]] >> (states[1] & 63);
        states[2] = kUtf8Rows[bytes[cut[2] + i]] >> (states[2] & 63);
        states[3] = kUtf8Rows[bytes[cut[3] + i]] >> (states[3] & 63);
    }
    bool valid = true;
    for (std::size_t k = 0; k < 4; ++k) {
        // Finishes what the part has beyond the common length, continuing from the state reached
        // there.
        const std::uint64_t state =
            RunUtf8(states[k], bytes + cut[k] + shortest, cut[k + 1] - cut[k] - shortest);
        // A part that stops mid-character is an error even if another part follows, because the
        // next part does not begin with a continuation byte.
        valid = valid && (state & 63) == kAccept;
    }
    return valid;
}

#if defined(__x86_64__) || defined(__aarch64__)

// The vector check classifies every byte with the byte before it by three 16-entry tables (high nibble of
// the previous byte, its low nibble, high nibble of this byte); each table entry is a set of error kinds that
// pair could be, and a real error is a kind all three agree on. The third and fourth bytes of longer
// characters, which must be continuations, are found from the bytes two and three before.
namespace {
namespace vectors {

// Each kind is one bit. Too short is a lead byte without a continuation after it, too long is a
// continuation after ASCII. Two continuations in a row are only a suspicion, settled later against
// the longer lead bytes.
constexpr char kTooShort = 1 << 0;
constexpr char kTooLong = 1 << 1;
constexpr char kOverlong3 = 1 << 2;
constexpr char kTooLarge = 1 << 3;
constexpr char kSurrogate = 1 << 4;
constexpr char kOverlong2 = 1 << 5;
constexpr char kTooLarge1000 = 1 << 6;
// Shares its bit with kTooLarge1000. Both need a second byte of 80 to 8F after an Fx lead, and the
// low-nibble table tells them apart: nibble 0 is overlong, 5 and up too large.
constexpr char kOverlong4 = 1 << 6;
constexpr char kTwoConts = static_cast<char>(1 << 7);
// These kinds do not depend on the low nibble of the previous byte, so each entry of kByte1Low
// must let them through.
constexpr char kCarry = kTooShort | kTooLong | kTwoConts;

// For the pair C0 80, entries C, 0 and 8 of the three tables have only kOverlong2 in common, so
// the pair is reported as overlong.
alignas(16) constexpr char kByte1High[16] = {kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,
                                             kTooLong,  // 0xxx: ASCII
                                             kTwoConts,
                                             kTwoConts,
                                             kTwoConts,
                                             kTwoConts,                            // 10xx: continuation
                                             kTooShort | kOverlong2,               // 1100
                                             kTooShort,                            // 1101
                                             kTooShort | kOverlong3 | kSurrogate,  // 1110
                                             kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};  // 1111
// Nibble D carries the surrogate bit: ED A0 keeps kSurrogate in all three tables, while ED 9F
// loses it in kByte2High and passes.
alignas(16) constexpr char kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,         // ____0000
                                            kCarry | kOverlong2,                                   // ____0001
                                            kCarry,
                                            kCarry,              // ____001_
                                            kCarry | kTooLarge,  // ____0100
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000 | kSurrogate,  // ____1101
                                            kCarry | kTooLarge | kTooLarge1000,
                                            kCarry | kTooLarge | kTooLarge1000};
// The high nibble is enough for the second byte because the special limits, 90 and A0, fall on
// nibble boundaries.
alignas(16) constexpr char kByte2High[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,                                                                    // 0xxx
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,  // 1000
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,                   // 1001
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                   // 1010
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,                   // 1011
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort};  // 11xx

#if defined(__x86_64__)

// The check of one vector of 16 bytes (SSSE3).
struct Sse {
    using Vector = __m128i;

    // The aligned load relies on the alignas(16) of the tables. The target attribute lets these
    // functions use SSSE3 in a build that does not assume it, so they may run only after
    // hasVectors has said yes.
    __attribute__((target("ssse3"))) static Vector Table(const char* table) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(table));
    }
    __attribute__((target("ssse3"))) static Vector Load(const std::uint8_t* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    __attribute__((target("ssse3"))) static Vector Zero() { return _mm_setzero_si128(); }
    // Returns a vector whose non-zero bytes mark errors. The caller passes the preceding block so
    // that pairs and longer characters across the boundary are seen.
    __attribute__((target("ssse3"))) static Vector Errors(Vector input, Vector previous, Vector high1Table,
                                                          Vector low1Table, Vector high2Table) {
        const __m128i nibble = _mm_set1_epi8(0x0F);
        // Lines up each input byte with the one before it; position 0 receives the last byte of
        // the previous block. The next two do the same for distances two and three.
        const __m128i prev1 = _mm_alignr_epi8(input, previous, 15);
        const __m128i prev2 = _mm_alignr_epi8(input, previous, 14);
        const __m128i prev3 = _mm_alignr_epi8(input, previous, 13);
        // The shift works on 16-bit lanes and drags in bits from the neighbouring byte; the mask
        // removes them and keeps the table index below 16.
        const __m128i high1 = _mm_shuffle_epi8(high1Table, _mm_and_si128(_mm_srli_epi16(prev1, 4), nibble));
        const __m128i low1 = _mm_shuffle_epi8(low1Table, _mm_and_si128(prev1, nibble));
        const __m128i high2 = _mm_shuffle_epi8(high2Table, _mm_and_si128(_mm_srli_epi16(input, 4), nibble));
        const __m128i special = _mm_and_si128(_mm_and_si128(high1, low1), high2);
        // Only bytes 111xxxxx two before, or 1111xxxx three before, come out with their high bit set.
        const __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)));
        // The subtraction saturates at zero: F0 becomes 0x80 and EF becomes 0x7F, so the top bit
        // alone separates the lead bytes that matter.
        const __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        const __m128i mustContinue = _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(kTwoConts));
        // A second continuation in a row is right exactly where one is required, and the two equal
        // bits cancel. At the AC of E2 82 AC both are set and give zero; if only one is set, a
        // continuation is missing or surplus. The other error bits pass through untouched.
        return _mm_xor_si128(mustContinue, special);
    }
    __attribute__((target("ssse3"))) static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
    __attribute__((target("ssse3"))) static bool IsZero(Vector v) {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
    }
};

#else

// The same check with NEON, which every 64-bit Arm processor has.
struct Neon {
    using Vector = uint8x16_t;

    static Vector Table(const char* table) { return vld1q_u8(reinterpret_cast<const std::uint8_t*>(table)); }
    static Vector Load(const std::uint8_t* bytes) { return vld1q_u8(bytes); }
    static Vector Zero() { return vdupq_n_u8(0); }
    static Vector Errors(Vector input, Vector previous, Vector high1Table, Vector low1Table,
                         Vector high2Table) {
        // The operands come in the opposite order to the SSE form, but the result is the same:
        // each byte's predecessor.
        const uint8x16_t prev1 = vextq_u8(previous, input, 15);
        const uint8x16_t prev2 = vextq_u8(previous, input, 14);
        const uint8x16_t prev3 = vextq_u8(previous, input, 13);
        // This shift works on single bytes, so the index needs no mask.
        const uint8x16_t high1 = vqtbl1q_u8(high1Table, vshrq_n_u8(prev1, 4));
        const uint8x16_t low1 = vqtbl1q_u8(low1Table, vandq_u8(prev1, vdupq_n_u8(0x0F)));
        const uint8x16_t high2 = vqtbl1q_u8(high2Table, vshrq_n_u8(input, 4));
        const uint8x16_t special = vandq_u8(vandq_u8(high1, low1), high2);
        const uint8x16_t third = vqsubq_u8(prev2, vdupq_n_u8(0xE0 - 0x80));
        const uint8x16_t fourth = vqsubq_u8(prev3, vdupq_n_u8(0xF0 - 0x80));
        const uint8x16_t mustContinue = vandq_u8(vorrq_u8(third, fourth), vdupq_n_u8(0x80));
        return veorq_u8(mustContinue, special);
    }
    static Vector Or(Vector a, Vector b) { return vorrq_u8(a, b); }
    // The largest byte is zero only if all sixteen are.
    static bool IsZero(Vector v) { return vmaxvq_u8(v) == 0; }
};

#endif

// Forced inline so that the loop is compiled inside IsValidVectors, under that function's target
// attribute, where the SSSE3 steps can be inlined too.
template <class Isa>
[[gnu::always_inline]] inline bool IsValidWith(const std::uint8_t* bytes, std::size_t length) {
    constexpr std::size_t width = sizeof(typename Isa::Vector);
    const auto high1 = Isa::Table(kByte1High);
    const auto low1 = Isa::Table(kByte1Low);
    const auto high2 = Isa::Table(kByte2High);
    auto error = Isa::Zero();
    // Zeros stand for ASCII before the start, so a continuation byte at the very beginning is
    // reported as too long.
    auto previous = Isa::Zero();
    std::size_t i = 0;
    for (; i + width <= length; i += width) {
        const auto input = Isa::Load(bytes + i);
        error = Isa::Or(error, Isa::Errors(input, previous, high1, low1, high2));
        previous = input;
    }
    // Fewer than sixteen bytes remain, possibly none. The zero padding reads as ASCII and adds no
    // error to complete text, but a text ending in E2 82 fails at the first zero, where a third
    // byte is required.
    alignas(16) std::uint8_t tail[width] = {};
    std::memcpy(tail, bytes + i, length - i);
    const auto last = Isa::Load(tail);
    error = Isa::Or(error, Isa::Errors(last, previous, high1, low1, high2));
    // Zeros after the end: a character cut short there shows as too short.
    error = Isa::Or(error, Isa::Errors(Isa::Zero(), last, high1, low1, high2));
    return Isa::IsZero(error);
}

#if defined(__x86_64__)

__attribute__((target("ssse3"))) bool IsValidVectors(const std::uint8_t* bytes, std::size_t length) {
    return IsValidWith<Sse>(bytes, length);
}

#else

bool IsValidVectors(const std::uint8_t* bytes, std::size_t length) {
    return IsValidWith<Neon>(bytes, length);
}

#endif

}  // namespace vectors
}  // namespace

bool Utf8Validator::hasVectors() {
#if defined(__x86_64__)
    // The processor is asked once, on the first call, and the answer is kept.
    static const bool available = __builtin_cpu_supports("ssse3");
    return available;
#else
    return true;
#endif
}

bool Utf8Validator::IsValidByVectors(const std::uint8_t* bytes, std::size_t length) {
    // Checks again although IsValid already did, because this function is public and may be called
    // directly on a processor without SSSE3.
    return hasVectors() ? vectors::IsValidVectors(bytes, length) : IsValidByAutomaton(bytes, length);
}

#else

bool Utf8Validator::hasVectors() {
    return false;
}

bool Utf8Validator::IsValidByVectors(const std::uint8_t* bytes, std::size_t length) {
    // Keeps the entry point usable on other processors; comparing the two ways there compares the
    // automaton with itself.
    return IsValidByAutomaton(bytes, length);
}

#endif

bool Utf8Validator::IsValid(const std::uint8_t* bytes, std::size_t length) {
    return hasVectors() ? IsValidByVectors(bytes, length) : IsValidByAutomaton(bytes, length);
}

}  // namespace engine
