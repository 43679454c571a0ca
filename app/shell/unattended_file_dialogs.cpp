/*
 * Answers a file dialog request with a default-made answer while the unattended check holds, and
 * otherwise passes it to the wrapped dialogs.
 */
#include "app/shell/unattended_file_dialogs.h"

namespace quel {

FileDialogAnswer UnattendedFileDialogs::Run(const FileDialogRequest& request) {
  if (unattended_ && unattended_()) return {};
  return shown_.Run(request);
}

}  // namespace quel
