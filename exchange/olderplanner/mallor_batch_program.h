#pragma once
// The older planner's batch program and what starting it needs: finding
// the program, the user name it runs the update for, the planner's own
// "mallor.ini" that tells it where the project and the batch file lie, and
// the start itself (an argument list, never a shell).
#include <filesystem>
#include <string>

namespace quel {

class ApplicationContext;
class IFileDialogSystem;
class OutsideProgram;

// "mallor.ini" in the profile's "MallorIniFolder" (section "Varendel"),
// else beside the batch program (none known: an empty path).
std::filesystem::path MallorIniPath(ApplicationContext& context, const std::filesystem::path& batchProgram);

// The planner's project folder: mallor.ini's Directories/PROJ (empty when
// there is no such file or value).
std::string MallorProjectFolder(ApplicationContext& context);

// The batch program as it is found without asking: "TRVBATCH.exe" (in any
// case) in mallor.ini's Directories/PROGLOC folder, else the profile's
// "TRVBATCH" when that file exists. Empty when neither is there.
std::string LocateMallorBatchProgram(ApplicationContext& context);

// The batch program: "TRVBATCH.exe" (in any case) in mallor.ini's
// Directories/PROGLOC folder, else the profile's "TRVBATCH" when that file
// exists, else message 6715 and a file dialog whose existing choice is
// stored. Empty when none was found or chosen.
std::string FindMallorBatchProgram(ApplicationContext& context, IFileDialogSystem* dialogs);

// The name the update runs under, in upper case: quellarion.ini's
// Mallor/MallorUserName, else asked (8869) starting from the profile's
// "UserName", which keeps the answer. Empty when the user cancels.
std::string GetMallorUserName(ApplicationContext& context);

// Points the planner's Directories/BatchProjLoc (keeping "mallor.ini.bak";
// message 6689 when that fails), BatchLoc and PROJ at the project folder.
void SetMallorIniDirectories(ApplicationContext& context, const std::filesystem::path& iniPath,
                             const std::string& projectFolder);

// Starts the program with "REPORTS" and the batch file's path. False, with
// message 6690 and the reason, when it does not start.
bool StartMallorBatchProgram(ApplicationContext& context, const std::filesystem::path& program,
                             const std::filesystem::path& batchFile, OutsideProgram& started);

}  // namespace quel
