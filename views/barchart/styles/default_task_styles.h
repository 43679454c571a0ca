#pragma once
// The working copy the "Bars" dialog edits: the 36 default bar and symbol
// styles, the six task kinds' texts and symbols, and the task fonts. Its
// bar list works on a selection of styles shown as one merged style; the
// font page on bold, italic, underline and a colour per kind, and one face
// and size for all.
#include <array>
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "core/shape_style.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/styles/shape_style_merge.h"

namespace quel {

struct TaskKindFont {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  ColourRef colour = 0;
  friend bool operator==(const TaskKindFont&, const TaskKindFont&) = default;
};

class DefaultTaskStyles {
 public:
  static constexpr int kStyleCount = BarchartSettings::kBarStyleCount;
  static constexpr int kKinds = BarchartSettings::kTaskKinds;
  // The entry first selected: "Normal, Critical".
  static constexpr int kFirstSelected = 4;

  explicit DefaultTaskStyles(const BarchartSettings& settings);

  // The 36 entry names, in list order.
  static std::vector<std::string> EntryNames();
  // Entries drawn as a symbol (the milestones and the critical starts).
  static bool IsSymbolEntry(int entry);

  // Bar list: the selected entries, in list order (entries outside 0-35
  // are ignored).
  void Select(std::vector<int> entries);
  const std::vector<int>& Selected() const { return selected_; }
  // The selected entries as one style, and which of their values differ.
  ShapeStyleMerge SelectionMerge() const;
  // Symbol mode when every selected entry is a symbol, bar mode when none
  // is; neither for a mixed selection.
  bool SymbolMode() const;
  bool BarMode() const;
  // The pane reported `code`: its value is copied from the pane's style
  // into every selected entry.
  void TakePaneChange(int code, const ShapeStyle& paneStyle);

  // Font page: the description of the face and size ("Arial, 8 point").
  std::string FontDescription() const;

  // Writes everything into the settings. True when the face or the size
  // changed, so the task fonts are to be made again.
  bool ApplyTo(BarchartSettings& settings) const;

  std::array<ShapeStyle, kStyleCount> styles;
  std::array<TaskKindDefaults, kKinds> kinds;
  std::array<TaskKindFont, kKinds> fonts;
  std::string fontFace;
  int fontSize = 8;

 private:
  std::vector<int> selected_;
};

}  // namespace quel
