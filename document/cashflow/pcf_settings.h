#pragma once
// The plan's cash-flow analysis settings, kept as the plan text named below:
// what a risk analysis collects for the probabilistic cash flow.
//
//   <PCFSettings xml:space="preserve">
//     <Filters><Filter Selected="true|false">filter form</Filter>...</Filters>
//     <Combinations><Combination ResName="resource ID" FilterName="filter description"/>...</Combinations>
//     <Resources><Resource>resource ID</Resource>...</Resources>
//     <StartDate INTVAL="YYYYMMDD">YYYY-MM-DD</StartDate>
//   </PCFSettings>
//
// Readers find everything by name, so the order of the children does not
// matter to them. Only the combinations and the filter forms drive the
// collection; "Selected" and "Resources" record the settings dialog's
// choices.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_element.h"

namespace quel {

class PlanRecords;

inline constexpr std::string_view kPcfSettingsPlanText = "PCFAnalysisSettings";

// "YYYY-MM-DD" with the attribute INTVAL "YYYYMMDD" ("0000-00-00" and no
// attribute for an empty date text).
XmlElement MakeDateElement(std::string name, std::string_view xmlDate);

// The settings of a new plan: the start date, one selected filter without
// criteria named "Entire Plan", the cost resource and the one combination
// of the two.
std::string MakeDefaultPcfSettingsText(std::string_view startDateXml, std::string_view costResourceId);

// The indexes of the resources named by the text's resource list, in
// document order (IDs the plan does not have are skipped); false when the
// text does not parse.
bool GetPcfSettingsResources(std::string_view text, const PlanRecords& records, std::vector<int>& indexes);

// A combination of the settings: a resource ID and a filter description.
struct PcfCombinationName {
  std::string resourceId;
  std::string filterName;
  bool operator==(const PcfCombinationName&) const = default;
};

// What the collection reads of the settings.
struct PcfAnalysisSettings {
  // The root's child "StartDate" (empty when missing).
  std::string startDate;
  // The forms of every "//Filters/Filter", selected or not, in order.
  std::vector<XmlElement> filters;
  // Every "//Combinations/Combination", in order.
  std::vector<PcfCombinationName> combinations;
};
PcfAnalysisSettings ReadPcfAnalysisSettings(const XmlElement& root);

}  // namespace quel
