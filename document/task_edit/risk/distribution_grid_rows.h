#pragma once
// The risk's side of the distribution grid of the risk pages: the text of
// each value row, setting a value from a row's text, filling the grid for a
// risk, and which of the page's risk controls show.
#include <string>
#include <string_view>

namespace quel {

class CRisk;
class GridCellModel;

// Row data of the point rows.
inline constexpr int kPointRow = 0;
inline constexpr int kMinimumRow = 1;
inline constexpr int kMaximumRow = 2;

// Whether the type is edited as a list of points (General, Cumulative,
// Discrete).
bool IsPointType(int type);

// The text of value row `row` (1 on; row 0 is the type row); "Error" where
// the type has no such row, empty past the last one.
std::string GetGridRowText(const CRisk& risk, int row);
// Sets the value of the row from the text; a changed value turns the risk on.
// False, with the accepted parts of the Enhanced percentages kept, when the
// type has no such row or a setter refuses the text.
bool SetGridRowText(CRisk& risk, int row, std::string_view text, bool showMessages);

// Fills the two-column grid for the risk: type row, then the value rows or
// the header and point rows; everything read-only while the risk is off.
void FillDistributionGrid(const CRisk& risk, GridCellModel& grid);

// What a risk page shows of its risk controls.
struct DistributionControls {
  bool onChecked = false;
  bool gridShown = false;
  bool gridEnabled = false;
  bool previewShown = false;
  bool pointButtonsShown = false;
  bool notesShown = false;
  std::string notes;
};

// The controls for the risk, with its grid filled.
DistributionControls ShowDistributionControls(const CRisk& risk, GridCellModel& grid);
// The state for an element without a risk.
DistributionControls HideDistributionControls();

}  // namespace quel
