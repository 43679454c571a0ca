#include "document/definitions/definition_save_model.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/definitions/definition_library.h"
#include "document/document_messages.h"
#include "document/string_ids.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// Moves the file to the new name unless a file already holds that name; 0
// or the errno value of the refusal.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: a new link fails on a taken name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace

CDocFileSaveModel::CDocFileSaveModel(ApplicationContext& context, int type)
    : context_(context),
      type_(type),
      extension_(GetDefinitionExtension(type)),
      singular_(GetDefinitionTypeName(type, false)),
      plural_(GetDefinitionTypeName(type, true)) {}

std::string CDocFileSaveModel::GetCaption() const { return Format(LoadResString(kStrSaveDefinitionCaption), singular_); }

std::string CDocFileSaveModel::GetPromptText() const { return Format(LoadResString(kStrUniqueNamePrompt), singular_); }

std::string CDocFileSaveModel::GetHeaderText() const { return Format(LoadResString(kStrExistingDefinitionsHeader), plural_); }

void CDocFileSaveModel::Open() {
  user_ = true;
  name_.clear();
  chosen_.clear();
  FillList();
}

void CDocFileSaveModel::FillList() {
  rows_.clear();
  focus_ = -1;
  for (const bool user : {true, false})
    for (std::string& name : ListDefinitionNames(GetDefinitionFolder(context_, user), extension_))
      rows_.push_back({std::move(name), user});
}

void CDocFileSaveModel::SetName(std::string name) {
  name_ = std::move(name);
  focus_ = -1;
}

void CDocFileSaveModel::SelectRow(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const Row& chosen = GetRow(row);
  user_ = chosen.user;
  if (!chosen.name.empty()) name_ = chosen.name;
  focus_ = row;
}

fs::path CDocFileSaveModel::RowPath(int row, std::string_view name) const {
  return MakeDefinitionPath(GetDefinitionFolder(context_, GetRow(row).user), name, extension_);
}

bool CDocFileSaveModel::RenameRow(int row, std::string_view newName) {
  if (row < 0 || row >= GetRowCount()) return false;
  const fs::path from = RowPath(row, GetRow(row).name);
  if (IsProtectedDefinitionFile(from)) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrNoRenamePermission), from.string()));
    return false;
  }
  if (newName == GetRow(row).name) return true;
  // A name with a separator would move the file out of its library.
  const bool leavesFolder = newName.empty() || newName.find('/') != std::string_view::npos ||
                            newName == "." || newName == "..";
  // Names are told apart without regard to case: another file of the
  // folder under the name in another spelling holds it already.
  bool taken = false;
  for (int other = 0; other < GetRowCount(); ++other)
    taken = taken || (other != row && GetRow(other).user == GetRow(row).user &&
                      EqualsNoCase(GetRow(other).name, newName));
  const fs::path to = RowPath(row, newName);
  const int error = leavesFolder ? EINVAL : taken ? EEXIST : RenameWithoutReplacing(from, to);
  if (error != 0) {
    GetFileExceptionText(context_, CFileException::FromErrno(error, to.string()), true, false);
    return false;
  }
  FillList();
  return true;
}

bool CDocFileSaveModel::DeleteFocusRow() {
  if (focus_ < 0 || focus_ >= GetRowCount()) return false;
  const fs::path path = RowPath(focus_, GetRow(focus_).name);
  if (IsProtectedDefinitionFile(path)) {
    ShowDocumentMessage(context_, Format(LoadResString(kStrNoDeletePermission), path.string()));
    return false;
  }
  if (!DeleteDefinitionFile(context_, path)) return false;
  FillList();
  return true;
}

bool CDocFileSaveModel::Save() {
  const fs::path folder = GetDefinitionFolder(context_, user_);
  if (!CheckDefinitionName(context_, folder, name_, type_, user_, true)) return false;
  chosen_ = name_;
  // A name taken as that of a listed definition whatever its case (the
  // overwrite question was asked for it) writes over that file rather than
  // beside it under a second spelling.
  for (std::string& listed : ListDefinitionNames(folder, extension_))
    if (EqualsNoCase(listed, name_)) {
      chosen_ = std::move(listed);
      break;
    }
  return true;
}

fs::path CDocFileSaveModel::GetDefinitionPath() const {
  return MakeDefinitionPath(GetDefinitionFolder(context_, user_), chosen_, extension_);
}

}  // namespace quel
