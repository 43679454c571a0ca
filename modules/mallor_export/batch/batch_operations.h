/*
 * Declares the writer of the batch records and the plain structs that carry the arguments of the
 * larger ones. A caller sets the project and user names, opens a file with CreateTextFile, calls
 * one method for each record, and ends with CloseTextFile. The record methods share one stream and
 * the two names, and lines are not collected or sorted, so the order of the calls is the order of
 * the records in the file. Character codes travel as int, which is why some int fields have a
 * character literal as default.
 */
#pragma once
// The older planner's batch input file: one fixed-column record a line,
// CR LF, code page 1252. Each record method builds its line from its
// arguments and writes it. The file is first written under a temporary name
// and takes its real name only when CloseTextFile succeeds, so a run that
// fails half way leaves neither a partial file nor a damaged earlier one.
#include <array>
#include <fstream>
#include <string>
#include <string_view>

namespace quel::mallor {

// One successor of a relationship record.
struct BatchSuccessor {
  std::string activityId;  // empty: no successor in this slot
  int relationshipType = 2;
  int lag = 0;
  bool driving = false;
};

// Arguments of ProjectActivities, grouped because many neighbours share a type and would be easy
// to swap in a long parameter list. A default-made value has empty texts and zeros everywhere
// except inputType.
struct BatchActivity {
  // Holds a character code, not a count; the int type accepts plain numbers as well, so the
  // compiler will not catch a digit given in place of its character.
  int inputType = 'A';
  std::string id;
  int durationType = 0;
  int duration = 0;
  std::string calendarId;
  int activityType = 0;
  int levellingType = 0;
  int percentComplete = 0;
  std::string title;
  int dateType = 0;
  double imposedDateAndTime = 0;
  // A separate field from the whole-number percentComplete; the struct does not keep the two in
  // step, so whoever fills it must.
  double fractionalPercentComplete = 0;
  int longestPathFlag = 0;
};

// Arguments of AssignResources. The struct checks nothing itself, so a default-made value with an
// empty activityId and resource is possible.
struct BatchAssignment {
  std::string activityId;
  std::string resource;
  double originalAmount = 0;
  // The default is the blank character, not 0; the two are different codes.
  int rtc = ' ';
  int actualAmountType = 0;
  double actualAmount = 0;
  int forecastAmountType = 0;
  double forecastAmount = 0;
  // This flag and the next are independent here, and the struct does not stop a caller from
  // setting both.
  bool deleteAllResourcesAndCosts = false;
  bool deleteIndividualResource = false;
  int lag = 0;
  int duration = 0;
  int percentComplete = 0;
  // A text here, while AssignDataToResource takes its cost account number as long long; leading
  // zeros survive only in the text form.
  std::string costAccountNumber;
  std::string costAccountCategory;
  std::string resourceDesignator;
  double fractionalPercentComplete = 0;
  int drivenDurationFlag = 0;
};

// Arguments of SetAutoCostRules, which writes nearly every field into a fixed place of one RULES
// record. The defaults give a record with each switch off and each code at 'N'.
struct BatchCostRules {
  bool linkRemDurationAndSchedulePercent = false;
  bool freezeResourceUnitsPerDay = false;
  // Like calculateVariance and autoCostOption, a character code that goes through CodeChar, while
  // the bool switches go through YesNo.
  int modifyEstimateAtCompletion = 'N';
  bool allowNegativeEstimateToComplete = false;
  bool unitPricesRecalculateBudgetCosts = false;
  bool unitPricesRecalculateActualCosts = false;
  bool unitPricesRecalculateEstToCompleteCosts = false;
  bool percentCompleteEstimatesActualQuantity = false;
  bool percentCompleteEstimatesActualCosts = false;
  // Written before percentCompleteEstimatesActualCosts although declared after it.
  // SetAutoCostRules fixes the order in the record, so moving a field here leaves the file alone
  // but changes the meaning of positional initialisers.
  bool linkActualDateAndActualThisPeriod = false;
  bool linkBudgetAndEac = false;
  int calculateVariance = 'N';
  int autoCostOption = 'N';
  bool recalculateCosts = false;
  // Empty leaves 5 blanks in the record; otherwise the text goes in with a limit of 4 characters.
  std::string mallorSet;
  // Only a value above 0 counts as a date; 0 or less leaves the field blank.
  double dateRule = 0;
  // When set, the record ends with the name given to SetUserName, so that call must come before
  // SetAutoCostRules.
  bool userNameRequired = false;
};

// Price per unit of up to four intervals.
struct BatchRateInterval {
  // Amount and date both start at 0, so an interval the caller does not fill is all zeros.
  double amount = 0;
  double date = 0;
};

// StoreResourceLimits takes two of these for one resource; a limit that is not filled stays all
// zeros.
struct BatchResourceLimit {
  int normal = 0;
  int maximum = 0;
  double until = 0;
};

// Owns the output stream and the temporary file behind it. A BatchError from a record method
// leaves the file open, so the caller can call AbandonTextFile or let the destructor do it.
class BatchOperations {
 public:
  // A new object has no file and empty names; until CreateTextFile succeeds, writing a record
  // raises BatchError.
  BatchOperations() = default;
  // A file still open is abandoned: its temporary file is deleted.
  ~BatchOperations();
  // Two objects with the same temporary name could each rename or delete it, so there is exactly
  // one owner.
  BatchOperations(const BatchOperations&) = delete;
  BatchOperations& operator=(const BatchOperations&) = delete;

  // File and names.
  void CreateTextFile(const std::string& fileName);
  // Closes the file and gives it its real name, replacing an older file.
  void CloseTextFile();
  // Closes and deletes what was written; the older file stays as it was.
  void AbandonTextFile();
  // False before CreateTextFile, after a failed one, and after CloseTextFile or AbandonTextFile.
  // It does not tell whether the file was saved.
  bool IsOpen() const { return file_.is_open(); }
  void SetProjectName(std::string_view projectName);
  // Returns the stored form, after upper-casing and the limit of 4, so it can differ from what the
  // caller passed in. The reference shows the new text after the next SetProjectName.
  const std::string& GetProjectName() const { return projectName_; }
  void SetUserName(std::string_view userName);
  // The stored form with its limit of 8 characters, which is also what the records contain.
  const std::string& GetUserName() const { return userName_; }
  // Writes empty lines; 0 or a negative number writes none.
  void PrintLineBreak(int numberOfLines);
  void PrintReturn();

  // Project records.
  void DeleteProject();
  void CreateNewProject(int decimalPlacesWithData);
  // With shifts at 0 the start time and the duration are ignored and their columns stay blank.
  void LoadCalendarIntoPlan(int planningUnit, int weekStartsOn, bool holidays, int shifts, double startTimeFirstShift,
                            double shiftDuration);
  // Five doubles and two bools in a row: swapped arguments compile without a warning, so check the
  // order at each call.
  void StoreProjectScheduleInfo(double dataDate, double projectStartDate, double projectCompletionDate,
                                double lastCalculatedEarlyFinish, double calendarStart, bool completionDateDelete,
                                bool startDateDelete);
  void SetAutoCostRules(const BatchCostRules& rules);
  void AddTitleData(bool withUserName);
  // Either text may be empty. An empty company name still holds its columns, while an empty title
  // just ends the line early.
  void AddCompanyDetails(std::string_view companyName, std::string_view projectTitle);
  void ProcessActivityData();
  void AddOrUpdateActivityData(int batchCommand, bool fullList, bool openEndList, bool validate);
  // Writes the END record only; the file stays open, and CloseTextFile is still needed to give it
  // its real name.
  void TerminateBatchFile();

  // Calendar records.
  void StoreCalendarCharacteristicsDaily(std::string_view calendarId, int startWkDay, int endWkDay,
                                         std::string_view calendarTitle, std::string_view workingDays,
                                         bool deleteCalendar);
  void SetCalendarNonWorkPeriodsAndExceptions(std::string_view calendarId, int nonPeriodOfException, double startDate,
                                              double endDate, bool deleteAll, bool deleteSingle);
  // workingDays: Monday 0 ... Sunday 6.
  void StoreResourceCalendar(std::string_view resourceName, int baseCalendarId, bool baseCalendarWorkWeek,
                             const std::array<bool, 7>& workingDays);

  // Resource and code definitions.
  void DeleteActivityCode(int fieldType, int fieldsToDelete);
  void AddActivityCode(int fieldType, int fieldNumber, std::string_view name, int endPosition,
                       std::string_view description);
  void DefineResourcesinResourcesDictionary(std::string_view resource, std::string_view title, bool deleteDictionary,
                                            std::string_view costAccount, bool deleteResource,
                                            std::string_view unitOfMeasure, bool drivenDuration);
  // The array has exactly four intervals, so a caller with fewer prices still passes four and
  // leaves the rest at their zero defaults.
  void DefinePricePerUnitForResources(std::string_view resource, bool deleteRatesForAllResources,
                                      bool deleteResourceRate, const std::array<BatchRateInterval, 4>& intervals);
  void StoreResourceLimits(std::string_view resource, bool deleteAllLimits, bool deleteLimitsForResource,
                           const BatchResourceLimit& limit1, const BatchResourceLimit& limit2);
  void AddCumulativeResourcePercent(std::string_view designator, std::string_view description,
                                    std::string_view loadingPercent, bool deleteAssignment);
  void DefineAdditionalFields(int inputType, std::string_view field1Name, int field1Type, int field1Length,
                              std::string_view field1Description, std::string_view field2Name, int field2Type,
                              int field2Length, std::string_view field2Description, bool deleteField1,
                              bool deleteField2);
  void DefineWBSStructureLevels(int levelNumber, int fieldWidth, bool deleteStructure);
  void DefineWBSTitleStructure(std::string_view wbsCode, std::string_view title, bool deleteTitle);

  // Activity records.
  void ProjectActivities(const BatchActivity& activity);
  // Takes exactly three successor slots. An activity with five successors needs two calls, the
  // second with one slot left empty.
  void AssignActivityRelationships(int relationship, std::string_view activityId,
                                   const std::array<BatchSuccessor, 3>& successors, bool deleteRelationship);
  void AssignResources(const BatchAssignment& assignment);
  void AssignActivityCodesToActivity(std::string_view activityId, bool deleteAssignments, std::string_view codeValues);
  void AssignDataToActivities(std::string_view activityId, std::string_view name, std::string_view data,
                              bool deleteAssignment);
  void AssignWBStoActivity(std::string_view activityId, std::string_view wbsCode);

  // Further records of the batch language.
  void StoreCalendarCharacteristicsHourly(std::string_view calendarId, const std::array<double, 14>& dayStartsAndEnds,
                                          std::string_view calendarTitle, bool deleteCalendar);
  void AddTitleList(bool withUserName);
  void ChangeReportCenterHeading(std::string_view reportTitle, std::string_view projectVersion);
  void ReportCenterHeading(std::string_view reportTitle, std::string_view projectVersion);
  void StoreProjectInforamtionInProjectGroup(std::string_view companyName, std::string_view projectTitle);
  void StoreProjectReportTitleInformationInProjectGroup(std::string_view heading, std::string_view numberOrVersion);
  void ResetCurrentPeriodCostsAndResourceQuantities();
  // Six dates of the same type, in pairs of early, late, and suspend and resume; a swapped pair is
  // not caught by the compiler.
  void StoreActivityDates(std::string_view activityId, double earlyStart, double earlyFinish, double lateStart,
                          double lateFinish, double suspendDate, double resumeDate);
  void AssignDataToResource(std::string_view activityId, std::string_view resource, std::string_view name,
                            std::string_view data, long long costAccountNumber, std::string_view designator,
                            bool deleteAssignment);
  void ReNumberActivity(std::string_view currentId, std::string_view newId);
  void PrepareReportofinterruptibleAcivities(bool withUserName);
  void DefineResourceHolidays(std::string_view resourceName, double dateOfHoliday, int hourlyWorkIndicator);
  // Six categories: character code and title each.
  void StoreCostAccountCategories(const std::array<std::pair<int, std::string>, 6>& categories, bool deleteAll);
  void GenerateProjectsDataFile();
  void GenerateDifferentOutpuAndFileOptions(std::string_view newProjectName, std::string_view path, bool fromSortFilter);
  void SetUsersInProjectAndAccess(int accessLevel, bool suppressUsersList, bool returnCodeForUserList,
                                  std::string_view outputFileName, bool printToDefaultPrinter);
  void StoreProjectDataWithinProjectGroup(double projectDataDate, double imposedFinishDate);
  void PrintProjectCalendars(double startDate, double endDate);
  void ChangeProjectPath(std::string_view path);
  void ReNameProject(std::string_view newProjectName);
  void CreateNewTargetSchedule(int target, std::string_view targetName, bool withUserName);
  void ReCalculateEACandETC(std::string_view auditReportFileName);
  // Four bools stand side by side here, so a misplaced flag compiles unnoticed.
  void AdditionalDescriptiveInformationAboutActivity(std::string_view activityId, int recordNumber,
                                                     std::string_view description, bool deleteAllListRecords,
                                                     bool maskInPrinting, bool deleteListRecord, bool deleteAll);
  void CommandMallorBatchSytemToPrintProjectStatistics();
  void DefineActivityIDOrCodesAliases(std::string_view field, std::string_view aliasName, std::string_view aliasTitle);
  void DeleteActivityIDOrCodesAliases(std::string_view field);

 private:
  // Writes one line of code page 1252 bytes and CR LF.
  void WriteLine(const std::string& line);
  // "PROJ <name> " that the project records start with.
  std::string ProjectPrefix() const;

  // Its open state decides whether there is a temporary file to finish or delete; the destructor,
  // CreateTextFile and WriteLine all test it.
  std::ofstream file_;
  // The final name, used for the rename and in error messages.
  std::string fileName_;
  // The final name plus ".tmp", in the same folder, so the rename stays within one directory. It
  // keeps its value after closing.
  std::string temporaryName_;
  // Kept from one file to the next, since neither opening nor closing resets it; the same holds
  // for userName_.
  std::string projectName_;
  std::string userName_;
};

}  // namespace quel::mallor
