/*
 * Checks the formatter that fills numbered placeholders such as {0,5:F2} in a text. Arguments
 * reach it either boxed in a list of std::any or directly as typed values, and both ways should
 * give the same kind of text. The tests cover the placeholder syntax, the refusal of malformed
 * text, the wording of errors and the way a type supplies its own text form.
 */
#include "engine/base/composite_format.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/base/errors.h"

namespace {

using Args = std::vector<std::any>;

TEST(CompositeFormat, ExpandsPlaceholdersWithAlignmentAndFormats) {
    // The format is applied first and the result then padded, to the left of the text for a
    // positive width and to the right for a negative one; a longer text is never cut. Doubled
    // braces are read in pairs from the left, so {{{0}}} is a literal brace, an item and a literal
    // brace. Spaces may follow the index but not precede it.
    const struct {
        const char* format;
        Args args;
        const char* expected;
    } cases[] = {
        {"no items", {}, "no items"},
        {"{0}", {std::string("x")}, "x"},
        {"{1}{0}{1}", {std::string("a"), std::string("b")}, "bab"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0,5:F2}]", {2.345}, "[ 2.35]"},
        {"[{0,-7:D3}]", {5}, "[005    ]"},
        {"{0:F2}", {2.345}, "2.35"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:X4}", {255}, "00FF"},
        {"{0:P1}", {0.123}, "12.3 %"},
        {"{0:#,##0.00;(#,##0.00)}", {-1234.5}, "(1,234.50)"},
        {"{0:}", {1.5}, "1.5"},
        {"{0 , 4 }|{0 :D2}", {7}, "   7|07"},
        {"{{{0}}}", {7}, "{7}"},
        {"{{}} {{0}}", {}, "{} {0}"},
        {"{0}", {true}, "True"},
        {"{0}|{1}", {false, 'c'}, "False|c"},
        {"[{0,3}]", {std::string("\xC3\xA4")}, "[  \xC3\xA4]"},  // width counts characters, not bytes
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {-1.0 / 3}, "-0.3333333333333333"},
        {"{0}|{1}|{2}",
         {std::int64_t(-5), 7u, std::uint64_t(18446744073709551615u)},
         "-5|7|18446744073709551615"},
        {"{0}", {std::any()}, ""},
        {"{0}", {"literal"}, "literal"},
        {"a{0}b", {std::string()}, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(engine::Format(c.format, c.args), c.expected);
    }
}

TEST(CompositeFormat, RejectsEveryMalformedText) {
    const struct {
        const char* format;
        int arguments;
    } cases[] = {
        {"{", 1},         {"{0", 1},          {"{0,", 1},          {"{0,5", 1},    {"{0:F2", 1}, {"}", 1},
        {"a}b", 1},       {"{}", 1},          {"{a}", 1},          {"{-1}", 1},    {"{ 0}", 1},  {"{0 1}", 1},
        {"{0,a}", 1},     {"{0,-}", 1},       {"{0:{}}", 1},       {"{0:a{b}", 1}, {"{1}", 1},   {"{0}", 0},
        {"{1000000}", 1}, {"{0,1000000}", 1}, {"{0,-1000000}", 1}, {"x{{y}", 1},   {"{0}}", 1},  {"{{0}", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The parentheses matter: braces would make a list of two elements instead of the wanted
        // number of copies. With integer arguments throughout, a refusal can come only from the
        // text or from an index outside the list.
        const Args args(c.arguments, std::any(1));
        EXPECT_THROW(engine::Format(c.format, args), engine::FormatError);
    }
}

TEST(CompositeFormat, ErrorsSayWhatIsWrong) {
    try {
        // Indexes count from zero, so two arguments allow 0 and 1 only.
        engine::Format("{2}", 1, 2);
        FAIL();
    } catch (const engine::FormatError& error) {
        EXPECT_STREQ(error.what(), "Format item index 2 is outside the argument list (2 arguments).");
    }
    try {
        // The position also counts from zero: the brace follows two characters.
        engine::Format("ab}", 1);
        FAIL();
    } catch (const engine::FormatError& error) {
        EXPECT_STREQ(error.what(),
                     "Format text has a lone '}' at position 2 (write '}}' for a literal brace).");
    }
}

// Has a ToString without a parameter, the simplest way to supply a text form.
struct Point {
    int x;
    int y;
    // Appended piece by piece: g++ 12 at -O3 (the Arm64 build) mistakes "(" + std::string&& for an
    // overlapping copy and fails the build with -Werror=restrict.
    std::string ToString() const {
        std::string text = "(";
        text += std::to_string(x);
        text += ", ";
        text += std::to_string(y);
        text += ")";
        return text;
    }
};

// Receives the part after the colon. Without one the format is empty and F1 is used, so 0.5 gives
// 0.5, while P0 gives 50 %.
struct Gauge {
    double level;
    std::string ToString(std::string_view format) const {
        return "gauge " + engine::FormatNumber(level, format.empty() ? "F1" : format);
    }
};

enum class Tier { Bronze = 1, Gold = 3 };

// Offers no text form at all, so it serves as the boxed type that must be refused.
struct Opaque {};

TEST(CompositeFormat, TakesAnyTypeWithATextForm) {
    const std::string owned = "str";
    const std::string_view view = "view";
    const char* nothing = nullptr;
    // A null character pointer prints as empty text.
    EXPECT_EQ(engine::Format("{0}|{1}|{2}|{3}", owned, view, "lit", nothing), "str|view|lit|");
    EXPECT_EQ(engine::Format("{0}", Point{1, -2}), "(1, -2)");
    EXPECT_EQ(engine::Format("{0}|{0:P0}", Gauge{0.5}), "gauge 0.5|gauge 50 %");
    EXPECT_EQ(engine::Format("{0}|{0:D2}", Tier::Gold), "3|03");
    // A char32_t is written as a UTF-8 character, but a signed char counts as a small number.
    EXPECT_EQ(engine::Format("{0}|{1}", U'\u00E4', static_cast<signed char>(-3)), "\xC3\xA4|-3");
    EXPECT_EQ(engine::Format("{0}", 1.5L), "1.5");
    EXPECT_EQ(engine::Format("[{0}|{1:F1}]", std::optional<std::string>(), std::optional<double>(2.25)),
              "[|2.3]");
    // With no arguments braces are still read: the caller decides whether to format at all.
    EXPECT_EQ(engine::Format("plain {{0}}"), "plain {0}");
}

TEST(CompositeFormat, BoxedArgumentsNeedARegisteredTextFormBeyondTheBuiltInTypes) {
    // The value is boxed before its type is registered and formatted again afterwards, which shows
    // that the text form is looked up while formatting. The refusal has to be checked first,
    // because the registration stays in effect for later calls.
    const Args boxed{std::any(Point{3, 4})};
    EXPECT_THROW(engine::Format("{0}", boxed), engine::InvalidCastError);
    EXPECT_THROW(engine::Format("{0}", Args{std::any(Opaque{})}), engine::InvalidCastError);
    engine::RegisterAnyTextForm<Point>();
    EXPECT_EQ(engine::Format("{0}", boxed), "(3, 4)");
    EXPECT_EQ(engine::Format("at {0}", std::any(Point{5, 6})), "at (5, 6)");
}

}  // namespace
