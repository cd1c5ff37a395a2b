#pragma once

namespace engine {

// Style flags of styled text; they combine.
enum class FontStyles : int {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return FontStyles(int(a) | int(b));
}
constexpr bool HasStyle(FontStyles styles, FontStyles flag) {
    return (int(styles) & int(flag)) != 0;
}

}  // namespace engine
