#pragma once
// The stored-view file kinds as the desktop knows them: a shared-mime-info
// package per ending in the user's data folder, with the program's icon for
// the kind. An ending the desktop already knows, from any program, is left
// as it is; no program is registered to open the files.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct ViewFileKind {
  std::string_view ending;  // ".gantt"
  int iconNumber;           // the program's icon for the kind
};

// .gantt, .sheet, .resSheet, .resGraph and .pertNetwork, in that order.
const std::vector<ViewFileKind>& ViewFileKinds();

// "application/x-varendel-risk-analysis-gantt".
std::string ViewFileMimeType(std::string_view ending);

struct MimeSurroundings {
  std::filesystem::path dataHome;                  // $XDG_DATA_HOME (or ~/.local/share)
  std::vector<std::filesystem::path> systemData;   // $XDG_DATA_DIRS
  std::filesystem::path iconFolder;                // the program's icons, "<number>.svg"
};

// From the environment, with the XDG defaults.
MimeSurroundings MimeSurroundingsFromEnvironment(const std::filesystem::path& programFolder);

enum class EndingState { Unknown, Known, Unreadable };
// Whether any MIME database (the user's first, then the system's) or a
// package already written by us names the ending; Unreadable when a
// database is there but cannot be read.
EndingState DescribeEnding(const MimeSurroundings& where, std::string_view ending);

// Writes the package and icon of one kind; false when it could not be
// written. An ending whose icon the program lacks, or one already known,
// is left alone (false).
bool RegisterFileType(const MimeSurroundings& where, const ViewFileKind& kind);

// Registers every kind and, when one was written, rebuilds the user's MIME
// database with update-mime-database where the desktop has it. Silent on
// every failure. The endings written, in order.
std::vector<std::string> RegisterShellFileTypes(const MimeSurroundings& where);

}  // namespace quel
