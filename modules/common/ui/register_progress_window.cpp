/*
 * Runs a module's work inside a modal dialog, on the same thread that draws it. The first show
 * event queues the body, and each change the body reports comes back to Refresh, which redraws the
 * bars and lets waiting events in. That is how a close or Escape reaches RequestClose while the
 * body is still running. A confirmed cancel does not close the dialog; it closes when the body
 * returns.
 */
#include "modules/common/ui/register_progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>


namespace quel {

RegisterProgressWindow::RegisterProgressWindow(RegisterProgress& progress, std::function<void()> body,
                                               std::string_view caption, bool userMayCancel, QWidget* parent)
    : QDialog(parent),
      progress_(progress),
      body_(std::move(body)),
      userMayCancel_(userMayCancel),
      stepLabel_(new QLabel(this)),
      stepBar_(new QProgressBar(this)),
      itemLabel_(new QLabel(this)),
      itemBar_(new QProgressBar(this)) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
  setModal(true);
  // 7920 by 1845 twips.
  setFixedSize(528, 123);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* widget : {static_cast<QWidget*>(stepLabel_), static_cast<QWidget*>(stepBar_),
                          static_cast<QWidget*>(itemLabel_), static_cast<QWidget*>(itemBar_)})
    layout->addWidget(widget);
  stepBar_->setRange(0, 100);
  stepBar_->setTextVisible(false);
  itemBar_->setTextVisible(false);
  progress_.onChanged = [this] { Refresh(); };
}

void RegisterProgressWindow::Refresh() {
  const RegisterProgressState& state = progress_.State();
  stepLabel_->setText(QString::fromStdString(state.stepLabel));
  stepBar_->setValue(static_cast<int>(state.stepValue));
  itemLabel_->setText(QString::fromStdString(state.itemLabel));
  itemBar_->setRange(0, state.itemMaximum);
  // The range is set first because QProgressBar ignores a value outside it; the cap makes 130 of
  // 100 show as a full bar.
  itemBar_->setValue(std::min(state.itemValue, state.itemMaximum));
  // The close box comes in here, in the middle of a sheet.
  QApplication::processEvents();
}

void RegisterProgressWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get further show events, but the body must run only once.
  if (started_) return;
  started_ = true;
  // The zero timer lets showEvent return first, so the body starts from the dialog's event loop.
  QTimer::singleShot(0, this, [this] {
    body_();
    // Set before accept, so that a close event from here on is let through.
    finished_ = true;
    accept();
  });
}

void RegisterProgressWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (finished_) {
    event->accept();
    return;
  }
  if (userMayCancel_) progress_.RequestClose();
}

void RegisterProgressWindow::reject() {
  // Escape asks as the close box does; the run itself ends the window.
  if (finished_) {
    QDialog::reject();
  } else if (userMayCancel_) {
    progress_.RequestClose();
  }
}

void QtRegisterProgressView::Run(RegisterProgress& progress, const std::function<void()>& body) {
  RegisterProgressWindow window(progress, body, caption_, userMayCancel_, QApplication::activeWindow());
  window.exec();
  // The listener holds the window's address, and the progress object can outlive the window.
  progress.onChanged = nullptr;
}

}  // namespace quel

