#include "exchange/msp_xml/msp_mapping_settings.h"

#include <string_view>

#include "exchange/msp_xml/msp_import_mappings.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// Every integer setting with its profile key, in the order they are written.
template <typename Settings, typename Visit>
void ForEachMspIntSetting(Settings& s, Visit&& visit) {
  visit("DurDistribution", s.durDistribution);
  visit("DurMin", s.durMin);
  visit("DurML", s.durMl);
  visit("DurMax", s.durMax);
  visit("DurFunc", s.durFunc);
  visit("DurCorr", s.durCorr);
  visit("CostRes", s.costRes);
  visit("CostDefType", s.costDefType);
  visit("CreateFixedCost", s.createFixedCost);
  visit("CostMin", s.costMin);
  visit("CostML", s.costMl);
  visit("CostMax", s.costMax);
  visit("CostFunc", s.costFunc);
  visit("ProbExist", s.probExist);
  visit("ProbBranch", s.probBranch);
  visit("UniqueIdAsTaskName", s.uniqueIdAsTaskName);
  visit("ImportResCal", s.importResCal);
  visit("LastPlanningUnit", s.lastPlanningUnit);
  visit("RunScheduleCheck", s.runScheduleCheck);
  visit("ShowImportLog", s.showImportLog);
}

std::string MspMapRow(const std::vector<std::string>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : std::string();
}

}  // namespace

MspMappingSettings ReadMspMappingSettings(const Profile* profile) {
  MspMappingSettings settings;
  if (profile == nullptr) return settings;
  ForEachMspIntSetting(settings, [&](std::string_view key, int& value) {
    value = profile->GetProfileInt(kMspMappingsSection, key, value);
  });
  settings.workspace = profile->GetProfileString(kMspMappingsSection, "Workspace", "");
  return settings;
}

void WriteMspMappingSettings(Profile& profile, const MspMappingSettings& settings) {
  ForEachMspIntSetting(settings, [&](std::string_view key, const int& value) {
    profile.WriteProfileInt(kMspMappingsSection, key, value);
    if (key == "CostDefType") profile.WriteProfileInt(kMspMappingsSection, "CostDefType2", -1);
  });
  profile.WriteProfileString(kMspMappingsSection, "Workspace", settings.workspace);
}

bool MspMappingDialogShown(const Profile* profile) {
  return profile == nullptr || profile->GetProfileInt(kMspMappingsSection, "ShowMappingDlg", 1) != 0;
}

MspImportMappings DeriveMspImportMappings(const MspMappingSettings& settings, const std::vector<std::string>& rows) {
  MspImportMappings mappings;
  mappings.durDistribution = settings.durDistribution != 0;
  mappings.durMin = MspMapRow(rows, settings.durMin);
  mappings.durMl = MspMapRow(rows, settings.durMl);
  mappings.durMax = MspMapRow(rows, settings.durMax);
  mappings.durFunc = MspMapRow(rows, settings.durFunc);
  mappings.durCorr = MspMapRow(rows, settings.durCorr);
  mappings.costRes = settings.costRes != 0;
  mappings.costDefType = settings.costDefType;
  mappings.showImportLog = settings.showImportLog != 0;
  mappings.createFixedCost = settings.createFixedCost != 0;
  mappings.costMin = MspMapRow(rows, settings.costMin);
  mappings.costMl = MspMapRow(rows, settings.costMl);
  mappings.costMax = MspMapRow(rows, settings.costMax);
  mappings.costFunc = MspMapRow(rows, settings.costFunc);
  mappings.probExist = MspMapRow(rows, settings.probExist);
  mappings.probBranch = MspMapRow(rows, settings.probBranch);
  mappings.uniqueIdAsTaskName = settings.uniqueIdAsTaskName != 0;
  mappings.workspace = settings.workspace;
  return mappings;
}

}  // namespace quel
