/*
 * Builds an XML document of name and value rows describing a report's filters. NewFilterSummary
 * makes the document and the other functions append to its root, so rows appear in the order of
 * the calls. ListFiltersPresent walks levels, fields and values and sends its rows through
 * AddFilterSummaryRow.
 */
#include "companions/report_designer/filter_summary.h"

#include <string>

#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/designer_codes.h"

namespace quel {

CXmlDocumentWrapper NewFilterSummary() { return CreateXMLDoc("Filters", ""); }

void AddFilterSummaryRow(CXmlDocumentWrapper& summary, std::string_view name, std::string_view value,
                         std::string_view attributeName, std::string_view attributeValue) {
  CXmlNodeWrapper row = CreateNode(summary, "Filter");
  // A name without a value, or the reverse, leaves the row plain.
  if (!attributeName.empty() && !attributeValue.empty()) row.SetAttribute(attributeName, attributeValue);
  row.AppendChild(CreateNode(summary, "Name", name));
  row.AppendChild(CreateNode(summary, "Value", value));
  summary.GetRoot().AppendChild(row);
}

void AddFilterSummaryHeading(CXmlDocumentWrapper& summary, std::string_view heading) {
  AddFilterSummaryRow(summary, heading, "", "style", "normal");
}

void ListFiltersPresent(CXmlDocumentWrapper& summary, const clsLevels& levels) {
  bool first = true;
  for (const auto& level : levels.NewEnum()) {
    for (const auto& field : level->m_colFields->NewEnum()) {
      // The heading waits for the first field, so levels without filter lines leave no heading
      // behind.
      if (first) {
        AddFilterSummaryRow(summary, "", "");
        AddFilterSummaryHeading(summary, "Filters present");
        first = false;
      }
      for (const auto& value : field->m_colValues->NewEnum()) {
        std::string shown;
        if (value->m_strValue.empty()) {
          shown = OperatorText(field->m_eOperator, true) + "  <nothing>";
        } else {
          // Dates are held as keys: "20240305" is shown as "05/03/2024".
          const std::string text =
              field->m_eType == kFieldDate ? DateKeyToText(value->m_strValue) : value->m_strValue;
          shown = OperatorText(field->m_eOperator) + "  " + text;
        }
        AddFilterSummaryRow(summary, level->m_strSearchLevelName + "." + field->m_strName, shown);
      }
    }
  }
}

}  // namespace quel
