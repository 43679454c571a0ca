/*
 * Turns report colours, fonts and the logo path into registry text under the current user and
 * back. Loading starts from the built-in defaults and replaces a value only where some text is
 * stored, so a missing key simply yields the defaults. Storing writes the same value names that
 * loading reads, and the two must stay paired. LogoChoice sits on top of the logo functions and
 * changes its path only after finding the file.
 */
#include "companions/report_organizer/appearance_settings.h"

#include <charconv>
#include <cstdio>

#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"

namespace quel {

namespace {

std::string Key(std::string_view programKey, std::string_view leaf) {
  return std::string(programKey) + "\\RiskRegister\\Reports\\" + std::string(leaf);
}

// Reads two hex digits at a position. A text that ends too early gives 0, and so does one with no
// digit there, because from_chars then leaves the value as it was.
int HexByte(std::string_view text, std::size_t at) {
  int value = 0;
  if (at + 2 > text.size()) return 0;
  std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  return value;
}

// to_chars ignores the locale, so a size of 10.5 has a point and never a comma, which would split
// the font text into one field too many. It writes the shortest form, 12 as "12", and 32
// characters hold any double.
std::string SizeText(double size) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, size);
  return std::string(buffer, result.ptr);
}

// The order must match the swatch arrays in LoadReportColours and StoreReportColours, which pair
// with these names by index.
constexpr const char* kColourNames[] = {"PageBackgroundColor", "TableHeaderColor", "TableBodyColor",
                                        "TableBorderColor"};

}  // namespace

// Position 0 is skipped without looking at it. "#FF8000" gives red 255, green 128 and blue 0,
// which is 0x000080FF because red goes into the lowest byte.
std::uint32_t HTMLToColour(std::string_view text) {
  const auto red = static_cast<std::uint32_t>(HexByte(text, 1));
  const auto green = static_cast<std::uint32_t>(HexByte(text, 3));
  const auto blue = static_cast<std::uint32_t>(HexByte(text, 5));
  return red | (green << 8) | (blue << 16);
}

// The masks keep each part to two digits, so the text is 7 characters and fills the buffer exactly
// with its end mark. A part of 256 would come out as 00.
std::string RGBToHTML(int red, int green, int blue) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
  return buffer;
}

void ColourToRGB(std::uint32_t colour, int& red, int& green, int& blue) {
  red = static_cast<int>(colour & 0xFF);
  green = static_cast<int>((colour >> 8) & 0xFF);
  blue = static_cast<int>((colour >> 16) & 0xFF);
}

std::string ColourText(std::uint32_t colour) {
  int red = 0, green = 0, blue = 0;
  ColourToRGB(colour, red, green, blue);
  return RGBToHTML(red, green, blue);
}

void ReportColours::ResetSwatches() {
  // A fresh object carries the defaults of the declaration, so they are written down in one place
  // only.
  const ReportColours defaults;
  background = defaults.background;
  headers = defaults.headers;
  tableBody = defaults.tableBody;
  tableBorder = defaults.tableBorder;
}

ReportColours LoadReportColours(std::string_view programKey) {
  ReportColours colours;
  std::uint32_t* swatches[] = {&colours.background, &colours.headers, &colours.tableBody, &colours.tableBorder};
  const std::string key = Key(programKey, "Colors");
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string text = GetRegValue(RegistryRoot::CurrentUser, key, kColourNames[i], "");
    // An empty answer means nothing usable is stored, and this swatch keeps its default whatever
    // the others do.
    if (!text.empty()) *swatches[i] = HTMLToColour(text);
  }
  for (std::size_t i = 0; i < colours.custom.size(); ++i) {
    const std::string text = GetRegValue(RegistryRoot::CurrentUser, key, "CustomColor_" + std::to_string(i), "");
    if (!text.empty()) colours.custom[i] = HTMLToColour(text);
  }
  return colours;
}

void StoreReportColours(std::string_view programKey, const ReportColours& colours) {
  const std::uint32_t swatches[] = {colours.background, colours.headers, colours.tableBody, colours.tableBorder};
  const std::string key = Key(programKey, "Colors");
  for (std::size_t i = 0; i < 4; ++i)
    SetRegValue(RegistryRoot::CurrentUser, key, kColourNames[i], kRegSz, ColourText(swatches[i]));
  for (std::size_t i = 0; i < colours.custom.size(); ++i)
    SetRegValue(RegistryRoot::CurrentUser, key, "CustomColor_" + std::to_string(i), kRegSz,
                ColourText(colours.custom[i]));
}

// The fields are split at plain commas with no quoting, so neither the sample nor the font name
// may contain one.
void ApplyFontText(ReportFont& font, std::string_view text) {
  font.sample = GetField(text, 1, ",");
  const std::string name = GetField(text, 2, ",");
  if (!name.empty()) font.name = name;
  font.size = ToLong(GetField(text, 3, ","));
  font.bold = ToBool(GetField(text, 4, ","));
  font.italic = ToBool(GetField(text, 5, ","));
}

std::string FontText(const ReportFont& font) {
  return font.sample + "," + font.name + "," + SizeText(font.size) + "," + (font.bold ? "True" : "False") + "," +
         (font.italic ? "True" : "False");
}

ReportFonts LoadReportFonts(std::string_view programKey) {
  ReportFonts fonts;
  const std::string key = Key(programKey, "Fonts");
  // The value name "TableHeaderBody" holds the body font. StoreReportFonts repeats these three
  // names, so change them in both places.
  const std::pair<const char*, ReportFont*> stored[] = {
      {"PageTableFont", &fonts.title}, {"TableHeaderFont", &fonts.headers}, {"TableHeaderBody", &fonts.body}};
  for (const auto& [name, font] : stored) {
    const std::string text = GetRegValue(RegistryRoot::CurrentUser, key, name, "");
    if (!text.empty()) ApplyFontText(*font, text);
  }
  return fonts;
}

void StoreReportFonts(std::string_view programKey, const ReportFonts& fonts) {
  const std::string key = Key(programKey, "Fonts");
  SetRegValue(RegistryRoot::CurrentUser, key, "PageTableFont", kRegSz, FontText(fonts.title));
  SetRegValue(RegistryRoot::CurrentUser, key, "TableHeaderFont", kRegSz, FontText(fonts.headers));
  SetRegValue(RegistryRoot::CurrentUser, key, "TableHeaderBody", kRegSz, FontText(fonts.body));
}

std::filesystem::path DefaultReportLogo(const std::filesystem::path& programFolder) {
  return programFolder / "Others" / "RiskReportLogo.jpg";
}

std::string LoadLogoPath(std::string_view programKey) {
  return GetRegValue(RegistryRoot::CurrentUser, Key(programKey, "Logo"), "LogoDir", "");
}

void StoreLogoPath(std::string_view programKey, std::string_view path) {
  SetRegValue(RegistryRoot::CurrentUser, Key(programKey, "Logo"), "LogoDir", kRegSz, std::string(path));
}

LogoChoice::LogoChoice(const std::filesystem::path& programFolder)
    : programFolder_(programFolder), folder_((programFolder / "Others").string()) {}

// The default is taken only when nothing is stored. A stored path that names no file is turned
// down by Show and leaves the current path as it was.
void LogoChoice::Load(std::string_view programKey) {
  const std::string stored = LoadLogoPath(programKey);
  if (stored.empty()) {
    Reset();
  } else {
    Show(stored);
  }
}

bool LogoChoice::Show(std::string_view path) {
  // The test comes before the assignment, so a refused path leaves the last good one in place.
  if (path.empty() || !FileExists(path)) return false;
  current_ = std::string(path);
  return true;
}

// The default goes through Show too, so it becomes current only if the logo file exists.
void LogoChoice::Reset() { Show(DefaultReportLogo(programFolder_).string()); }

// Nothing is written back: with the keys gone, the next load finds no text and returns the
// defaults.
void ResetReportStyles(std::string_view programKey) {
  for (const char* leaf : {"Colors", "Logo", "Fonts"}) DeleteRegKey(RegistryRoot::CurrentUser, Key(programKey, leaf));
}

}  // namespace quel
