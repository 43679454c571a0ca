/*
 * Turns a list of cash and a list of discounted cash into one table, then writes that table as CSV
 * or tab-separated text. Rows carry both the raw numbers and their currency text; the exports take
 * the raw ones, so both forms give the same figures.
 */
#include "document/plan_services/dcf_cash_flow_table.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "platform/files/atomic_file.h"

namespace quel {

namespace {

// Exported values are plain numbers (no separators, a minus sign) read
// from the held values, never from the shown currency text.
std::string DcfPlain(const CBrenmoDoc& plan, double value) {
  const PlanNumberFormat& numbers = plan.GetNumberFormat();
  return numbers.FormatNumber(value, PlanNumberFormat::kStylePlain, numbers.Settings().costDecimals);
}

}  // namespace

DcfCashFlowTable BuildDcfCashFlowTable(CBrenmoDoc& plan, int periodType, int start, double rate,
                                       const std::vector<double>& cash, const std::vector<double>& discounted) {
  DcfCashFlowTable table;
  // A rate of 0.08 is passed on as 8 with two decimals.
  table.rateText = Format(LoadResString(kStrDcfDiscountRate),
                          plan.FormatNumber(rate * 100.0, PlanNumberFormat::kStylePercent, 2));
  table.headings = {LoadResString(kStrCustomPeriodNumber), LoadResString(kStrCustomPeriodStartDate),
                    LoadResString(kStrDcfCash),            LoadResString(kStrDcfDiscountedCash),
                    LoadResString(kStrDcfCashFlow),        LoadResString(kStrDcfDiscountedCashFlow)};
  const PlanCashFlow& flow = plan.GetCashFlow();
  double total = 0.0;
  double discountedTotal = 0.0;
  // Rows stop at the shorter list, so lengths of 5 and 4 give four rows and neither list is read
  // past its end.
  const std::size_t n = std::min(cash.size(), discounted.size());
  for (std::size_t i = 0; i < n; ++i) {
    DcfCashFlowTable::Row row;
    row.number = std::to_string(i + 1);
    // Each start is counted from the first one rather than from the previous row; the first row
    // has offset 0 while its number is 1.
    row.start = plan.FormatDate(flow.AddPeriods(static_cast<int>(i), periodType, start), false);
    // Totals include the row's own period: cash of -100, 60 and 70 gives -100, -40 and 30.
    total += cash[i];
    discountedTotal += discounted[i];
    row.values = {cash[i], discounted[i], total, discountedTotal};
    for (std::size_t k = 0; k < row.values.size(); ++k) row.shown[k] = plan.FormatCost(row.values[k]);
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string DcfCashFlowCsv(const CBrenmoDoc& plan, const DcfCashFlowTable& table) {
  std::string text = table.rateText + "\t";
  for (std::size_t k = 0; k < table.headings.size(); ++k) text += (k > 0 ? ",\"" : "\"") + table.headings[k] + "\"";
  text += "\r\n";
  for (const DcfCashFlowTable::Row& row : table.rows) {
    // The date is quoted because a comma in the plan's date format would split the field; the
    // values go unquoted, having no separators.
    text += row.number + ",\"" + row.start + "\"";
    for (const double value : row.values) text += "," + DcfPlain(plan, value);
    text += "\r\n";
  }
  return text;
}

std::string DcfCashFlowClipboardText(const CBrenmoDoc& plan, const DcfCashFlowTable& table) {
  std::string text = table.rateText + "\r\n";
  for (std::size_t k = 0; k < table.headings.size(); ++k) text += (k > 0 ? "\t" : "") + table.headings[k];
  text += "\r\n";
  for (const DcfCashFlowTable::Row& row : table.rows) {
    // No quoting here: tabs divide the fields, so a comma in a date does no harm.
    text += row.number + "\t" + row.start;
    for (const double value : row.values) text += "\t" + DcfPlain(plan, value);
    text += "\r\n";
  }
  return text;
}

bool SaveDcfCashFlowCsv(const CBrenmoDoc& plan, const DcfCashFlowTable& table, const std::filesystem::path& file,
                        std::string& error) {
  return WriteFileAtomically(file, DcfCashFlowCsv(plan, table), error);
}

}  // namespace quel
