#pragma once
// How companions start one another and read what they were started with:
// the starter passes its command text as one argument (never through a
// shell), and the receiver joins the arguments it got with one blank, so
// a text made for a command line arrives as it was written.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The argument list for a command text: the text itself, one argument
// (none for an empty text).
std::vector<std::string> ArgumentsForCommandText(std::string_view commandText);
// The program's arguments (past its own name) joined with one blank.
std::string CommandTextOfArguments(int argc, const char* const* argv);
// The executable a program name of another platform stands for: "X.exe"
// (in any case) is the file "X" in the folder.
std::filesystem::path CompanionExecutable(const std::filesystem::path& folder, std::string_view programName);

}  // namespace quel
