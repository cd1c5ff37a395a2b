#include "framework/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "engine/core/errors.h"

namespace orvane {

BetterList<std::string> ByteReader::mTemp;

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// High bit set in every byte of word that is zero (exact for the lowest such byte, which is all we read).
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

struct LineSpan {
    std::size_t end;  // position of the terminator, or the buffer length
    bool ascii;       // no byte of the line has its high bit set
};

// Finds the first CR or LF from start, eight bytes at a time, noting on the way whether the line is ASCII.
LineSpan FindLineEnd(const std::uint8_t* bytes, std::size_t start, std::size_t length) {
    std::uint64_t high = 0;
    std::size_t i = start;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= length; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            const std::uint64_t breaks = ZeroBytes(word ^ (kOnes * '\n')) | ZeroBytes(word ^ (kOnes * '\r'));
            if (breaks != 0) {
                const std::size_t at = static_cast<std::size_t>(std::countr_zero(breaks)) / 8;
                const std::uint64_t before = at == 0 ? 0 : (word & (~0ull >> (64 - 8 * at)));
                return {i + at, ((high | before) & kHighBits) == 0};
            }
            high |= word;
        }
    }
    bool ascii = (high & kHighBits) == 0;
    for (; i < length; ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte == '\n' || byte == '\r') {
            break;
        }
        ascii = ascii && byte < 0x80;
    }
    return {i, ascii};
}

struct Utf8Step {
    std::size_t length;  // bytes taken
    bool valid;          // a whole character; otherwise a maximal invalid subsequence
};

// The UTF-8 sequence that starts at bytes[i].
Utf8Step StepUtf8(const std::uint8_t* bytes, std::size_t i, std::size_t length) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t needed = 0;
    std::uint8_t lower = 0x80;
    std::uint8_t upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    std::size_t taken = 1;
    while (taken <= needed && i + taken < length) {
        const std::uint8_t next = bytes[i + taken];
        if (next < lower || next > upper) {
            break;
        }
        lower = 0x80;
        upper = 0xBF;
        ++taken;
    }
    return {taken, taken == needed + 1};
}

// Decodes UTF-8, replacing each maximal invalid subsequence with one U+FFFD; valid text is copied as it is.
std::string DecodeLine(const std::uint8_t* bytes, std::size_t length, bool ascii) {
    const char* chars = reinterpret_cast<const char*>(bytes);
    std::size_t validEnd = 0;
    if (!ascii) {
        while (validEnd < length) {
            const Utf8Step step = StepUtf8(bytes, validEnd, length);
            if (!step.valid) {
                break;
            }
            validEnd += step.length;
        }
    }
    if (ascii || validEnd == length) {
        return std::string(chars, length);
    }
    std::string out(chars, validEnd);
    for (std::size_t i = validEnd; i < length;) {
        const Utf8Step step = StepUtf8(bytes, i, length);
        if (step.valid) {
            out.append(chars + i, step.length);
        } else {
            out.append("\xEF\xBF\xBD");
        }
        i += step.length;
    }
    return out;
}

// Length of the white-space character (Unicode White_Space) that ends at text[end - 1], or 0.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end);

// Length of the white-space character that starts at text[start], or 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t start) {
    const auto byte = static_cast<unsigned char>(text[start]);
    if (byte == ' ' || (byte >= '\t' && byte <= '\r')) {
        return 1;
    }
    static constexpr std::string_view kWide[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        "\xE3\x80\x80"};
    if (byte < 0xC2) {
        return 0;
    }
    for (std::string_view wide : kWide) {
        if (text.substr(start, wide.size()) == wide) {
            return wide.size();
        }
    }
    return 0;
}

std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t width = 1; width <= 3 && width <= end; ++width) {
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

std::string Unquote(std::string_view field) { return ReplacePairs(field, "\"\"", '"'); }

[[noreturn]] void ThrowFileError(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        throw engine::FileNotFoundError("Could not find file '" + path + "'.");
    }
    throw engine::IOError("Could not read file '" + path + "': " + std::strerror(error));
}

}  // namespace

ByteReader::ByteReader(std::span<const std::uint8_t> bytes) : mBuffer(bytes.data()), mLength(bytes.size()) {}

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
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes->reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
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
    if (mBuffer == nullptr) {
        return std::nullopt;
    }
    if (skipEmptyLines) {
        while (mOffset < mLength && mBuffer[mOffset] < 32) {
            ++mOffset;
        }
    }
    if (mOffset >= mLength) {
        mOffset = mLength;
        return std::nullopt;
    }
    const LineSpan line = FindLineEnd(mBuffer, mOffset, mLength);
    std::string text = DecodeLine(mBuffer + mOffset, line.end - mOffset, line.ascii);
    mOffset = line.end + 1;
    return text;
}

std::unordered_map<std::string, std::string> ByteReader::ReadDictionary() {
    std::unordered_map<std::string, std::string> dictionary;
    while (canRead()) {
        std::optional<std::string> line = ReadLine(true);
        if (!line) {
            break;
        }
        if (line->starts_with("//")) {
            continue;
        }
        // Key and value: leading '=' are skipped, the key ends at the next '=', the value is all that follows
        // it; a line without a non-empty value is not an entry.
        const std::string_view text = *line;
        const std::size_t keyStart = text.find_first_not_of('=');
        if (keyStart == std::string_view::npos) {
            continue;
        }
        const std::size_t separator = text.find('=', keyStart);
        if (separator == std::string_view::npos || separator + 1 == text.size()) {
            continue;
        }
        std::string key = Trim(text.substr(keyStart, separator - keyStart));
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
                        ++i;
                        wordStart = i + 1;
                    }
                } else {
                    ++i;
                }
            }
        }
        if (wordStart < max) {
            if (inside) {
                continue;
            }
            mTemp.Add(line.substr(wordStart));
        }
        return &mTemp;
    }
    return nullptr;
}

}  // namespace orvane
