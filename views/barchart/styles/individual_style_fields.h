#pragma once
// What the "Individual Task Style" dialog shows and writes for the selected
// tasks: their values merged (a value the tasks do not share is marked as
// differing and shows blank), and on OK each task takes the values the user
// set, keeping its own where a control was left blank or untouched.
#include <array>
#include <vector>

#include "core/shape_style.h"
#include "views/styles/shape_style_merge.h"

namespace quel {

class CTask;
class CTaskFields;

// A value the selected tasks do not share: colours, style values and field
// ids; a list with nothing chosen is -1 where noted.
inline constexpr int kStyleDiffers = -2;
inline constexpr int kNoChoice = -1;

struct IndividualStyleFields {
  // Bar Styles page: the merged bar style (-2 where the tasks differ) and
  // the pane's mode.
  ShapeStyle barStyle;
  bool symbolMode = false;
  bool barMode = false;
  // Symbol 1 and Symbol 2 pages: the merged styles and date fields
  // (field id, -1 "<default>", -2 differing).
  std::array<ShapeStyle, 2> symbols;
  std::array<int, 2> symbolFields{-1, -1};
  // Bar Text page: top, left, right, inside (field id, -1 "<default>", -2
  // differing).
  std::array<int, 4> barTexts{-1, -1, -1, -1};
  // Text Style page: bold, italic, underline as 0 default, 1 yes, 2 no (-1
  // differing); the two colours (-1 default, -2 differing); Show 0-3 (-1
  // differing).
  std::array<int, 3> fontAttributes{0, 0, 0};
  int textColour = -1;
  int backColour = -1;
  int show = 0;
  // Other page: line styles 0-8 (-1 differing) above and below, and their
  // colours; the summary values: multiple bars 0-3 (-1 no button on),
  // ignore outline colours 1/0 (-1 none), children's links -1/1/0 (-2 none).
  std::array<int, 2> lineStyles{0, 0};
  std::array<int, 2> lineColours{-1, -1};
  int multipleBars = 0;
  int ignoreOutlineColours = 0;
  int childLinks = -1;
  // Every selected task is a summary or monitor task.
  bool summaryControls = false;

  // The selected tasks' values merged.
  static IndividualStyleFields LoadSelection(const std::vector<const CTask*>& tasks, const CTaskFields& fields);
  // What the pages changed, as the OK step writes it.
  struct ChangeMasks {
    ShapeStyleMerge bar;
    std::array<ShapeStyleMerge, 2> symbols;
  };
  // Writes into one selected task what the pages hold (masks as the panes
  // give them: a value flagged the same is left alone).
  void ApplyTo(CTask& task, const ChangeMasks& masks, const CTaskFields& fields) const;

  // Choosing a line style: 0 and 1 clear the colour, 2-8 make an unset
  // colour white. True when the line's colour button is usable.
  bool ChooseLineStyle(std::size_t line, int style);
  // On opening only a line left at "<default>" has its colour button off.
  bool LineColourUsableOnOpening(std::size_t line) const { return lineStyles[line] != 0; }
};

// Every value of the task's individual style back to "not set".
void ResetIndividualStyle(CTask& task);

}  // namespace quel
