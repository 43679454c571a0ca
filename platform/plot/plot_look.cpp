/*
 * Writes a plot look as text, a header line and then one name=value line per setting, and reads it
 * back. Saving and loading both go through the table in Keys(), which ties each name to a kind of
 * value and a function that finds the member, so one new entry there is both written and read.
 * Loading works on a copy and replaces the caller's look only after the last line has been
 * accepted.
 */
#include "platform/plot/plot_look.h"

#include <array>
#include <cctype>
#include <charconv>
#include <algorithm>

#include "core/text/colour_text.h"
#include "platform/drawing/fonts.h"
#include "platform/value_archive.h"

namespace quel {
namespace {

// LoadPlotLook compares the first line with this exactly, so changing it makes texts saved earlier
// unreadable.
constexpr std::string_view kHeader = "QuelPlotLook 1";

LOGFONT ArialFont(int height, bool bold) {
  LOGFONT font;
  CreateSimpleFont(font, height, bold, false, false, false, "Arial");
  return font;
}

// Accepts '#' and six hex digits, in either case. The cast matters because isxdigit is undefined
// for negative char values.
bool IsHexColourText(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (char c : text.substr(1))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One key of the text and the member it holds.
struct LookKey {
  // The kind decides which type the untyped member pointer is cast to. It must agree with the
  // member's real type, since the compiler cannot check that here.
  enum Kind { colour, flag, font, number } kind;
  std::string_view name;
  void* (*member)(PlotLook&);
};

// With the member as a template argument, each instance is a plain function that fits
// LookKey::member, and the compiler checks that T is the member's type.
template <typename T, T PlotLook::*M>
void* Member(PlotLook& look) {
  return &(look.*M);
}

const std::array<LookKey, 15>& Keys() {
  // The order here is the order of the saved lines. The names are part of the text format: after a
  // rename, texts with the old name fail to load.
  static const std::array<LookKey, 15> keys{{
      {LookKey::colour, "Background", Member<ColourRef, &PlotLook::background>},
      {LookKey::flag, "BackgroundGradient", Member<bool, &PlotLook::backgroundGradient>},
      {LookKey::colour, "GradientTop", Member<ColourRef, &PlotLook::gradientTop>},
      {LookKey::colour, "GradientBottom", Member<ColourRef, &PlotLook::gradientBottom>},
      {LookKey::colour, "DataBackground", Member<ColourRef, &PlotLook::dataBackground>},
      {LookKey::colour, "Frame", Member<ColourRef, &PlotLook::frameColour>},
      {LookKey::flag, "Grid", Member<bool, &PlotLook::gridShown>},
      {LookKey::colour, "GridColour", Member<ColourRef, &PlotLook::gridColour>},
      {LookKey::flag, "Legend", Member<bool, &PlotLook::legendShown>},
      {LookKey::flag, "Title", Member<bool, &PlotLook::titleShown>},
      {LookKey::font, "TitleFont", Member<LOGFONT, &PlotLook::titleFont>},
      {LookKey::font, "LabelFont", Member<LOGFONT, &PlotLook::labelFont>},
      {LookKey::font, "AxisTitleFont", Member<LOGFONT, &PlotLook::axisTitleFont>},
      {LookKey::font, "LegendFont", Member<LOGFONT, &PlotLook::legendFont>},
      {LookKey::number, "Margin", Member<int, &PlotLook::margin>},
  }};
  return keys;
}

// Checks the value before storing it, so a false result leaves the member as it was.
bool ReadValue(const LookKey& key, std::string_view value, PlotLook& look) {
  void* member = key.member(look);
  switch (key.kind) {
    case LookKey::colour:
      if (!IsHexColourText(value)) return false;
      *static_cast<ColourRef*>(member) = HexTextToColour(value);
      return true;
    case LookKey::flag:
      if (value != "0" && value != "1") return false;
      *static_cast<bool*>(member) = value == "1";
      return true;
    case LookKey::font:
      // Fourteen fields ending in '#'.
      if (value.empty() || value.back() != '#' || std::count(value.begin(), value.end(), '|') != 14) return false;
      *static_cast<LOGFONT*>(member) = TextToLogFont(value);
      return true;
    case LookKey::number: {
      int number = 0;
      // The whole value must be a number: "12px" stops early and is refused, and an empty value
      // fails in from_chars. The limits 0 and 1000 are both accepted.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (ec != std::errc() || end != value.data() + value.size() || number < 0 || number > 1000) return false;
      *static_cast<int*>(member) = number;
      return true;
    }
  }
  return false;
}

// `look` is not changed; the member table hands out writable members.
std::string WriteValue(const LookKey& key, PlotLook& look) {
  // What is written here must pass the checks in ReadValue, or a saved look could not be loaded
  // again.
  void* member = key.member(look);
  switch (key.kind) {
    case LookKey::colour: return ColourToHexText(*static_cast<ColourRef*>(member));
    case LookKey::flag: return *static_cast<bool*>(member) ? "1" : "0";
    case LookKey::font: return LogFontToText(*static_cast<LOGFONT*>(member));
    case LookKey::number: return std::to_string(*static_cast<int*>(member));
  }
  return {};
}

}  // namespace

PlotLook::PlotLook()
    : titleFont(ArialFont(-16, true)),
      labelFont(ArialFont(-11, false)),
      axisTitleFont(ArialFont(-12, true)),
      legendFont(ArialFont(-11, false)) {}

std::string SavePlotLook(const PlotLook& look) {
  std::string text(kHeader);
  text += '\n';
  // The member functions need a look that is not const, so they work on a copy.
  PlotLook values = look;
  for (const LookKey& key : Keys()) {
    text += key.name;
    text += '=';
    text += WriteValue(key, values);
    text += '\n';
  }
  return text;
}

bool LoadPlotLook(std::string_view text, PlotLook& look, std::string& error) {
  // Cuts the next line off the front of `text`, which is empty after the last one, with or without
  // a final line break. A trailing '\r' is dropped, so Windows line ends load too.
  const auto nextLine = [&text]() {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  if (nextLine() != kHeader) {
    error = "not a plot look text";
    return false;
  }
  // Starting from the caller's look lets settings that the text does not name keep their present
  // values.
  PlotLook read = look;
  while (!text.empty()) {
    const std::string_view line = nextLine();
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    // Points into the static table, so it stays valid after the search. A name that appears on
    // several lines takes the value of the last.
    const LookKey* key = nullptr;
    for (const LookKey& k : Keys())
      if (k.name == name) key = &k;
    // The test for a missing '=' must come first: npos + 1 wraps to 0, and the whole line would be
    // read as the value. Unknown names are refused, not skipped.
    if (equals == std::string_view::npos || !key || !ReadValue(*key, line.substr(equals + 1), read)) {
      error = "damaged plot look line \"" + std::string(line) + "\"";
      return false;
    }
  }
  // Reached only when no line failed, so an error never leaves a half-loaded look.
  look = read;
  return true;
}

}  // namespace quel
