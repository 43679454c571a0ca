/*
 * Ties the frame's enabled state to this object's lifetime and passes status text and the cancel
 * query to the CAbort window.
 */
#include "views/common/ui/printing/print_job_window.h"

#include <QString>

#include "platform/ui/utility_dialogs.h"

namespace quel {

PrintJobWindow::PrintJobWindow(QWidget* frame) : frame_(frame), abort_(std::make_unique<CAbort>(frame)) {
  if (frame_ != nullptr) frame_->setEnabled(false);
}

PrintJobWindow::~PrintJobWindow() {
  abort_->hide();
  // A frame destroyed during the job reads as null through the QPointer.
  if (frame_ != nullptr) frame_->setEnabled(true);
}

void PrintJobWindow::SetStatus(const std::string& text) { abort_->SetProgressText(QString::fromStdString(text)); }

bool PrintJobWindow::ContinuePrinting() { return abort_->ContinuePrinting(); }

}  // namespace quel
