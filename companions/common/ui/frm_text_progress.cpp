/*
 * Fills a dialog with a job's step list and percentage, and runs the job from inside the dialog.
 * AddToDo gives a step to the inherited state and to the list, and Changed later copies that state
 * into the widgets. The first show queues the job, which reports back through the same object and
 * ends with the dialog accepted.
 */
#include "companions/common/ui/frm_text_progress.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quel {

frmTextProgress::frmTextProgress(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("frmTextProgress"));
  // 6675 x 6585 twips.
  setFixedSize(445, 439);
  auto* layout = new QVBoxLayout(this);
  lvwProgress_ = new QListWidget(this);
  lvwProgress_->setObjectName(QStringLiteral("lvwProgress"));
  lvwProgress_->setSelectionMode(QAbstractItemView::SingleSelection);
  lblPercenteComplete_ = new QLabel(this);
  lblPercenteComplete_->setObjectName(QStringLiteral("lblPercenteComplete"));
  lblPercenteComplete_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(lvwProgress_);
  layout->addWidget(lblPercenteComplete_);
}

void frmTextProgress::AddToDo(const std::string& text) {
  TextProgressState::AddToDo(text);
  lvwProgress_->addItem(QString::fromStdString(text));
}

void frmTextProgress::Changed() {
  const auto& lines = Lines();
  // Both counts bound the loop, because AddToDo hands the state its line before the list has a row
  // for it.
  for (int row = 0; row < lvwProgress_->count() && row < static_cast<int>(lines.size()); ++row) {
    QListWidgetItem* item = lvwProgress_->item(row);
    const auto& line = lines[static_cast<std::size_t>(row)];
    item->setText(QString::fromStdString(line.text));
    if (line.done)
      item->setForeground(QColor(128, 128, 128));
  }
  if (SelectedLine() >= 1 && SelectedLine() <= lvwProgress_->count())
    lvwProgress_->setCurrentRow(SelectedLine() - 1);
  lblPercenteComplete_->setText(QString::fromStdString(PercentText()));
  // The job holds the GUI thread, so without this call nothing is repainted until it ends; leaving
  // out user input keeps clicks and keys from being handled in the middle of a step.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmTextProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_)
    return;
  started_ = true;
  // A zero timer lets showEvent return first, so the job starts from the event loop, and started_
  // keeps a later show from running it again.
  QTimer::singleShot(0, this, [this] {
    if (job_)
      job_(*this);
    accept();
  });
}

}  // namespace quel
