#pragma once
// The steps of one import of an older-planner project, sharing the run, the
// new plan and what the earlier files told the later readers: calendars,
// planning units, the activity code layout, the WBS mask and money decimals.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <vector>

#include "exchange/olderplanner/mallor_items.h"
#include "exchange/olderplanner/mallor_records.h"

namespace quel {

class CBrenmoDoc;
class CImport;
class MallorWorkingFile;
struct MallorRiskChoices;

// What OpenMallorFile says of one project file.
enum class MallorFileState { Stop = -1, Missing = 0, Ready = 1 };

class MallorImport {
 public:
  MallorImport(CImport& run, CBrenmoDoc& plan, std::filesystem::path folder, std::string project,
               std::filesystem::path working);

  CImport& Run() { return run_; }
  CBrenmoDoc& Plan() { return plan_; }
  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& Project() const { return project_; }

  // The project file with the three-letter code: the name as the planner
  // writes it, else any name in the folder that differs only in case.
  std::filesystem::path ProjectFile(std::string_view code) const;
  // Makes the working file of one project file, with two steps on the bar.
  MallorFileState OpenMallorFile(std::string_view code, bool withLengths);
  // Shows the text at the next step of the bar: false when the user
  // stopped the import.
  bool Report(std::string_view text, std::string_view argument = {});

  // Date numbers in the plan: the general conversion (no time read as
  // midnight) and the one for finish dates that keeps "no time".
  int MallorDateToPlan(std::int32_t value, bool finish) const;
  int MallorFinishToPlan(std::int32_t value) const;
  int Duration(int value) const;
  double Money(std::int32_t stored) const { return MallorMoney(stored, decimalsMark_); }
  bool IsHourly() const;
  // An activity ID field, trimmed as the profile asks.
  std::string ActivityId(const MallorRecord& record, std::size_t at) const;

  void ReadDirectory();
  void ReadHolidays();
  // False when the plan refused an activity.
  bool ReadActivities();
  void ReadLog();
  void ReadWbs();
  void ReadResources();
  void ReadAssignments();
  void ReadRelationships();

  // Codes and data items (mallor_code_steps.cpp): the titles and values of
  // the activity codes, the item dictionary and the items' values.
  void ReadTitles();
  void ReadItemDefinitions();
  void ReadItemValues();
  // Each activity's code values into the code fields named by the titles.
  void AssignActivityCodes();
  // A task's value of a source: -1 none, 1-99 activity code, 100 + k the
  // k-th activity item; anything else (or a code the layout does not hold,
  // an item past the eighth) an empty text and 0.
  std::string GetSourceText(int task, int source, bool upper) const;
  double GetSourceNumber(int task, int source) const;
  const std::vector<CMallorTTL>& Titles() const { return titles_; }
  const MallorCDIList& ActivityItems() const { return activityItems_; }
  const MallorCDIList& AssignmentItems() const { return assignmentItems_; }
  const std::vector<CMallorCDIResAss>& AssignmentValues() const { return assignmentValues_; }
  // The layout's start and length of code slot n (from 0); 0 and 0 past it.
  int CodeStart(int slot) const;
  int CodeLength(int slot) const;

  // The WBS (mallor_wbs_steps.cpp). Reading the STR file's nodes, once the
  // activities have their WBS codes and before anything refers to them by
  // index, puts the activities in the outline order of their nodes.
  // Organising then inserts a summary task per used node right before its
  // own activities and lower nodes and hangs them below it.
  void ArrangeActivitiesByWbs();
  void OrganizeTasksByWbs();
  // The risk inputs the user mapped (mallor_risk_steps.cpp).
  void CreateRisks(const MallorRiskChoices& choices);

  // The earliest and latest actual dates of the tasks (0 none).
  void ActualDateRange(int& earliest, int& latest) const;

 private:
  void ReadHeader(const MallorRecord& record);
  void ReadCalendarTimes(const MallorRecord& record, bool ends);
  void ApplyHoliday(int calendarNumber, int start, int finish, bool working, const MallorDate& startDate,
                    const MallorDate& finishDate);
  int PlanCalendarOf(int mallorCalendar) const;
  void CreateAssignmentRisks();

  CImport& run_;
  CBrenmoDoc& plan_;
  std::filesystem::path folder_;
  std::string project_;
  std::filesystem::path working_;
  std::array<int, 32> calendarIndex_{};
  std::array<int, 32> calendarUnit_{};
  std::array<int, kMallorCodes> codeLengths_{};
  std::array<char, kMallorWbsMaskLength> wbsMask_{};
  int unitCode_ = kMallorUnitDays;
  char decimalsMark_ = '2';
  bool trimIdsLeft_ = false;
  int codeCount_ = kMallorCodes;
  std::vector<CMallorTTL> titles_;
  // Code number (1-20) to its title's position in titles_; -1 none.
  std::array<int, kMallorTitledCodes + 1> titleOfCode_{};
  MallorCDIList activityItems_;
  MallorCDIList assignmentItems_;
  std::vector<MallorItemValues> customData_;
  std::vector<CMallorCDIResAss> assignmentValues_;
  struct WbsNode {
    std::string code;
    std::string title;
    int level = 0;
    int parent = -1;
    bool used = false;
  };
  // The STR file's nodes in file order; false when the file was not read.
  std::vector<WbsNode> wbsNodes_;
  bool wbsRead_ = false;
  // Records the ACT file's header counts but the reader could not find.
  std::int64_t missingActivities_ = 0;
};

}  // namespace quel
