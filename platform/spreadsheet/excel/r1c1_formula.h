#pragma once
// Formulas and references given in the R1C1 form ("=IF(R[-1]C=0,0,1)",
// "='Sheet'!R3C2") turned into the A1 form a workbook file keeps, for the
// cell they belong to: R3C2 is $B$3, R[1]C[-1] the cell one row down and
// one column left. Texts in double quotes and sheet names in single quotes
// are kept as they stand.
#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/cell_reference.h"

namespace quel {

// None when a reference falls outside the sheet (above row 1, left of
// column A, past XFD1048576).
std::optional<std::string> R1C1ToA1(std::string_view formula, CellPosition cell);

}  // namespace quel
