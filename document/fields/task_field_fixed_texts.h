#pragma once
// The string-table texts that task field texts are made of, read once when
// the reader is made (after the language overlay is chosen), so that reading
// a field does not look texts up again.
#include <array>
#include <string>
#include <vector>

namespace quel {

struct TaskFieldFixedTexts {
  // Normal, Summary, Start Milestone, Monitor, Hammock, Finish Milestone.
  std::array<std::string, 6> taskTypeNames;
  // The one character every yes/no field shows for yes.
  std::string yesLetter;
  std::string constraintMarker;
  std::string actualMarker;
  std::string ignored;
  std::string noCalendar;
  std::string never;
  std::string defaultSplit;
  std::string unlimited;
  // '#'-separated lists, by entry.
  std::vector<std::string> percentCompleteMethods;
  std::vector<std::string> criticalNames;  // entry 0 is empty
  std::vector<std::string> warningNames;   // None, Overflow, Underflow
  std::vector<std::string> constraintTypes;
  std::vector<std::string> loadingNames;
  std::vector<std::string> canStretchNames;  // Default, No, Yes

  static TaskFieldFixedTexts Load();
};

// Entry n of a list; empty when the list has no such entry.
const std::string& ListEntry(const std::vector<std::string>& list, int n);

}  // namespace quel
