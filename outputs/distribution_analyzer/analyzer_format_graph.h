#pragma once
// What the analyzer's "Format Graph" dialog edits besides its switches: a
// row per kept bar width, its text (a period name for date and duration
// types, the width for amounts), the choices a width cell offers, and the
// widths read back on OK.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct CDistrAnalyzerSettings;

struct AnalyzerBarWidthRow {
  std::string type;
  int kind = -1;  // the value kind of the type; -1 none
  std::string text;
};

std::vector<AnalyzerBarWidthRow> AnalyzerBarWidthRows(const CDistrAnalyzerSettings& settings);

// Date kinds: "day" to "year"; durations: "hour" to "year"; amounts the
// last seven of the 1-2.5-5 series up to nine times the current width,
// with the width itself added when the series misses it ("%.1f" each).
std::vector<std::string> BuildWidthChoices(int kind, std::string_view current);

// Date and duration rows take the period of their text and keep their
// width when the text names none; amounts take the number (0 when the
// text is none); rows of a type without a kind keep theirs.
void ApplyBarWidthRows(const std::vector<AnalyzerBarWidthRow>& rows, CDistrAnalyzerSettings& settings);

}  // namespace quel
