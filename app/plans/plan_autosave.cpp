#include "app/plans/plan_autosave.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <exception>

#include "app/plans/plan_document_list.h"
#include "app/shell/run_profile_values.h"
#include "app/string_ids.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "platform/archive.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

// Writes the plan to the path without making it the plan's file: the plan
// keeps its path, title, lock and modified mark.
bool WriteCopy(CBrenmoDoc& plan, const std::filesystem::path& path, std::string& failure) {
  try {
    CArchive archive = CArchive::ForStoring(path.string());
    return plan.Serialize(archive) && archive.CommitToFile(path, failure);
  } catch (const std::exception& error) {
    failure = error.what();
    return false;
  }
}
}  // namespace

PlanAutoSaver::PlanAutoSaver(ApplicationContext& context, PlanDocumentList& plans, TimePoint& lastPass)
    : context_(context), plans_(plans), lastPass_(lastPass) {}

std::filesystem::path PlanAutoSaver::BackupPath(const std::string& folder, int number) {
  return std::filesystem::path(folder) / (LoadResString(kStrBackupName) + " " + std::to_string(number) + ".plan");
}

void PlanAutoSaver::TurnOff() {
  context_.options.autoSave = 0;
  ShowDocumentMessage(context_, LoadResString(kStrAutoSaveTurnedOff));
}

bool PlanAutoSaver::CanWriteBackupFile(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (heldBackups_.count(key) == 0) {
    // The name's lock file lives beside the copy for as long as this run.
    const std::string lockPath = key + ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.IsOpen() || ::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
      TurnOff();
      return false;
    }
    heldBackups_.emplace(key, std::move(lock));
  }
  if (::access(path.parent_path().c_str(), W_OK) != 0 || (::access(key.c_str(), F_OK) == 0 && ::access(key.c_str(), W_OK) != 0)) {
    TurnOff();
    return false;
  }
  return true;
}

int PlanAutoSaver::Pass(bool barsHidden) {
  ApplicationOptions& options = context_.options;
  if (options.autoSave == 0 || barsHidden) return 0;
  // A copy taken in the middle of a risk run would catch the plan half-changed.
  if (plans_.IsAnyPlanRunningRiskAnalysis()) return 0;
  const TimePoint now = context_.Clock().Now();
  const auto interval = std::chrono::minutes(options.autoSaveTime < 0 ? 0 : options.autoSaveTime);
  if (std::chrono::floor<std::chrono::seconds>(now) <= std::chrono::floor<std::chrono::seconds>(lastPass_ + interval))
    return 0;
  lastPass_ = now;

  Profile* profile = context_.GetProfile();
  int number = 0;
  int copies = 0;
  for (const auto& held : plans_.Plans()) {
    CBrenmoDoc& plan = *held;
    if (options.autoSavePath.empty()) {
      TurnOff();
      break;
    }
    if (!plan.IsSavePermitted() || !plan.IsModified()) continue;
    ++number;
    const std::filesystem::path path = BackupPath(options.autoSavePath, number);
    if (!CanWriteBackupFile(path)) break;
    std::string failure;
    // A failed copy is reported; its record is still written, as the
    // recovery lists only copies that exist.
    if (WriteCopy(plan, path, failure)) ++copies;
    else ShowDocumentMessage(context_, failure);
    plan.UpdateFrameTitle();
    if (profile != nullptr) {
      const std::string section = AutoSavedPlanSection(number);
      profile->WriteProfileString(section, "OrigPath", plan.GetPathName().string());
      profile->WriteProfileString(section, "OrigTitle", plan.GetTitle());
      profile->WriteProfileString(section, "BackupPath", path.string());
      profile->WriteProfileInt("Shutdown", "OK", number);
    }
  }
  return copies;
}

}  // namespace quel
