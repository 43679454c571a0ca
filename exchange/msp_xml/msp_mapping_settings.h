#pragma once
// The stored Microsoft Project import mappings: every setting as the profile
// section "Microsoft" (Project Server: "MicrosoftServer") keeps it (a data
// map row index, -1 none), with the defaults a new user starts from. The
// import of a project file through the object model also keeps the task ID
// prefix, the elapsed-duration mark and the custom fields chosen as plan
// user fields (subsection "UDF").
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
  int uniqueId = 84;  // the number field a master project keeps unique IDs in
  int projectPrefix = 0;
  std::string elapsedChar = "e";
  bool operator==(const MspMappingSettings&) const = default;
};

// Which settings a record serves: Project Server's or the files', and
// whether a project file is imported through the object model (only then
// are the prefix, the elapsed mark and the user fields read and stored).
struct MspMappingScope {
  bool server = false;
  bool fileImport = false;
  std::string Section() const;
};

// The settings of the profile, the defaults where it has none (or no profile).
MspMappingSettings ReadMspMappingSettings(const Profile* profile, const MspMappingScope& scope = {});
// Writes every setting, "CostDefType2" always -1; the hours per day are never
// stored. In file import mode also the prefix, the elapsed mark, "UniqueID"
// and, replacing the stored ones, the chosen user fields.
void WriteMspMappingSettings(Profile& profile, const MspMappingSettings& settings, const MspMappingScope& scope = {},
                             const std::vector<long>& chosenUserFields = {});
// Switches to the server section: the distribution, cost, ID and calendar
// settings are read again from it; the planning unit, workspace, log and
// check settings keep what was read.
void UseServerSection(const Profile* profile, MspMappingSettings& settings, MspMappingScope& scope);
// The field constants stored in the section's "UDF" subsection, by value
// name; a name that is no number is skipped.
std::vector<long> ReadMspStoredUserFields(const Profile* profile, const MspMappingScope& scope);
// Whether an import shows the mappings dialog ("ShowMappingDlg", default on).
bool MspMappingDialogShown(const Profile* profile, const MspMappingScope& scope = {});
// What Cancel leaves for the callers, which abandon the import: every row
// setting and the resource choices none.
void CancelMspMappingSettings(MspMappingSettings& settings);

// The row's field 0, the Microsoft Project field constant; false for a row
// outside the map.
bool GetRowFieldId(const std::vector<std::string>& rows, int row, long& constant);

// The fields the readers take the risk inputs from: in file import mode
// Microsoft Project field constants (-1 none), otherwise the row settings
// themselves (the unique-ID field then unused).
struct MspDerivedFields {
  long durMin = -1, durMl = -1, durMax = -1, durFunc = -1, durCorr = -1;
  long costMin = -1, costMl = -1, costMax = -1, costFunc = -1;
  long probExist = -1, probBranch = -1, uniqueId = -1;
  bool operator==(const MspDerivedFields&) const = default;
};
MspDerivedFields DeriveMspFieldConstants(const MspMappingSettings& settings, const std::vector<std::string>& rows,
                                         bool fileImport);

// The settings as the style sheet's parameters need them: each row setting
// turned into its row of the map ("" for -1 or a row the map lacks).
MspImportMappings DeriveMspImportMappings(const MspMappingSettings& settings, const std::vector<std::string>& rows);

}  // namespace quel
