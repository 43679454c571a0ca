// The rest of the batch language: hourly calendars, report titles, project
// groups, activity dates, renumbering, holidays, cost categories, generation,
// access, listings, copies, targets and aliases.
#include <cmath>

#include "modules/mallor_export/batch/batch_codes.h"
#include "modules/mallor_export/batch/batch_fields.h"
#include "modules/mallor_export/batch/batch_operations.h"

namespace quel::mallor {
namespace {

// The hour of a time of day, 0 to 23, without a leading zero.
std::string ShiftHourText(double time) {
  // The whole days are dropped and the rest is rounded to minutes before the hour is taken, so an
  // 8:00 stored slightly below 8/24 still gives 8. 23:59:40 rounds to 1440 minutes, hour 24, which
  // the remainder turns into 0.
  const double minutes = std::round((time - std::floor(time)) * 1440.0);
  return std::to_string(static_cast<int>(minutes / 60.0) % 24);
}

std::string CostCategoryField(int code, const std::string& title) {
  // A category needs both a title and a code above 0; otherwise its 11 columns stay blank and the
  // later categories keep their places.
  if (title.empty() || !(code > 0)) return Blanks(11);
  return CodeChar(code) + " " + LeftIn(Cut(BatchUpperText(title), 8), 9);
}

}  // namespace

// The 14 times are seven pairs, start then end, one pair for each day. Each day takes 12 columns:
// the start hour in 2, the end hour right in 6, then 4 blanks. Minutes are dropped, so a shift end
// of 17:45 is written as 17. The title follows from column 99.
void BatchOperations::StoreCalendarCharacteristicsHourly(std::string_view calendarId,
                                                         const std::array<double, 14>& dayStartsAndEnds,
                                                         std::string_view calendarTitle, bool deleteCalendar) {
  std::string line = "MCAL " + BatchCalendarId(calendarId) + " " + (deleteCalendar ? "D" + Blanks(6) : Blanks(7));
  for (std::size_t day = 0; day < 7; ++day) {
    line += RightIn(ShiftHourText(dayStartsAndEnds[2 * day]), 2) + RightIn(ShiftHourText(dayStartsAndEnds[2 * day + 1]), 6) +
            Blanks(4);
  }
  WriteLine(line + Cut(BatchUpperText(calendarTitle), 15));
}

void BatchOperations::AddTitleList(bool withUserName) {
  // The user name starts 40 columns after the project prefix: 10 for the command and 30 blanks.
  // The other commands here that carry a user name are padded to the same place, so a changed
  // command word needs a changed number of blanks.
  WriteLine(ProjectPrefix() + "TITLE LIST" + (withUserName ? Blanks(30) + userName_ : std::string()));
}

void BatchOperations::ChangeReportCenterHeading(std::string_view reportTitle, std::string_view projectVersion) {
  std::string line = "DRT2" + Blanks(10);
  // The heading keeps its 48 columns when empty, so the version starts at column 63 either way.
  line += reportTitle.empty() ? Blanks(48) : LeftIn(BatchUpperText(reportTitle), 48);
  if (!projectVersion.empty()) line += Cut(BatchUpperText(projectVersion), 16);
  WriteLine(line);
}

void BatchOperations::ReportCenterHeading(std::string_view reportTitle, std::string_view projectVersion) {
  // The version starts at column 62, behind a heading padded to 48, and may be empty.
  WriteLine("DRT2" + Blanks(9) + LeftIn(BatchUpperText(reportTitle), 48) + Cut(BatchUpperText(projectVersion), 16));
}

void BatchOperations::StoreProjectInforamtionInProjectGroup(std::string_view companyName, std::string_view projectTitle) {
  // The company name is cut to 36 but padded to 39, which keeps at least three blanks before the
  // project title in column 45.
  WriteLine("BRT1 " + LeftIn(Cut(BatchUpperText(companyName), 36), 39) + Cut(BatchUpperText(projectTitle), 36));
}

void BatchOperations::StoreProjectReportTitleInformationInProjectGroup(std::string_view heading,
                                                                       std::string_view numberOrVersion) {
  WriteLine("BRT2" + Blanks(9) + LeftIn(BatchUpperText(heading), 48) + Cut(BatchUpperText(numberOrVersion), 16));
}

void BatchOperations::ResetCurrentPeriodCostsAndResourceQuantities() { WriteLine("PERIOD CLOSEOUT"); }

// Six date fields of 15 columns follow the id. The first five are always filled, with blanks where
// there is no date, so that a lone late finish still stands in its own field; the resume date is
// last and is simply left out.
void BatchOperations::StoreActivityDates(std::string_view activityId, double earlyStart, double earlyFinish,
                                         double lateStart, double lateFinish, double suspendDate, double resumeDate) {
  std::string line = "DATE " + LeftIn(Cut(BatchUpperText(activityId), 10), 11);
  for (double date : {earlyStart, earlyFinish, lateStart, lateFinish, suspendDate}) {
    // The test has to be made here because FormatDateField would print a zero as a real calendar
    // date.
    line += date > 0 ? FormatDateField(date) : Blanks(15);
  }
  if (resumeDate > 0) line += FormatDateField(resumeDate);
  WriteLine(line);
}

// Resource, cost account and designator take 8, 12 and 2 columns behind the id, the space
// AssignDataToActivities leaves blank.
void BatchOperations::AssignDataToResource(std::string_view activityId, std::string_view resource,
                                           std::string_view name, std::string_view data, long long costAccountNumber,
                                           std::string_view designator, bool deleteAssignment) {
  std::string line = "CDI " + LeftIn(BatchUpperText(activityId), 10) + LeftIn(BatchUpperText(resource), 8);
  // Zero or less means no account. More than 12 digits raises BatchError, since a shortened number
  // could name another account.
  line += costAccountNumber > 0 ? LeftIn(MustFitRight(std::to_string(costAccountNumber), 12, "CDI", "cost account"), 12)
                                : Blanks(12);
  line += designator.empty() ? Blanks(2) : Cut(BatchUpperText(designator), 1) + " ";
  WriteLine(line + LeftIn(Cut(BatchUpperText(name), 4), 5) + (deleteAssignment ? "D " : "  ") +
            Cut(BatchUpperText(data), 20));
}

void BatchOperations::ReNumberActivity(std::string_view currentId, std::string_view newId) {
  // The old id is cut to 10 and padded to 13, so the new one starts at column 19.
  WriteLine("ACTVR" + LeftIn(Cut(BatchUpperText(currentId), 10), 13) + Cut(BatchUpperText(newId), 10));
}

void BatchOperations::PrepareReportofinterruptibleAcivities(bool withUserName) {
  // INTERRUPT has 9 letters, hence 31 blanks to reach the user name's place.
  WriteLine(ProjectPrefix() + "INTERRUPT" + Blanks(31) + (withUserName ? userName_ : std::string()));
}

void BatchOperations::DefineResourceHolidays(std::string_view resourceName, double dateOfHoliday,
                                             int hourlyWorkIndicator) {
  // The indicator selects one mark for the whole record: 24 times "1" when it is not zero, 24
  // times "." when it is. The date is written without a check, so the caller must pass a real one.
  WriteLine("RHOL A " + LeftIn(Cut(BatchUpperText(resourceName), 8), 9) + FormatBatchDate(dateOfHoliday, false) + " " +
            std::string(24, hourlyWorkIndicator != 0 ? '1' : '.'));
}

void BatchOperations::StoreCostAccountCategories(const std::array<std::pair<int, std::string>, 6>& categories,
                                                 bool deleteAll) {
  std::string line = "ACAT" + DeleteFlag(deleteAll);
  // Six fields of 11 columns, in the order of the array. A gap in the middle stays a gap; the
  // categories are not moved up.
  for (const auto& [code, title] : categories) line += CostCategoryField(code, title);
  WriteLine(line);
}

void BatchOperations::GenerateProjectsDataFile() { WriteLine(ProjectPrefix() + "GENERATE" + Blanks(32) + userName_); }

void BatchOperations::GenerateDifferentOutpuAndFileOptions(std::string_view newProjectName, std::string_view path,
                                                           bool fromSortFilter) {
  const std::string name = Cut(BatchUpperText(newProjectName), 4);
  // Path and project name are joined as they are, so the path must end in its separator: "C:\OUT\"
  // and "AB12" give "C:\OUT\AB12PROJ.TXT". The joined text is cut to 64 characters, which for a
  // long path removes the file name's end.
  WriteLine("GENERATE ALL" + Blanks(3) + name + " " + (fromSortFilter ? "FROM SORT " : Blanks(10)) +
            Cut(BatchUpperText(std::string(path) + std::string(newProjectName) + "PROJ.TXT"), 64));
}

void BatchOperations::SetUsersInProjectAndAccess(int accessLevel, bool suppressUsersList, bool returnCodeForUserList,
                                                 std::string_view outputFileName, bool printToDefaultPrinter) {
  std::string line = ProjectPrefix() + "ACCESS" + Blanks(2) + (suppressUsersList ? "N" : " ") +
                     (returnCodeForUserList ? "R" : " ");
  // Level and padding are 30 columns in both cases, which with the 10 before them puts the user
  // name 40 columns behind the prefix.
  line += accessLevel > 0 ? CodeChar(accessLevel) + Blanks(29) : Blanks(30);
  line += LeftIn(userName_, 24);
  // A file name takes precedence: with one given, the printer option is ignored. With neither, the
  // record ends after the padded user name.
  if (!outputFileName.empty()) {
    line += Cut(BatchUpperText(outputFileName), 65);
  } else if (printToDefaultPrinter) {
    line += "PRINTLN";
  }
  WriteLine(line);
}

void BatchOperations::StoreProjectDataWithinProjectGroup(double projectDataDate, double imposedFinishDate) {
  std::string line = "BCAL " + FormatBatchDate(projectDataDate, false) + " ";
  const std::string time = FormatBatchTime(projectDataDate);
  // A time of 5 columns and 17 blanks, or 22 blanks at midnight, so the imposed finish date starts
  // at column 36.
  line += time > "00:00" ? time + Blanks(17) : Blanks(22);
  if (imposedFinishDate > 0) {
    line += FormatBatchDate(imposedFinishDate, false) + " ";
    const std::string finishTime = FormatBatchTime(imposedFinishDate);
    // The finish time is last in the record, so midnight needs no blanks in its place.
    if (finishTime > "00:00") line += finishTime;
  }
  WriteLine(line);
}

void BatchOperations::PrintProjectCalendars(double startDate, double endDate) {
  // The user name is held to 15 columns here, since the start month follows it directly as "MMYY",
  // for instance "0307" for March 2007. An end date of zero leaves the second month out.
  std::string line = ProjectPrefix() + "CALENDAR LIST" + Blanks(27) + LeftIn(userName_, 15) + FormatMonthYear(startDate);
  if (endDate > 0) line += FormatMonthYear(endDate);
  WriteLine(line);
}

void BatchOperations::ChangeProjectPath(std::string_view path) { WriteLine("CHDR " + Cut(BatchUpperText(path), 65)); }

void BatchOperations::ReNameProject(std::string_view newProjectName) {
  // The 20 blanks fit a new name of 4 characters: 16 for the command, 4 for the name and 20 blanks
  // make 40.
  WriteLine(ProjectPrefix() + "COPY AND RENAME " + Cut(BatchUpperText(newProjectName), 4) + Blanks(20) + userName_);
}

void BatchOperations::CreateNewTargetSchedule(int target, std::string_view targetName, bool withUserName) {
  // The 8 blanks assume a one-digit target number and a 4-character name, which together with the
  // 27 other characters make 40.
  WriteLine(ProjectPrefix() + "ESTABLISH TARGET SCHEDULE-" + std::to_string(target) + " " +
            Cut(BatchUpperText(targetName), 4) + Blanks(8) + (withUserName ? userName_ : std::string()));
}

void BatchOperations::ReCalculateEACandETC(std::string_view auditReportFileName) {
  // The user name is padded to 24 so that the audit file name, when given, starts at a fixed
  // place.
  std::string line = ProjectPrefix() + "ETC" + Blanks(6) + "REP" + Blanks(28) + LeftIn(userName_, 24);
  if (!auditReportFileName.empty()) line += Cut(BatchUpperText(auditReportFileName), 65);
  WriteLine(line);
}

// Three deletions share this record: one flag behind the keyword, one behind the record number and
// one at the very end. The description is padded to 48 so that the last "D" stands in column 72
// whatever its length.
void BatchOperations::AdditionalDescriptiveInformationAboutActivity(std::string_view activityId, int recordNumber,
                                                                    std::string_view description,
                                                                    bool deleteAllListRecords, bool maskInPrinting,
                                                                    bool deleteListRecord, bool deleteAll) {
  WriteLine("LIST" + DeleteFlag(deleteAllListRecords) + LeftIn(Cut(BatchUpperText(activityId), 10), 14) +
            (maskInPrinting ? "M" : " ") + RightIn(Cut(std::to_string(recordNumber), 2), 2) +
            DeleteFlag(deleteListRecord) + LeftIn(BatchUpperText(description), 48) + (deleteAll ? "D" : ""));
}

void BatchOperations::CommandMallorBatchSytemToPrintProjectStatistics() {
  // 15 characters and 25 blanks, again 40 before the user name.
  WriteLine(ProjectPrefix() + "LIST STATISTICS" + Blanks(25) + userName_);
}

void BatchOperations::DefineActivityIDOrCodesAliases(std::string_view field, std::string_view aliasName,
                                                     std::string_view aliasTitle) {
  // The field is cut to 3 characters but keeps 16 columns, so the alias name starts at column 22
  // and its title at 27.
  WriteLine("ALIA " + LeftIn(Cut(BatchUpperText(field), 3), 16) + LeftIn(Cut(BatchUpperText(aliasName), 4), 5) +
            Cut(BatchUpperText(aliasTitle), 48));
}

void BatchOperations::DeleteActivityIDOrCodesAliases(std::string_view field) {
  // The "D" takes the place of the blank behind ALIA, so the field stands in column 6 as it does
  // in the defining record.
  WriteLine("ALIAD" + Cut(BatchUpperText(field), 3));
}

}  // namespace quel::mallor
