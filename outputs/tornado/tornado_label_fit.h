#pragma once
// Bar labels cut to the room beside the tornado chart: a label too wide
// keeps its longest start that fits with "..." after it.
#include <functional>
#include <string>
#include <string_view>

namespace quel {

inline constexpr std::string_view kLabelEllipsis = "...";

// The text when it is at most `width` wide; else its longest start (whole
// characters, at least one dropped) followed by "...", found by halving;
// "..." alone when not even one character fits.
std::string ShortenToWidth(std::string_view text, int width, const std::function<int(std::string_view)>& widthOf);

// Characters (not bytes) of a UTF-8 text.
std::size_t CountCharacters(std::string_view text);

}  // namespace quel
