#include "modules/register_export/ui/export_progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/register_export/export_messages.h"

namespace quel::regexport {

ExportProgressWindow::ExportProgressWindow(ExportProgress& progress, std::function<void()> body, QWidget* parent)
    : QDialog(parent),
      progress_(progress),
      body_(std::move(body)),
      stepLabel_(new QLabel(this)),
      stepBar_(new QProgressBar(this)),
      itemLabel_(new QLabel(this)),
      itemBar_(new QProgressBar(this)) {
  setWindowTitle(QString::fromUtf8(kProgressCaption.data(), static_cast<int>(kProgressCaption.size())));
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

void ExportProgressWindow::Refresh() {
  const ExportProgressState& state = progress_.State();
  stepLabel_->setText(QString::fromStdString(state.stepLabel));
  stepBar_->setValue(static_cast<int>(state.stepValue));
  itemLabel_->setText(QString::fromStdString(state.itemLabel));
  itemBar_->setRange(0, state.itemMaximum);
  itemBar_->setValue(std::min(state.itemValue, state.itemMaximum));
  // The close box comes in here, in the middle of a sheet.
  QApplication::processEvents();
}

void ExportProgressWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] {
    body_();
    finished_ = true;
    accept();
  });
}

void ExportProgressWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (finished_) {
    event->accept();
    return;
  }
  progress_.RequestClose();
}

void ExportProgressWindow::reject() {
  // Escape asks as the close box does; the run itself ends the window.
  if (finished_) QDialog::reject();
  else progress_.RequestClose();
}

void QtExportProgressView::Run(ExportProgress& progress, const std::function<void()>& body) {
  ExportProgressWindow window(progress, body, QApplication::activeWindow());
  window.exec();
  progress.onChanged = nullptr;
}

}  // namespace quel::regexport

