#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the autoplay bot plays (--bot STYLE): `default` steers away from the crowd and goes for
// treasure boxes; `still` takes the same offers but never touches the stick, the measure of
// a battle that must punish standing still.
enum class BotStyle { Default, Still };

inline const char* botStyleName(BotStyle style) {
    return style == BotStyle::Still ? "still" : "default";
}

inline std::optional<BotStyle> botStyleNamed(std::string_view name) {
    if (name == "default") return BotStyle::Default;
    if (name == "still") return BotStyle::Still;
    return std::nullopt;
}
