#pragma once
// The program's file dialogs while nobody can see them: a program started
// for automation keeps its window hidden, and a dialog shown then would wait
// for a user who is not there while every client is refused for the modal
// window. Such a dialog is cancelled, as a prompt without a user takes its
// default answer, and its caller goes on as after a Cancel.
#include <functional>

#include "platform/file_dialog_system.h"

namespace quel {

class UnattendedFileDialogs final : public IFileDialogSystem {
 public:
  UnattendedFileDialogs(IFileDialogSystem& shown, std::function<bool()> unattended)
      : shown_(shown), unattended_(std::move(unattended)) {}
  FileDialogAnswer Run(const FileDialogRequest& request) override;

 private:
  IFileDialogSystem& shown_;
  std::function<bool()> unattended_;
};

}  // namespace quel
