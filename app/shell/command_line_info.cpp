/*
 * Sorts the arguments in a single pass: known switches and their values go into the members, and
 * everything else is gathered, in order, for ParseStartArguments. A second function turns a
 * comma-separated id list into a filter text.
 */
#include "app/shell/command_line_info.h"

#include <array>

#include "core/text.h"

namespace quel {

namespace {

using Member = std::string CCommandLineInfoQuel::*;
struct Switch {
  const char* name;
  Member member;
};
// In the order in which waiting members take plain arguments.
constexpr std::array<Switch, 6> kSwitches = {{{"mallorproj", &CCommandLineInfoQuel::mallorProject},
                                              {"mallordir", &CCommandLineInfoQuel::mallorFolder},
                                              {"vantryproj", &CCommandLineInfoQuel::vantryProjects},
                                              {"user", &CCommandLineInfoQuel::vantryUser},
                                              {"password", &CCommandLineInfoQuel::vantryPassword},
                                              {"vantrydb", &CCommandLineInfoQuel::vantryDatabase}}};

}  // namespace

CCommandLineInfoQuel ParseCommandLine(const std::vector<std::string>& arguments) {
  CCommandLineInfoQuel info;
  std::vector<std::string> framework;
  for (const std::string& argument : arguments) {
    if (IsCommandLineSwitch(argument)) {
      const std::string name = argument.substr(1);
      bool matched = false;
      for (const Switch& entry : kSwitches) {
        if (name == entry.name) {
          // Giving a switch again puts its member back to waiting and drops the value it had.
          info.*entry.member = kAwaitingValue;
          // The switch alone turns off the opening of a file, even when no value follows it.
          if (entry.member == &CCommandLineInfoQuel::mallorProject ||
              entry.member == &CCommandLineInfoQuel::vantryProjects)
            info.openFile = false;
          matched = true;
          break;
        }
      }
      // Just the first character was cut off, and the switch is passed on with a dash in its
      // place.
      if (!matched) framework.push_back("-" + name);
      continue;
    }
    bool taken = false;
    // The table's order decides, not the order of the switches: "-password -user ann secret" gives
    // ann to the user and secret to the password, because "user" stands first in the table.
    for (const Switch& entry : kSwitches) {
      if (info.*entry.member == kAwaitingValue) {
        info.*entry.member = argument;
        taken = true;
        break;
      }
    }
    if (!taken) framework.push_back(argument);
  }
  info.framework = ParseStartArguments(framework);
  return info;
}

// For example 12,O'7 becomes ObjectId = '12' OR ObjectId = 'O''7'. Ids are not trimmed, and an
// empty piece, as after a trailing comma or in an empty list, still adds a condition with an empty
// literal.
std::string BuildVantryProjectFilter(const std::string& ids) {
  std::string filter;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = ids.find(',', start);
    const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!filter.empty()) filter += " OR ";
    filter += "ObjectId = '" + ReplaceAll(id, "'", "''") + "'";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return filter;
}

}  // namespace quel
