#pragma once
// The edits of the PERT styles, custom box and fonts dialogs on a copy of
// the view's settings: the colour and line style the selected style rows
// share, the spacing and width limits, and taking the font entries back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "views/pert/pert_settings.h"

namespace quel {

inline constexpr int kPertLineStyleFirst = 1;
inline constexpr int kPertLineStyleLast = 7;
inline constexpr int kPertCustomWidthMin = 5;
inline constexpr int kPertCustomWidthMax = 64;

// The colour every row shares; none when they differ or no row is given.
std::optional<ColourRef> CommonPertStyleColour(const PertSettings& settings, const std::vector<int>& rows);
// The line style every row shares; 0 when they differ or no row is given.
int CommonPertLineStyle(const PertSettings& settings, const std::vector<int>& rows);
void SetPertStyleColour(PertSettings& settings, const std::vector<int>& rows, ColourRef colour);
void SetPertLineStyle(PertSettings& settings, const std::vector<int>& rows, int lineStyle);

// A line style outside 1-7 draws as style 1.
int ValidPertLineStyle(int lineStyle);
int ClampPertCustomWidth(int width);
// A spacing text reads as its leading number (0 when it has none); only a
// negative number is refused.
bool PertSpacingAccepted(const std::string& text);

struct PertFontChoice {
  std::array<bool, kPertFontEntryCount> bold{};
  std::array<bool, kPertFontEntryCount> italic{};
  std::array<bool, kPertFontEntryCount> underline{};
  std::array<ColourRef, kPertFontEntryCount> colour{};
  std::string faceName;
  int pointSize = 8;
};
PertFontChoice PertFontChoiceOf(const PertSettings& settings);
// Takes the style bits and colours; true when the face or size changed and
// the view's fonts must be rebuilt (the style bits only pick among the
// fonts already built).
bool TakePertFontChoice(PertSettings& settings, const PertFontChoice& choice);

}  // namespace quel
