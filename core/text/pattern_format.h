#pragma once
// A text formatted by a format pattern as the run time's Format does: the
// grids show their columns' cells through it and their editors open with it.
//
// Number patterns ("0.00", "#,##0", "0%", with literals and a second section
// for negatives after ";") format a text that reads as a number (with the
// point); date patterns (d, dd, ddd, dddd, m .. mmmm, yy, yyyy, q, w, ww, h,
// hh, n, nn, s, ss, AM/PM; an m after an hour is minutes) format an ISO date
// and time ("2026-03-01", "2026-03-01 14:05:09", "14:05") or a day number
// from 30 December 1899; weeks start on Sunday and week 1 holds 1 January.
// Text patterns fill "@" from the right and turn to capitals with ">" or to
// small letters with "<". Named patterns: "General Number", "Fixed",
// "Standard", "Percent", "Short Date", "Long Date", "Short Time", "Long Time".
// A text the pattern cannot read is shown unchanged, as is every text under
// an empty pattern.
#include <string>
#include <string_view>

namespace quel {

std::string FormatWithPattern(std::string_view text, std::string_view pattern);

}  // namespace quel
