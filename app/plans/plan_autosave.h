#pragma once
// The autosave pass of the frame's timer: every modified plan is copied now
// and then into the backup folder, numbered 1, 2, ... in plan order, and each
// copy is recorded in the profile (AutoSavedPlan<n>: OrigPath, OrigTitle,
// BackupPath; Shutdown/OK = n) for the recovery after a crash. Copies are
// written whole to a temporary file and renamed; each backup name is locked
// by this run, so two running programs never write each other's copies.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files/file_descriptor.h"

namespace quel {

class ApplicationContext;
class PlanDocumentList;

class PlanAutoSaver {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // `lastPass` is the application's time of the last pass.
  PlanAutoSaver(ApplicationContext& context, PlanDocumentList& plans, TimePoint& lastPass);

  // One tick: nothing while autosave is off, the bars are hidden (print
  // preview) or a plan runs a risk analysis; otherwise, once the interval
  // has passed, copies the modified plans. Gives the number of copies.
  int Pass(bool barsHidden);

  // The copy's path: "<folder>/Varendel Risk Analysis Backup <n>.plan".
  static std::filesystem::path BackupPath(const std::string& folder, int number);

 private:
  // The folder can take the copy and no other run holds its name; without
  // truncating an existing copy.
  bool CanWriteBackupFile(const std::filesystem::path& path);
  void TurnOff();

  ApplicationContext& context_;
  PlanDocumentList& plans_;
  TimePoint& lastPass_;
  // The backup names this run holds, by path.
  std::map<std::string, FileDescriptor> heldBackups_;
};

}  // namespace quel
