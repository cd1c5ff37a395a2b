/*
 * Checks UTF-8 decoding, counting, sanitising, conversion to UTF-16 and byte-order mark skipping
 * against byte sequences written out by hand. A single table drives the first test, so that
 * decoder, length function and sanitiser must agree on the same valid and broken inputs.
 */
#include "engine/base/utf8.h"

#include <gtest/gtest.h>

namespace {

// Bytes that begin a valid sequence but are cut short count as one error: E4 B8 before "a" gives
// one U+FFFD, and the "a" survives. In E0 80 AF the 80 may not follow E0, so each byte is an error
// of its own and three replacements result.
TEST(Utf8, DecodesEachMaximalInvalidSubsequenceAsOneReplacementCharacter) {
    // Some literals are split because a hex escape takes every hex digit that follows, so "\x80b"
    // would be read as one escape. The nul case passes its length, as the string would otherwise
    // end at the nul.
    const struct {
        const char* name;
        std::string bytes;
        std::u32string decoded;
    } cases[] = {
        {"ascii", "abc", U"abc"},
        {"two three four bytes", "\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E4\u4E2D\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated three-byte",
         "\xE4\xB8"
         "a",
         U"\uFFFDa"},
        {"truncated at the end", "a\xF0\x9F\x98", U"a\uFFFD"},
        {"overlong two-byte", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xF5\xFF", U"\uFFFD\uFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"byte-order mark kept", "\xEF\xBB\xBFx", U"\uFEFFx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.decoded);
        EXPECT_EQ(engine::Utf8Length(c.bytes), c.decoded.size());
        // Sanitising gives the same characters as valid UTF-8.
        EXPECT_EQ(engine::DecodeUtf8(engine::SanitizeUtf8(c.bytes)), c.decoded);
    }
    EXPECT_EQ(engine::SanitizeUtf8("a\x80"), "a\xEF\xBF\xBD");
}

TEST(Utf8, EncodesUtf16LittleEndianWithSurrogatePairs) {
    // Fifteen characters at two bytes each: no byte-order mark and no terminator is added.
    EXPECT_EQ(engine::EncodeUtf16Le("launcher.assets").size(), 30u);
    EXPECT_EQ(engine::EncodeUtf16Le("A\xC3\xA4"), (std::vector<std::uint8_t>{0x41, 0x00, 0xE4, 0x00}));
    EXPECT_EQ(engine::EncodeUtf16Le("\xE4\xB8\xAD"), (std::vector<std::uint8_t>{0x2D, 0x4E}));
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00. Each unit is stored low byte first.
    EXPECT_EQ(engine::EncodeUtf16Le("\xF0\x9F\x98\x80"), (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(engine::EncodeUtf16Le("\xFF"), (std::vector<std::uint8_t>{0xFD, 0xFF}));
    EXPECT_EQ(engine::Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(Utf8, AppendsCodePointsAndReplacesImpossibleOnes) {
    std::string out;
    // The last two values are a lone surrogate and the first number past U+10FFFF; neither can be
    // encoded, so both come out as EF BF BD.
    for (char32_t c : {U'a', U'\u00E4', U'\u4E2D', U'\U0001F600', char32_t(0xD800), char32_t(0x110000)}) {
        engine::AppendUtf8(out, c);
    }
    EXPECT_EQ(out, "a\xC3\xA4\xE4\xB8\xAD\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, SkipsOnlyALeadingByteOrderMark) {
    EXPECT_EQ(engine::SkipUtf8Bom("\xEF\xBB\xBF"
                                  "1.2.3"),
              "1.2.3");
    EXPECT_EQ(engine::SkipUtf8Bom("1.2.3"), "1.2.3");
    // Two of the three mark bytes are not a mark and stay in place.
    EXPECT_EQ(engine::SkipUtf8Bom("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(engine::SkipUtf8Bom("x\xEF\xBB\xBF"), "x\xEF\xBB\xBF");
}

}  // namespace
