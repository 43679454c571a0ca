#pragma once
// Writes Microsoft Project XML files from a small description, in the layout
// the element reference gives for the current save versions.
#include <string>
#include <utility>
#include <vector>

namespace quel {

struct MspGeneratedLink {
  int predecessorUid = 0;
  int type = 1;  // 0 FF, 1 FS, 2 SF, 3 SS
  int lagTenthsOfMinutes = 0;
};

struct MspGeneratedTask {
  int uid = 0;
  // A task written without its "UID" element.
  bool withoutUid = false;
  int id = 0;
  std::string name{};
  std::string outlineNumber{};
  std::string duration = "PT8H0M0S";
  bool summary = false;
  int constraintType = 0;
  std::string constraintDate{};
  int percentComplete = 0;
  // Dates and durations as that program writes them; left out when empty.
  std::string start{};
  std::string actualStart{};
  std::string actualFinish{};
  std::string remainingDuration{};
  std::string earlyStart{};
  std::string earlyFinish{};
  std::string lateStart{};
  std::string lateFinish{};
  int calendarUid = -1;
  // Currency amounts, left out when empty.
  std::string remainingCost{};
  std::string fixedCost{};
  std::vector<MspGeneratedLink> links{};
  // FieldID and value of custom fields.
  std::vector<std::pair<std::string, std::string>> attributes{};
};

struct MspGeneratedCalendar {
  int uid = 0;
  std::string name{};
  bool saturdayWorks = false;
  // Whole non-working days, "YYYY-MM-DD".
  std::vector<std::string> holidays{};
};

struct MspGeneratedResource {
  int uid = 0;
  std::string name{};
  double standardRate = 0;
};

struct MspGeneratedAssignment {
  int taskUid = 0;
  int resourceUid = 0;
  double units = 1;
  // An interruption of the work, "YYYY-MM-DDTHH:MM:SS"; left out when empty.
  std::string stop{};
  std::string resume{};
};

struct MspGeneratedProject {
  // Left out when empty, as other programs' files do.
  std::string saveVersion = "14";
  bool declareEncoding = true;
  std::string currencySymbol{};
  // The project's own summary task (UID 0), which every file of that
  // program holds; other programs may write no task at all.
  bool projectSummaryTask = true;
  std::string startDate = "2024-03-18T08:00:00";
  std::string statusDate{};
  std::vector<MspGeneratedCalendar> calendars{{1, "Standard", false, {}}};
  std::vector<MspGeneratedTask> tasks;
  std::vector<MspGeneratedResource> resources;
  std::vector<MspGeneratedAssignment> assignments;
};

std::string WriteMspProjectXml(const MspGeneratedProject& project);

// A project of `levels` outline levels under one summary per branch, `tasks`
// tasks in all, each work task linked to the two before it.
MspGeneratedProject MakeLargeMspProject(int tasks, int levels);

}  // namespace quel
