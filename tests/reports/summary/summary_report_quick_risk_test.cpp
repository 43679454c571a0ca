// The quick-risk template's rows in the report: rows by "count", empty rows
// skipped, cells as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "reports/summary/summary_report_quick_risk.h"

namespace quel {
namespace {

struct QuickRiskCase {
  const char* name;
  std::string text;
  bool on;
  bool hasRows;                       // a Rows element is written
  std::vector<std::string> fields;    // Field of each Row
  std::vector<std::string> descriptions;
};

class SummaryQuickRiskTable : public ::testing::TestWithParam<QuickRiskCase> {};

TEST_P(SummaryQuickRiskTable, RowsFollowTheTemplate) {
  const QuickRiskCase& c = GetParam();
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml("<TemplatedQuickRisk><Checked>1</Checked></TemplatedQuickRisk>"));
  CXmlNodeWrapper node = document.GetRoot();
  WriteSummaryQuickRiskRows(c.text, c.on, node);
  EXPECT_EQ(node.FindNode("Rows").IsValid(), c.hasRows);
  std::vector<std::string> fields, descriptions;
  CXmlNodeListWrapper rows = node.SelectNodes("Rows/Row");
  for (int i = 0; i < rows.GetCount(); ++i) {
    fields.push_back(rows.GetItem(i).GetChildText("Field"));
    descriptions.push_back(rows.GetItem(i).GetChildText("Description"));
    EXPECT_EQ(rows.GetItem(i).SelectNodes("*").GetCount(), 10);
  }
  EXPECT_EQ(fields, c.fields);
  EXPECT_EQ(descriptions, c.descriptions);
}

const std::string kThreeRows =
    "[ROWS]\r\ncount=3\r\n1=R\tDuration\t>\t5\tAll\tTriangle\t90\t100\t120\t\tlong<CRLF>tasks\r\n2=\r\n"
    "3=R\tCost\r\n";

INSTANTIATE_TEST_SUITE_P(
    Templates, SummaryQuickRiskTable,
    ::testing::Values(QuickRiskCase{"Absent", "", true, false, {}, {}},
                      QuickRiskCase{"OptionOff", kThreeRows, false, false, {}, {}},
                      QuickRiskCase{"EmptyRowSkipped", kThreeRows, true, true, {"Duration", "Cost"},
                                    {"long<CRLF>tasks", ""}},
                      QuickRiskCase{"NoCount", "[ROWS]\r\n1=R\tDuration\r\n", true, true, {}, {}},
                      QuickRiskCase{"CountNotANumber", "[ROWS]\r\ncount=many\r\n1=R\tDuration\r\n", true, true, {}, {}}),
    [](const ::testing::TestParamInfo<QuickRiskCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quel
