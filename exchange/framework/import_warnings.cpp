/*
 * Starts and ends an import run around a per-user log folder. Each constructor empties that
 * folder, so logs of an earlier run are gone once a new import exists. A run constructed with a
 * host closes its progress window on destruction, writes the gathered warnings to a file and into
 * the plan, and then may have the host show them.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "model/plan_texts.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_utilities.h"
#include "platform/files/private_folder.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

constexpr std::string_view kImportSection = "Import";
constexpr int kDefaultImportType = 5;
constexpr std::string_view kDefaultWarningsFileName = "ImportWarnings";
constexpr std::string_view kWarningsData = "ImportWarnings";

}  // namespace

CImport::CImport(ApplicationContext& context, IImportHost& host, const ImportReaders& readers)
    : context_(context), host_(&host), readers_(&readers), ownsRun_(true) {
  const Profile* profile = context_.GetProfile();
  importType_ = profile != nullptr ? profile->GetProfileInt(kImportSection, "ImportType", kDefaultImportType)
                                   : kDefaultImportType;
  ResetLogFolder();
}

CImport::CImport(ApplicationContext& context, CBrenmoDoc& owner) : context_(context), document_(&owner) {
  ResetLogFolder();
}

CImport::~CImport() {
  if (!ownsRun_) return;
  if (progressWindow_) progressWindow_->Close();
  // Comes before the host is asked to show the warnings, as this call stores them in the plan.
  WriteWarnings();
  if (showImportLog_ && document_ != nullptr && host_ != nullptr) host_->ShowImportWarnings(*document_);
}

std::filesystem::path CImport::GetLogFolder() { return PerUserFolderPlace("Quellarion") / "Log Files"; }

void CImport::ResetLogFolder() {
  const std::filesystem::path folder = GetLogFolder();
  if (!MakePrivateFolder(folder.parent_path())) return;
  struct stat status {};
  // lstat looks at a link itself, so a link to a folder is not taken for a directory and the tree
  // it points to is not deleted.
  if (::lstat(folder.c_str(), &status) == 0) {
    // Whatever stands in the folder's place goes; a link is removed itself.
    if (S_ISDIR(status.st_mode))
      DeleteFolderTree(folder, true);
    else
      ::unlink(folder.c_str());
  }
  MakePrivateFolder(folder);
}

void CImport::WriteWarnings() {
  if (warnings_.empty()) return;
  // The destructor calls this, and an exception leaving a destructor would end the program.
  try {
    std::string file;
    std::string joined;
    // Warnings "a" and "b" give "a\r\nb\r\n" for the file and "a\nb\n" for the plan.
    for (const std::string& warning : warnings_) {
      file += warning;
      file += "\r\n";
      joined += warning;
      joined += '\n';
    }
    const std::string name = warningsFileName_.empty() ? std::string(kDefaultWarningsFileName) : warningsFileName_;
    std::string error;
    // Only into the user's own log folder; a folder that is missing or not
    // the user's means no file, and the plan keeps no copy either.
    const std::filesystem::path folder = GetLogFolder();
    if (!MakePrivateFolder(folder) || !WriteFileAtomically(folder / (name + ".txt"), file, error)) return;
    if (document_ != nullptr) document_->GetPlanTexts().SetPlanData(kWarningsData, joined);
  } catch (const std::exception&) {
    // The import's result stands whatever happens to its warnings.
  }
}

}  // namespace quel
