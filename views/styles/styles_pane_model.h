#pragma once
// What the styles pane shows of one ShapeStyle and what each of its controls
// stores, without the controls: the list entries (with a "<default>" entry
// first when "not set" is allowed), the selection of every list, which
// controls are usable, and the change code each edit reports to the owner.
#include <string>
#include <vector>

#include "core/shape_style.h"
#include "views/styles/shape_style_merge.h"

namespace quel {

// What changed, as the pane reports it to its owner.
enum StylesPaneChange : int {
  kPaneInteriorColours = 0,
  kPaneBackColour = 1,
  kPaneBorderColour = 2,
  kPaneBorderSize = 3,
  kPaneFillStyle = 4,
  kPaneBarStyle = 5,
  kPaneSymbol = 6,
  kPaneShadow = 7,
  kPaneTransparency = 8,
};

// Copies the values a change code stands for from `from` into `to`.
void CopyStyleChange(int code, const ShapeStyle& from, ShapeStyle& to);

// The pane's lists, in the order of their controls.
enum class PaneList { fill, barStyle, symbol, borderSize, shadow, transparency };

class StylesPaneModel {
 public:
  static constexpr int kFillStyles = 58;
  static constexpr int kBarStyles = 13;
  static constexpr int kSymbols = 20;
  static constexpr int kBorderSizes = 5;
  static constexpr int kShadows = 2;

  explicit StylesPaneModel(bool defaultAllowed);

  bool DefaultAllowed() const { return defaultAllowed_; }
  // List index = value + offset.
  int Offset() const { return defaultAllowed_ ? 1 : 0; }

  // Sets the current and the initial style.
  void SetStyle(const ShapeStyle& style);
  const ShapeStyle& GetStyle() const { return current_; }
  // The current style, every value that still equals the initial one
  // flagged the same (so ApplyTo writes only what the user changed).
  ShapeStyleMerge GetChangeMask() const;

  bool symbolMode = false;
  bool barMode = false;
  bool borderEnabled = true;
  bool shadowEnabled = true;

  // The entries of a list; the sample lists have empty texts (their items
  // are pictures), the others the texts shown.
  int Count(PaneList list) const;
  std::vector<std::string> Texts(PaneList list) const;
  // The index to select for the current style; -1 for none. A value outside
  // the list selects "<default>", or the nearest entry when there is none.
  int Selection(PaneList list) const;
  // The user chose `index`: stores index - offset and gives the change code.
  int Choose(PaneList list, int index);

  // Value n (a colour) set to `colour` (-1 for "<default>"); the change code.
  int SetColour(int n, int colour);
  // The "Default" button of the interior, background or border colours.
  int SetDefault(int code);

  // Which list shows in the bar style's place, and whether it is usable.
  bool BarListShown() const { return !symbolMode || barMode; }
  bool SymbolListShown() const { return symbolMode && !barMode; }
  bool StyleListEnabled() const { return symbolMode || barMode; }
  bool Colour2Enabled() const;
  bool Colour3Enabled() const;

 private:
  int& ValueOf(PaneList list);
  int ValueOf(PaneList list) const;

  bool defaultAllowed_;
  ShapeStyle current_;
  ShapeStyle initial_;
};

}  // namespace quel
