#pragma once
// The import of a project of the older desktop planner: a folder of Btrieve
// record files named after the project's four-character name ("ABCDDIR",
// "ABCDACT", ... with the ending ".mallor"). The directory file is the one
// the user opens; the others are read beside it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CImport;
class ImportReaders;
class IProgressWindow;

using MallorProgressWindows = std::function<std::unique_ptr<IProgressWindow>()>;

// 1 when the project was read into the run's new plan; 0 when the path
// names no folder, the user stopped it, the plan refused an activity or
// the plan cannot be analysed (each said to the user).
int ImportMallor(CImport& run, const std::filesystem::path& path, const MallorProgressWindows& makeProgressWindow = {});

// The project file with the three-letter code ("DIR", "ACT", ...): the name
// as the planner writes it when that exists, else a name in the folder that
// differs only in case (projects copied from other systems).
std::filesystem::path MallorProjectFilePath(const std::filesystem::path& folder, const std::string& project,
                                            std::string_view code);

// A working file for the Btrieve reader in the user's own temporary folder,
// under a name no other run of this program uses.
std::filesystem::path MallorWorkingFilePath(const ApplicationContext& context);

void RegisterMallorReader(ImportReaders& readers, MallorProgressWindows makeProgressWindow = {});

}  // namespace quel
