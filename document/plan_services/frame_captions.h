#pragma once
// The captions of a plan's windows: the plan's path (its title when it has
// none), shortened past 30 characters to its first three characters, "... ",
// the last folder and the file name; then ":n" when the plan has more than
// one window, " - " and the window's active sheet, and "*" while the plan
// is modified.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;

// The longest base text shown whole.
inline constexpr int kFrameCaptionWholeLength = 30;

// The base text of a path or title. A long text with no folder separator
// is shown whole; one with a single separator keeps only the file name.
std::string FrameCaptionBase(std::string_view pathOrTitle);

// One caption per window, in window order, from the titles of the windows'
// active sheets (empty: none).
std::vector<std::string> BuildFrameCaptions(std::string_view base, const std::vector<std::string>& activeSheets,
                                            bool modified);

// The base text of the plan: its path, or its title before its first save.
std::string FrameCaptionBase(const CBrenmoDoc& plan);

}  // namespace quel
