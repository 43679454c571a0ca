/*
 * Runs the definition dialogs for mapping files and leaves the reading and writing to the caller:
 * saving hands the chosen path to a callback, loading returns it once it names a regular file.
 */
#include "exchange/ui/mapping_file_dialogs.h"

#include <QDialog>

#include <cerrno>
#include <system_error>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"

namespace quel {

void SaveMappingFileAsked(ApplicationContext& context, int docType, QWidget* parent,
                          const std::function<bool(const std::filesystem::path&)>& save) {
  CDocFileDlg dialog(context, docType, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::filesystem::path path = dialog.GetDefinitionPath();
  // Cleared first so that an errno left by an earlier call is not reported as the cause; a save
  // that fails without setting it shows as EIO.
  errno = 0;
  if (!save(path))
    GetFileExceptionText(context, CFileException::FromErrno(errno != 0 ? errno : EIO, path.string()), true, false);
}

std::optional<std::filesystem::path> AskMappingFileToLoad(ApplicationContext& context, int docType, QWidget* parent) {
  CDocFileSelectorDlg dialog(context, docType, {}, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const std::filesystem::path path = dialog.GetSelectedPath();
  std::error_code error;
  // The error_code form does not throw; a directory, or a path that cannot be examined, also
  // counts as not found.
  if (!std::filesystem::is_regular_file(path, error)) {
    ReportMappingFileNotFound(context, path);
    return std::nullopt;
  }
  return path;
}

void ReportMappingFileNotFound(ApplicationContext& context, const std::filesystem::path& path) {
  GetFileExceptionText(context, CFileException::FromErrno(ENOENT, path.string()), true, false);
}

}  // namespace quel
