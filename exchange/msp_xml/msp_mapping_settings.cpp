/*
 * Loads and saves the import mapping settings through a Profile, and turns stored row numbers into
 * what the readers and the style sheet take. One visitor lists the integer settings with their
 * keys; reading, writing and the switch to the server section all walk it. A scope picks the
 * section name and decides whether the extra file import values take part. Reading starts from the
 * struct's defaults, and the derive functions then look the rows up in the data map without
 * changing the settings.
 */
#include "exchange/msp_xml/msp_mapping_settings.h"

#include <charconv>
#include <string_view>

#include "exchange/msp_xml/msp_import_mappings.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// Every integer setting with its profile key, in the order they are written.
template <typename Settings, typename Visit>
void ForEachMspIntSetting(Settings& s, Visit&& visit) {
  // Settings may be const or not, so one list serves both reading and writing. The order matters:
  // UseServerSection pairs two walks by position.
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

// The settings the server section holds apart from the files' ones.
template <typename Settings, typename Visit>
void ForEachMspServerSetting(Settings& s, Visit&& visit) {
  // Lets 17 of the 20 settings through, in unchanged order. The auto& parameter keeps the
  // constness of the settings being walked.
  ForEachMspIntSetting(s, [&](std::string_view key, auto& value) {
    if (key != "LastPlanningUnit" && key != "RunScheduleCheck" && key != "ShowImportLog") visit(key, value);
  });
}

std::string UserFieldSection(const MspMappingScope& scope) { return scope.Section() + "\\UDF"; }

// Accepts a text only when the number fills all of it: "12" gives 12, while "12x" and " 12" return
// false. The value may be used only on true, since "12x" has already stored 12 in it.
bool ParseMspLong(std::string_view text, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string MspMapRow(const std::vector<std::string>& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : std::string();
}

}  // namespace

std::string MspMappingScope::Section() const {
  return server ? std::string(kMspMappingsSection) + "Server" : std::string(kMspMappingsSection);
}

MspMappingSettings ReadMspMappingSettings(const Profile* profile, const MspMappingScope& scope) {
  MspMappingSettings settings;
  if (profile == nullptr) return settings;
  const std::string section = scope.Section();
  // Each field still holds its default when visited and is passed as its own fallback, so a
  // missing key changes nothing: without "DurMax", durMax stays 2.
  ForEachMspIntSetting(settings, [&](std::string_view key, int& value) {
    value = profile->GetProfileInt(section, key, value);
  });
  settings.workspace = profile->GetProfileString(section, "Workspace", "");
  settings.uniqueId = profile->GetProfileInt(section, "UniqueID", settings.uniqueId);
  if (scope.fileImport) {
    settings.projectPrefix = profile->GetProfileInt(section, "ProjectPrefix", settings.projectPrefix);
    settings.elapsedChar = profile->GetProfileString(section, "ElapsedChar", settings.elapsedChar);
  }
  return settings;
}

void WriteMspMappingSettings(Profile& profile, const MspMappingSettings& settings, const MspMappingScope& scope,
                             const std::vector<long>& chosenUserFields) {
  const std::string section = scope.Section();
  // Lives until the function returns, so it spans every write below, on the early return too.
  ProfileWriteBatch batch(&profile);
  ForEachMspIntSetting(settings, [&](std::string_view key, const int& value) {
    profile.WriteProfileInt(section, key, value);
    // These two keys hang on a neighbour in the list and are written right after it. Renaming that
    // neighbour's key in the visitor would stop them being written.
    if (key == "CostDefType") profile.WriteProfileInt(section, "CostDefType2", -1);
    if (key == "LastPlanningUnit") profile.WriteProfileString(section, "Workspace", settings.workspace);
  });
  if (!scope.fileImport) return;
  profile.WriteProfileInt(section, "ProjectPrefix", settings.projectPrefix);
  profile.WriteProfileString(section, "ElapsedChar", settings.elapsedChar);
  profile.WriteProfileInt(section, "UniqueID", settings.uniqueId);
  const std::string udf = UserFieldSection(scope);
  // Cleared first, since fields dropped from the choice would otherwise stay stored. Each key's
  // name is the constant itself, which ReadMspStoredUserFields parses back; an empty choice just
  // leaves the section deleted.
  profile.DeleteSection(udf);
  for (long constant : chosenUserFields)
    profile.WriteProfileInt(udf, std::to_string(constant), static_cast<int>(constant));
}

void UseServerSection(const Profile* profile, MspMappingSettings& settings, MspMappingScope& scope) {
  // Set before the section name is built, because Section() depends on it. Without a profile the
  // scope still changes, while the settings keep their values.
  scope.server = true;
  if (profile == nullptr) return;
  const std::string section = scope.Section();
  std::vector<int> defaults;
  // The fallbacks come from fresh settings, not from what the files' section gave. With durMin 5
  // read there and no "DurMin" in the server section, the result is 0, not 5.
  const MspMappingSettings fresh;
  ForEachMspServerSetting(fresh, [&](std::string_view, const int& value) { defaults.push_back(value); });
  std::size_t index = 0;
  ForEachMspServerSetting(settings, [&](std::string_view key, int& value) {
    value = profile->GetProfileInt(section, key, defaults[index++]);
  });
}

std::vector<long> ReadMspStoredUserFields(const Profile* profile, const MspMappingScope& scope) {
  std::vector<long> fields;
  if (profile == nullptr) return fields;
  for (const std::string& name : profile->ListKeys(UserFieldSection(scope))) {
    // Only the key's name counts; the value stored under it is not read.
    long constant = 0;
    if (ParseMspLong(name, constant)) fields.push_back(constant);
  }
  return fields;
}

bool MspMappingDialogShown(const Profile* profile, const MspMappingScope& scope) {
  return profile == nullptr || profile->GetProfileInt(scope.Section(), "ShowMappingDlg", 1) != 0;
}

void CancelMspMappingSettings(MspMappingSettings& s) {
  // Flags such as durDistribution, the unique ID row and the workspace are not in this list and
  // keep their values.
  for (int* row : {&s.durMin, &s.durMl, &s.durMax, &s.durFunc, &s.durCorr, &s.costMin, &s.costMl, &s.costMax,
                   &s.costFunc, &s.probExist, &s.probBranch, &s.costRes, &s.costDefType})
    *row = -1;
}

bool GetRowFieldId(const std::vector<std::string>& rows, int row, long& constant) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  const std::string& text = rows[static_cast<std::size_t>(row)];
  // Without a '|' find returns npos and the whole row is parsed. "205|x" gives 205; a first field
  // that is not purely a number returns false.
  return ParseMspLong(std::string_view(text).substr(0, text.find('|')), constant);
}

MspDerivedFields DeriveMspFieldConstants(const MspMappingSettings& s, const std::vector<std::string>& rows,
                                         bool fileImport) {
  MspDerivedFields d;
  // Pairs each result with its row so that one loop fills all twelve. The pointers refer to the
  // local d and are of use only inside this function.
  const std::pair<long*, int> pairs[] = {{&d.durMin, s.durMin},       {&d.durMl, s.durMl},       {&d.durMax, s.durMax},
                                         {&d.durFunc, s.durFunc},     {&d.durCorr, s.durCorr},   {&d.probExist, s.probExist},
                                         {&d.probBranch, s.probBranch}, {&d.costMin, s.costMin}, {&d.costMl, s.costMl},
                                         {&d.costMax, s.costMax},     {&d.costFunc, s.costFunc}, {&d.uniqueId, s.uniqueId}};
  for (const auto& [field, row] : pairs) {
    if (!fileImport) {
      // The row number itself is the result here: durMax 2 gives 2. The unique ID is recognised by
      // its address and stays -1.
      if (field != &d.uniqueId) *field = row;
      continue;
    }
    long constant = -1;
    // A row that is outside the map or does not start with a number leaves the field at -1, just
    // as if nothing had been chosen.
    if (row != -1 && GetRowFieldId(rows, row, constant)) *field = constant;
  }
  return d;
}

MspImportMappings DeriveMspImportMappings(const MspMappingSettings& settings, const std::vector<std::string>& rows) {
  MspImportMappings mappings;
  // The integer flags become booleans, with any value but 0 counting as true; costDefType is a
  // code and passes unchanged.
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
