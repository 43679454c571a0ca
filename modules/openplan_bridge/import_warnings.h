#pragma once
// The warnings an import collects, and their file "QuelarionOpenPlanWarnings.txt"
// in the user's data folder (the program folder is read-only once
// installed): each warning, CR LF, then an empty line.
#include <filesystem>
#include <string>

namespace quel::openplan {

struct OpenPlanModule;

void ClearImportWarnings(OpenPlanModule& module);
void AddImportWarning(OpenPlanModule& module, const std::string& text);
int ImportWarningCount(const OpenPlanModule& module);
std::filesystem::path ImportWarningsFile();
// Throws AutomationFailure naming the file when it cannot be written.
void WriteImportWarningsFile(const OpenPlanModule& module);
// Opens the file in the desktop's text viewer.
void ShowImportWarningsFile();

}  // namespace quel::openplan
