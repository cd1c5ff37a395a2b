/*
 * Checks how ByteReader turns raw bytes into text lines, key-value dictionaries and tab-separated
 * records. The tests put literal text into a byte vector, open a reader over it and consume it
 * front to back, so each read starts where the previous one stopped. Many cases pin down edge
 * behaviour: control bytes, lone CR, broken UTF-8, quoting, and what comes back at the end of
 * input. Records come back through one list shared by all readers, so they must be copied before
 * the next read.
 */
#include "framework/byte_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

// A span does not own its bytes, so callers keep the returned vector in a local that outlives the
// reader.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::string> Lines(std::string_view text, bool skipEmptyLines) {
    const auto bytes = Bytes(text);
    ByteReader reader{std::span<const std::uint8_t>(bytes)};
    std::vector<std::string> lines;
    // An empty line is still a present optional, so the loop ends only when the reader returns
    // nullopt at the end of input.
    while (auto line = reader.ReadLine(skipEmptyLines)) {
        lines.push_back(*line);
    }
    EXPECT_FALSE(reader.canRead());
    return lines;
}

using Strings = std::vector<std::string>;

TEST(ByteReader, Lines) {
    struct Case {
        const char* what;
        std::string_view text;
        bool skip;
        Strings lines;
    };
    // CR and LF each end a line, so "a\r\nb" has an empty line in the middle that shows up only
    // when empty lines are kept. Skipping works by dropping control bytes at the start of a line,
    // which also removes a leading tab. A cut but valid UTF-8 prefix becomes one U+FFFD, while the
    // surrogate bytes ED A0 80 form no valid prefix and give three. Some literals are split
    // because a hex escape would otherwise swallow a following letter such as b or c.
    const std::vector<Case> cases = {
        {"CR LF, skipping", "a\r\nb", true, {"a", "b"}},
        {"CR LF, not skipping", "a\r\nb", false, {"a", "", "b"}},
        {"leading control bytes", "\n\n\tx", true, {"x"}},
        {"control bytes inside a line stay",
         "a\tb\x01"
         "c\n",
         true,
         {"a\tb\x01"
          "c"}},
        {"lone CR", "a\rb\r", false, {"a", "b"}},
        {"final line without terminator", "one\ntwo", true, {"one", "two"}},
        {"empty input", "", true, {}},
        {"only breaks", "\r\n\r\n", true, {}},
        {"empty lines kept", "\n\nz", false, {"", "", "z"}},
        {"long lines across word boundaries",
         "0123456789abcdefghij\n0123456\r7",
         true,
         {"0123456789abcdefghij", "0123456", "7"}},
        {"byte-order mark stays", "\xEF\xBB\xBFhead\n", true, {"\xEF\xBB\xBFhead"}},
        {"valid UTF-8", "\xE4\xBD\xA0\xE5\xA5\xBD world\n", true, {"\xE4\xBD\xA0\xE5\xA5\xBD world"}},
        {"invalid bytes become U+FFFD",
         "a\xFF"
         "b\xC3\n",
         true,
         {"a\xEF\xBF\xBD"
          "b\xEF\xBF\xBD"}},
        {"truncated sequence is one replacement",
         "\xE4\xBD"
         "x",
         true,
         {"\xEF\xBF\xBDx"}},
        {"surrogate encoding is invalid", "\xED\xA0\x80", true, {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.skip), c.lines) << c.what;
    }
}

// Validity is checked ahead in blocks; each line must still decode exactly as it does on its own, whether it
// crosses a block boundary or shares a block with an invalid byte.
TEST(ByteReader, LinesDecodeAsOnTheirOwnAcrossCheckedBlocks) {
    std::string text;
    std::vector<std::string> rawLines;
    // The rows add up to roughly 100,000 bytes, and the changing number of x characters shifts
    // where each line falls relative to any block boundary.
    for (int i = 0; i < 3000; ++i) {
        std::string line = "row " + std::to_string(i) + " \xE5\x9C\xB0\xE5\x9B\xBE";
        if (i % 700 == 13) {
            line += "\xE5\x9C";  // cut character
        }
        if (i % 911 == 5) {
            line += "\xFF";
        }
        line.append(static_cast<std::size_t>(i % 37), 'x');
        rawLines.push_back(line);
        // Every third row ends in CR LF. The empty line this creates is skipped by the default
        // ReadLine, so the reader still matches rawLines one to one.
        text += line + (i % 3 == 0 ? "\r\n" : "\n");
    }
    const auto bytes = Bytes(text);
    ByteReader reader{std::span<const std::uint8_t>(bytes)};
    std::string line;
    for (const std::string& raw : rawLines) {
        const auto alone = Bytes(raw);
        ByteReader single{std::span<const std::uint8_t>(alone)};
        ASSERT_TRUE(reader.ReadLine(line));
        // The expected text comes from a reader that sees this row alone, so bad bytes in
        // neighbouring rows cannot influence it.
        ASSERT_EQ(line, single.ReadLine().value());
    }
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(ByteReader, FinalLineLeavesNothingToRead) {
    const auto bytes = Bytes("a\nlast");
    ByteReader reader{std::span<const std::uint8_t>(bytes)};
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_TRUE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(), "last");
    EXPECT_FALSE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(), std::nullopt);

    // A reader made without any bytes behaves as if it were at the end: no line, a null record and
    // an empty dictionary.
    ByteReader none;
    EXPECT_FALSE(none.canRead());
    EXPECT_EQ(none.ReadLine(), std::nullopt);
    EXPECT_EQ(none.ReadCSV(), nullptr);
    EXPECT_TRUE(none.ReadDictionary().empty());
}

TEST(ByteReader, Dictionary) {
    // Leading equals signs are dropped and the next one splits the line, so "c=x=y" gives "x=y"
    // and "==lead=v" gives "lead". Lines without a value add nothing, and a repeated key takes the
    // last value. The comment test looks at the untrimmed line, so two leading spaces turn "//
    // spaced comment" into a key. Backslash n is unescaped in values but not in keys, and trimming
    // covers the wide and no-break spaces.
    const auto bytes = Bytes(
        "a = 1\n// b = 2\nc=x=y\nkey=\n  // spaced comment = kept\n==lead=v\nmulti = one\\ntwo\r\nk\\ne = v\n"
        "a = again\nnovalue\n\xE3\x80\x80wide\xE3\x80\x80 = \xC2\xA0sp\n");
    ByteReader reader{std::span<const std::uint8_t>(bytes)};
    const auto dictionary = reader.ReadDictionary();
    const std::unordered_map<std::string, std::string> expected = {
        {"a", "again"}, {"c", "x=y"},   {"// spaced comment", "kept"}, {"lead", "v"}, {"multi", "one\ntwo"},
        {"k\\ne", "v"}, {"wide", "sp"},
    };
    EXPECT_EQ(dictionary, expected);
}

// Copies the fields out at once, because the list behind the pointer is reused by the next
// ReadCSV. The text "<null>" stands for a null result in the expected records.
Strings Record(ByteReader& reader) {
    BetterList<std::string>* fields = reader.ReadCSV();
    if (fields == nullptr) {
        return {"<null>"};
    }
    return Strings(fields->buffer->begin(), fields->buffer->begin() + fields->Count);
}

TEST(ByteReader, Csv) {
    struct Case {
        const char* what;
        std::string_view text;
        std::vector<Strings> records;
    };
    // Inside quotes a doubled quote gives one quote and a single one closes the field, so the
    // field written as two, tab, three quotes reads as two, tab, one quote. A quoted field that
    // runs over a line end is rejoined with one newline per break, and CR LF counts as two breaks.
    const std::vector<Case> cases = {
        {"plain fields", "a\tb\tc\nd", {{"a", "b", "c"}, {"d"}, {"<null>"}}},
        {"quoted tab and doubled quote", "one\t\"two\t\"\"\"\tthree", {{"one", "two\t\"", "three"}}},
        {"quoted field over two lines", "\"first\nsecond\"\tx\n", {{"first\nsecond", "x"}}},
        {"quoted field over CR LF keeps an empty line", "\"a\r\nb\"", {{"a\n\nb"}}},
        {"quote closing at the end of the line", "x\t\"y\"", {{"x", "y"}}},
        {"leading empty fields are lost with the control bytes", "\t\tz\n", {{"z"}}},
        {"empty trailing field is not added", "a\t\n", {{"a"}}},
        {"backslash n escapes", "a\\nb\tc", {{"a\nb", "c"}}},
        {"quote opened at the very end", "a\t\"", {{"a"}}},
        {"unterminated quote gives null", "\"never\nclosed\n", {{"<null>"}}},
        {"text after a closing quote joins the next field", "\"ab\"c\td", {{"ab", "ab\"c", "d"}}},
    };
    for (const Case& c : cases) {
        const auto bytes = Bytes(c.text);
        ByteReader reader{std::span<const std::uint8_t>(bytes)};
        for (const Strings& record : c.records) {
            EXPECT_EQ(Record(reader), record) << c.what;
        }
    }
}

TEST(ByteReader, CsvSharesOneListAcrossReaders) {
    const auto first = Bytes("a\tb");
    const auto second = Bytes("c");
    ByteReader one{std::span<const std::uint8_t>(first)};
    ByteReader two{std::span<const std::uint8_t>(second)};
    BetterList<std::string>* a = one.ReadCSV();
    BetterList<std::string>* b = two.ReadCSV();
    EXPECT_EQ(a, b);
    // The first pointer now shows the second reader's record: Count fell from 2 to 1.
    EXPECT_EQ(a->Count, 1);
    EXPECT_EQ((*a)[0], "c");
}

TEST(ByteReader, LongQuotedFieldIsReadInLinearTime) {
    std::string text = "\"";
    for (int i = 0; i < 200000; ++i) {
        text += "line\t\"\"\n";
    }
    text += "end\"\tnext";
    const auto bytes = Bytes(text);
    ByteReader reader{std::span<const std::uint8_t>(bytes)};
    const Strings record = Record(reader);
    ASSERT_EQ(record.size(), 2u);
    // Each of the 200000 lines decodes to 7 characters: "line", a tab, one quote from the doubled
    // pair, and the newline. The closing "end" adds 3. Copying the whole field again for each line
    // would make this size very slow.
    EXPECT_EQ(record[0].size(), 200000u * 7 + 3);
    EXPECT_EQ(record[1], "next");
}

TEST(ByteReader, OpenReadsAFileAndReportsAMissingOne) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("byte_reader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "list.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(path, std::ios::binary) << "[\"a.dll\"]\nrest";
    ByteReader reader = ByteReader::Open(path.string());
    EXPECT_EQ(reader.ReadLine(), "[\"a.dll\"]");
    EXPECT_THROW(ByteReader::Open((folder / "missing.txt").string()), engine::FileNotFoundError);
    EXPECT_THROW(ByteReader::Open(folder.string()), engine::IOError);  // a folder cannot be read
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvane
