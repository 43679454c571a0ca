#pragma once
// The stored Microsoft Project import mappings: every setting as the profile
// section "Microsoft" keeps it (a data map row index, -1 none), with the
// defaults a new user starts from.
#include <string>
#include <vector>

namespace quel {

class Profile;
struct MspImportMappings;

struct MspMappingSettings {
  int durDistribution = 1;
  int durMin = 0;
  int durMl = 1;  // -1: the task's remaining duration
  int durMax = 2;
  int durFunc = 39;
  int durCorr = 38;
  int costRes = 0;
  int costDefType = 0;
  int createFixedCost = 0;
  int costMin = 97;
  int costMl = 98;
  int costMax = 99;
  int costFunc = 35;
  int probExist = 89;
  int probBranch = 37;
  int uniqueIdAsTaskName = 0;
  int importResCal = 0;
  int lastPlanningUnit = 1;  // sub-units per day: 1, 24 or 96
  int showImportLog = 0;
  int runScheduleCheck = 0;
  std::string workspace{};
  bool operator==(const MspMappingSettings&) const = default;
};

// The settings of the profile, the defaults where it has none (or no profile).
MspMappingSettings ReadMspMappingSettings(const Profile* profile);
// Writes every setting, "CostDefType2" always -1; the hours per day are never stored.
void WriteMspMappingSettings(Profile& profile, const MspMappingSettings& settings);
// Whether an import shows the mappings dialog ("ShowMappingDlg", default on).
bool MspMappingDialogShown(const Profile* profile);

// The settings as the style sheet's parameters need them: each row setting
// turned into its row of the map ("" for -1 or a row the map lacks).
MspImportMappings DeriveMspImportMappings(const MspMappingSettings& settings, const std::vector<std::string>& rows);

}  // namespace quel
