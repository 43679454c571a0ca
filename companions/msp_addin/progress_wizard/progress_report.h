#pragma once
// The progress wizard's change report: "<project> - Progress Report.txt"
// beside the project, a header and one line per change a correction made
// (before values from the task's snapshot, after values from the task).
// UTF-8 text with CR LF line ends.
#include <string>
#include <string_view>

#include "core/text/user_locale.h"
#include "platform/automation/dispatch.h"

namespace quel {

class clsTasks;

// The report lines' kinds, in the order of their details.
enum class ChangeKind {
  ActualStartRemoved,
  ActualFinishRemoved,
  ActualStartAdded,
  ActualFinishAdded,
  ActualStartChanged,
  ActualFinishChanged,
  RemainingDurationChanged,
  ActualDurationChanged,
  StartChanged,
  FinishChanged,
  TaskIgnored,
};

// Folder, base name (the file name up to its last dot), suffix, extension:
// "/plans/Bridge.xml" with " - Progress Report" and ".txt" gives
// "/plans/Bridge - Progress Report.txt", and so does "/plans/Bridge".
std::string ReportFilePath(std::string_view path, std::string_view extension, std::string_view suffix);

class ProgressReport {
 public:
  explicit ProgressReport(UserLocale locale = UserLocale()) : locale_(std::move(locale)) {}

  void StartProgressReport(std::string_view projectFilePath, std::string_view projectName);
  void StartReportLine(Dispatch& task);
  // `minutesPerDay` turns durations into days.
  void AddChangeLine(clsTasks& snapshots, Dispatch& task, ChangeKind kind, double minutesPerDay);
  // A task the wizard could not examine: its ID, name and the reason.
  void AddErrorLine(Dispatch& task, std::string_view reason);
  // Replaces an earlier file; throws when the file cannot be written.
  void WriteProgressReport() const;
  const std::string& ReportPath() const { return path_; }
  const std::string& Text() const { return text_; }

 private:
  std::string DateText(const Variant& value) const;
  std::string DaysText(const Variant& minutes, double minutesPerDay) const;

  UserLocale locale_;
  std::string text_;
  std::string line_;
  std::string path_;
};

}  // namespace quel
