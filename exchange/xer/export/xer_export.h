#pragma once
// The XER writer: the open plan as one XER project (id 1) in a file of XER
// version 5, 6 or 7. Tables in file order: PROJECT, UDFTYPE, ACTVTYPE and
// ACTVCODE (Code fields only), PROJWBS, CALENDAR, RSRC, RSRCRATE, TASK,
// UDFVALUE and TASKACTV (when a task was written), TASKPRED, TASKRSRC.
// Texts go out in code page 1252 (characters it cannot hold become '?'),
// lines end in CR LF. The text goes to a temporary file in chunks as the
// tables are made, never held whole, and the file replaces the target only
// once complete: a failed write is shown and leaves an existing file
// untouched.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/xer/export/xer_export_table.h"
#include "platform/files/atomic_file_writer.h"

namespace quel {

class CBrenmoDoc;
class CTask;

// XER versions of the writer: 1 writes "5.0.0", 2 "6.0.0", 3 "7.0.0".
inline constexpr int kXerExportVersion5 = 1;
inline constexpr int kXerExportVersion6 = 2;
inline constexpr int kXerExportVersion7 = 3;

class CXERExport {
 public:
  // Writes the whole file; Written() tells whether it was.
  CXERExport(CBrenmoDoc& plan, std::filesystem::path target, int version);
  CXERExport(const CXERExport&) = delete;
  CXERExport& operator=(const CXERExport&) = delete;

  bool Written() const { return written_; }
  // Bytes written to the file.
  std::size_t Bytes() const { return bytes_; }
  // The values written with '?' for characters the code page cannot hold,
  // in file order; the user is shown them once the file is written.
  const std::vector<XerChangedValue>& ChangedValues() const { return changed_; }

  // Days since 30 December 1899 (1 January 1900 is 2).
  static int DateToDayNumber(int year, int month, int day);
  // Hours with eight decimals and a '.' whatever the locale or plan symbols.
  static std::string FormatHours(double hours);
  // "%f": six decimals.
  static std::string FormatSixDecimals(double value);

 private:
  void AppendHeader();
  void WriteProject();
  void WriteUserFieldTypes();
  void WriteWBS();
  // SCHEDOPTIONS: retained logic, the calendar of link lags and how lags of
  // started tasks run, as the import reads them back.
  void WriteScheduleOptions();
  // The task's UDFVALUE rows, or with `codes` its TASKACTV rows.
  void WriteTaskUserValues(const CTask& task, int position, bool codes);
  // The user-field types and values saying which planned values the writer
  // filled (xer_filled_values.h).
  void WriteFilledValueTypes();
  void WriteFilledTaskValues(const CTask& task, int position);
  // The WBS nodes' values: the root node the writer made, a summary's
  // calendar (the file's nodes have none).
  void WriteWbsNodeValues();
  // "C" and the "clndr_id" of a summary's plan calendar; empty without one.
  std::string SummaryCalendarText(int position) const;
  // The plan's lag calendar of each link type, when they differ.
  void WriteLagCalendarsValue();
  // A UDFVALUE row of one of the writer's own types: the record it belongs
  // to ("fk_id") and its text.
  void AppendWriterValue(int type, std::string_view record, std::string_view text);
  void WriteCalendars();
  std::string BuildCalendarData(int calendar) const;
  // `working` holds one flag (non-zero: working) per period of the day.
  std::string BuildWorkIntervals(const char* working, int periods) const;
  std::string BuildCalendarExceptions(int calendar) const;
  std::string BuildNoCalendarData() const;
  void WriteResources();
  void WriteResourceRates();
  void WriteTasks();
  void WriteRelationships();
  void WriteAssignments();
  // Appends the table's record and passes the text on to the file once a
  // chunk has gathered.
  void AppendRow(XerTable& table);
  // Converts the text gathered so far to the output code page and writes it.
  void WritePending();
  void WriteFile();

  // "yyyy-mm-dd hh:mm"; the start of the period, or in finish sense its end.
  std::string FormatXERDate(int date, bool finish) const;
  std::string Hours(double subUnits) const { return FormatHours(subUnits * hoursPerSubUnit_); }
  std::string QuantityType() const;
  std::string TaskIdText(int position) const;
  // The WBS node of a task's summary parent; the project node without one.
  std::string ParentWbsId(int position) const;
  // The summary task over every other task that the project's own node
  // became on import (the plan's only top-level task); -1 when there is none.
  int FindProjectSummary() const;
  int NoCalendarId() const;

  CBrenmoDoc& plan_;
  std::filesystem::path target_;
  int version_;
  std::string shortName_;
  AtomicFileWriter file_;
  std::string fileError_;
  // Whole lines not yet written; never split inside a character.
  std::string fileText_;
  std::size_t bytes_ = 0;
  XerTable table_;
  XerTable codeTypes_;
  XerTable codes_;
  XerTable values_;
  XerTable taskCodes_;
  std::string codeTypeBlock_;
  std::string codeBlock_;
  // (field id, code text) to its "actv_code_id": equal codes of different
  // fields stay apart.
  std::map<std::pair<int, std::string>, int, std::less<>> codeIds_;
  double hoursPerSubUnit_ = 1.0;
  // Above every task id, so no summary's node can take it.
  int projectWbsId_ = 99999;
  // Written as the project's node: its ID and description are the node's.
  int projectSummary_ = -1;
  // The user-field type of the filled activity values (past every field's
  // id) and of the WBS nodes' values (one more); -1 when there are none.
  int filledTaskType_ = -1;
  int wbsNodeType_ = -1;
  // The user-field type of the lag calendars of the link types (one more
  // again); -1 when one calendar serves them all.
  int lagCalendarsType_ = -1;
  std::vector<XerChangedValue> changed_;
  bool written_ = false;
};

}  // namespace quel
