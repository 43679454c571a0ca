#pragma once
// What the "Graph & Sheet Attributes" and "Resource Graph Styles" dialogs
// edit, and their rules: which controls are checked and enabled, what each
// control does to the fields, and how typed numbers are taken. Both work on
// copies of the view's settings; the caller copies them back only on OK.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "views/resgraph/res_graph_settings.h"

namespace quel {

// Graph & Sheet Attributes: the series shown and how values are calculated.
class ResContentsFields {
 public:
  std::uint32_t showSupply = 1;
  std::uint32_t showRemaining = 1;
  std::uint32_t showActual = 0;
  std::uint32_t showBudget = 0;
  std::uint32_t showUtilisation = 0;
  std::uint32_t showOverDemand = 1;
  // 0 Total, 1 Peak, 2 Average.
  int calculateMode = 0;
  // 'W'/'w' from the plan start, 'O'/'o' from the data date; upper case on.
  std::uint16_t accumulateCode = u'o';
  // 'v' units, 'c' costs.
  std::uint16_t valueKind = u'v';

  static ResContentsFields From(const ResGraphSettings& settings);
  void ApplyTo(ResGraphSettings& settings) const;

  // ---- What the controls show ----
  bool Accumulating() const;
  // The two "from" radios are usable only while accumulating.
  bool FromRadiosEnabled() const { return Accumulating(); }
  bool FromPlanStart() const { return accumulateCode == u'W' || accumulateCode == u'w'; }
  // The checked calculate radio: 0 Total, 2 Average, any other value Peak.
  int CalculateChoice() const { return calculateMode == 0 || calculateMode == 2 ? calculateMode : 1; }
  bool ShowsUnits() const { return valueKind == u'v'; }

  // ---- What the controls do ----
  void SetAccumulating(bool on);
  // The "Plan Start" and "Data Date" radios, with their check state.
  void ClickPlanStart(bool checked);
  void ClickDataDate(bool checked);
  void SetCalculateMode(int mode) { calculateMode = mode; }
  void SetShowUnits(bool units) { valueKind = units ? u'v' : u'c'; }

  friend bool operator==(const ResContentsFields&, const ResContentsFields&) = default;
};

// Formats and reads numbers as the plan shows them.
struct ResGraphNumberFormat {
  std::function<std::string(double)> format;
  std::function<double(std::string_view)> parse;
};

// Resource Graph Styles: the six series styles, downtime, the value scale
// and rule lines, with the attributes behind its "Attributes..." button.
class ResStylesFields {
 public:
  static constexpr int kStyleCount = 6;
  static constexpr int kFillCount = 11;
  static constexpr int kLineCount = 8;
  static constexpr int kTypeCount = 3;
  // The spin buttons step within this range (typed text is not held to it).
  static constexpr int kSpinMinimum = 1;
  static constexpr int kSpinMaximum = 32767;
  // The text a spin arrow puts in its edit: the whole number nearest the
  // text, one step on, held to the spin range.
  static std::string StepSpinText(std::string_view text, int step, const ResGraphNumberFormat& numbers);

  std::array<ResGraphStyle, kStyleCount> styles{};
  std::uint16_t downtimeCode = u'b';
  std::uint16_t scaleMode = u'a';
  double scaleMinimum = 0.0;
  double scaleMaximum = 0.0;
  std::uint32_t ruleLines = 1;
  int ruleLinesEvery = 5;
  std::uint32_t useMinimumScaleUnit = 0;
  double minimumScaleUnit = 1.0;
  ResContentsFields contents;
  // The style the list has selected; Downtime first.
  int currentStyle = kSeriesDowntime;

  static ResStylesFields From(const ResGraphSettings& settings);
  // Everything the dialog edits, the attributes included.
  void ApplyTo(ResGraphSettings& settings) const;

  // ---- Styles list and combos ----
  void SelectStyle(int index);
  const ResGraphStyle& Current() const { return styles[static_cast<std::size_t>(currentStyle)]; }
  // Downtime has only a fill and a colour.
  bool LineAndTypeEnabled() const { return currentStyle != kSeriesDowntime; }
  // No fill on Remaining clears Over-demand's fill too.
  void SetFill(int fill);
  void SetLine(int line);
  // Remaining and Over-demand always share a type.
  void SetType(int type);
  void SetColour(ColourRef colour);

  // ---- Downtime ----
  bool ShowsDowntime() const;
  bool DowntimePositionEnabled() const { return ShowsDowntime(); }
  bool DowntimeBehind() const { return downtimeCode == u'b' || downtimeCode == u'B'; }
  void SetShowDowntime(bool on);
  // The "In Front of Graph" and "Behind Graph" radios, with their check state.
  void ClickInFront(bool checked);
  void ClickBehind(bool checked);

  // ---- Scale ----
  bool FixedScale() const { return scaleMode == u'v'; }
  void SetFixedScale(bool fixed) { scaleMode = fixed ? u'v' : u'a'; }
  // Each takes the typed text when its edit loses the focus and answers the
  // text it shows again.
  std::string TakeScaleMinimum(std::string_view text, const ResGraphNumberFormat& numbers);
  std::string TakeScaleMaximum(std::string_view text, const ResGraphNumberFormat& numbers);
  // A decimal integer; text that is not a number gives 0.
  std::string TakeRuleLinesEvery(std::string_view text);
  // 0 becomes 1.
  std::string TakeMinimumScaleUnit(std::string_view text, const ResGraphNumberFormat& numbers);

  friend bool operator==(const ResStylesFields&, const ResStylesFields&) = default;
};

}  // namespace quel
