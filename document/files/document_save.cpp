// Save, Save As, the save prompt and closing of a plan.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/files/document_file_state.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/plan_file_lock.h"
#include "document/files/plan_save_format.h"
#include "document/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kPlanExtension = "plan";
constexpr std::string_view kVersion7Ending = ".pln";

// A version-7 path ("x.pln", any case) with the native ending instead.
std::optional<std::filesystem::path> NativePathOfVersion7(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (!EqualsNoCase(Utf16Right(text, 4), kVersion7Ending)) return std::nullopt;
  return std::filesystem::path(Utf16Left(text, Utf16Length(text) - 4) + "." + std::string(kPlanExtension));
}

// The name the save dialog proposes: the file's name without its extension,
// with the characters no file name may hold turned into spaces. The folder
// is the dialog record's to choose.
std::string ProposedFileName(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return CleanProposedFileName(std::move(name));
}

// The plan has a file that can be written where it is.
bool HasWritableFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error) && !IsFileReadOnly(path);
}

// A plan saved to this path keeps it as its own file. Other formats (XER)
// hold only part of a plan: writing one is an export, so the plan keeps its
// path, title and modified mark, and a later Save still writes the plan.
bool BecomesPlanFile(const std::filesystem::path& path) {
  const PlanSaveFormat format = ChoosePlanSaveFormat(path);
  return format == PlanSaveFormat::Native || format == PlanSaveFormat::XmlPlan;
}

}  // namespace

bool CBrenmoDoc::IsSaveEnabled() const {
  return IsSavePermitted() && !(file_->shell != nullptr && file_->shell->IsEditBarEditing());
}

bool CBrenmoDoc::OnFileSave() {
  // The command is disabled then; other callers are refused as well.
  if (!IsSavePermitted()) {
    ShowDocumentMessage(context_, LoadResString(kStrNoPermissionToSave));
    return false;
  }
  const std::filesystem::path path = GetPathName();
  // A version-7 plan is saved in the current format under a new name; the
  // old file stays as it was.
  if (const std::optional<std::filesystem::path> native = NativePathOfVersion7(path)) {
    const bool saved = SaveAsPrompt(*native);
    UpdateFrameTitle();
    return saved;
  }
  if (!HasWritableFile(path)) return OnFileSaveAs();
  // A failed save leaves the file as it was, so the plan keeps its path.
  if (!OnSaveDocument(path)) return false;
  SetPathName(path, true);
  UpdateFrameTitle();
  return true;
}

bool CBrenmoDoc::SavePlan() { return OnFileSave(); }

bool CBrenmoDoc::OnFileSaveAs() {
  if (!IsSavePermitted()) {
    ShowDocumentMessage(context_, LoadResString(kStrNoPermissionToSave));
    return false;
  }
  return SaveAsPrompt(GetPathName());
}

bool CBrenmoDoc::SaveAsPrompt(const std::filesystem::path& proposed) {
  IFileDialogSystem* dialogs = file_->shell != nullptr ? file_->shell->GetFileDialogSystem() : nullptr;
  // No user to ask: nothing is saved.
  if (dialogs == nullptr) return false;
  FileDialogFolders runFolders;
  FileDialogFolders* folders = file_->shell->GetRememberedFolders();
  CFileOpenSaveDlg dialog(context_, *dialogs, folders != nullptr ? *folders : runFolders, this);
  std::string chosen = ProposedFileName(proposed);
  if (dialog.Save(DocTypePlan, LoadResString(kStrPlanFilter), std::string(kPlanExtension), LoadResString(kStrSaveAsTitle),
                  {}, chosen, 0) == 0) {
    return false;
  }
  const std::filesystem::path target(chosen);
  if (!IsSavePermitted() && !file_->protectedPath.empty() && target == file_->protectedPath) {
    ShowDocumentMessage(context_, LoadResString(kStrNoPermissionToSave));
    return false;
  }
  // The XML plan file keeps no password: anyone could open what is saved.
  if (ChoosePlanSaveFormat(target) == PlanSaveFormat::XmlPlan && !GetFileCompanion().values.password.empty()) {
    const DocumentMessage answer = ShowDocumentMessage(context_, LoadResString(kStrXmlPlanDropsPassword),
                                                       PromptButtons::YesNo, PromptIcon::Warning, PromptResult::No);
    if (answer.result != PromptResult::Yes) return false;
  }
  if (!OnSaveDocument(target)) return false;
  if (!BecomesPlanFile(target)) return true;
  SetPathName(target, true);
  UpdateFrameTitle();
  return true;
}

bool CBrenmoDoc::DoSave(const std::optional<std::filesystem::path>& path, bool replace) {
  if (!path) {
    std::filesystem::path name = GetPathName();
    if (replace && name.empty()) {
      std::string title = GetTitle();
      if (const std::size_t cut = title.find_first_of(":/\\"); cut != std::string::npos) title.erase(cut);
      name = title + "." + std::string(kPlanExtension);
    }
    // The prompt saves the plan; it is not saved again here.
    return SaveAsPrompt(name);
  }
  // A failed save never leaves a partly written file (the new file replaces
  // the old one only once complete), so nothing is removed afterwards.
  const bool saved = OnSaveDocument(*path);
  if (saved && replace && BecomesPlanFile(*path)) SetPathName(*path, true);
  return saved;
}

bool CBrenmoDoc::SaveModified() {
  if (!IsSavePermitted()) return true;
  if (const std::optional<std::filesystem::path> native = NativePathOfVersion7(GetPathName()))
    file_->pathName = *native;
  if (file_->events != nullptr) {
    bool cancel = false;
    file_->events->PlanBeforeClose(*this, cancel);
    file_->events->BeforeClose(*this, cancel);
    if (cancel) return false;
  }
  if (!IsModified()) return true;
  const std::string name = GetPathName().empty() ? GetTitle() : GetPathName().filename().string();
  const DocumentMessage answer = ShowDocumentMessage(context_, Format(LoadResString(kStrSaveChanges), name),
                                                     PromptButtons::YesNoCancel, PromptIcon::Question,
                                                     PromptResult::Cancel);
  switch (answer.result) {
    case PromptResult::Yes:
      // A plan without a writable file asks for a name.
      return HasWritableFile(GetPathName()) ? DoSave(GetPathName(), true) : DoSave(std::nullopt, true);
    case PromptResult::No:
      return true;
    default:
      return false;
  }
}

bool CBrenmoDoc::CanCloseFrame() {
  IPlanDocumentShell* shell = file_->shell;
  if (shell != nullptr && shell->IsClosingForbidden()) return false;
  const int mainViews = shell != nullptr ? shell->CountMainPlanViews(*this) : 1;
  // Only the last window of the plan asks.
  return mainViews == 1 ? SaveModified() : true;
}

void CBrenmoDoc::OnCloseDocument() {
  file_->lock.Unlock();
  if (IPlanDocumentShell* shell = file_->shell) {
    if (!shell->IsAnyPlanOpen()) shell->AfterLastPlanClosed();
    shell->StopResidentModules();
  }
}

void CBrenmoDoc::MakeUntitled() {
  const int number = file_->shell != nullptr ? file_->shell->NextUntitledNumber() : 1;
  file_->lock.Unlock();
  file_->pathName.clear();
  file_->protectedPath.clear();
  SetTitle(Format(LoadResString(kStrUntitledPlan), number));
}

void CBrenmoDoc::OnSendMail() {
  if (GetPathName().empty() || IsModified()) {
    if (!SavePlan()) return;
  }
  if (file_->shell != nullptr) file_->shell->SendMail(*this);
}

}  // namespace quel
