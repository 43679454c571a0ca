/*
 * Turns resource fields and computed series into the texts of the sheet's cells. A value cell goes
 * through two steps: ResSheetLineValue derives the number from the series, then ResSheetValueText
 * formats it by line kind and format. Series may differ in length, so reads past an end count as
 * 0. Field indexes outside their range give an empty text instead of a failed lookup.
 */
#include "views/ressheet/res_sheet_cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/string_ids.h"
#include "views/resgraph/res_graph_series.h"
#include "views/ressheet/res_sheet_settings.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kNumberWithSeparators = 1;
constexpr int kPlainNumber = 3;

// An entry whose resource index is out of range keeps its amount and loses only the ID, so amounts
// 2 and 1 with a bad second index read "A[2],[1]".
std::string SubResourcesText(const CBrenmoDoc& document, const CResource& resource) {
  std::string text;
  for (const CSubResourceEntry& entry : resource.SubResources) {
    const CResource* named = entry.Resource >= 0 && entry.Resource < document.GetRecords().GetResourceCount()
                                 ? document.GetResource(entry.Resource)
                                 : nullptr;
    if (!text.empty()) text += ',';
    text += (named != nullptr ? named->ID : std::string()) + "[" + document.FormatDecimalTrimmed(entry.Amount) + "]";
  }
  return text;
}

std::string FieldText(const CBrenmoDoc& document, int field, const CResource& resource) {
  switch (field) {
    case kSheetFieldId:
      return resource.ID;
    case kSheetFieldDescription:
      return resource.Description;
    case kSheetFieldCalendar: {
      const std::vector<std::string> names = document.GetCalendarNames();
      if (resource.Calendar < 0 || resource.Calendar >= static_cast<int>(names.size())) return {};
      return names[static_cast<std::size_t>(resource.Calendar)];
    }
    case kSheetFieldCostPerUnit:
      return document.FormatCost(resource.Cost);
    case kSheetFieldDefaultLoading:
      // The loading is the position of a name in one resource string, so only 0 to 3 are looked
      // up.
      if (resource.DefaultLoading < 0 || resource.DefaultLoading > 3) return {};
      return GetHashToken(LoadResString(kStrLoadingNames), resource.DefaultLoading);
    case kSheetFieldSubResources:
      return SubResourcesText(document, resource);
    case kSheetFieldUnitOfMeasure:
      // Trim removes the joining space when either part is empty.
      return Trim(resource.UnitOfMeasure + " " + resource.PrefixDescriptor);
    default:
      return {};
  }
}

double At(const std::vector<double>& series, std::size_t period) {
  return period < series.size() ? series[period] : 0.0;
}

}  // namespace

std::string ResSheetFixedCellText(const CBrenmoDoc& document, int field, int resource, int lineKind,
                                  bool firstLineOfBlock) {
  // Answered before the resource is checked, so each line of a block has its description, even on
  // a row without a resource.
  if (field == kSheetFieldRowDescription) return GetHashToken(LoadResString(kStrSheetLineNames), lineKind);
  if (!firstLineOfBlock || resource < 0 || resource >= document.GetRecords().GetResourceCount()) return {};
  return FieldText(document, field, *document.GetResource(resource));
}

std::size_t ResSheetLinePeriods(const ResGraphSeriesData& series, int lineKind) {
  switch (lineKind) {
    case kSheetSupply:
    // These lines end with Supply even where Remaining runs on: with 5 supply and 8 remaining
    // periods they have 5.
    case kSheetOverDemand:
    case kSheetUtilisation:
      return series.supply.size();
    case kSheetRemaining:
      return series.remaining.size();
    case kSheetActual:
      return series.actual.size();
    case kSheetBudget:
      return series.budget.size();
    default:
      return 0;
  }
}

double ResSheetLineValue(const ResGraphSeriesData& series, int lineKind, std::size_t period) {
  if (period >= ResSheetLinePeriods(series, lineKind)) return 0.0;
  const double supply = At(series.supply, period);
  const double remaining = At(series.remaining, period);
  switch (lineKind) {
    case kSheetSupply:
      return supply;
    case kSheetRemaining:
      return remaining;
    case kSheetOverDemand: {
      // The flag decides first. With Supply 8 and Remaining 10 a flagged period gives 2 and an
      // unflagged one 0; a flagged period with Remaining below Supply also gives 0.
      const bool flagged = period < series.overDemand.size() && series.overDemand[period] != 0;
      return flagged ? std::max(0.0, remaining - supply) : 0.0;
    }
    case kSheetActual:
      return At(series.actual, period);
    case kSheetBudget:
      return At(series.budget, period);
    case kSheetUtilisation:
      // Remaining 6 against Supply 8 gives 75. The test for 0 keeps the division from yielding
      // infinity or NaN.
      return supply != 0.0 ? remaining / supply * 100.0 : 0.0;
    default:
      return 0.0;
  }
}

std::string ResSheetValueText(const CBrenmoDoc& document, double value, int lineKind,
                              const ResSheetValueFormat& format) {
  // Tested first, so with zeros hidden a supply of 0 is blank even where the dash would otherwise
  // appear.
  if (value == 0.0 && format.hideZeros) return {};
  // Truncated, not rounded: 99.9 shows as 99%, so 100% appears only once it is reached. The cost,
  // decimals and file choices do not affect this line.
  if (lineKind == kSheetUtilisation) return document.FormatDecimalTrimmed(std::trunc(value)) + "%";
  if (lineKind == kSheetSupply && !format.limitedSupply) return " - ";
  if (format.file)
    return document.FormatNumber(value, kPlainNumber,
                                 format.costs ? document.GetNumberFormat().Settings().costDecimals : format.decimals);
  if (format.costs) return document.FormatCost(value);
  return document.FormatNumber(value, kNumberWithSeparators, format.decimals);
}

// The half character is an integer division: with characters 7 wide, 3 pixels stay free and a cell
// of 50 holds a text of up to 47.
bool ResSheetTextFits(int textWidth, int cellWidth, int characterWidth) {
  return textWidth <= cellWidth - characterWidth / 2;
}

}  // namespace quel
