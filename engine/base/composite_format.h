#pragma once

// Composite formatting: "{index[,alignment][:format]}" placeholders expanded over a list of arguments, "{{"
// and "}}" for literal braces. A positive alignment right-aligns the argument's text in that many characters
// (code points), a negative one left-aligns it; the format goes to the argument's own printing (the numeric
// formats of invariant_number.h for numbers). An index outside the argument list, an unclosed or malformed
// placeholder and a lone "}" raise FormatError.
//
//     engine::Format("{0,-6}|{1,8:F2}|{2:X4}", "hp", 2.345, 255)   ->  "hp    |    2.35|00FF"
//
// An argument prints as: strings as they are; bool as "True" / "False"; char as the character; integers and
// floating-point values through FormatNumber; std::any and std::optional by what they hold (empty: nothing);
// enumerations as their number; anything else through a specialisation of engine::TextForm<T>, else a member
// ToString(std::string_view format) or ToString(), else its {fmt} formatter.

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "engine/base/invariant_number.h"

namespace engine {

// Specialise to give a type its text form:
//     template <> struct engine::TextForm<Money> {
//         static void Append(std::string& out, const Money& value, std::string_view format);
//     };
template <class T>
struct TextForm;

namespace detail {

template <class T>
concept HasTextForm = requires(std::string& out, const T& value, std::string_view format) {
    TextForm<T>::Append(out, value, format);
};
template <class T>
concept HasFormattedToString = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept StringLike = std::convertible_to<const T&, std::string_view> && !std::same_as<T, std::nullptr_t>;

void AppendAny(std::string& out, const std::any& value, std::string_view format);
void AppendChar(std::string& out, char32_t codePoint);

template <class T>
void AppendText(std::string& out, const T& value, std::string_view format) {
    if constexpr (HasTextForm<T>) {
        TextForm<T>::Append(out, value, format);
    } else if constexpr (std::same_as<T, std::any>) {
        AppendAny(out, value, format);
    } else if constexpr (IsOptional<T>::value) {
        if (value.has_value()) AppendText(out, *value, format);
    } else if constexpr (std::same_as<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::same_as<T, char> || std::same_as<T, char8_t>) {
        out += static_cast<char>(value);
    } else if constexpr (std::same_as<T, char16_t> || std::same_as<T, char32_t> || std::same_as<T, wchar_t>) {
        AppendChar(out, static_cast<char32_t>(value));
    } else if constexpr (std::is_integral_v<T> || std::same_as<T, float> || std::same_as<T, double>) {
        AppendNumber(out, value, format);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendNumber(out, static_cast<double>(value), format);
    } else if constexpr (std::same_as<std::decay_t<T>, const char*> || std::same_as<std::decay_t<T>, char*>) {
        if (value != nullptr) out += value;
    } else if constexpr (StringLike<T>) {
        out += std::string_view(value);
    } else if constexpr (std::is_enum_v<T>) {
        AppendNumber(out, static_cast<std::underlying_type_t<T>>(value), format);
    } else if constexpr (HasFormattedToString<T>) {
        out += value.ToString(format);
    } else if constexpr (HasToString<T>) {
        out += value.ToString();
    } else if constexpr (fmt::is_formattable<T>::value) {
        fmt::format_to(std::back_inserter(out), "{}", value);
    } else {
        static_assert(sizeof(T) == 0, "this argument type has no text form: give it engine::TextForm<T>");
    }
}

}  // namespace detail

// One argument of a composite format, held by reference: it must outlive the Format call.
class FormatArg {
  public:
    template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, FormatArg>)
        FormatArg(const T& value)  // NOLINT: implicit on purpose, so that any value can be passed
        : value_(&value), append_(&appendAs<T>) {}
    // String literals and char arrays decay to a pointer to their first character.
    template <std::size_t N>
    FormatArg(const char (&text)[N]) : value_(text), append_(&appendCharacters<N>) {}

    void appendTo(std::string& out, std::string_view format) const { append_(out, value_, format); }

  private:
    template <class T>
    static void appendAs(std::string& out, const void* value, std::string_view format) {
        detail::AppendText(out, *static_cast<const T*>(value), format);
    }
    template <std::size_t N>
    static void appendCharacters(std::string& out, const void* value, std::string_view) {
        const auto* text = static_cast<const char*>(value);
        out.append(text,
                   std::char_traits<char>::find(text, N, '\0') ? std::char_traits<char>::length(text) : N);
    }

    const void* value_;
    void (*append_)(std::string&, const void*, std::string_view);
};

// Appends the expansion of `format` over `args` to `out`.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const std::vector<std::any>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return Format(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }
}

// Lets values of T held in a std::any print (built-in numbers, bool, char and strings need no registration).
// Registering the same type again replaces its printer. Safe from any thread.
using AnyTextPrinter = std::function<void(std::string&, const std::any&, std::string_view)>;
void RegisterAnyTextForm(std::type_index type, AnyTextPrinter printer);

template <class T>
void RegisterAnyTextForm() {
    RegisterAnyTextForm(typeid(T), [](std::string& out, const std::any& value, std::string_view format) {
        detail::AppendText(out, std::any_cast<const T&>(value), format);
    });
}

}  // namespace engine
