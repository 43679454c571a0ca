#pragma once
// Files and paths for the exchange code, the definition libraries and the
// dialogs: shortening paths for display, working files, deleting folder
// trees, listing files by extension and checking file names.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The path shortened for display to at most maxLength characters (UTF-16
// units): the first three characters (the drive or root), "...", and the
// path from a later separator on, dropping one leading folder at a time;
// "..." and the path's last maxLength - 3 characters when no separator is
// left at or after position 7. Both '\' and '/' separate.
std::string CompactPathText(std::string_view path, int maxLength);

// The user's folder of working files ("Quellarion/Working Files" in a
// per-user place, mode 0700), created when missing; empty when it cannot be.
std::filesystem::path GetWorkingFilesFolder();

// A new, empty file with a unique name made from the prefix (its first three
// characters) in the working-files folder, created with mode 0600; empty
// when no file could be made.
std::filesystem::path GetWorkingTempFileName(std::string_view prefix);

// Deletes the folder's files and, with `recurse`, its subfolders, then the
// folder itself unless a subfolder was left. Returns 0, or the system error
// code (errno) of the first failure. A folder that does not exist gives 0.
int DeleteFolderTree(const std::filesystem::path& folder, bool recurse);

// Appends, for each file (not folder) of the folder whose name ends in
// "." + extension (without regard to case), its name less that extension
// ("A.B.flt" lists as "A.B", so the name leads back to its file), in name
// order. With `clear` the list is emptied first; an empty folder text does
// nothing.
void ListFilesWithExtension(std::vector<std::string>& names, const std::filesystem::path& folder,
                            std::string_view extension, bool clear);

// True when the name holds none of / \ : * ? " < > |.
// The characters no file name may hold.
inline constexpr std::string_view kForbiddenFileNameCharacters = "/\\:*?\"<>|";

bool IsValidFileName(std::string_view name);

// The folder's regular file of that name, the name compared without regard
// to case (an exact match first): files copied from systems that ignore
// case keep names of any case. Empty when there is none.
std::filesystem::path FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

// Checks a file name as file systems of other platforms see it, so that
// files meant for shared folders get names every system accepts: 0 for a
// valid name; -1 for an empty name or one of 256 units or more; the code of
// the first invalid character (below 32, or one of " * / : < > ? \ |); 46
// for a name made only of dots; for a reserved device name (compared without
// regard to case on the part before the first dot) -2 CLOCK$, -3 AUX, -4 CON,
// -5 NUL, -6 PRN, -7 to -15 COM1 to COM9, -16 to -24 LPT1 to LPT9.
int CheckFileNameValidity(std::string_view name);
// The device name of a code below -1 of CheckFileNameValidity; "Error" for
// any other code.
std::string GetReservedNameText(int code);

// The universal form of a path on a network drive. Linux mounts network
// shares into the one file tree, so every path is already universal.
std::string GetUniversalPath(std::string_view path);

}  // namespace quel
