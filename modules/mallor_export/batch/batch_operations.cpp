/*
 * Builds each record of the batch file as one text line and sends it through WriteLine, which
 * appends CR LF and checks the stream. CreateTextFile must come first and CloseTextFile last,
 * because the lines go to a ".tmp" file that is renamed only at the end. The project and user
 * names are read at the moment a record is written, so they must be set before the records that
 * carry them. Where an optional field is left out in mid-line, blanks usually take its place so
 * that later fields keep their columns.
 */
#include "modules/mallor_export/batch/batch_operations.h"

#include <filesystem>
#include <system_error>

#include "modules/mallor_export/batch/batch_codes.h"
#include "modules/mallor_export/batch/batch_error.h"
#include "modules/mallor_export/batch/batch_fields.h"

namespace quel::mallor {

BatchOperations::~BatchOperations() {
  if (file_.is_open()) AbandonTextFile();
}

void BatchOperations::CreateTextFile(const std::string& fileName) {
  // Starting a second file while one is open drops the first one unsaved; only CloseTextFile keeps
  // a file.
  if (file_.is_open()) AbandonTextFile();
  fileName_ = fileName;
  temporaryName_ = fileName + ".tmp";
  // Binary mode matters where text streams translate line ends: there the LF of the explicit CR LF
  // would gain another CR.
  file_.open(temporaryName_, std::ios::binary | std::ios::trunc);
  if (!file_.is_open()) throw BatchError("The batch input file " + fileName + " cannot be created");
}

void BatchOperations::CloseTextFile() {
  if (!file_.is_open()) return;
  file_.close();
  // The stream still holds the error of an earlier write, and close itself can fail while flushing
  // the buffer, so this one test covers both before the rename.
  if (file_.fail()) {
    AbandonTextFile();
    throw BatchError("The batch input file " + fileName_ + " cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporaryName_, fileName_, error);
  if (error) {
    // The outcome is already decided, so error is reused here and the result of the removal is
    // ignored.
    std::filesystem::remove(temporaryName_, error);
    throw BatchError("The batch input file " + fileName_ + " cannot be saved");
  }
}

void BatchOperations::AbandonTextFile() {
  if (file_.is_open()) file_.close();
  // Drops the error flags that a failed write or close left behind, so they do not carry over to
  // the next file.
  file_.clear();
  std::error_code error;
  // A failed removal is reported through error instead of being thrown, which matters because the
  // destructor comes through here. After a successful rename the temporary name no longer exists,
  // so nothing is removed.
  if (!temporaryName_.empty()) std::filesystem::remove(temporaryName_, error);
}

void BatchOperations::SetProjectName(std::string_view projectName) { projectName_ = Cut(BatchUpperText(projectName), 4); }
void BatchOperations::SetUserName(std::string_view userName) { userName_ = Cut(BatchUpperText(userName), 8); }

void BatchOperations::WriteLine(const std::string& line) {
  if (!file_.is_open()) throw BatchError("The batch input file is not open");
  file_ << line << "\r\n";
  // Output is buffered, so a full disk may show up some lines late here, or not before
  // CloseTextFile.
  if (!file_) throw BatchError("The batch input file " + fileName_ + " cannot be written");
}

std::string BatchOperations::ProjectPrefix() const { return "PROJ " + projectName_ + " "; }

void BatchOperations::PrintLineBreak(int numberOfLines) {
  for (int i = 0; i < numberOfLines; ++i) WriteLine({});
}

void BatchOperations::PrintReturn() { WriteLine("RETURN"); }

// The command word and its blanks take 40 columns in each project record with a user name at this
// place: REMOVE 6 + 34, ADD 3 + 37, TITLE DATA 10 + 30, EXECUTE 7 + 33. With a four-character
// project name the prefix takes 10, so the user name starts in column 51. Changing a command word
// means changing its blanks too.
void BatchOperations::DeleteProject() { WriteLine(ProjectPrefix() + "REMOVE" + Blanks(34) + userName_); }

void BatchOperations::CreateNewProject(int decimalPlacesWithData) {
  WriteLine(ProjectPrefix() + "ADD" + Blanks(37) + LeftIn(userName_, 13) + std::to_string(decimalPlacesWithData));
}

void BatchOperations::LoadCalendarIntoPlan(int planningUnit, int weekStartsOn, bool holidays, int shifts,
                                           double startTimeFirstShift, double shiftDuration) {
  std::string line = ProjectPrefix() + "CALENDAR" + CodeChar(planningUnit);
  // Both branches fill 15 columns when the shift count has one digit and the times have the form
  // 00:00: 1 + 1 + 1 + 5 + 1 + 5 + 1. The weekday code after them therefore stays in place.
  if (shifts != 0) {
    line += " " + std::to_string(shifts) + " " + FormatBatchTime(startTimeFirstShift) + " " +
            FormatBatchTime(shiftDuration) + " ";
  } else {
    line += Blanks(15);
  }
  WriteLine(line + DayCode(weekStartsOn) + " " + YesNo(holidays));
}

void BatchOperations::StoreProjectScheduleInfo(double dataDate, double projectStartDate, double projectCompletionDate,
                                               double lastCalculatedEarlyFinish, double calendarStart,
                                               bool completionDateDelete, bool startDateDelete) {
  std::string line = "PCAL " + FormatScheduleDate(dataDate) + FormatScheduleDate(projectStartDate) +
                     FormatScheduleDate(projectCompletionDate) + DeleteFlag(completionDateDelete) + " " +
                     FormatScheduleDate(calendarStart) + DeleteFlag(startDateDelete) + " ";
  if (lastCalculatedEarlyFinish > 0) {
    line += FormatBatchDate(lastCalculatedEarlyFinish, false) + " ";
    const std::string time = FormatBatchTime(lastCalculatedEarlyFinish);
    // A finish at midnight is written as a date alone, without a time.
    if (time != "00:00") line += time;
  } else {
    line += Blanks(8);
  }
  WriteLine(line);
}

void BatchOperations::SetAutoCostRules(const BatchCostRules& r) {
  std::string line = ProjectPrefix() + "RULES ";
  line += r.mallorSet.empty() ? Blanks(5) : LeftIn(Cut(BatchUpperText(r.mallorSet), 4), 5);
  // The blank form is 8 wide, so the flags that follow line up only while the date text has 7
  // characters before its space.
  line += r.dateRule > 0 ? FormatBatchDate(r.dateRule, false) + " " : Blanks(8);
  line += YesNo(r.linkRemDurationAndSchedulePercent) + " " + YesNo(r.freezeResourceUnitsPerDay) + " " +
          CodeChar(r.modifyEstimateAtCompletion) + YesNo(r.allowNegativeEstimateToComplete) + " " +
          YesNo(r.unitPricesRecalculateBudgetCosts) + " " + YesNo(r.unitPricesRecalculateActualCosts) +
          YesNo(r.unitPricesRecalculateEstToCompleteCosts) + " " + YesNo(r.percentCompleteEstimatesActualQuantity) +
          YesNo(r.linkActualDateAndActualThisPeriod) + " " + YesNo(r.percentCompleteEstimatesActualCosts) + " " +
          YesNo(r.linkBudgetAndEac) + " " + CodeChar(r.calculateVariance) + CodeChar(r.autoCostOption) +
          YesNo(r.recalculateCosts);
  // The user name is the last field, so leaving it out moves nothing else.
  if (r.userNameRequired) line += userName_;
  WriteLine(line);
}

void BatchOperations::AddTitleData(bool withUserName) {
  WriteLine(ProjectPrefix() + "TITLE DATA" + (withUserName ? Blanks(30) + userName_ : std::string()));
}

void BatchOperations::AddCompanyDetails(std::string_view companyName, std::string_view projectTitle) {
  std::string line = "DRT1 ";
  // The name is limited to 36 characters within a field of 40, which leaves a gap before the
  // title; after the 5 characters of the record name, the title starts in column 46.
  line += companyName.empty() ? Blanks(40) : LeftIn(Cut(BatchUpperText(companyName), 36), 40);
  if (!projectTitle.empty()) line += Cut(BatchUpperText(projectTitle), 36);
  WriteLine(line);
}

void BatchOperations::ProcessActivityData() { WriteLine(ProjectPrefix() + "EXECUTE" + Blanks(33) + userName_); }

void BatchOperations::AddOrUpdateActivityData(int batchCommand, bool fullList, bool openEndList, bool validate) {
  // "NO  " carries an extra blank to match the width of "YES ", so the open-end answer starts in
  // column 13 (7 + 1 + 4) either way.
  WriteLine(RightIn(BatchKeyword(batchCommand), 7) + (validate ? "X" : " ") + (fullList ? "YES " : "NO  ") +
            (openEndList ? "YES" : "NO"));
}

void BatchOperations::TerminateBatchFile() { WriteLine(ProjectPrefix() + "END"); }

void BatchOperations::StoreCalendarCharacteristicsDaily(std::string_view calendarId, int startWkDay, int endWkDay,
                                                        std::string_view calendarTitle, std::string_view workingDays,
                                                        bool deleteCalendar) {
  WriteLine("MCAL " + BatchCalendarId(calendarId) + " " + (deleteCalendar ? "D" + Blanks(6) : Blanks(7)) +
            DayCode(startWkDay) + Blanks(3) + DayCode(endWkDay) + Blanks(21) +
            LeftIn(Cut(BatchUpperText(calendarTitle), 16), 17) + BatchUpperText(workingDays));
}

void BatchOperations::SetCalendarNonWorkPeriodsAndExceptions(std::string_view calendarId, int nonPeriodOfException,
                                                             double startDate, double endDate, bool deleteAll,
                                                             bool deleteSingle) {
  std::string line = "MHOL" + DeleteFlag(deleteAll) + Cut(BatchUpperText(calendarId), 1) +
                     (deleteSingle ? "D" + Blanks(2) : Blanks(3)) + CodeChar(nonPeriodOfException) + Blanks(3) +
                     FormatDateField(startDate) + " ";
  // An end date of 0 or less is left out, and the record then ends after the start date and its
  // space.
  if (endDate > 0) line += FormatDateField(endDate);
  WriteLine(line);
}

void BatchOperations::StoreResourceCalendar(std::string_view resourceName, int baseCalendarId,
                                            bool baseCalendarWorkWeek, const std::array<bool, 7>& workingDays) {
  std::string line = "RCAL A " + LeftIn(Cut(BatchUpperText(resourceName), 8), 9) +
                     RightIn(Cut(std::to_string(baseCalendarId), 2), 2) + " " + YesNo(baseCalendarWorkWeek) + " ";
  // Sunday first, then Monday to Saturday.
  for (int k = 0; k < 7; ++k) {
    // Turns the record's order into the array's Monday-based index: k = 0 gives 6 (Sunday), k = 1
    // gives 0 (Monday), k = 6 gives 12 % 7 = 5 (Saturday).
    const int day = (k + 6) % 7;
    // The array knows only whole days, so all 24 characters of a day are alike: 1 for a working
    // day, * for a day off. With the space after each day the week takes 7 * 25 = 175 columns.
    line.append(24, workingDays[static_cast<std::size_t>(day)] ? '1' : '*');
    line += ' ';
  }
  WriteLine(line);
}

}  // namespace quel::mallor
