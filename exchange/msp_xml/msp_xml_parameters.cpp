/*
 * Turns the planning unit and the import mappings into the pairs of name and text that a style
 * sheet takes. A fixed table supplies the figures of the unit, and mapping entries are cut down to
 * their field codes on the way. A separate keyword search finds the unit that a free text names.
 */
#include "exchange/msp_xml/msp_xml_parameters.h"

#include <array>

#include "core/text.h"

namespace quel {
namespace {

// In each row subUnits times minutes is the planned day: 1 x 480, 24 x 60 and 96 x 15. perWeek is
// five times subUnits, so the two must change together.
struct UnitRow {
  std::string_view subUnits;
  std::string_view minutes;
  std::string_view perWeek;
  std::string_view startTime;
};

// Day, hour and quarter hour, in the order of MspPlanningUnit.
constexpr std::array kUnitRows{
    UnitRow{"1", "480", "5", "09:00:00"},
    UnitRow{"24", "60", "120", "00:00:00"},
    UnitRow{"96", "15", "480", "00:00:00"},
};

}  // namespace

bool IsChosenMspField(std::string_view entry) { return !entry.empty() && entry != "-1"; }

std::string MspFieldCode(std::string_view entry) {
  if (entry.empty()) return "-1";
  // Without a bar, find gives npos and the whole entry is kept; "12|Cost" gives "12".
  return std::string(entry.substr(0, entry.find('|')));
}

std::vector<xslParameterStruct> MspStyleSheetParameters(MspPlanningUnit unit, const MspImportMappings& mappings) {
  // The enumerator's value is the row index, so a new unit needs its row at the same position.
  const UnitRow& row = kUnitRows[static_cast<std::size_t>(unit)];
  std::vector<xslParameterStruct> parameters{
      {"g_nSubUnits", std::string(row.subUnits)},
      {"g_nMinutesPerDay", std::string(row.minutes)},
      {"g_nSubUnitsPerWeek", std::string(row.perWeek)},
      {"g_tStartTimeMinutes", std::string(row.startTime)},
      {"g_bTaskId", mappings.uniqueIdAsTaskName ? "false" : "true"},
  };
  const auto add = [&](std::string_view name, std::string value) {
    parameters.push_back({std::string(name), std::move(value)});
  };
  // These three codes go out as a set: an empty one is sent as "-1" instead of being left out.
  if (mappings.durDistribution) {
    add("g_bCreateRiskDur", "true");
    add("g_nDurMin", MspFieldCode(mappings.durMin));
    add("g_nDurML", MspFieldCode(mappings.durMl));
    add("g_nDurMax", MspFieldCode(mappings.durMax));
    add("g_bUseRemDurIfZero", "false");
  }
  if (IsChosenMspField(mappings.durFunc)) add("g_nDurAlt", MspFieldCode(mappings.durFunc));
  if (IsChosenMspField(mappings.probExist)) add("g_nTaskExist", MspFieldCode(mappings.probExist));
  if (IsChosenMspField(mappings.probBranch)) add("g_nProbBranc", MspFieldCode(mappings.probBranch));
  if (IsChosenMspField(mappings.durCorr)) add("g_nDurCol", MspFieldCode(mappings.durCorr));
  if (mappings.createFixedCost) {
    add("g_bCreateRiskCst", "true");
    add("g_nCstMin", MspFieldCode(mappings.costMin));
    add("g_nCstML", MspFieldCode(mappings.costMl));
    add("g_nCstMax", MspFieldCode(mappings.costMax));
  }
  if (IsChosenMspField(mappings.costFunc)) add("g_nCstAlt", MspFieldCode(mappings.costFunc));
  add("g_bImpAllRescrAndAssign", mappings.costRes ? "false" : "true");
  // A type other than 0 or 1 still sends the parameter, with an empty text.
  add("g_strCostType", mappings.costDefType == 0 ? "Variable" : mappings.costDefType == 1 ? "Fixed" : "");
  return parameters;
}

// When nothing matches, unit keeps the caller's value. The match is a plain substring, so a space
// beside the equals sign defeats it.
bool FindMspUnitsKeyword(std::string_view text, MspPlanningUnit& unit) {
  const std::string upper = MakeUpper(text);
  if (upper.find("QUELLARIONUNIT=DAY") != std::string::npos) {
    unit = MspPlanningUnit::Day;
    return true;
  }
  if (upper.find("QUELLARIONUNIT=HOUR") != std::string::npos) {
    unit = MspPlanningUnit::Hour;
    return true;
  }
  if (upper.find("QUELLARIONUNIT=15 MINUTE") != std::string::npos) {
    unit = MspPlanningUnit::QuarterHour;
    return true;
  }
  return false;
}

}  // namespace quel
