#pragma once
// The filter summary a report shows: a `Filters` document of rows (Name,
// Value, optionally style "normal" for headings) telling the sections,
// parameters and filter lines of the build.
#include <string_view>

#include "companions/report_designer/cls_level.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

CXmlDocumentWrapper NewFilterSummary();
// Appends a row; the attribute only when both its name and value are given.
void AddFilterSummaryRow(CXmlDocumentWrapper& summary, std::string_view name, std::string_view value,
                         std::string_view attributeName = {}, std::string_view attributeValue = {});
void AddFilterSummaryHeading(CXmlDocumentWrapper& summary, std::string_view heading);
// An empty row, "Filters present" and a row per value of every filter line:
// "RISK.Owner", "=  Smith" (an empty value as "<nothing>" after the XPath
// operator, a date as dd/mm/yyyy). Nothing without filter lines.
void ListFiltersPresent(CXmlDocumentWrapper& summary, const clsLevels& levels);

}  // namespace quel
