#pragma once
// What the PERT chart's dialogs set and the painter reads: box contents,
// spacing, switches, summary frames, the 25 box and link styles, the font
// entries by task type and the logic-view settings, with the view's
// defaults.
#include <array>
#include <cstdint>
#include <string>

#include "core/colour_ref.h"
#include "views/pert/pert_box_style.h"
#include "views/pert/pert_geometry.h"

namespace quel {

struct PertStyle {
  ColourRef colour = 0;
  int lineStyle = 1;
};

// Font entries by task type: bits 0 bold, 1 italic, 2 underline.
inline constexpr std::uint8_t kPertFontBold = 1;
inline constexpr std::uint8_t kPertFontItalic = 2;
inline constexpr std::uint8_t kPertFontUnderline = 4;
struct PertFontEntry {
  std::uint8_t style = 0;
  ColourRef colour = 0;
};
inline constexpr int kPertFontEntryCount = 6;
inline constexpr int kPertCustomCellCount = 13;  // the description switch, then six rows of two

struct PertSettings {
  int contentsKind = kPertBoxIdAndDescription;
  int customWidth = 32;
  // Cell 0 holds 1 when "Show &Description" is on; cells 1-12 field ids,
  // "<Nothing>" for no text.
  std::array<int, kPertCustomCellCount> customCells = DefaultCustomCells();
  bool strikeOutCompleted = true;
  bool inProgressStyles = true;
  bool showLeadsAndLags = true;
  bool showLinksToHidden = true;
  int horizontalSpacing = 50;
  int verticalSpacing = 50;
  bool frameAroundSubTasks = true;
  bool frameHeader = true;
  bool frameHeaderLikeThis = false;
  ColourRef summaryColour = MakeRgb(192, 192, 192);
  int summaryFillStyle = 1;
  std::array<PertStyle, kPertStyleCount> styles = DefaultStyles();
  int fontSize = 8;
  std::string faceName = "Arial";
  std::array<PertFontEntry, kPertFontEntryCount> fonts = DefaultFontEntries();
  bool filterPredecessors = false;
  bool filterSuccessors = false;
  bool logicView = false;
  int backwardRelationships = 1;  // levels of predecessors a logic view shows
  int forwardRelationships = 1;
  bool showParentTasks = false;
  bool trackLogicWithinItself = false;
  ColourRef highlighterColour = MakeRgb(255, 255, 0);

  bool ShowDescription() const { return customCells[0] != 0; }
  // The six cell rows whose two cells show nothing.
  int EmptyCellRows() const;

  static std::array<int, kPertCustomCellCount> DefaultCustomCells();
  static std::array<PertStyle, kPertStyleCount> DefaultStyles();
  static std::array<PertFontEntry, kPertFontEntryCount> DefaultFontEntries();
};

}  // namespace quel
