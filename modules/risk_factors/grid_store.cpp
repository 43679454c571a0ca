/*
 * Reads the risk factor grid row by row, checks the cells and turns the rows into the XML for the
 * plan. The first failed check ends the run through Fail, which opens the offending cell and
 * returns a message without XML. Nothing is stored here; the caller gets the result.
 */
#include "modules/risk_factors/grid_store.h"

#include <cmath>
#include <vector>

#include "core/text.h"
#include "modules/risk_factors/risk_factor.h"
#include "modules/risk_factors/risk_factors_xml.h"

namespace quel::riskfactors {

namespace {

constexpr std::int32_t kHeadingRow = -1;

// The result keeps its default valid = false, so callers can tell a failure without looking at the
// message.
GridStoreResult Fail(RiskFactorGridCells& grid, std::int32_t row, std::int32_t col, std::string message) {
  grid.OpenCellForEditing(row, col);
  GridStoreResult result;
  result.message = std::move(message);
  return result;
}

// A column's heading as a message names it: the editor's headings break
// their lines, which a message reads as one space.
std::string HeadingText(RiskFactorGridCells& grid, std::int32_t col) {
  std::string heading;
  for (char c : grid.Text(kHeadingRow, col)) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!heading.empty()) heading += ' ';
      continue;
    }
    heading += c;
  }
  return heading;
}

}  // namespace

GridStoreResult ValidateRiskFactorGrid(RiskFactorGridCells& grid) {
  std::vector<clsRiskFactor> factors;
  clsRiskFactor record;
  double previous = 0;
  const std::int32_t cols = std::min<std::int32_t>(grid.Cols(), 9);
  for (std::int32_t row = 1; row < grid.Rows(); ++row) {
    // The first empty description ends the list, so rows below it are neither checked nor written.
    if (grid.Text(row, 0).empty()) break;
    for (std::int32_t col = 0; col < cols; ++col) {
      const std::string text = grid.Text(row, col);
      if (col == 0) {
        record.strDescription = text;
        continue;
      }
      double value = 0;
      // No correlation needs no number.
      if (col == 8 && Trim(text).empty()) {
        record.m_nCorrelatedTo = 0;
        continue;
      }
      // Only the part before a "%" is parsed, so "95.00%" is read as 95. The limit on column 8
      // keeps its later cast within 32 bits.
      if (!ReadPercentText(text.substr(0, text.find('%')), value) || (col == 8 && std::fabs(value) > 2.0e9)) {
        // An empty or unreadable number cell is reported like the other
        // checks rather than ending the store without a word.
        return Fail(grid, row, col,
                    "The " + HeadingText(grid, col) + " in Row: " + std::to_string(row) + " must be a number");
      }
      // Columns 1 and 4 are left out because each starts a new range. Minimum 90, most likely 85
      // fails at column 2, while a cost minimum may be below the duration maximum before it. Equal
      // values pass.
      if ((col == 2 || col == 3 || col == 5 || col == 6) && value < previous) {
        return Fail(grid, row, col,
                    "The " + HeadingText(grid, col) + " Risk Percentage cannot be less than the " +
                        HeadingText(grid, col - 1) + " Risk Percentage in Row: " + std::to_string(row));
      }
      if (col == 7 && (value < 0 || value > 100)) {
        return Fail(grid, row, col, "The Risk Probability must be between 0-100");
      }
      // Must follow the comparison above, which needs the value of the column to the left.
      previous = value;
      // Indexed by column number, with a null entry for the description, which never gets this
      // far.
      double* fields[] = {nullptr,           &record.dblMin,     &record.dblML,      &record.dblMax, &record.dblCostMin,
                          &record.dblCostML, &record.dblCostMax, &record.dblProb};
      if (col <= 7)
        *fields[col] = value;
      else
        record.m_nCorrelatedTo = static_cast<std::int32_t>(std::nearbyint(value));
    }
    factors.push_back(record);
  }
  GridStoreResult result;
  result.valid = true;
  result.xml = WriteRiskFactorList(factors, false);
  return result;
}

}  // namespace quel::riskfactors
