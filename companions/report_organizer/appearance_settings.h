#pragma once
// The colours, fonts and logo every risk register report takes, as the
// organizer's dialogs read and store them under the program key +
// "\RiskRegister\Reports\Colors", "\Fonts" and "\Logo", with their text
// forms ("#RRGGBB"; "sample,name,size,bold,italic") and defaults.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

// Colours are 0x00BBGGRR values.
std::uint32_t HTMLToColour(std::string_view text);
std::string RGBToHTML(int red, int green, int blue);
void ColourToRGB(std::uint32_t colour, int& red, int& green, int& blue);
std::string ColourText(std::uint32_t colour);

struct ReportColours {
  std::uint32_t background = 0xFFFFFF;
  std::uint32_t headers = 0xF6F3EC;
  std::uint32_t tableBody = 0xDCFFFF;
  std::uint32_t tableBorder = 0xCCCCCC;
  std::array<std::uint32_t, 16> custom{};
  ReportColours() { custom.fill(0xFFFFFF); }
  // The four swatches back to their defaults (the custom colours stay).
  void ResetSwatches();
};
// What is stored, over the defaults.
ReportColours LoadReportColours(std::string_view programKey);
// All 20 values, changed or not.
void StoreReportColours(std::string_view programKey, const ReportColours& colours);

struct ReportFont {
  std::string sample;
  std::string name = "Arial";
  double size = 12;
  bool bold = false;
  bool italic = false;
};
struct ReportFonts {
  ReportFont title{"report title", "Arial", 18, true, false};
  ReportFont headers{"table headers", "Arial", 16, true, false};
  ReportFont body{"table body", "Arial", 12, false, false};
};
// Applies a stored text to a font: the sample, the name unless empty, the
// size rounded to a whole number, bold and italic.
void ApplyFontText(ReportFont& font, std::string_view text);
// "sample,name,size,bold,italic" ("True"/"False").
std::string FontText(const ReportFont& font);
ReportFonts LoadReportFonts(std::string_view programKey);
void StoreReportFonts(std::string_view programKey, const ReportFonts& fonts);

// "<program>/Others/RiskReportLogo.jpg".
std::filesystem::path DefaultReportLogo(const std::filesystem::path& programFolder);
std::string LoadLogoPath(std::string_view programKey);
void StoreLogoPath(std::string_view programKey, std::string_view path);

// The logo dialog's path: only a path naming a file becomes current, so a
// typed missing file brings the last good path back.
class LogoChoice {
 public:
  explicit LogoChoice(const std::filesystem::path& programFolder);
  // The stored path, or the default when none is stored.
  void Load(std::string_view programKey);
  // True when the path names a file and became the current path.
  bool Show(std::string_view path);
  void Reset();
  const std::string& CurrentPath() const { return current_; }
  const std::string& RememberedFolder() const { return folder_; }
  void SetRememberedFolder(std::string folder) { folder_ = std::move(folder); }

 private:
  std::filesystem::path programFolder_;
  std::string folder_;
  std::string current_;
};

// "Reset Styles": the three keys go.
void ResetReportStyles(std::string_view programKey);

}  // namespace quel
