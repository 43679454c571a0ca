#pragma once
// One import run. Every import of a foreign or exchange file passes through
// CImport::Import: it makes the new plan, picks the reader by the file's
// extension, times the run, keeps the warnings and the XML import log,
// records the outcome in the profile ("Import"), brings the plan into a
// scheduled state and saves it. The readers fill the plan through the run
// object and share its working state: warnings, progress reporting,
// delimited-text reading, the sorted task index and calendar translation.
//
// One object serves one run: made on the caller's stack, Import called at
// most once, destroyed. Destroying an owned run writes its warnings to the
// import log folder and stores them with the plan ("ImportWarnings").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "exchange/framework/delimited_text.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_passed_over.h"
#include "exchange/framework/import_task_index.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CImportXmlLogFile;
class CXmlDocumentWrapper;
class CXmlNodeWrapper;
class CTask;
struct XmlTaskReadState;
struct XmlRiskEntry;
class XmlLightTree;
class CRisk;
class IProgressWindow;
class ImportReaders;
class RecordConnection;
class RecordSourceError;
struct MspDatabaseState;
struct MspServerImportServices;

// Sections of the record progress text (SetRecordSection).
inline constexpr int kRecordSectionRisk = 10;

class CImport {
 public:
  // A run of Import (or of a reader that makes its own plan): the import
  // type from the profile (section "Import", key "ImportType", default 5),
  // an owned run, the import log folder emptied.
  CImport(ApplicationContext& context, IImportHost& host, const ImportReaders& readers);
  // A reader that adds to the owner's plan: the run is not owned (no
  // warnings file), the import log folder emptied.
  CImport(ApplicationContext& context, CBrenmoDoc& owner);
  virtual ~CImport();
  CImport(const CImport&) = delete;
  CImport& operator=(const CImport&) = delete;

  // ---- The driver (import_driver.cpp) ---------------------------------------
  // Imports the file into a new plan: nonzero (the reader's result) when it
  // was imported, the plan then staying open and saved; 0 when the dialog
  // was cancelled, no plan could be made, no reader takes the file ("Failure
  // to Import") or the reader failed (the new plan is closed). A path that
  // names no existing file opens the dialog, starting in that folder.
  int Import(std::filesystem::path path, bool fromAddIn, const ImportOptions& options = {});
  // Marks the plan modified as rebuilt by an import and tells every view it
  // was rescheduled.
  void UpdateDocumentViews();

  ApplicationContext& Context() const { return context_; }
  // The plan the readers fill; null before Import made one and after a
  // failed import closed it.
  CBrenmoDoc* GetDocument() const { return document_; }
  // 1-based entry of the open dialog; preset by the caller, replaced by the
  // user's choice, stored back after a successful import.
  int GetImportType() const { return importType_; }
  void SetImportType(int type) { importType_ = type; }
  // The application around the run; null for a reader that adds to its
  // owner's plan.
  IImportHost* GetHost() const { return host_; }
  // The folder of the file chosen in the dialog; empty for a given file.
  const std::filesystem::path& GetSourceFolder() const { return sourceFolder_; }
  bool IsNewDocumentMode() const { return newDocumentMode_; }
  // The XML import log of the running Import; null outside it.
  CImportXmlLogFile* GetXmlLog() const { return xmlLog_; }

  // Flags the readers set.
  void SetPercentageLagsFound(bool found) { percentageLagsFound_ = found; }
  bool ArePercentageLagsFound() const { return percentageLagsFound_; }
  void SetShowImportLog(bool show) { showImportLog_ = show; }
  bool IsShowImportLog() const { return showImportLog_; }
  // The reader rolled the summary dates up over milestones already
  // normalised (NormaliseMilestoneDates): the run does not do it again.
  void SetSummariesRolledUp(bool rolledUp) { summariesRolledUp_ = rolledUp; }
  void SetReaderOption(bool option) { readerOption_ = option; }
  bool GetReaderOption() const { return readerOption_; }

  // ---- Warnings and the import log folder (import_warnings.cpp) --------------
  // The user's own folder of import logs ("Quellarion/Log Files" in a
  // per-user place, mode 0700).
  static std::filesystem::path GetLogFolder();
  // Empties the log folder (a link in its place is removed, never
  // followed) and makes it again; without it the run goes on, no file is
  // written.
  static void ResetLogFolder();
  void AddWarning(std::string warning) { warnings_.push_back(std::move(warning)); }
  const std::vector<std::string>& GetWarnings() const { return warnings_; }
  // A record of the file the reader passes over: `kind` the string id of
  // what such records are, `row` which one (its line, its key). The driver
  // logs each kind with its count and first rows, counts them all in the
  // summary, and refuses a file of which nothing else came in.
  void PassOver(unsigned int kind, std::string row) { passedOver_.Add(kind, std::move(row)); }
  const ImportPassedOver& PassedOver() const { return passedOver_; }
  // Base name of the warnings file; "ImportWarnings" unless a reader sets one.
  void SetWarningsFileName(std::string name) { warningsFileName_ = std::move(name); }
  const std::string& GetWarningsFileName() const { return warningsFileName_; }

  // ---- Progress (import_progress.cpp) ------------------------------------------
  // The progress window a reader opened; the run closes it at its end.
  void SetProgressWindow(std::unique_ptr<IProgressWindow> window);
  IProgressWindow* GetProgressWindow() const { return progressWindow_.get(); }
  // The reader's step counter (the bar position of its next report).
  int GetProgressStep() const { return progressStep_; }
  void SetProgressStep(int step) { progressStep_ = step; }
  // Shows the text (filled with the argument when that is not empty) in the
  // window, moves its bar unless the position is -1, adds the text to the
  // warnings and lets the window breathe: 0 to go on, nonzero to stop (-1
  // when there is no open window; nothing is then shown or added).
  int ReportProgress(IProgressWindow* window, int position, std::string text, std::string argument);
  // The main window's status bar text.
  void SetStatusBarText(const std::string& text) const;
  // The first task from `first` on whose Comment equals the key exactly:
  // true and its index; false and the task count when none does.
  bool FindTaskByComment(int first, std::string_view key, int& index) const;
  // Carries the imported early and late dates (user fields "Imported Early
  // Start" ... "Imported Late Finish") of each task below the count up to
  // every summary above it: starts take the earlier, finishes the later
  // value (an unset start, 0, stays 0).
  void RollUpImportedDates(int taskCount);

  // ---- Delimited text and record errors (import_records.cpp) ------------------
  DelimitedTextReader& DelimitedText() { return delimitedText_; }
  void SetRecordSection(int section) { recordSection_ = section; }
  // Status bar: the section name, "...importing record" and the number.
  void ShowRecordProgress(int record) const;
  // The stream the record errors go to, opened by the caller; null: none.
  void SetErrorFile(std::ostream* file) { errorFile_ = file; }
  int GetErrorCount() const { return errorCount_; }
  // Appends "Record %.3d - %s: %s - %s" and CR LF (code page 1252) and
  // counts it.
  void WriteRecordError(int record, std::string_view text1, std::string_view text2, std::string_view text3);
  // Appends a section error line: the section's name, the record number + 1,
  // the column and the message, separated by the separator, and CR LF; counted.
  void WriteSectionError(int section, int record, std::string_view column, std::string_view message);

  // ---- Risk inputs from delimited text (import_risk_text.cpp) ---------------
  // Reads the risks of a risk text file (the header names the columns, each
  // further line one risk, up to the first empty line) into the plan, then
  // their correlations. `replaceRisks` runs once the file is open and its
  // header named a known column, before any risk is read: a file that
  // cannot be used leaves the plan's risks as they were. True when the file
  // was read, and when it does not exist (nothing done); false when it
  // cannot be opened or its header names no known column.
  bool ImportRiskText(const std::filesystem::path& path, const std::function<void()>& replaceRisks = {});

  // ---- Lookups (import_lookups.cpp) ----------------------------------------------
  // Indexes the plan's tasks by ID ("Sorting Tasks..." in the status bar).
  void SortTasksById();
  // Through the sorted index, else the plan's own search by ID.
  bool FindTaskIndex(std::string_view id, int& index) const;
  // The first risk whose number is `number` and its list position; null
  // (and the list's length) when none has it.
  CRisk* FindRiskByNumber(int number, int& position) const;
  // For plan calendar index i, the number the file uses for it.
  std::vector<int>& CalendarNumbers() { return calendarNumbers_; }
  // The file's number for the plan's default calendar; -1 none.
  void SetDefaultCalendarNumber(int number) { defaultCalendarNumber_ = number; }
  int GetDefaultCalendarNumber() const { return defaultCalendarNumber_; }
  // The plan calendar of a file calendar number; -1 for the default number;
  // 0 with the warning "WARNING - Calendar not found" when nothing matches.
  int FindImportedCalendar(int fileCalendar);
  // The plan calendar read for a file calendar number; -1, without a
  // warning, when the import read none under that number.
  int FindReadCalendar(int fileCalendar) const;
  bool IsCalendarWarningRaised() const { return calendarWarningRaised_; }

  // ---- The XML plan file (exchange/xml/) -----------------------------------------
  // Reads the ".plnx" file into the run's plan: nonzero when it was read; 0
  // after a shown error (the file named, the parser's reason in the
  // warnings), the plan then holding nothing of the file's sections.
  int ReadXmlPlan(CBrenmoDoc& plan, const std::filesystem::path& path);
  // Runs the section readers over a loaded plan file: 1 when every section
  // was read, 0 when one failed.
  int ReadXmlPlanSections(CXmlDocumentWrapper& document);
  // A Microsoft Project XML file (SaveVersion 12 or later) through the
  // bundled style sheet; any other XML file through a style sheet the user
  // chooses (exchange/msp_xml/msp_xml_import.cpp).
  int ImportProjectXml(CBrenmoDoc& plan, std::filesystem::path path);
  int ImportXmlWithStyleSheet(CBrenmoDoc& plan, std::filesystem::path path);
  // A Microsoft Project database (.mpd, .mdb): 1 when the chosen project was
  // read into the plan (exchange/msproject/dbimport/).
  int ImportMSPDatabase(CBrenmoDoc& plan, const std::filesystem::path& path);
  // 1: the project chosen, its header read, the mappings confirmed; 2: the
  // mappings cancelled; 0 otherwise.
  int SelectMSPProject(RecordConnection& connection, MspDatabaseState& state);
  // A project of Project Server as a new plan (exchange/projectserver/import/):
  // 1 when read; 0 when it failed or was cancelled; "Open from File..." in
  // the project choice gives the result of Import.
  int ImportMSPServerProject(const MspServerImportServices& services);
  // The server project's header: 1 when the table was read (also without a
  // row of the project); 0 when it failed, or was cancelled.
  int ReadMSPServerProject(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPCalendars(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPCalendarData(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPResourceCalendars(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPResourceCalendarData(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPResources(RecordConnection& connection, MspDatabaseState& state);
  // 0 also when the plan refused a task (`taskTableFull` set).
  int ReadMSPTasks(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPConversions(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPOutlineCodes(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPAttributeStrings(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPFieldAttributes(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPCodeFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPTextFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPNumberFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPDurationFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPFlagFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPDateFields(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPAssignments(RecordConnection& connection, MspDatabaseState& state);
  int ReadMSPLinks(RecordConnection& connection, MspDatabaseState& state);
  // The mapped risk inputs of every normal task; 0 when cancelled at once.
  int ImportMSPRiskData(RecordConnection& connection, MspDatabaseState& state);
  // A table reader's failure as one "Error: %s" line; no current row adds nothing.
  void ReportComError(const RecordSourceError& error);
  void ReadXmlOptions(const CXmlNodeWrapper& root);
  // Replaces the plan's calendars by the file's (at most the first 1001; a
  // file with none keeps the plan's).
  void ReadXmlCalendars(const CXmlNodeWrapper& root);
  void ReadXmlPlanInformation(const CXmlNodeWrapper& root);
  // The first "Resources" child of the context: with `replace` the plan's
  // resources are deleted first and a resource already read is not read
  // again; without it a resource of a name the plan has is updated. The
  // five cost resources are found again afterwards (made anew when the
  // plan has none of them). At most the first 10001 resources are read.
  void ReadXmlResources(const CXmlNodeWrapper& context, bool replace);
  // One "Resource" element, its name upper-cased as the key.
  void ReadXmlResource(const CXmlNodeWrapper& element, bool replace);
  // The first "RiskDistribution" child of the element as a risk of the
  // plan: true when taken or when there is nothing to take, false when the
  // entry was refused. A GUID missing or already used is replaced by a new
  // one, with a warning. `ownerTask`, the task whose element holds the
  // entry, is its task when it bears the entry's ID (tasks may share IDs).
  bool ReadXmlRiskDistribution(const CXmlNodeWrapper& owner, int ownerTask = -1);
  // The same for an element of the light record the tasks are read from.
  bool ReadXmlRiskDistribution(const XmlLightTree& record, std::uint32_t owner, int ownerTask);
  // "RiskAnalysis": run options (held to the run dialog's limits, each
  // value moved into them named in the warnings) and sensitivity settings.
  void ReadXmlRiskAnalysisOptions(const CXmlNodeWrapper& root);
  // "Tasks": the task user-field definitions, the tasks (each element's
  // children under it as summary children), then the links and the branch
  // and link risks once every task exists. An entry that names no task or
  // resource is left out with a warning.
  // The section is read from the record the file's read made of it, when
  // there is one, else from a record made of the tree's "Tasks" elements.
  void ReadXmlTasks(const CXmlNodeWrapper& root);
  // The "Tasks" elements of the record, their elements of values read
  // through the same readers.
  void ReadXmlTasks(const XmlLightTree& record);
  // One "Task" and the tasks inside it: the task's index, or -1 when it
  // has no "ID" (then nothing of it is read).
  int ReadXmlTask(const XmlLightTree& record, std::uint32_t element, XmlTaskReadState& state);
  void ReadXmlTaskUserFields(const XmlLightTree& record, std::uint32_t element, CTask& task);
  void ReadXmlLink(const XmlLightTree& record, std::uint32_t element, const XmlTaskReadState& state);
  void ReadXmlAssignment(const CXmlNodeWrapper& element, int task);
  // "UserFields": the plan's own user values and labels by field number; a
  // missing value leaves the plan's (numbers become 0), a date keeps its
  // time of day, an empty label does not clear one.
  void ReadXmlPlanUserFields(const CXmlNodeWrapper& root);
  // A plan-level link calendar setting from its text: a plan calendar of
  // that name first, then the three words of "No Calendar#Succeeding
  // Task#Preceding Task" (-1, -2, -3); 0 for any other text.
  int ParseLinkCalendar(std::string_view text) const;
  // "XmlFileVersion" and "QuellarionVersion" (dots removed) of the file read.
  double GetXmlFileVersion() const { return xmlFileVersion_; }
  int GetXmlProgramVersion() const { return xmlProgramVersion_; }
  // On when a style-sheet import feeds the section reader.
  bool IsXmlStyleSheetImport() const { return xmlStyleSheetImport_; }
  void SetXmlStyleSheetImport(bool on) { xmlStyleSheetImport_ = on; }

  // Value readers of the plan file (exchange/xml/xml_value_readers.cpp).
  // `path` is a child element name or a relative path under `context`; a
  // missing context or node is a missing entry.
  // The node's text, comments left out, every LF made CR LF; empty when missing.
  std::string GetXmlChildText(const CXmlNodeWrapper& context, std::string_view path) const;
  // Each sets the target only when the text is not empty.
  void ReadXmlString(const CXmlNodeWrapper& context, std::string_view path, std::string& target) const;
  // True exactly for "true".
  void ReadXmlBool(const CXmlNodeWrapper& context, std::string_view path, bool& target) const;
  // Mode 0: date with time, 1: date (time ignored), 2: time of day "HH:MM"
  // in minutes, any other: the leading integer of the text.
  void ReadXmlInt(const CXmlNodeWrapper& context, std::string_view path, int& target, int mode = -1,
                  bool finish = false) const;
  // The plan's number reader with its separators off; a missing or empty
  // entry gives 0.
  void ReadXmlNumber(const CXmlNodeWrapper& context, std::string_view path, double& target) const;
  int XmlDateTimeToPlanTime(std::string_view text, bool finish) const;
  int XmlAnyDateToPlanTime(std::string_view text, bool finish) const;
  static int XmlTimeToMinutes(std::string_view text);

 private:
  void WriteWarnings();
  bool IsXmlRiskKeyTaken(const std::string& key, const CRisk& risk);
  // Gives a risk made by the read the key its entry names, unless taken.
  void TakeXmlRiskKey(const XmlRiskEntry& entry, CRisk& risk);
  bool TakeXmlRiskEntry(const XmlRiskEntry& entry, int ownerTask);
  // Logs what the reader passed over; false, after the refusal is shown,
  // when the plan got no task while records were passed over.
  bool ReportPassedOver(const std::filesystem::path& file);
  // Names the tasks the time analysis after the import left without dates.
  void ReportUnscheduledTasks(const CBrenmoDoc& plan);
  // Closes the new plan after a failed or refused import.
  void DropDocument();

  ApplicationContext& context_;
  IImportHost* host_ = nullptr;
  const ImportReaders* readers_ = nullptr;
  CBrenmoDoc* document_ = nullptr;
  CImportXmlLogFile* xmlLog_ = nullptr;
  int importType_ = 0;
  std::filesystem::path sourceFolder_;
  bool ownsRun_ = false;
  bool newDocumentMode_ = false;
  bool percentageLagsFound_ = false;
  bool showImportLog_ = false;
  bool readerOption_ = false;
  bool summariesRolledUp_ = false;

  std::vector<std::string> warnings_;
  std::string warningsFileName_;
  ImportPassedOver passedOver_;

  std::unique_ptr<IProgressWindow> progressWindow_;
  int progressStep_ = 0;

  DelimitedTextReader delimitedText_;
  int recordSection_ = 0;
  std::ostream* errorFile_ = nullptr;
  int errorCount_ = 0;

  ImportTaskIndex taskIndex_;
  std::vector<int> calendarNumbers_;
  int defaultCalendarNumber_ = -1;
  bool calendarWarningRaised_ = false;

  double xmlFileVersion_ = 0;
  int xmlProgramVersion_ = 0;
  bool xmlStyleSheetImport_ = false;
  // The workspace the planner chose for a Project XML plan; empty: by name.
  std::filesystem::path xmlWorkspace_;
  // GUIDs of the plan's risks and of those read so far.
  std::unordered_set<std::string> xmlRiskKeys_;
  bool xmlRiskKeysFilled_ = false;
  // The "Tasks" sections of the file being read, recorded as it was parsed;
  // null when they are in the tree.
  const XmlLightTree* xmlTaskRecord_ = nullptr;
};

}  // namespace quel
