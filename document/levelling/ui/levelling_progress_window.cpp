/*
 * Serves a levelling run's progress calls with the risk progress window. Open creates the dialog
 * and the progress object driving it, the position and message calls pass through to that object,
 * and Close removes both. Calls made while no window is open do nothing.
 */
#include "document/levelling/ui/levelling_progress_window.h"

#include <QString>

#include "document/risk/ui/risk_progress_window.h"
#include "risk/run/risk_progress.h"

namespace quel {

LevellingProgressWindow::LevellingProgressWindow(ApplicationContext& context, QWidget* mainWindow)
    : context_(context), mainWindow_(mainWindow) {}

LevellingProgressWindow::~LevellingProgressWindow() { Close(); }

void LevellingProgressWindow::Open(const std::string& caption, bool stepButtons) {
  // A window left from an earlier run is removed first, so at most one exists.
  Close();
  window_ = std::make_unique<CRiskCancelDlg>(context_, mainWindow_);
  window_->SetDispatchInterval(dispatchInterval_);
  window_->setWindowTitle(QString::fromStdString(caption));
  // The progress object works on the dialog, so the dialog must be created first and released
  // last, as Close does.
  progress_ = std::make_unique<CRiskCancel>(*window_, stepButtons);
  paused_ = false;
}

void LevellingProgressWindow::SetRange(int lower, int upper) {
  if (progress_) progress_->SetRange32(lower, upper);
}

void LevellingProgressWindow::SetPosition(int position, const std::string& text) {
  if (!progress_) return;
  progress_->SetPos(position);
  progress_->SetText(text);
}

int LevellingProgressWindow::PumpMessages() {
  // Without a window there is no button to report, and a paused state does not block.
  if (!progress_) return kLevellingButtonNone;
  // The risk window's button codes are the levelling run's.
  const int code = paused_ ? progress_->WaitWhilePaused(true) : progress_->Pump();
  // Complete ends the stepping: no later cycle waits.
  if (code == kLevellingButtonComplete) paused_ = false;
  return code;
}

void LevellingProgressWindow::ResetButtonResult() {
  if (progress_) progress_->ResumePumping();
}

// Can be called repeatedly, since both pointers are empty after the first time; Open and the
// destructor rely on that.
void LevellingProgressWindow::Close() {
  if (progress_) progress_->DestroyWindow();
  progress_.reset();
  window_.reset();
}

}  // namespace quel
