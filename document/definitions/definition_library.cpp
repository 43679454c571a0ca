/*
 * Finds, checks, copies and deletes definition files by name, without looking at what they
 * contain. A type gives an extension, a flag picks one of two folders, and folder, name and
 * extension together make the path; nothing is cached, so each question is put to the disk again.
 * The functions that can refuse show their own message and return false, and callers need not add
 * one. Names are compared without regard to case, even where the file system tells the cases
 * apart. DefinitionEntry fixes the result for one list row at construction.
 */
#include "document/definitions/definition_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_utilities.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The last two fields are string resource numbers, loaded at each request.
struct DefinitionTypeNames {
  int type;
  unsigned int singular;
  unsigned int plural;
};

// The array size must match the number of rows. Rows are searched from the top by type, so their
// order carries no meaning.
constexpr std::array<DefinitionTypeNames, 17> kTypeNames{{
    {DocTypeFilter, 2888, 2893},
    {DocTypeSort, 2898, 2899},
    {DocTypePageSetup, 2937, 2938},
    {DocTypeAnyView, 2922, 2923},
    {DocTypeSheet, 2907, 2908},
    {DocTypeWorkspace, 2904, 2905},
    {DocTypeGanttView, 2909, 2910},
    {DocTypeResGraphView, 2918, 2919},
    {DocTypeResSheetView, 2920, 2921},
    {DocTypePertView, 2916, 2917},
    {DocTypeMspMapping, 2925, 2926},
    {DocTypeMspServerMapping, 2927, 2928},
    {DocTypeEnterpriseMapping, 2932, 2933},
    {DocTypeOlderPlannerMapping, 2929, 2930},
    {DocTypeQuickRiskTemplate, 2913, 2914},
    {DocTypeRiskRegisterColumns, 2934, 2935},
    {DocTypeRiskProfileDefinition, 2939, 2940},
}};

// The view kinds that prefix names in the list of all views.
struct ViewKindName {
  std::string_view extension;
  unsigned int name;
};
constexpr std::array<ViewKindName, 4> kViewKinds{{
    {"gantt", 2982},
    {"pertNetwork", 2983},
    {"resGraph", 2984},
    {"resSheet", 2985},
}};

// The largest n tried for "<name>_<n>" copies.
constexpr int kMaxCopyNumber = 100000;
// Definition files are meant to be shared: readable by all, written by the owner.
constexpr unsigned kDefinitionFileMode = 0644;

void ShowMessage(ApplicationContext& context, unsigned int string) {
  ShowDocumentMessage(context, LoadResString(string));
}

// Shared by MakeCopyPath and CopyDefinitionFile so that both number copies alike: "Late", "flt"
// and 2 give "Late_2.flt".
std::string CopyName(std::string_view name, std::string_view extension, int n) {
  return Format("%s_%d.%s", name, n, extension);
}

}  // namespace

std::string GetDefinitionTypeName(int type, bool plural) {
  for (const DefinitionTypeNames& names : kTypeNames)
    if (names.type == type) return LoadResString(plural ? names.plural : names.singular);
  return {};
}

std::string GetDefinitionExtension(int type) { return type == DocTypeAnyView ? std::string() : GetDocTypeExtension(type); }

// The setting may be empty; ListDefinitionNames and CheckDefinitionName each deal with that
// themselves.
fs::path GetDefinitionFolder(const ApplicationContext& context, bool user) {
  return fs::path(user ? context.options.otherPath : context.options.globalOthersPath);
}

// The extension is appended as text, not swapped in through the path class, so dots in the name
// survive: "A.B" becomes "A.B.flt", not "A.flt".
fs::path MakeDefinitionPath(const fs::path& folder, std::string_view name, std::string_view extension) {
  return folder / Format("%s.%s", name, extension);
}

std::vector<std::string> ListDefinitionNames(const fs::path& folder, std::string_view extension) {
  std::vector<std::string> names;
  if (!folder.empty()) ListFilesWithExtension(names, folder, extension, true);
  return names;
}

// stat follows symbolic links, so a link is judged by its target.
bool IsProtectedDefinitionFile(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  // Asked before access(), because the superuser passes access() even for a file of mode 0444. A
  // file of mode 0644 owned by someone else gets past this line and is caught by the next one for
  // an ordinary user.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

// The checks run from the name to the folder to the existing files, and the first that fails ends
// the call, so the user sees one message at a time.
bool CheckDefinitionName(ApplicationContext& context, const fs::path& folder, std::string_view name, int type,
                         bool user, bool askToOverwrite) {
  if (name.empty()) {
    ShowMessage(context, kStrNameEmpty);
    return false;
  }
  if (!IsValidFileName(name)) {
    ShowMessage(context, kStrInvalidCharacters);
    return false;
  }
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) {
    ShowMessage(context, user ? kStrNoLocalPath : kStrNoGlobalPath);
    return false;
  }
  // Without the question an existing file is not looked for here; WriteDefinitionFileBytes still
  // refuses a protected one.
  if (!askToOverwrite) return true;
  const std::string extension = GetDefinitionExtension(type);
  // Searches the listing instead of asking for one path, so that "late" is found to clash with
  // "Late.flt". The first match decides the result.
  for (const std::string& listed : ListDefinitionNames(folder, extension)) {
    if (!EqualsNoCase(listed, name)) continue;
    // Built from the listed spelling, not the typed one, so that the protection check looks at the
    // file on disk.
    const fs::path existing = MakeDefinitionPath(folder, listed, extension);
    if (IsProtectedDefinitionFile(existing)) {
      ShowDocumentMessage(context, Format(LoadResString(kStrNoPermission), existing.string()));
      return false;
    }
    const std::string question = Format(LoadResString(kStrAlreadyExists), GetDefinitionTypeName(type, false));
    return ShowDocumentMessage(context, question, PromptButtons::YesNo, PromptIcon::Question, PromptResult::No)
               .result == PromptResult::Yes;
  }
  return true;
}

bool DeleteDefinitionFile(ApplicationContext& context, const fs::path& path) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing
  // and gets removed.
  if (!fs::exists(fs::symlink_status(path, error))) return true;
  // The protection check is needed because POSIX lets a read-only file be deleted by anyone who
  // may write its folder.
  if (IsProtectedDefinitionFile(path) || !fs::remove(path, error)) {
    ShowMessage(context, kStrDeleteFailed);
    return false;
  }
  return true;
}

// With "Late_1.flt" and "Late_2.flt" present the result is "Late_3.flt". At kMaxCopyNumber the
// path is returned untested, which ends the loop. The answer is a proposal only: another program
// can take the name before it is used.
fs::path MakeCopyPath(const ApplicationContext& context, std::string_view name, std::string_view extension) {
  const fs::path folder = GetDefinitionFolder(context, true);
  for (int n = 1;; ++n) {
    fs::path path = folder / CopyName(name, extension, n);
    std::error_code error;
    if (n == kMaxCopyNumber || !fs::exists(fs::symlink_status(path, error))) return path;
  }
}

// Copies raw bytes without parsing them, so it serves each kind of definition. A failed read and a
// failed write end in the same message.
bool CopyDefinitionFile(ApplicationContext& context, const fs::path& source, std::string_view name,
                        std::string_view extension, fs::path& newPath) {
  std::error_code status;
  if (!fs::exists(source, status)) {
    ShowMessage(context, kStrFileMissing);
    return false;
  }
  // Holds the proposed name until the write settles the real one; after a failed copy the proposal
  // stays in `newPath`.
  newPath = MakeCopyPath(context, name, extension);
  std::string bytes;
  std::string error;
  int errorNumber = 0;
  // The first free name at the time of writing: another copy made meanwhile
  // keeps its file and this one takes the next number.
  const fs::path written =
      ReadWholeFile(source, bytes, error)
          ? WriteNewFileExclusively(
                GetDefinitionFolder(context, true), bytes,
                [&](int attempt) { return CopyName(name, extension, attempt + 1); }, kMaxCopyNumber,
                kDefinitionFileMode, error, errorNumber)
          : fs::path();
  if (written.empty()) {
    ShowMessage(context, kStrCopyFailed);
    return false;
  }
  newPath = written;
  return true;
}

namespace {

// The lists take a file whatever the case of its extension (files copied from
// other systems keep theirs), so the entry names the file as it is on disk.
fs::path ExistingDefinitionPath(const fs::path& folder, const std::string& name, const std::string& extension) {
  // The exact spelling is tried first, and the folder is scanned only when that fails: "Late" with
  // "flt" then finds "Late.FLT". If nothing matches, the path as built is returned.
  fs::path path = MakeDefinitionPath(folder, name, extension);
  std::error_code error;
  if (fs::exists(path, error) || folder.empty()) return path;
  const std::string wanted = path.filename().string();
  // If the folder cannot be opened, the iterator starts at its end and the loop is skipped.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (EqualsNoCase(entry.path().filename().string(), wanted)) return entry.path();
  return path;
}

}  // namespace

// Members are initialized in the order the class declares them, so `path_` and `displayName_` read
// the parameters before these are moved from. Reordering the declarations would break that.
DefinitionEntry::DefinitionEntry(fs::path folder, std::string name, std::string extension, bool user, int type)
    : path_(ExistingDefinitionPath(folder, name, extension)),
      displayName_(name),
      folder_(std::move(folder)),
      name_(std::move(name)),
      extension_(std::move(extension)),
      user_(user),
      type_(type) {
  // From here on only the members hold the strings; the parameters have been moved from. An
  // extension outside kViewKinds keeps the plain name.
  if (type_ != DocTypeAnyView) return;
  for (const ViewKindName& kind : kViewKinds)
    if (EqualsNoCase(kind.extension, extension_)) displayName_ = Format("%s: %s", LoadResString(kind.name), name_);
}

}  // namespace quel
