#pragma once
// The generated XER file of the import benchmarks, which time it at full
// size, and of the tests, which compare its imports at small sizes: one or
// three projects, 20 calendars, one resource (with two rate rows) per 25
// activities, 50 roles in a hierarchy, a WBS of one node per ten activities
// (a tree eight wide under each project's root), activities with 1.5 links
// each (every link from an earlier activity, so the network has no loop),
// 4 user-field values and 3 activity codes per activity, in hours or
// quarter hours.
#include <filesystem>

namespace quel {

inline constexpr int kXerBenchActivitiesPerResource = 25;
inline constexpr int kXerBenchRoles = 50;

// How the generated file is laid out.
struct XerBenchFile {
  int activities = 0;
  int projects = 1;
  // Durations and lags in quarter hours rather than whole hours.
  bool quarterHours = false;
  // WBS nodes below the projects' roots (0: one per ten activities) and
  // links (0: one and a half per activity).
  int wbsNodes = 0;
  int links = 0;

  int PerProject() const { return (activities + projects - 1) / projects; }
  // The project (1 on) of an activity (0 on).
  int ProjectOf(int activity) const { return activity / PerProject() + 1; }
};

// Into the system's temporary folder unless a folder is given.
std::filesystem::path WriteXerFile(const XerBenchFile& file, std::filesystem::path folder = {});

}  // namespace quel
