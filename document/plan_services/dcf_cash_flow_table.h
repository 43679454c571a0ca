#pragma once
// The "Project Cash Flow" table of the plan's Cash Flow page: per period
// its start, the cash, the discounted cash and their running totals, and
// the same as CSV text and as clipboard text.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;

struct DcfCashFlowTable {
  // "Discount Rate = 8.00%".
  std::string rateText;
  std::array<std::string, 6> headings;
  struct Row {
    std::string number;
    std::string start;
    // Cash, discounted cash and their running totals.
    std::array<double, 4> values{};
    // As the table shows them (the plan's currency form).
    std::array<std::string, 4> shown;
  };
  std::vector<Row> rows;
};

// Period i starts `i` periods of the type after the discount start, not
// aligned to the calendar. `rate` is a fraction.
DcfCashFlowTable BuildDcfCashFlowTable(CBrenmoDoc& plan, int periodType, int start, double rate,
                                       const std::vector<double>& cash, const std::vector<double>& discounted);

// The rate text and a tab, then the quoted headings on the same line and
// one record per period, the values as plain numbers in the plan's cost
// decimals; lines end with CR LF.
std::string DcfCashFlowCsv(const CBrenmoDoc& plan, const DcfCashFlowTable& table);
// The rate text on its own line, then the headings and every period with
// tabs between the fields; every line ends with CR LF.
std::string DcfCashFlowClipboardText(const CBrenmoDoc& plan, const DcfCashFlowTable& table);
// Writes the CSV whole (UTF-8) or leaves an earlier file as it was; false
// with the file error's text.
bool SaveDcfCashFlowCsv(const CBrenmoDoc& plan, const DcfCashFlowTable& table, const std::filesystem::path& file,
                        std::string& error);

}  // namespace quel
