// Custom numeric patterns: "0" and "#" digit places, "." decimal point, "," grouping (or, right before the
// point, division by 1000), "%" and per-mille scaling, "E+0" exponents, up to three ";" sections (positive,
// negative, zero), quoted literals and "\" escapes. Everything else is copied as it stands.

#include <climits>

#include "engine/base/internal/decimal_number.h"
#include "engine/base/internal/number_format_spec.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, PerMille, Exponent, Literal, SectionEnd, End };
    Kind kind = End;
    std::string_view literal;  // Literal: the text to copy
    char exponentLetter = 'E';
    bool exponentAlwaysSigned = false;
    int exponentDigits = 0;
};

// Reads the token at `pos` and moves past it.
Token nextToken(std::string_view pattern, std::size_t& pos) {
    Token token;
    if (pos >= pattern.size()) return token;
    const char c = pattern[pos];
    switch (c) {
        case '0':
            ++pos;
            token.kind = Token::Zero;
            return token;
        case '#':
            ++pos;
            token.kind = Token::Hash;
            return token;
        case '.':
            ++pos;
            token.kind = Token::Point;
            return token;
        case ',':
            ++pos;
            token.kind = Token::Comma;
            return token;
        case '%':
            ++pos;
            token.kind = Token::Percent;
            return token;
        case ';':
            ++pos;
            token.kind = Token::SectionEnd;
            return token;
        case '\'':
        case '"': {
            const std::size_t close = pattern.find(c, pos + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            token.kind = Token::Literal;
            token.literal = pattern.substr(pos + 1, end - pos - 1);
            pos = close == std::string_view::npos ? end : end + 1;
            return token;
        }
        case '\\': {
            token.kind = Token::Literal;
            if (pos + 1 < pattern.size()) {
                std::size_t next = pos + 1;
                DecodeUtf8At(pattern, next);  // the escaped character may take several bytes
                token.literal = pattern.substr(pos + 1, next - pos - 1);
            }
            pos += 1 + token.literal.size();
            return token;
        }
        case 'E':
        case 'e': {
            std::size_t p = pos + 1;
            const bool sign = p < pattern.size() && (pattern[p] == '+' || pattern[p] == '-');
            if (sign) ++p;
            if (p < pattern.size() && pattern[p] == '0') {
                token.kind = Token::Exponent;
                token.exponentLetter = c;
                token.exponentAlwaysSigned = sign && pattern[pos + 1] == '+';
                for (; p < pattern.size() && pattern[p] == '0'; ++p)
                    ++token.exponentDigits;
                pos = p;
                return token;
            }
            break;
        }
        default:
            break;
    }
    if (pattern.substr(pos, kPerMille.size()) == kPerMille) {
        pos += kPerMille.size();
        token.kind = Token::PerMille;
        return token;
    }
    token.kind = Token::Literal;
    token.literal = pattern.substr(pos, 1);
    ++pos;
    return token;
}

// A pattern's sections: positive (and the fallback for the others), negative, zero.
struct Sections {
    std::string_view text[3];
    int count = 0;

    explicit Sections(std::string_view pattern) {
        std::size_t pos = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t before = pos;
            const Token token = nextToken(pattern, pos);
            const bool last = token.kind == Token::End || (token.kind == Token::SectionEnd && count == 2);
            if (token.kind == Token::SectionEnd || last) {
                text[count++] = pattern.substr(start, before - start);
                start = pos;
            }
            if (last) return;
        }
    }

    // An absent or empty section falls back to the first.
    int pick(int wanted) const { return wanted < count && !text[wanted].empty() ? wanted : 0; }
};

// What a section asks for, read once before printing.
struct Layout {
    int digitPlaces = 0;
    int integerPlaces = 0;  // digit places before the decimal point
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int scaleAdjust = 0;
    bool grouped = false;
    bool scientific = false;

    int fractionPlaces() const { return digitPlaces - integerPlaces; }
};

Layout scanSection(std::string_view section) {
    Layout layout;
    int pointAt = -1;
    int firstZero = INT_MAX;
    int lastZero = 0;
    int commaAt = -1;
    int commaRun = 0;
    std::size_t pos = 0;
    for (Token token = nextToken(section, pos); token.kind != Token::End; token = nextToken(section, pos)) {
        switch (token.kind) {
            case Token::Zero:
                if (firstZero == INT_MAX) firstZero = layout.digitPlaces;
                ++layout.digitPlaces;
                lastZero = layout.digitPlaces;
                break;
            case Token::Hash:
                ++layout.digitPlaces;
                break;
            case Token::Point:
                if (pointAt < 0) pointAt = layout.digitPlaces;
                break;
            case Token::Comma:
                // Commas count only between digit places of the integer part; a run of them right before the
                // point (or the end) divides by 1000 each instead of grouping.
                if (layout.digitPlaces > 0 && pointAt < 0) {
                    if (commaAt >= 0) {
                        if (commaAt == layout.digitPlaces) {
                            ++commaRun;
                            break;
                        }
                        layout.grouped = true;
                    }
                    commaAt = layout.digitPlaces;
                    commaRun = 1;
                }
                break;
            case Token::Percent:
                layout.scaleAdjust += 2;
                break;
            case Token::PerMille:
                layout.scaleAdjust += 3;
                break;
            case Token::Exponent:
                layout.scientific = true;
                break;
            default:
                break;
        }
    }
    layout.integerPlaces = pointAt < 0 ? layout.digitPlaces : pointAt;
    if (commaAt >= 0) {
        if (commaAt == layout.integerPlaces) {
            layout.scaleAdjust -= 3 * commaRun;
        } else {
            layout.grouped = true;
        }
    }
    layout.minIntegerDigits = firstZero < layout.integerPlaces ? layout.integerPlaces - firstZero : 0;
    layout.minFractionDigits = lastZero > layout.integerPlaces ? lastZero - layout.integerPlaces : 0;
    return layout;
}

// Scales and rounds the number for a layout; the exponent is what scientific notation takes out of it.
int prepare(DecimalNumber& n, const Layout& layout) {
    if (n.isZero()) return 0;
    n.scale += layout.scaleAdjust;
    if (!layout.scientific) {
        n.roundToDecimals(layout.fractionPlaces());
        return 0;
    }
    n.roundToDigits(layout.digitPlaces);
    if (n.isZero()) return 0;
    const int exponent = n.scale - layout.integerPlaces;
    n.scale = layout.integerPlaces;
    return exponent;
}

// Prints one section. The integer digits all appear at the first integer place (or at the point when the
// section has none), with "," every three digits when the section groups.
void printSection(std::string& out, std::string_view section, const Layout& layout, const DecimalNumber& n,
                  int exponent) {
    std::string integer;
    for (int i = 0; i < n.scale; ++i)
        integer += n.digitAt(i);
    if (static_cast<int>(integer.size()) < layout.minIntegerDigits) {
        integer.insert(0, layout.minIntegerDigits - integer.size(), '0');
    }
    std::string fraction;
    for (int i = 0; i < layout.fractionPlaces(); ++i)
        fraction += n.digitAt(n.scale + i);
    while (static_cast<int>(fraction.size()) > layout.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    const int length = static_cast<int>(integer.size());
    auto appendIntegerDigit = [&](int index) {
        out += integer[index];
        const int remaining = length - 1 - index;
        if (layout.grouped && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    bool integerPrinted = false;
    auto printLeadingDigits = [&] {
        if (integerPrinted) return;
        integerPrinted = true;
        for (int i = 0; i < length - layout.integerPlaces; ++i)
            appendIntegerDigit(i);
    };
    std::size_t pos = 0;
    for (Token token = nextToken(section, pos); token.kind != Token::End; token = nextToken(section, pos)) {
        switch (token.kind) {
            case Token::Zero:
            case Token::Hash:
                if (afterPoint) {
                    if (fractionPlace < static_cast<int>(fraction.size())) out += fraction[fractionPlace];
                    ++fractionPlace;
                } else {
                    printLeadingDigits();
                    const int index = length - layout.integerPlaces + integerPlace;
                    if (index >= 0) appendIntegerDigit(index);
                    ++integerPlace;
                }
                break;
            case Token::Point:
                if (afterPoint) break;
                printLeadingDigits();
                afterPoint = true;
                if (!fraction.empty()) out += '.';
                break;
            case Token::Comma:
                break;
            case Token::Percent:
                out += '%';
                break;
            case Token::PerMille:
                out += kPerMille;
                break;
            case Token::Exponent:
                AppendExponent(out, exponent, token.exponentLetter, token.exponentAlwaysSigned,
                               token.exponentDigits);
                break;
            case Token::Literal:
                out += token.literal;
                break;
            default:
                break;
        }
    }
}

}  // namespace

void AppendCustomNumber(std::string& out, DecimalNumber number, std::string_view pattern) {
    const Sections sections(pattern);
    const bool negative = number.negative && !number.isZero();
    int section = sections.pick(number.isZero() ? 2 : negative ? 1 : 0);
    Layout layout = scanSection(sections.text[section]);
    const int exponent = prepare(number, layout);
    if (number.isZero() && sections.pick(2) != section) {
        // A value that rounds to zero prints with the zero section when there is one.
        section = sections.pick(2);
        layout = scanSection(sections.text[section]);
    }
    // Only the first section takes a sign of its own; the negative section spells out its own.
    if (negative && !number.isZero() && section == 0) out += '-';
    printSection(out, sections.text[section], layout, number, exponent);
}

}  // namespace engine
