#pragma once

#include <string_view>

namespace orvane {

// The kinds of floating combat number; each picks a colour family, a scale and an advance. Any other kind
// is shown like Hurt.
struct HudTextType2 {
    static constexpr std::string_view Crit = "crit";
    static constexpr std::string_view Miss = "miss";
    static constexpr std::string_view Hurt = "hurt";
    static constexpr std::string_view AddHP = "addhp";
    static constexpr std::string_view BuffHurt = "buffhurt";
    static constexpr std::string_view BuffAddHp = "buffaddhp";
    static constexpr std::string_view Normal = "normal";
    static constexpr std::string_view SkillHurt = "skillhurt";
};

}  // namespace orvane
