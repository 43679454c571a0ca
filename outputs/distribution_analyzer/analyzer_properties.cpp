#include "outputs/distribution_analyzer/analyzer_properties.h"

#include "core/dates/number_conversion.h"
#include "core/guid.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {
namespace {

int ReadWholeChild(const CXmlNodeWrapper& node, const char* name) {
  double value = 0;
  if (!ParseStoredDouble(node.GetChildText(name), value) || value < -2147483648.0 || value > 2147483647.0) return 0;
  return static_cast<int>(value);
}

}  // namespace

double ReadAnalyzerNumber(const CXmlNodeWrapper& node, const char* name, double fallback) {
  double value = fallback;
  return ParseStoredDouble(node.GetChildText(name), value) ? value : fallback;
}

DistrAnalyzerColumn DistrAnalyzerColumn::Statistic(int statistic, double percentile) {
  DistrAnalyzerColumn column;
  column.statType = statistic;
  column.percentile = percentile;
  return column;
}

DistrAnalyzerColumn DistrAnalyzerColumn::Highlighter(std::string id) {
  DistrAnalyzerColumn column;
  column.statType = 0;
  column.columnType = kAnalyzerHighlighterColumn;
  column.highlighterId = std::move(id);
  return column;
}

void DistrAnalyzerColumn::WriteXml(CXmlNodeWrapper& parent, int index) const {
  CXmlNodeWrapper column = parent.InsertChildElement(index, "Column");
  column.SetChildText("ColumnType", std::to_string(columnType));
  column.SetChildText("StatType", std::to_string(statType));
  column.SetChildText("Percentile", FormatDouble(percentile));
  column.SetChildText("HLUID", highlighterId);
}

void DistrAnalyzerColumn::ReadXml(const CXmlNodeWrapper& column) {
  columnType = ReadWholeChild(column, "ColumnType");
  statType = ReadWholeChild(column, "StatType");
  percentile = ReadAnalyzerNumber(column, "Percentile", 0);
  highlighterId = column.GetChildText("HLUID");
}

DistrAnalyzerAnnotation::DistrAnalyzerAnnotation() : uid(NewGuidText()) {}

void DistrAnalyzerAnnotation::WriteXml(CXmlNodeWrapper& parent, int index) const {
  CXmlNodeWrapper annotation = parent.InsertChildElement(index, "Annotation");
  annotation.SetChildText("XPos", FormatDouble(xPos));
  annotation.SetChildText("YPos", FormatDouble(yPos));
  annotation.SetChildText("Tab", tab);
  annotation.SetChildText("UID", uid);
  annotation.SetChildText("Text", EncodeXmlLineBreaks(text));
}

void DistrAnalyzerAnnotation::ReadXml(const CXmlNodeWrapper& annotation) {
  xPos = ReadAnalyzerNumber(annotation, "XPos", 50);
  yPos = ReadAnalyzerNumber(annotation, "YPos", 50);
  tab = annotation.GetChildText("Tab");
  uid = annotation.GetChildText("UID");
  text = DecodeXmlLineBreaks(annotation.GetChildText("Text"));
}

std::map<std::string, std::map<std::string, int>> ReadHighlighterTabLabels(const CXmlNodeWrapper& highlighters) {
  std::map<std::string, std::map<std::string, int>> labels;
  if (!highlighters.IsValid()) return labels;
  const CXmlNodeListWrapper elements = highlighters.SelectNodes("Highlighter");
  for (int i = 0; i < elements.GetCount(); ++i) {
    const CXmlNodeWrapper element = elements.GetItem(i);
    const std::string id = element.GetChildText("StrUniqueId");
    if (id.empty()) continue;
    for (int c = 0; c < element.GetChildCount(); ++c) {
      const CXmlNodeWrapper flag = element.GetChildAt(c);
      if (flag.GetTypeString() != "element" || flag.GetBaseName().rfind("ShowInTab", 0) != 0) continue;
      for (int k = 0; k < flag.GetChildCount(); ++k) {
        const CXmlNodeWrapper note = flag.GetChildAt(k);
        if (note.GetTypeString() != "comment") continue;
        labels[id][note.GetText()] = ParseIntPrefix(flag.GetText());
        break;
      }
    }
  }
  return labels;
}

}  // namespace quel
