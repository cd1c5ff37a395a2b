/*
 * Turns a block of bytes into decoded lines, and lines into key/value maps or tab-separated
 * records. ReadLine is the one path forward: it finds the terminator, decodes the bytes before it
 * and moves mOffset past it, and both parsers pull their input through it. UTF-8 is validated
 * ahead in blocks, so lines in good blocks are copied without a check of their own. Records are
 * collected in the static mTemp, so ReadCSV calls on different readers must not overlap.
 */
#include "framework/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/errors.h"
#include "engine/base/utf8.h"
#include "engine/base/utf8_validator.h"

namespace orvane {

// Clear() resets only Count, so the grown buffer is kept and reused from record to record.
BetterList<std::string> ByteReader::mTemp;

namespace {

// True for 0x80 to 0xBF, the bytes that can only stand inside a multi-byte UTF-8 character.
bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The line as text: valid UTF-8 is taken as it is, anything else with each invalid sequence as U+FFFD.
void DecodeLine(const std::uint8_t* bytes, std::size_t length, bool knownValid, std::string& out) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), length);
    // knownValid being false says only that the line starts before the end of a bad block; the
    // line itself may be fine, so it gets its own check.
    if (knownValid || engine::Utf8Validator::IsValid(bytes, length)) {
        out.assign(text);
    } else {
        out = engine::SanitizeUtf8(text);
    }
}

// Length of the white-space character (Unicode White_Space) that ends at text[end - 1], or 0.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end);

// Length of the white-space character that starts at text[start], or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t start) {
    // start must be below text.size(); both callers ensure it.
    const auto byte = static_cast<unsigned char>(text[start]);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r')) {
        return 1;
    }
    static constexpr std::string_view kWide[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
        "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    // No entry in the table starts below 0xC2, so ASCII text and continuation bytes leave here
    // without a search.
    if (byte < 0xC2) {
        return 0;
    }
    for (std::string_view wide : kWide) {
        // substr stops at the end of the text, so a character cut off there compares unequal and
        // nothing is read past the end.
        if (text.substr(start, wide.size()) == wide) {
            return wide.size();
        }
    }
    return 0;
}

std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t width = 1; width <= 3 && width <= end; ++width) {
        // The width must match exactly. For " a" with end 2, width 2 finds the space at 0, but
        // that is one byte wide, so the result is 0.
        if (WhiteSpaceAt(text, end - width) == width) {
            return width;
        }
    }
    return 0;
}

std::string Trim(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end) {
        const std::size_t width = WhiteSpaceAt(text, start);
        if (width == 0) {
            break;
        }
        start += width;
    }
    // Stops at start, so text made only of white space gives an empty string.
    while (end > start) {
        const std::size_t width = WhiteSpaceBefore(text.substr(0, end), end);
        if (width == 0) {
            break;
        }
        end -= width;
    }
    return std::string(text.substr(start, end - start));
}

// Replaces every occurrence of from (two characters) with to, scanning left to right.
std::string ReplacePairs(std::string_view text, std::string_view from, char to) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Matches do not overlap: three quotes in a row become two, one from the pair and one
        // copied. A lone last character cannot equal a pair.
        if (text.substr(i, 2) == from) {
            out.push_back(to);
            i += 2;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

std::string ReplaceNewlineEscapes(std::string_view text) {
    return text.find("\\n") == std::string_view::npos ? std::string(text) : ReplacePairs(text, "\\n", '\n');
}

std::string Unquote(std::string_view field) {
    return ReplacePairs(field, "\"\"", '"');
}

[[noreturn]] void ThrowFileError(const std::string& path, int error) {
    // ENOTDIR means that a parent in the path is not a directory, so the file cannot exist there
    // either.
    if (error == ENOENT || error == ENOTDIR) {
        throw engine::FileNotFoundError("Could not find file '" + path + "'.");
    }
    throw engine::IOError("Could not read file '" + path + "': " + std::strerror(error));
}

}  // namespace

ByteReader::ByteReader(std::span<const std::uint8_t> bytes) : mBuffer(bytes.data()), mLength(bytes.size()) {}

// mBuffer points into the vector that mOwned keeps alive, so copies of the reader stay valid too.
// A null pointer leaves the reader without bytes.
ByteReader::ByteReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : mOwned(std::move(bytes)) {
    if (mOwned != nullptr) {
        mBuffer = mOwned->data();
        mLength = mOwned->size();
    }
}

ByteReader ByteReader::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowFileError(path, errno);
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    struct stat info {};
    // The size is only a hint for reserving memory; the loop below reads until read() returns 0,
    // whatever size was reported.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes->reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the call before any data arrived, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved first because close() may change errno.
            const int error = errno;
            ::close(fd);
            ThrowFileError(path, error);
        }
        if (got == 0) {
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    ::close(fd);
    return ByteReader(std::shared_ptr<const std::vector<std::uint8_t>>(std::move(bytes)));
}

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
    std::string line;
    if (!ReadLine(line, skipEmptyLines)) {
        return std::nullopt;
    }
    return line;
}

bool ByteReader::ReadLine(std::string& line, bool skipEmptyLines) {
    if (mBuffer == nullptr) {
        return false;
    }
    if (skipEmptyLines) {
        while (mOffset < mLength && mBuffer[mOffset] < 32) {
            ++mOffset;
        }
    }
    if (mOffset >= mLength) {
        // A last line without a terminator leaves mOffset at mLength + 1; this brings it back to
        // mLength.
        mOffset = mLength;
        return false;
    }
    const std::size_t end = FindLineEnd();
    DecodeLine(mBuffer + mOffset, end - mOffset, IsCheckedValid(mOffset, end), line);
    mOffset = end + 1;
    return true;
}

std::size_t ByteReader::FindLineEnd() {
    std::size_t i = mOffset;
#if defined(__SSE2__)
    // Sixteen bytes at a time for either terminator, in one pass.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // Full chunks only, so the load stays inside the buffer; the byte loop at the end takes the
    // remaining bytes.
    for (; i + 16 <= mLength; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mBuffer + i));
        // Bit k of the mask stands for byte i + k, so the lowest set bit is the first terminator.
        const int breaks = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed), _mm_cmpeq_epi8(chunk, carriageReturn)));
        if (breaks != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(breaks)));
        }
    }
#else
    // Eight bytes at a time: a byte is a terminator where the word XOR the terminator has a zero byte (the
    // lowest such byte is found exactly).
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto zeroBytes = [](std::uint64_t word) { return (word - ones) & ~word & highs; };
    // The lowest byte of the word is the first in memory only on little-endian machines; others
    // use the byte loop for the whole search.
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= mLength; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, mBuffer + i, sizeof word);
            const std::uint64_t breaks = zeroBytes(word ^ (ones * '\n')) | zeroBytes(word ^ (ones * '\r'));
            if (breaks != 0) {
                // A match sets the top bit of its byte, so a terminator in byte 2 gives bit 23,
                // and 23 / 8 = 2.
                return i + static_cast<std::size_t>(std::countr_zero(breaks)) / 8;
            }
        }
    }
#endif
    while (i < mLength && mBuffer[i] != '\n' && mBuffer[i] != '\r') {
        ++i;
    }
    return i;
}

bool ByteReader::IsCheckedValid(std::size_t start, std::size_t end) {
    // Lines start after an ASCII byte and end before one, so inside a valid block every line is valid.
    constexpr std::size_t kBlock = 4096;
    // Each byte is block-checked once, since mCheckedUntil only moves forward; a long line may
    // need several blocks.
    while (mCheckedUntil < end) {
        const std::size_t blockStart = mCheckedUntil;
        std::size_t blockEnd = std::min(mLength, blockStart + kBlock);
        // End the block where a character starts, so that no character is split between two blocks.
        for (int step = 0; step < 3 && blockEnd < mLength && IsContinuation(mBuffer[blockEnd]); ++step) {
            ++blockEnd;
        }
        if (!engine::Utf8Validator::IsValid(mBuffer + blockStart, blockEnd - blockStart)) {
            mBadUntil = blockEnd;
        }
        mCheckedUntil = blockEnd;
    }
    // With a bad block ending at 4096, a line starting at 4000 is checked again by DecodeLine,
    // while one at 4200 is not if the blocks after it are valid.
    return start >= mBadUntil;
}

std::unordered_map<std::string, std::string> ByteReader::ReadDictionary() {
    std::unordered_map<std::string, std::string> dictionary;
    while (canRead()) {
        std::optional<std::string> line = ReadLine(true);
        // canRead() may be true while only bytes below 32 remain; skipping them leaves no line.
        if (!line) {
            break;
        }
        if (line->starts_with("//")) {
            continue;
        }
        // Key and value: leading '=' are skipped, the key ends at the next '=', the value is all that follows
        // it; a line without a non-empty value is not an entry.
        const std::string_view text = *line;
        // For "==a=b=c" the key starts at 2 and the separator is at 3, giving key "a" and value
        // "b=c".
        const std::size_t keyStart = text.find_first_not_of('=');
        if (keyStart == std::string_view::npos) {
            continue;
        }
        const std::size_t separator = text.find('=', keyStart);
        if (separator == std::string_view::npos || separator + 1 == text.size()) {
            continue;
        }
        std::string key = Trim(text.substr(keyStart, separator - keyStart));
        // Trimming comes before the escapes are replaced, so a line break written as an escape at
        // the end of a value survives.
        dictionary[std::move(key)] = ReplaceNewlineEscapes(Trim(text.substr(separator + 1)));
    }
    return dictionary;
}

BetterList<std::string>* ByteReader::ReadCSV() {
    mTemp.Clear();
    std::string line;
    bool inside = false;
    std::size_t wordStart = 0;
    while (canRead()) {
        // Where this line's scan starts: a continued quoted field resumes after the text already scanned,
        // which the earlier scan has decided exactly as a new scan from wordStart would.
        std::size_t scanFrom = 0;
        // Blank lines belong to a quoted field, so they are not skipped here, and wordStart keeps
        // pointing at the field's first character.
        if (inside) {
            std::optional<std::string> next = ReadLine(false);
            if (!next) {
                return nullptr;
            }
            scanFrom = line.size();
            line.push_back('\n');
            line += ReplaceNewlineEscapes(*next);
        } else {
            std::optional<std::string> next = ReadLine(true);
            if (!next) {
                return nullptr;
            }
            line = ReplaceNewlineEscapes(*next);
            wordStart = 0;
            scanFrom = 0;
        }
        const std::size_t max = line.size();
        for (std::size_t i = scanFrom; i < max; ++i) {
            const char ch = line[i];
            if (ch == '\t') {
                // Inside quotes a tab is ordinary text; outside, two tabs in a row give an empty
                // field.
                if (!inside) {
                    mTemp.Add(line.substr(wordStart, i - wordStart));
                    wordStart = i + 1;
                }
            } else if (ch == '"') {
                if (!inside) {
                    wordStart = i + 1;
                    inside = true;
                } else if (i + 1 >= max) {
                    mTemp.Add(Unquote(std::string_view(line).substr(wordStart, i - wordStart)));
                    return &mTemp;
                } else if (line[i + 1] != '"') {
                    mTemp.Add(Unquote(std::string_view(line).substr(wordStart, i - wordStart)));
                    inside = false;
                    if (line[i + 1] == '\t') {
                        // Steps over the tab so that it does not add an empty field. For a quoted
                        // a, a tab and b, wordStart becomes 4 and b is the next field.
                        ++i;
                        wordStart = i + 1;
                    }
                } else {
                    // Skips the second quote of a doubled pair, which would otherwise be taken as
                    // the closing one; Unquote later merges the two.
                    ++i;
                }
            }
        }
        // A tab at the end of the line leaves wordStart equal to max, so no empty last field is
        // added.
        if (wordStart < max) {
            if (inside) {
                continue;
            }
            mTemp.Add(line.substr(wordStart));
        }
        return &mTemp;
    }
    // Also reached when the data ends inside a quoted field; the fields collected before it are
    // then not returned.
    return nullptr;
}

}  // namespace orvane
