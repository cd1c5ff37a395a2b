/*
 * Holds the UTF-8 validator to the engine's own decoder. Every text is judged once by the
 * reference and then by the automaton, the vector path and the general entry point at several
 * offsets, so a disagreement between any of them fails. The inputs go from exhaustive short
 * sequences, through longer ones around the boundary values, to random mixtures.
 */
#include "engine/base/utf8_validator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/base/utf8.h"

namespace engine {
namespace {

// The engine's decoder is the reference: text is valid exactly when sanitising leaves it as it is.
bool Reference(const std::string& text) {
    // An invalid sequence is replaced by the bytes of U+FFFD, so the result differs from the
    // input.
    return engine::SanitizeUtf8(text) == text;
}

// Both ways must agree with the reference, wherever the text falls inside the vectors.
void ExpectAgreement(const std::string& text,
                     std::initializer_list<std::size_t> shifts = {0, 1, 7, 13, 15, 16}) {
    const bool expected = Reference(text);
    // The padding is ASCII and cannot change validity, so one expected value serves all shifts.
    // Shift 15 puts the first byte at the end of a 16-byte block and the rest in the next one,
    // where a check must carry state across. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    for (std::size_t shift : shifts) {
        const std::string placed = std::string(shift, 'a') + text;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(placed.data());
        ASSERT_EQ(Utf8Validator::IsValidByAutomaton(bytes, placed.size()), expected) << shift;
        ASSERT_EQ(Utf8Validator::IsValidByVectors(bytes, placed.size()), expected) << shift;
        ASSERT_EQ(Utf8Validator::IsValid(bytes, placed.size()), expected) << shift;
    }
}

TEST(Utf8Validator, EveryOneAndTwoByteSequence) {
    for (int first = 0; first < 256; ++first) {
        ExpectAgreement(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second) {
            ExpectAgreement(std::string{static_cast<char>(first), static_cast<char>(second)});
        }
    }
}

TEST(Utf8Validator, LongerSequencesAroundEveryBoundary) {
    // Values on both sides of the points where the rules change. For instance, E0 9F 80 is
    // overlong but E0 A0 80 is valid, while ED 9F 80 is valid and ED A0 80 is a surrogate.
    const std::vector<int> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                    0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                    0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    // Bytes below C0 are ASCII or continuation bytes and cannot lead a longer sequence.
    for (int lead = 0xC0; lead < 256; ++lead) {
        for (int second = 0; second < 256; ++second) {
            for (int third : edges) {
                // At shift 14 the three bytes take offsets 14 to 16, so the last one crosses into
                // the next 16-byte block; shift 13 does the same for four bytes below.
                ExpectAgreement(
                    std::string{static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)},
                    {0, 14});
                // Four-byte texts take their second byte from the edges too, which keeps them to
                // 16 * 25 * 25 * 25 = 250,000.
                if (lead >= 0xF0 && std::find(edges.begin(), edges.end(), second) != edges.end()) {
                    for (int fourth : edges) {
                        ExpectAgreement(std::string{static_cast<char>(lead), static_cast<char>(second),
                                                    static_cast<char>(third), static_cast<char>(fourth)},
                                        {13});
                    }
                }
            }
        }
    }
}

TEST(Utf8Validator, RandomMixedText) {
    // The first seven pieces must stay complete, valid sequences, because the weighted pick below
    // draws from them by index.
    const std::vector<std::string> pieces = {"a",
                                             "line",
                                             "\t",
                                             "\xC3\xA9",
                                             "\xE5\x9C\xB0",
                                             "\xF0\x9F\x98\x80",
                                             "\xED\x9F\xBF",
                                             "\x80",
                                             "\xC3",
                                             "\xE5\x9C",
                                             "\xF4\x90\x80\x80",
                                             "\xC0\xAF",
                                             "\xFF",
                                             "\xEF\xBB\xBF"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // Mostly valid pieces, so that long valid texts with one fault late in them come up.
            const std::size_t pick = random() % 10 < 8 ? random() % 7 : random() % pieces.size();
            text += pieces[pick];
        }
        // Validity cannot be told from the pieces picked: "\xC3" followed by "\x80" joins into a
        // valid character. The reference judges the finished text, which may also be empty.
        ExpectAgreement(text);
    }
}

}  // namespace
}  // namespace engine
