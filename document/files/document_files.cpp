// Opening a plan file into the document, reading and writing the native
// file on the document's own parts, and saving by the target's ending.
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_parts.h"
#include "document/files/document_file_state.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/native_plan_writer.h"
#include "document/files/plan_file_lock.h"
#include "document/files/plan_file_open.h"
#include "document/files/plan_save_format.h"
#include "document/string_ids.h"
#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_descriptor.h"
#include "scheduling/calendars/resource_calendars.h"

namespace quel {

namespace {

// Does the file begin with a native plan header? A file too short for one
// does not.
bool HasPlanHeader(CArchive& archive) {
  bool plan = false;
  try {
    plan = ReadFileHeader(archive).documentType == DocTypePlan;
  } catch (const CArchiveException&) {
    plan = false;
  }
  archive.Seek(0);
  return plan;
}

// What saves killed midway left beside the plan goes: temporary files no
// live writer holds, older than this instance's lock on the plan.
void SweepKilledSaves(const std::filesystem::path& path, const PlanFileLock& lock) {
  SweepStaleTemporaryFiles(path, lock.IsHeld() ? lock.LockedAt() : std::filesystem::file_time_type::clock::now());
}

}  // namespace

// ---- Hooks and file state ----

void CBrenmoDoc::SetDocumentShell(IPlanDocumentShell* shell) { file_->shell = shell; }
IPlanDocumentShell* CBrenmoDoc::GetDocumentShell() const { return file_->shell; }
void CBrenmoDoc::SetPlanFileEvents(IPlanFileEvents* events) { file_->events = events; }
void CBrenmoDoc::SetForeignWriter(IPlanForeignWriter* writer) { file_->foreignWriter = writer; }

const std::filesystem::path& CBrenmoDoc::GetPathName() const { return file_->pathName; }

void CBrenmoDoc::SetPathName(const std::filesystem::path& path, bool addToRecentFiles) {
  file_->pathName = path;
  // The plan is called after its file.
  SetTitle(path.filename().string());
  if (addToRecentFiles && file_->shell != nullptr) file_->shell->AddToRecentFileList(path);
}

PlanFileCompanion& CBrenmoDoc::GetFileCompanion() { return file_->companion; }
PlanTexts& CBrenmoDoc::GetPlanTexts() { return file_->companion.planTexts; }

std::string CBrenmoDoc::GetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                                         std::string_view defaultValue) {
  return GetPlanTexts().GetPlanDataValue(name, section, key, defaultValue);
}

void CBrenmoDoc::SetPlanDataValue(std::string_view name, std::string_view section, std::string_view key,
                                  std::string_view value) {
  GetPlanTexts().SetPlanDataValue(name, section, key, value);
}

const PlanLoadResult& CBrenmoDoc::GetLastLoadResult() const { return file_->lastLoad; }
bool CBrenmoDoc::IsFileLocked() const { return file_->lock.IsHeld(); }

// ---- Default cost resources and resource calendars ----

void CBrenmoDoc::CreateDefaultCostResources() {
  parts_->costResources_.Set(AddDefaultCostResources(parts_->resources_, parts_->records_));
  RebuildResourceCalendars();
}

void CBrenmoDoc::RebuildResourceCalendars() {
  quel::RebuildResourceCalendars(parts_->records_, parts_->calendars_, &context_);
  CalendarsChanged();
  BuildResourceSortOrder();
  parts_->resourceCalendarsStale_ = false;
}

void CBrenmoDoc::MarkResourceCalendarsStale() { parts_->resourceCalendarsStale_ = true; }

void CBrenmoDoc::RefreshStaleResourceCalendars() {
  if (parts_->resourceCalendarsStale_) RebuildResourceCalendars();
}

// ---- The native file on the document's parts ----

bool CBrenmoDoc::LoadPlan(CArchive& archive) {
  PlanFileParts parts = BindPlanFileParts(*this);
  DocumentPlanLoadHost host(*this);
  PlanLoadResult result = quel::LoadPlan(archive, parts, host);
  SetLoadFailed(result.loadFailed);
  SetSavePermitted(result.savePermitted);
  // The history of another plan state means nothing now.
  ClearUndoList();
  CalendarsChanged();
  GetFileCompanion().lastStreamBytes = result.loaded ? archive.GetLength() : 0;
  file_->lastLoad = std::move(result);
  return file_->lastLoad.loaded;
}

bool CBrenmoDoc::StorePlan(CArchive& archive) {
  RefreshStaleLinkEnds();
  RefreshStaleResourceCalendars();
  PlanFileParts parts = BindPlanFileParts(*this);
  // A large plan's stream would otherwise be copied each time the buffer
  // grows; the last one's length, with room for some growth, is a close
  // guess.
  std::size_t& lastBytes = GetFileCompanion().lastStreamBytes;
  const std::size_t start = archive.GetLength();
  archive.Reserve(start + lastBytes + lastBytes / 16);
  const bool stored = quel::StorePlan(archive, parts);
  if (stored) lastBytes = archive.GetLength() - start;
  return stored;
}

bool CBrenmoDoc::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return StorePlan(archive);
  const bool loaded = LoadPlan(archive);
  // Every save writes a plain native file.
  file_->compoundFile = false;
  return loaded;
}

// ---- Opening ----

bool CBrenmoDoc::OnOpenDocument(const std::filesystem::path& path) {
  DocumentFileState& file = *file_;
  file.lastLoad = PlanLoadResult{};
  const bool quiet = file.shell != nullptr && file.shell->IsQuietTemplateOpen();
  const auto refuse = [&](std::string reason) {
    file.lastLoad.loadFailed = true;
    file.lastLoad.failure = std::move(reason);
    SetLoadFailed(true);
    return false;
  };

  CFileException error;
  std::optional<CArchive> archive = CArchive::OpenForLoading(path, error);
  if (!archive) {
    switch (error.m_cause) {
      case CFileException::fileNotFound:
        // The caller tells of a file that is not there.
        return refuse(GetFileExceptionText(context_, error, true, true));
      case CFileException::badPath: {
        const std::string text = LoadResString(kStrCannotLocateFile);
        if (!quiet) ShowDocumentMessage(context_, text);
        return refuse(text);
      }
      case CFileException::accessDenied:
        return refuse(
            ShowDocumentMessage(context_, Format(LoadResString(kStrNoPermissionToAccess), path.string())).text);
      default:
        return refuse(ShowDocumentMessage(context_, Format(LoadResString(kStrFollowingErrorOccurred),
                                                           ErrnoText(error.m_lOsError)))
                          .text);
    }
  }
  archive->SetContext(&context_);

  // A file this instance could not write: another instance has the plan
  // open, or the file is read-only.
  const bool inUse = IsPlanFileInUse(path);
  const bool readOnly = IsFileReadOnly(path);
  file.compoundFile = !HasPlanHeader(*archive);
  // A document already marked as a copy (a headless read) neither asks nor
  // locks.
  const bool openAsCopy = IsOpenedAsCopy();
  bool askedForCopy = false;
  if (openAsCopy) {
    // Nothing to ask.
  } else if (file.compoundFile) {
    if (inUse || readOnly) return refuse(ShowDocumentMessage(context_, LoadResString(kStrOlderFileInUse)).text);
  } else if ((inUse || readOnly) && !quiet) {
    const std::string question =
        LoadResString(readOnly ? kStrFileReadOnly : kStrFileInUse) + LoadResString(kStrOpenACopy);
    const DocumentMessage answer =
        ShowDocumentMessage(context_, question, PromptButtons::YesNo, PromptIcon::Question, PromptResult::No);
    if (answer.result != PromptResult::Yes) return refuse(question);
    askedForCopy = true;
  }

  if (!Serialize(*archive) || IsLoadFailed()) {
    SetLoadFailed(true);
    return false;
  }

  // What the framework does once a document opened: the path and the
  // recent files.
  SetPathName(path, true);
  if (!IsSavePermitted()) file.protectedPath = path;
  if (openAsCopy || askedForCopy) {
    SetOpenedAsCopy(true);
  } else {
    // Without the lock the plan still opens; others are then not kept out.
    file.lock.Lock(path);
  }
  SweepKilledSaves(path, file.lock);
  return true;
}

// ---- Saving by the target's ending ----

bool CBrenmoDoc::OnSaveDocument(const std::filesystem::path& path) {
  DocumentFileState& file = *file_;
  if (file.events != nullptr) {
    bool cancel = false;
    file.events->BeforeSave(*this, cancel);
    if (cancel) return false;
    file.events->PlanBeforeSave(*this, cancel);
    if (cancel) return false;
  }
  if (IsFileReadOnly(path)) {
    ShowDocumentMessage(context_, LoadResString(kStrReadOnlyNotSaved));
    return false;
  }

  // From the in-use check to the rename the save holds a write lock on the
  // file it replaces: a second instance saving the same plan meanwhile is
  // refused, never silently overwritten. A save that does not happen gives
  // the plan back its own lock, so the plan's file stays as it was.
  const bool wasLocked = file.lock.IsHeld();
  const auto relock = [&] {
    file.lock.EndSave();
    if (wasLocked && !file.lock.IsHeld()) file.lock.Lock(file.pathName);
  };
  // Replacing a plan another instance has open would take it from under
  // that user's feet.
  if (!file.lock.BeginSave(path)) {
    relock();
    ShowDocumentMessage(context_, LoadResString(kStrFileInUse));
    return false;
  }
  SweepKilledSaves(path, file.lock);

  const PlanSaveFormat format = ChoosePlanSaveFormat(path);
  if (format != PlanSaveFormat::Native) {
    // Only formats whose writer exists are saved; any other is refused, never
    // reported as saved.
    if (format == PlanSaveFormat::Mpx) {
      ShowDocumentMessage(context_, LoadResString(kStrMpxNotSupported));
    } else if (file.foreignWriter != nullptr && file.foreignWriter->CanWrite(format)) {
      // An export is not the plan's own file: the plan keeps its lock.
      if (file.foreignWriter->Write(*this, format, path)) {
        relock();
        return true;
      }
    } else {
      ShowDocumentMessage(context_, Format(LoadResString(kStrFormatNotAvailable), PlanSaveFormatEnding(format)));
    }
    relock();
    return false;
  }

  bool saved = false;
  std::string failure;
  // The new file, read-locked before it takes the plan's name.
  FileDescriptor newFile;
  try {
    // The plan's bytes go to the new file as they are made.
    std::optional<CArchive> archive = CArchive::ForStoringToFile(path, failure);
    if (!archive) {
      // `failure` tells why the new file cannot be made.
    } else if (!Serialize(*archive)) {
      failure = Format("Cannot write \"%s\": a merged sub-plan being written back has no plan file form",
                       path.string());
    } else {
      saved = archive->CommitToFile(path, failure, newFile);
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }

  if (saved) {
    SetModifiedFlag(false);
    UpdateFrameTitle();
    // The read lock moves to the new file; a merged sub-plan written back
    // keeps the lock of the plan it was merged into, an exported copy the
    // lock of the plan's own file.
    if (GetDemergeTarget() >= 0 || saveCopyOnce_)
      relock();
    else if (IsNoRelockOnce())
      file.lock.Unlock();
    else
      file.lock.Adopt(std::move(newFile));
  } else {
    ShowDocumentMessage(context_, Format(LoadResString(kStrFollowingErrorOccurred), failure));
    relock();
  }
  SetNoRelockOnce(false);
  saveCopyOnce_ = false;

  if (file.events != nullptr) {
    file.events->AfterSave(*this);
    file.events->PlanAfterSave(*this);
  }
  return saved;
}

}  // namespace quel
