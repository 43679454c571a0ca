#pragma once
// The report's rows of the plan's quick-risk template: one Row per
// non-empty template row, its ten cells as the template stores them.
#include <string_view>

namespace quel {

class CXmlNodeWrapper;

// Appends Rows to `node` (which already holds Checked) when `on` and the
// template text holds rows; a text without "count" gives none.
void WriteSummaryQuickRiskRows(std::string_view templateText, bool on, CXmlNodeWrapper& node);

}  // namespace quel
