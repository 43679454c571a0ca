/*
 * Collects the report in memory and writes it to disk in one go. Starting a report sets the header
 * and the file path; change and error lines are then appended, each opened by the same ID and name
 * prefix built in line_, and the write stores the finished text under that path. A change line
 * sets the first snapshot against the live task, so it has to be added after the correction, while
 * the snapshot still holds the old values.
 */
#include "companions/msp_addin/progress_wizard/progress_report.h"

#include "companions/common/cls_file.h"
#include "companions/common/tool_box.h"
#include "companions/msp_addin/progress_wizard/cls_tasks.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_report.h"
#include "platform/automation/change_type.h"

namespace quel {

std::string ReportFilePath(std::string_view path, std::string_view extension, std::string_view suffix) {
  return FolderOf(path) + FileTitle(path) + std::string(suffix) + std::string(extension);
}

void ProgressReport::StartProgressReport(std::string_view projectFilePath, std::string_view projectName) {
  // Assigned, not appended, so starting again drops earlier lines. The header ends in CR LF and
  // each later line begins with one, which leaves an empty line below the header and no line end
  // after the last entry.
  text_ = "Project Name: " + std::string(projectName) + "\r\nTask ID, Name, Details\r\n";
  path_ = ReportFilePath(projectFilePath, ".txt", " - Progress Report");
}

void ProgressReport::StartReportLine(Dispatch& task) {
  line_ = std::to_string(MspLong(task, "ID")) + ", " + MspText(task, "Name") + ", ";
}

// Real dates take the user's locale; other values go through the automation conversion, so a text
// such as "NA" appears as it is. A value that cannot be converted gives an empty string, seen in
// the report as "[]".
std::string ProgressReport::DateText(const Variant& value) const {
  if (value.Deref().BaseType() == VT_DATE) return GeneralDateText(value.Deref().RealValue(), locale_);
  Variant text;
  return Succeeded(ChangeType(text, value.Deref(), VT_BSTR)) ? text.TextValue() : std::string();
}

// 960 minutes at 480 per day come out as 2 days. A value that is not a number counts as 0, and a
// day length of 0 or less gives 0 instead of a division.
std::string ProgressReport::DaysText(const Variant& minutes, double minutesPerDay) const {
  Variant number;
  const double value = Succeeded(ChangeType(number, minutes.Deref(), VT_R8)) ? number.RealValue() : 0.0;
  return NumberText(minutesPerDay > 0 ? value / minutesPerDay : 0.0, locale_) + " Days";
}

void ProgressReport::AddChangeLine(clsTasks& snapshots, Dispatch& task, ChangeKind kind, double minutesPerDay) {
  StartReportLine(task);
  // The removed and changed kinds read their old values from this snapshot, so it must exist for
  // them; the added and ignored kinds do not touch it.
  const std::shared_ptr<clsTask> before = snapshots.Item(1L);
  const auto bracket = [](const std::string& text) { return "[" + text + "]"; };
  const auto after = [&task](std::string_view member) { return MspGet(task, member); };
  switch (kind) {
    case ChangeKind::ActualStartRemoved: line_ += "Actual Start Removed" + bracket(DateText(before->ActualStart)); break;
    case ChangeKind::ActualFinishRemoved: line_ += "Actual Finish Removed" + bracket(DateText(before->ActualFinish)); break;
    case ChangeKind::ActualStartAdded: line_ += "Actual Start Added" + bracket(DateText(after("ActualStart"))); break;
    case ChangeKind::ActualFinishAdded: line_ += "Actual Finish Added" + bracket(DateText(after("ActualFinish"))); break;
    case ChangeKind::ActualStartChanged:
      line_ += "Actual Start changed from " + bracket(DateText(before->ActualStart)) + " to " +
               bracket(DateText(after("ActualStart")));
      break;
    case ChangeKind::ActualFinishChanged:
      line_ += "Actual Finish changed from " + bracket(DateText(before->ActualFinish)) + " to " +
               bracket(DateText(after("ActualFinish")));
      break;
    case ChangeKind::RemainingDurationChanged:
      line_ += "Remaining Duration changed from " + DaysText(before->RemainingDuration, minutesPerDay) + " to " +
               DaysText(after("RemainingDuration"), minutesPerDay);
      break;
    case ChangeKind::ActualDurationChanged:
      line_ += "Actual Duration changed from " + DaysText(before->ActualDuration, minutesPerDay) + " to " +
               DaysText(after("ActualDuration"), minutesPerDay);
      break;
    case ChangeKind::StartChanged:
      line_ += "Start changed from " + bracket(DateText(before->Start)) + " to " + bracket(DateText(after("Start")));
      break;
    case ChangeKind::FinishChanged:
      line_ += "Finish changed from " + bracket(DateText(before->Finish)) + " to " + bracket(DateText(after("Finish")));
      break;
    case ChangeKind::TaskIgnored: line_ += "Task was ignored"; break;
  }
  text_ += "\r\n" + line_;
}

void ProgressReport::AddErrorLine(Dispatch& task, std::string_view reason) {
  StartReportLine(task);
  text_ += "\r\n" + line_ + std::string(reason);
}

void ProgressReport::WriteProgressReport() const {
  clsFile file;
  file.My_Initialize(path_);
  file.WriteMess(text_);
}

}  // namespace quel
