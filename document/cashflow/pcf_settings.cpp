/*
 * Turns the cash-flow analysis settings into XML text and reads them back as the values a
 * collection or a dialog works with. One path builds the default settings around a date element
 * and a filter form. The two readers look up grouped elements by parent and child name, so they
 * work wherever the groups stand in the document. Neither reader checks that a combination names a
 * listed resource or filter.
 */
#include "document/cashflow/pcf_settings.h"

#include "core/resource_strings.h"
#include "model/records/plan_records.h"
#include "document/cashflow/cash_flow_filter.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// Elements matched by "//parent/child" in document order.
void CollectChildrenOf(const XmlElement& root, std::string_view parent, std::string_view child,
                       std::vector<const XmlElement*>& out) {
  std::vector<const XmlElement*> parents;
  // The root is tested by itself so that a document whose root is the wanted parent matches too.
  if (root.name == parent) parents.push_back(&root);
  root.CollectDescendants(parent, parents);
  // Nested parents would list a child twice in document order; these
  // documents have none, so parent order is document order.
  for (const XmlElement* element : parents)
    for (const XmlElement* found : element->ChildrenNamed(child)) out.push_back(found);
}

}  // namespace

// Keeps the first ten characters, so "2024-03-05T08:00" gives the text "2024-03-05" and INTVAL
// "20240305". Anything shorter than ten counts as no date.
XmlElement MakeDateElement(std::string name, std::string_view xmlDate) {
  XmlElement element(std::move(name));
  if (xmlDate.size() < 10) {
    element.text = "0000-00-00";
    return element;
  }
  element.text = std::string(xmlDate.substr(0, 10));
  std::string compact;
  for (char c : element.text)
    if (c != '-') compact += c;
  element.SetAttribute("INTVAL", compact);
  return element;
}

std::string MakeDefaultPcfSettingsText(std::string_view startDateXml, std::string_view costResourceId) {
  const std::string entirePlan = LoadResString(kStrEntirePlan);
  XmlElement root("PCFSettings");
  root.SetAttribute("xml:space", "preserve");
  root.children.push_back(MakeDateElement("StartDate", startDateXml));
  XmlElement& filter = root.AppendChild("Filters").children.emplace_back(MakeEmptyFilterForm(entirePlan));
  filter.SetAttribute("Selected", "true");
  root.AppendChild("Resources").AppendChild("Resource", std::string(costResourceId));
  XmlElement& combination = root.AppendChild("Combinations").AppendChild("Combination");
  combination.SetAttribute("ResName", costResourceId);
  // Must be the same text the filter form was made with, because a combination refers to its
  // filter by description.
  combination.SetAttribute("FilterName", entirePlan);
  return WriteXmlDocument(root);
}

bool GetPcfSettingsResources(std::string_view text, const PlanRecords& records, std::vector<int>& indexes) {
  const std::optional<XmlElement> root = ParseXmlDocument(text);
  if (!root) return false;
  // Cleared only after the parse succeeded, so a false return leaves the caller's list as it was.
  indexes.clear();
  std::vector<const XmlElement*> resources;
  CollectChildrenOf(*root, "Resources", "Resource", resources);
  const int count = records.GetResourceCount();
  for (const XmlElement* resource : resources) {
    // The first resource with the ID wins; an ID listed twice yields its index twice.
    for (int i = 0; i < count; ++i) {
      if (records.GetResource(i)->ID == resource->text) {
        indexes.push_back(i);
        break;
      }
    }
  }
  return true;
}

PcfAnalysisSettings ReadPcfAnalysisSettings(const XmlElement& root) {
  PcfAnalysisSettings settings;
  settings.startDate = root.GetChildText("StartDate");
  std::vector<const XmlElement*> filters;
  CollectChildrenOf(root, "Filters", "Filter", filters);
  // The forms are copied, so the result stays valid after the parsed document is gone.
  for (const XmlElement* filter : filters) settings.filters.push_back(*filter);
  std::vector<const XmlElement*> combinations;
  CollectChildrenOf(root, "Combinations", "Combination", combinations);
  for (const XmlElement* combination : combinations)
    settings.combinations.push_back({combination->GetAttribute("ResName"), combination->GetAttribute("FilterName")});
  return settings;
}

}  // namespace quel
