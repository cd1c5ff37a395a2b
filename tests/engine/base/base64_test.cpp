/*
 * Checks Base64 in both directions: known pairs, a prefix built from UTF-16 text, tolerated white
 * space, refused input and round trips over all byte values.
 */
#include "engine/base/base64.h"

#include <gtest/gtest.h>

#include "engine/base/errors.h"
#include "engine/base/utf8.h"

namespace {

// Converting each char to an unsigned byte keeps 0xFB as 251 even where char is signed.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    // The last pair reaches the two symbols that differ between alphabets: FB FF BF splits into
    // the six-bit values 62, 63, 62, 63.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(engine::Base64Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(engine::Base64Decode(c.encoded), bytes(c.plain));
    }
}

TEST(Base64, NamePrefixOfAProtectedFileIsFortyCharacters) {
    const std::string prefix = engine::Base64Encode(engine::EncodeUtf16Le("launcher.assets"));
    EXPECT_EQ(prefix, "bABhAHUAbgBjAGgAZQByAC4AYQBzAHMAZQB0AHMA");
    // Fifteen characters make 30 UTF-16 bytes, or ten groups of three, hence 40 characters without
    // padding.
    EXPECT_EQ(prefix.size(), 40u);
}

TEST(Base64, DecodingSkipsWhiteSpaceAndRejectsEverythingElseThatIsWrong) {
    EXPECT_EQ(engine::Base64Decode(" Zm9v\r\nYmFy\t"), bytes("foobar"));
    EXPECT_EQ(engine::Base64Decode("Zg = ="), bytes("f"));
    for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v=", "Zg==Zg==", "Zm9v!", "Zm-_", "=Zg=", "Zg==="}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine::Base64Decode(text), engine::FormatError);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    // Consecutive lengths cover each remainder modulo 3, and so each amount of padding.
    for (std::size_t n = 250; n <= 256; ++n) {
        const std::vector<std::uint8_t> part(all.begin(), all.begin() + n);
        EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(part)), part);
    }
}

}  // namespace
