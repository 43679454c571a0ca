#pragma once
// The import of one Microsoft Project project through its object model:
// the state its readers fill (the task map, the sub-project structure, the
// plan user fields it makes) and the conversions of Microsoft Project's
// durations, dates, times of day and weekdays into plan units.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CImportXmlLogFile;
class CTask;
class OleDateTime;
class Variant;

class CMSPFileImport {
 public:
  CMSPFileImport() = default;

  CBrenmoDoc* document = nullptr;
  std::string path;
  std::map<std::int32_t, int> taskIndexById;
  CImportXmlLogFile* log = nullptr;
  // The user's list separator; this system keeps no such setting.
  char listSeparator = ',';
  // Sub project name → the master-project task that inserts it.
  std::map<std::string, std::string> subProjectParents;
  // Inserting task → the top-level tasks of its sub project.
  std::map<std::string, std::vector<std::string>> subProjectChildren;
  bool hasSubProjects = false;
  bool usesResourcePool = false;
  int costDistributionResource = -1;
  int fixedCostResource = -1;
  int outlineNumberField = -1;
  int uniqueIdField = -1;
  int projectNameField = -1;
  std::int32_t minutesPerDay = 0;

  // A Microsoft Project duration in plan units: in minutes with
  // `inMinutes`, else in tenths of minutes; elapsed durations count whole
  // 24-hour days. In day plans a positive duration is at least one day and
  // half a working day or more counts as one more.
  int DurationToPlanUnits(double duration, bool inMinutes, bool elapsed) const;
  double PlanUnitsToMinutes(int units) const;
  double MinutesToPlanUnits(double minutes) const;
  // "1.50 days", "12.00 hours" or "720 mins", by the plan's units.
  std::string FormatMinutes(double minutes) const;
  // -1 for an empty value; else the plan time of the value as a date.
  int VariantToPlanDate(const Variant& value) const;
  // The plan time of the date's day and sub-unit; 0 when it is no date.
  int DateToPlanTime(const OleDateTime& date) const;
  // -1 for an empty value or a 16-bit integer; else the value's time of
  // day in sub-units (minutes since midnight in day plans).
  int VariantToTimeOfDay(const Variant& value) const;
  // Microsoft Project's day (1 Sunday … 7 Saturday) as the plan's (0
  // Monday … 6 Sunday); any other number is Monday.
  static int MapWeekDay(int day);
  bool FindTaskIndex(std::int32_t id, int& index) const;
  void SetMinutesPerDay(double minutes);
  // Logs a category-7 task entry, the format filled with the minutes and
  // what the plan units come back as, when the two differ.
  void WarnDurationChanged(const CTask& task, std::string_view format, double minutes, int units) const;
  // Whether the text names one of the distributions, in any case.
  static bool ContainsDistributionName(std::string_view text);

 private:
  int UnitsPerDay() const;
};

}  // namespace quel
