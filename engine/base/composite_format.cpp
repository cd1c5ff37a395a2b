/*
 * Expands composite format text in one pass from left to right. AppendFormat copies literal text
 * and doubled braces itself and hands each placeholder to an ItemReader, which parses it and
 * returns the position to resume at. The chosen argument then appends its own text, which is
 * padded in place. Values held in std::any are tried against the built-in types first, then
 * against a registry of printers shared by all threads and guarded by a mutex.
 */
#include "engine/base/composite_format.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/base/errors.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {

// Larger indexes and alignments are certainly mistakes, and an alignment that large would only build a huge
// text out of a short format.
constexpr int kLimit = 1'000'000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void malformedItem(std::size_t at, const char* why) {
    throw FormatError("Format item at position " + std::to_string(at) + " " + why + ".");
}

// Reads one placeholder "{index[,alignment][:format]}" that starts at `pos` (on the "{").
class ItemReader {
  public:
    // Parsing starts after the brace, while start_ stays on it so that errors report where the
    // item begins.
    ItemReader(std::string_view format, std::size_t pos) : format_(format), start_(pos), pos_(pos + 1) {}

    int index = 0;
    int alignment = 0;
    std::string_view itemFormat;

    // Returns the position just past the closing brace.
    std::size_t read() {
        index = readNumber("has no argument index");
        skipSpaces();
        if (peek() == ',') {
            ++pos_;
            skipSpaces();
            const bool left = peek() == '-';
            if (left) ++pos_;
            alignment = readNumber("has no alignment after ','");
            if (left) alignment = -alignment;
            skipSpaces();
        }
        if (peek() == ':') {
            const std::size_t begin = ++pos_;
            // The first '}' ends the format, so a doubled brace is no escape here: in "{0:X}}" the
            // item closes at the first one and the second is then reported as a lone brace.
            while (pos_ < format_.size() && format_[pos_] != '}') {
                if (format_[pos_] == '{') malformedItem(start_, "has a '{' inside its format");
                ++pos_;
            }
            itemFormat = format_.substr(begin, pos_ - begin);
        }
        if (pos_ >= format_.size()) malformedItem(start_, "is not closed with '}'");
        if (format_[pos_] != '}') malformedItem(start_, "is malformed");
        return pos_ + 1;
    }

  private:
    // The end of the text reads as '\0', which matches none of the characters the callers test
    // for, so they need no bounds check.
    char peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }
    void skipSpaces() {
        while (peek() == ' ')
            ++pos_;
    }
    int readNumber(const char* missing) {
        if (pos_ >= format_.size()) malformedItem(start_, "is not closed with '}'");
        if (!isDigit(format_[pos_])) malformedItem(start_, missing);
        int value = 0;
        for (; pos_ < format_.size() && isDigit(format_[pos_]); ++pos_) {
            value = value * 10 + (format_[pos_] - '0');
            // Checking after each digit keeps the value from overflowing: it is at most 999999
            // before a step, so at most 9999999 after it.
            if (value >= kLimit) malformedItem(start_, "has a number of 1000000 or more");
        }
        return value;
    }

    std::string_view format_;
    std::size_t start_;
    std::size_t pos_;
};

void appendAligned(std::string& out, const FormatArg& arg, const ItemReader& item) {
    // The argument prints straight into the output, so this offset marks where its text begins for
    // measuring and padding.
    const std::size_t start = out.size();
    arg.appendTo(out, item.itemFormat);
    if (item.alignment == 0) return;
    const std::size_t width = static_cast<std::size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
    // Width counts code points, not bytes: a two-byte character with alignment 3 gets two spaces.
    const std::size_t length = Utf8Length(std::string_view(out).substr(start));
    if (length >= width) return;
    if (item.alignment > 0) {
        out.insert(start, width - length, ' ');
    } else {
        out.append(width - length, ' ');
    }
}

struct AnyTextPrinters {
    std::shared_mutex mutex;
    std::unordered_map<std::type_index, AnyTextPrinter> printers;
};

AnyTextPrinters& anyPrinters() {
    // Created on first use, so registering from another file's static initialiser works whatever
    // the initialisation order.
    static AnyTextPrinters printers;
    return printers;
}

template <class... Types>
bool appendBuiltIn(std::string& out, const std::any& value, std::string_view format) {
    // The fold stops at the first type that matches. any_cast needs the exact stored type, so
    // related types such as int and long are listed separately.
    return ([&] {
        const auto* held = std::any_cast<Types>(&value);
        if (held != nullptr) detail::AppendText(out, *held, format);
        return held != nullptr;
    }() || ...);
}

}  // namespace

namespace detail {

void AppendChar(std::string& out, char32_t codePoint) {
    AppendUtf8(out, codePoint);
}

void AppendAny(std::string& out, const std::any& value, std::string_view format) {
    if (!value.has_value()) return;
    if (appendBuiltIn<std::string, int, double, const char*, bool, float, long, long long, unsigned,
                      unsigned long, unsigned long long, std::string_view, char*, char, signed char,
                      unsigned char, short, unsigned short, char16_t, char32_t>(out, value, format)) {
        return;
    }
    // The printer is copied out and the lock released before the call, so a printer may itself
    // format a std::any or register a type without deadlocking.
    AnyTextPrinter printer;
    {
        AnyTextPrinters& registry = anyPrinters();
        std::shared_lock lock(registry.mutex);
        const auto found = registry.printers.find(value.type());
        if (found != registry.printers.end()) printer = found->second;
    }
    if (!printer) {
        throw InvalidCastError(std::string("No text form is registered for an argument of type ") +
                               value.type().name() + ".");
    }
    printer(out, value, format);
}

}  // namespace detail

void RegisterAnyTextForm(std::type_index type, AnyTextPrinter printer) {
    AnyTextPrinters& registry = anyPrinters();
    std::unique_lock lock(registry.mutex);
    registry.printers.insert_or_assign(type, std::move(printer));
}

// Text is appended as the scan goes, so when an error is thrown, `out` keeps what was expanded
// before it.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    std::size_t pos = 0;
    while (pos < format.size()) {
        // A plain scan: find_first_of("{}") searches the two needles once per character of the text.
        std::size_t brace = pos;
        while (brace < format.size() && format[brace] != '{' && format[brace] != '}')
            ++brace;
        if (brace == format.size()) {
            out.append(format.substr(pos));
            return;
        }
        out.append(format.substr(pos, brace - pos));
        // Doubled braces are handled before placeholders: "{{0}}" yields "{", copies "0", then
        // yields "}", and no argument is read.
        const bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
        if (doubled) {
            out += format[brace];
            pos = brace + 2;
            continue;
        }
        if (format[brace] == '}') {
            throw FormatError("Format text has a lone '}' at position " + std::to_string(brace) +
                              " (write '}}' for a literal brace).");
        }
        ItemReader item(format, brace);
        pos = item.read();
        // The cast is harmless because the reader accepts only digits, so an index is never
        // negative.
        if (static_cast<std::size_t>(item.index) >= args.size()) {
            throw FormatError("Format item index " + std::to_string(item.index) +
                              " is outside the argument list (" + std::to_string(args.size()) +
                              " arguments).");
        }
        appendAligned(out, args[item.index], item);
    }
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // Sixteen bytes per argument is only a starting capacity; longer text still grows the string.
    out.reserve(format.size() + 16 * args.size());
    AppendFormat(out, format, args);
    return out;
}

std::string Format(std::string_view format, const std::vector<std::any>& args) {
    // Each FormatArg points at an element of `args`, so nothing is copied out of the std::any
    // values, and the caller's vector must stay unchanged during the call.
    std::vector<FormatArg> list(args.begin(), args.end());
    return Format(format, std::span<const FormatArg>(list));
}

}  // namespace engine
