#pragma once
// The program's command line: the framework's arguments (the file to open,
// the automation switches) and the six switches with which the enterprise
// product, the older planner's launcher and the companions ask for projects.
// A switch sets its member to the marker "y"; the next plain argument then
// fills the first member still waiting.
#include <string>
#include <vector>

#include "app/shell/start_arguments.h"

namespace quel {

// The member's switch was given, its value not (yet).
inline constexpr const char* kAwaitingValue = "y";

struct CCommandLineInfoQuel {
  std::string mallorProject;   // "mallorproj"
  std::string mallorFolder;    // "mallordir"
  std::string vantryProjects;  // "vantryproj": comma-separated ids
  std::string vantryUser;      // "user"
  std::string vantryPassword;  // "password"
  std::string vantryDatabase;  // "vantrydb"
  // What the framework's parser made of the other arguments.
  StartArguments framework;
  // "mallorproj" and "vantryproj" stop the framework from opening a file.
  bool openFile = true;

  // The file the framework is to open; empty for none.
  std::string FileToOpen() const { return openFile ? framework.fileArgument : std::string(); }
};

// Switch names are compared with their letter case.
CCommandLineInfoQuel ParseCommandLine(const std::vector<std::string>& arguments);

// The enterprise project filter of the ids: an ObjectId condition per id,
// each a quoted literal with its quotes doubled, joined by OR.
std::string BuildVantryProjectFilter(const std::string& ids);

}  // namespace quel
