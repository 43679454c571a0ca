#pragma once
// Writing one risk into its row of the risk grid: texts, sort keys, cell
// types, colours and locks of every shown column.
#include <string>
#include <vector>

#include "core/colour_ref.h"

namespace quel {

class CQualitativeRisk;
class CRiskRegisterDlg;
class GridCellModel;
struct RR2Options;

// The colour of a response (0 avoid ... 3 accept) in the register's options.
ColourRef RiskResponseColour(const RR2Options& options, int response);
// Locks or unlocks the cell; a locked cell shows its colour shaded.
void SetCellReadOnly(GridCellModel& cells, int row, int column, bool readOnly, ColourRef colour);
// The colour a locked cell of that colour shows.
ColourRef LockedCellColour(ColourRef colour);
// The new-risk row: empty plain cells, only its ID cell editable until a
// risk is made in it.
void ClearRiskRow(GridCellModel& cells, int row, const RR2Options& options);

class RiskRowWriter {
 public:
  RiskRowWriter(GridCellModel& cells, int row, const std::vector<int>& columnIndex, CRiskRegisterDlg& owner)
      : cells_(cells), row_(row), columnIndex_(columnIndex), register_(owner) {}
  void Write(CQualitativeRisk& risk);

 private:
  int Column(int id) const { return columnIndex_[static_cast<std::size_t>(id)]; }
  // Sets the cell's text and key, makes it plain, locks or unlocks it.
  void Put(int id, const std::string& text, bool readOnly, ColourRef colour, long long key = 0);
  void WriteSide(CQualitativeRisk& risk, int side);

  GridCellModel& cells_;
  int row_;
  const std::vector<int>& columnIndex_;
  CRiskRegisterDlg& register_;
};

}  // namespace quel
