/*
 * Copies the rows of a quick-risk template, stored as INI text with tab-separated cells, into XML
 * elements named after their columns.
 */
#include "reports/summary/summary_report_quick_risk.h"

#include <charconv>
#include <string>

#include "core/text/ini_text.h"
#include "core/text/tokens.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

void WriteSummaryQuickRiskRows(std::string_view templateText, bool on, CXmlNodeWrapper& node) {
  if (!on || templateText.empty()) return;
  static constexpr std::string_view kCells[] = {"Field", "Operator", "Value",  "Tasks", "Distribution",
                                                "Min",   "Likely",   "Max",    "Correlation", "Description"};
  const std::string countText = GetIniTextValue(templateText, "ROWS", "count", "0", " \t\n");
  int count = 0;
  // Text that does not start with a number leaves `count` at 0, which gives an empty Rows element.
  std::from_chars(countText.data(), countText.data() + countText.size(), count);
  CXmlNodeWrapper rows = node.AppendChildElement("Rows");
  for (int n = 1; n <= count; ++n) {
    // Cells keep their blanks: only the line's own end is cut.
    const std::string row = GetIniTextValue(templateText, "ROWS", std::to_string(n), "", "\r\n");
    // Gaps in the numbering are allowed: a count of 3 with row 2 empty gives two Row elements.
    if (row.empty()) continue;
    CXmlNodeWrapper element = rows.AppendChildElement("Row");
    // Tokens count from 1, so kCells[0] takes token 1.
    for (int cell = 0; cell < 10; ++cell) element.SetChildText(kCells[cell], GetToken(row, cell + 1, U'\t'));
  }
}

}  // namespace quel
