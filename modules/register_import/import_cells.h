#pragma once
// The import reads cells as the register readers do.
#include "modules/risk_register_sections/sheet_cells.h"

namespace quel::regimport {
using regsections::EncodeLineBreaks;
using regsections::GetCellText;
using regsections::ShortDateText;
}  // namespace quel::regimport
