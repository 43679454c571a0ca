/*
 * Copies the shown lines and the calculation choices between the dialog's fields and the sheet's
 * settings. One list of pairs serves both directions, and the visitor handed to it decides which
 * side is written, so a pair added there is both loaded and applied.
 */
#include "views/ressheet/res_sheet_attributes.h"

#include "views/ressheet/res_sheet_settings.h"

namespace quel {

namespace {

// Each dialog field with the sheet's value it edits.
template <class Fields, class Settings, class Visit>
void ForEachSheetContentsField(Fields& fields, Settings& settings, Visit visit) {
  visit(fields.showSupply, settings.showLines[kSheetSupply]);
  visit(fields.showRemaining, settings.showLines[kSheetRemaining]);
  visit(fields.showOverDemand, settings.showLines[kSheetOverDemand]);
  visit(fields.showActual, settings.showLines[kSheetActual]);
  visit(fields.showBudget, settings.showLines[kSheetBudget]);
  visit(fields.showUtilisation, settings.showLines[kSheetUtilisation]);
  visit(fields.calculateMode, settings.calculateMode);
  visit(fields.accumulateCode, settings.accumulateCode);
  visit(fields.valueKind, settings.valueKind);
}

}  // namespace

ResContentsFields ResSheetContentsFields(const ResSheetSettings& settings) {
  ResContentsFields fields;
  ForEachSheetContentsField(fields, settings, [](auto& field, const auto& kept) { field = kept; });
  return fields;
}

// Settings that have no pair in the list keep their values.
void ApplyResSheetContents(const ResContentsFields& fields, ResSheetSettings& settings) {
  ForEachSheetContentsField(fields, settings, [](const auto& field, auto& kept) { kept = field; });
}

}  // namespace quel
