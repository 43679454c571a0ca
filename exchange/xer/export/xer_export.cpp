// The writer's frame: the order of the tables, the header line, the value
// forms every table shares and the write of the finished file.
#include "exchange/xer/export/xer_export.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "core/dates/number_conversion.h"
#include "core/dates/numbers_dates.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/text/ansi_code_page.h"

namespace quel {
namespace {

constexpr std::string_view kPlanSuffix = ".plan";
constexpr int kProjectWbsNode = 99999;
// Text gathered before it goes to the file.
constexpr std::size_t kChunkBytes = 256 * 1024;

// Any version other than the two tested is written as 5.0.0.
std::string_view VersionText(int version) {
  if (version == kXerExportVersion7) return "7.0.0";
  if (version == kXerExportVersion6) return "6.0.0";
  return "5.0.0";
}

// The day is taken in the machine's local time zone, from the given clock. The text needs 11 bytes
// with its terminator.
std::string LocalDateText(const IClock& clock) {
  const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

std::string FixedText(double value, int decimals) {
  return FormatFixed(value == 0.0 ? 0.0 : value, decimals);  // no "-0.000"
}

// The written file's lossy values, one line each ("TABLE field, ID id"), the
// list cut short after a screenful.
std::string ChangedValuesText(const std::vector<XerChangedValue>& changed) {
  // With 25 changed values, 20 are listed and the closing line is given the number 5.
  constexpr std::size_t kListed = 20;
  std::string lines;
  for (std::size_t i = 0; i < changed.size() && i < kListed; ++i)
    lines += Format("\n%s %s, ID %s", changed[i].table, changed[i].field, changed[i].id);
  if (changed.size() > kListed) lines += "\n" + Format(LoadResString(kStrXerMoreChangedValues), static_cast<int>(changed.size() - kListed));
  return LoadResString(kStrXerChangedValues) + lines;
}

}  // namespace

// Constructing the object runs the whole export. Names, ids and change reporting are prepared
// first, because the table writers rely on them; if the target cannot be opened, the error is
// shown and no table is written.
CXERExport::CXERExport(CBrenmoDoc& plan, std::filesystem::path target, int version)
    : plan_(plan), target_(std::move(target)), version_(version) {
  shortName_ = plan_.GetTitle();
  // "Site.plan" becomes "Site". The comparison is case-sensitive, so "Site.PLAN" stays whole.
  if (shortName_.size() >= kPlanSuffix.size() && shortName_.ends_with(kPlanSuffix))
    shortName_.resize(shortName_.size() - kPlanSuffix.size());
  // Dividing by 60.0 keeps fractions: 480 minutes give 8 hours, 30 give 0.5.
  hoursPerSubUnit_ = plan_.GetDates().GetMinutesPerSubUnit() / 60.0;
  // Task ids run from 1 to the task count, so a large plan would reach the project node's number.
  // With 99999 tasks the node therefore moves to 100000.
  if (plan_.GetTaskCount() >= kProjectWbsNode) projectWbsId_ = plan_.GetTaskCount() + 1;
  // Has to be known before rows are written, since ParentWbsId() compares against it.
  projectSummary_ = FindProjectSummary();
  for (XerTable* table : {&table_, &codeTypes_, &codes_, &values_, &taskCodes_}) table->ReportChangesTo(&changed_);
  if (!file_.Open(target_, fileError_)) {
    ShowDocumentMessage(plan_.Context(), fileError_);
    return;
  }
  AppendHeader();
  WriteProject();
  WriteUserFieldTypes();
  WriteWBS();
  WriteScheduleOptions();
  WriteCalendars();
  WriteResources();
  WriteResourceRates();
  WriteTasks();
  WriteRelationships();
  WriteAssignments();
  WriteFile();
}

void CXERExport::AppendHeader() {
  fileText_ += "ERMHDR\t";
  fileText_ += VersionText(version_);
  fileText_ += '\t';
  fileText_ += LocalDateText(plan_.Context().Clock());
  fileText_ += "\tProject\tQuellarion\tQuellarion\tdbxDatabaseNoName\tProject Management\tUSD\r\n";
}

// Flushing only after a complete record bounds the memory used and keeps a multi-byte UTF-8
// character from being split between two conversions.
void CXERExport::AppendRow(XerTable& table) {
  table.AppendRecord(fileText_);
  if (fileText_.size() >= kChunkBytes) WritePending();
}

void CXERExport::WritePending() {
  // After a failed write the rest is dropped as it comes: the file fails.
  if (fileError_.empty()) {
    const std::string bytes = Utf8ToAnsi(fileText_);
    // Counts the converted bytes, and only those of successful writes.
    if (file_.Write(bytes, fileError_)) bytes_ += bytes.size();
  }
  // Cleared after a failure as well, or the text would go on growing for the rest of the export.
  fileText_.clear();
}

void CXERExport::WriteFile() {
  fileText_ += "%E\r\n";
  WritePending();
  // An earlier write error skips the commit, so written_ is true only if every chunk and the
  // commit succeeded. Changed values are reported only then.
  written_ = fileError_.empty() && file_.Commit(fileError_);
  if (!written_) {
    ShowDocumentMessage(plan_.Context(), fileError_);
    return;
  }
  if (!changed_.empty()) ShowDocumentMessage(plan_.Context(), ChangedValuesText(changed_));
}

int CXERExport::DateToDayNumber(int year, int month, int day) {
  // The cast drops the fraction, which in an OLE date is the time of day.
  return static_cast<int>(OleDateTime(year, month, day).GetValue());
}

std::string CXERExport::FormatHours(double hours) { return FixedText(hours, 8); }

std::string CXERExport::FormatSixDecimals(double value) { return FixedText(value, 6); }

// Day number 0 means no date and gives an empty field. Otherwise the result goes down to the
// minute, such as "2024-03-05 08:00"; seconds are not written.
std::string CXERExport::FormatXERDate(int date, bool finish) const {
  if (date == 0) return {};
  const OleDateTime value = plan_.GetDates().DateToOleDate(date, finish, true);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", value.GetYear(), value.GetMonth(), value.GetDay(),
                value.GetHour(), value.GetMinute());
  return text;
}

// A subunit of up to 60 minutes counts as hours; 61 or 480 minutes give days.
std::string CXERExport::QuantityType() const {
  return plan_.GetDates().GetMinutesPerSubUnit() <= 60 ? "QT_Hour" : "QT_Day";
}

std::string CXERExport::TaskIdText(int position) const { return IntToText(position + 1); }

// Returns the parent's task id, or the project node's id when the parent cannot serve as a node:
// none, out of range, the task itself, or not a summary. Children of the project summary also hang
// directly on the project node.
std::string CXERExport::ParentWbsId(int position) const {
  const int parent = plan_.GetParentTaskIndex(position);
  // Only summary tasks become WBS nodes.
  if (parent < 0 || parent >= plan_.GetTaskCount() || parent == position || parent == projectSummary_ ||
      plan_.GetTask(parent)->TaskType != kTaskSummary)
    return IntToText(projectWbsId_);
  return TaskIdText(parent);
}

// Finds the one top-level task that encloses the whole plan, or -1. Parents {-1, 0, 0} give 0 if
// that task is a summary; {-1, 0, -1} give -1 at the second top-level task. A plan with a single
// task has no project summary.
int CXERExport::FindProjectSummary() const {
  int top = -1;
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    if (plan_.GetParentTaskIndex(t) >= 0) continue;
    if (top >= 0) return -1;
    top = t;
  }
  return top >= 0 && plan_.GetTaskCount() > 1 && plan_.GetTask(top)->TaskType == kTaskSummary ? top : -1;
}

}  // namespace quel
