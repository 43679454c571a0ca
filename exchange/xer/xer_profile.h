#pragma once
// Where the XER import keeps its choices in the user's profile.
#include <string_view>

namespace quel {

inline constexpr std::string_view kXerSection = "Varendel";
inline constexpr std::string_view kXerCodePageKey = "CodePage";
inline constexpr std::string_view kXerImportWbsKey = "XERImportWBS";
inline constexpr std::string_view kXerImportAllProjectsKey = "XERImportAllProjects";
inline constexpr std::string_view kXerImportHoursKey = "XERImportHrsPerDay";
inline constexpr std::string_view kXerImportUnitKey = "XERImportDaysOrHours";
inline constexpr std::string_view kXerWorkspaceKey = "XERWorkspace";

// The section of the user-field mappings and of the last database imported.
inline constexpr std::string_view kXerUdfSection = "Varendel XER UDF";
inline constexpr std::string_view kXerLastDatabaseKey = "LastXERDB";

}  // namespace quel
