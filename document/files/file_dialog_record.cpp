/*
 * Chooses where an open or save dialog starts, runs it through the dialog system and keeps the
 * answer as one folder plus a list of names. Open and Save both fill a request, stop on a
 * cancelled dialog and split what was chosen; GetNextPathName then joins folder and name again,
 * one file per call. The remembered folders belong to the caller, so a choice made in one dialog
 * object steers the next one given the same FileDialogFolders.
 */
#include "document/files/file_dialog_record.h"

#include <system_error>
#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"

namespace quel {

namespace {

constexpr char kSeparator = '/';
// Save reads and writes the plan's last folder under these three names; if one changes, the folder
// kept in existing plans is no longer found.
constexpr std::string_view kPlanDataName = "PLAN";
constexpr std::string_view kPathsSection = "Paths";
constexpr std::string_view kLastSavedPathKey = "LastSavedPath";

// The text before the last separator ("" when there is none).
std::string FolderOf(const std::string& path) {
  // "/p/a.plan" gives "/p", but "/a.plan" gives "" just as "a.plan" does, so callers keep the
  // whole path as the name when the folder is empty.
  const std::size_t last = path.rfind(kSeparator);
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
  return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // The empty folder has to be caught first, because WithSeparator would turn it into "/". A name
  // that begins with the separator is already a full path.
  if (folder.empty() || (!name.empty() && name.front() == kSeparator)) return name;
  return WithSeparator(folder) + name;
}

}  // namespace

// Find, Remember and Forget all map the type here first, so a folder remembered for DocTypePlan is
// also found for DocTypeImport.
int FileDialogFolders::NormaliseType(int documentType) {
  switch (documentType) {
    case DocTypePlan:
    case DocTypePlanExport:
    case DocTypeImport:
      return DocTypePlanImport;
    case DocTypeRiskRegisterSave:
      return DocTypeRiskRegisterLoad;
    default:
      return documentType;
  }
}

// The pointer leads into the map: a later Remember for the type changes the text behind it, and
// Forget leaves it dangling.
const std::string* FileDialogFolders::Find(int documentType) const {
  const auto found = folders_.find(NormaliseType(documentType));
  return found == folders_.end() ? nullptr : &found->second;
}

void FileDialogFolders::Remember(int documentType, std::string folder) {
  folders_[NormaliseType(documentType)] = std::move(folder);
}

void FileDialogFolders::Forget(int documentType) { folders_.erase(NormaliseType(documentType)); }

std::string NormaliseDialogFolder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A path whose status cannot be read is handed back unchanged too, since the error code overload
  // reports the failure instead of throwing.
  if (error || !std::filesystem::exists(status)) return path;
  if (std::filesystem::is_directory(status)) return WithSeparator(path);
  std::string folder = std::filesystem::path(path).parent_path().string();
  return WithSeparator(folder);
}

CFileOpenSaveDlg::CFileOpenSaveDlg(ApplicationContext& context, IFileDialogSystem& system,
                                   FileDialogFolders& folders, CBrenmoDoc* document)
    : context_(context), system_(system), folders_(folders), document_(document) {}

int CFileOpenSaveDlg::Open(int documentType, const std::string& filter, const std::string& defaultExtension,
                           const std::string& title, const std::string& initialFolder, bool multipleSelection,
                           int filterIndex) {
  fileName_.clear();
  request_ = FileDialogRequest{};
  request_.documentType = documentType;
  request_.filter = filter;
  request_.defaultExtension = defaultExtension;
  request_.title = title;
  request_.initialFolder = initialFolder;
  request_.filterIndex = filterIndex;
  request_.multipleSelection = multipleSelection;
  // Until the user picked a folder for this kind of document, start in its
  // default folder; afterwards in the folder last picked (a command may set
  // it back for the dialogs after its own).
  if (initialFolder.empty()) {
    const std::string* remembered = folders_.Find(documentType);
    request_.initialFolder = NormaliseDialogFolder(remembered ? *remembered : GetDocTypeFolder(context_, documentType));
  }

  const FileDialogAnswer answer = system_.Run(request_);
  // Cancelling returns before Remember, so the folder for this type stays as it was.
  if (!answer.accepted || answer.paths.empty()) return 0;

  fileName_ = answer.paths.front();
  filterIndex_ = answer.filterIndex;
  folder_ = FolderOf(fileName_);
  names_.clear();
  // With "/p" as the folder, "/p/a.plan" is kept as "a.plan" (the +1 skips the separator), while
  // "/q/b.plan" keeps its full path and JoinPath later returns it untouched.
  for (const std::string& path : answer.paths)
    names_.push_back(FolderOf(path) == folder_ ? path.substr(folder_.empty() ? 0 : folder_.size() + 1) : path);
  // Makes GetNextPathName reset its index, which may still point into the list of an earlier
  // choice.
  firstCall_ = true;
  // A folder given by the caller serves this one dialog and does not replace the remembered one.
  if (initialFolder.empty()) folders_.Remember(documentType, folder_);
  return 1;
}

int CFileOpenSaveDlg::Save(int documentType, const std::string& filter, const std::string& defaultExtension,
                           const std::string& title, const std::string& /*initialFolder*/, std::string& fileName,
                           int filterIndex) {
  fileName_.clear();
  request_ = FileDialogRequest{};
  request_.save = true;
  request_.documentType = documentType;
  request_.filter = filter;
  request_.defaultExtension = defaultExtension;
  request_.title = title;
  request_.fileName = fileName;
  request_.filterIndex = filterIndex;
  request_.overwritePrompt = true;

  const std::string lastSaved =
      document_ != nullptr ? document_->GetPlanDataValue(kPlanDataName, kPathsSection, kLastSavedPathKey, "")
                           : std::string();
  std::error_code error;
  // The folder stored in the plan may be gone or unreachable by now; the dialog then falls back to
  // the remembered folder.
  if (!lastSaved.empty() && std::filesystem::exists(lastSaved, error)) {
    request_.initialFolder = NormaliseDialogFolder(lastSaved);
  } else if (const std::string* remembered = folders_.Find(documentType)) {
    request_.initialFolder = NormaliseDialogFolder(*remembered);
  } else {
    request_.initialFolder = NormaliseDialogFolder(GetDocTypeFolder(context_, documentType));
  }

  const FileDialogAnswer answer = system_.Run(request_);
  if (!answer.accepted || answer.paths.empty()) return 0;

  fileName = answer.paths.front();
  fileName_ = fileName;
  filterIndex_ = answer.filterIndex;
  folder_ = FolderOf(fileName_);
  names_.assign(1, fileName_.substr(folder_.empty() ? 0 : folder_.size() + 1));
  firstCall_ = true;
  folders_.Remember(documentType, fileName_);
  if (document_ != nullptr) document_->SetPlanDataValue(kPlanDataName, kPathsSection, kLastSavedPathKey, folder_);
  return 1;
}

std::optional<std::string> CFileOpenSaveDlg::GetNextPathName() {
  if (firstCall_) {
    firstCall_ = false;
    next_ = 0;
  }
  if (next_ >= names_.size()) {
    // The next call starts a new pass.
    firstCall_ = true;
    return std::nullopt;
  }
  return JoinPath(folder_, names_[next_++]);
}

}  // namespace quel
