#pragma once
// Validating the risk factor editor's grid and turning it into the plan's
// data: heading row -1, one factor per row from row 1 until the first row
// without a description, columns 0 description, 1-3 duration minimum, most
// likely and maximum, 4-6 the same for cost, 7 probability, 8 the number of
// the factor it is correlated to. Percent cells may hold a "%".
#include <cstdint>
#include <string>

namespace quel::riskfactors {

// The grid as the store reads it; the editor's grid (QuelGrid) through
// QuelGridCells (quel_grid_cells.h).
class RiskFactorGridCells {
 public:
  virtual ~RiskFactorGridCells() = default;
  virtual std::int32_t Rows() const = 0;
  virtual std::int32_t Cols() const = 0;
  virtual std::string Text(std::int32_t row, std::int32_t col) const = 0;
  // After a failed check: the cell becomes current in edit mode, its row
  // the only one selected.
  virtual void OpenCellForEditing(std::int32_t row, std::int32_t col) = 0;
};

struct GridStoreResult {
  bool valid = false;
  std::string xml;      // the plan's data when valid
  std::string message;  // what failed, otherwise
};

// Checks every row (ranges ordered, probability 0-100, every number cell a
// number) and gives the data; a failure names the cell and opens it.
GridStoreResult ValidateRiskFactorGrid(RiskFactorGridCells& grid);

}  // namespace quel::riskfactors
