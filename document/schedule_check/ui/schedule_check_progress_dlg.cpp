#include "document/schedule_check/ui/schedule_check_progress_dlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/string_ids.h"

namespace quel {

CScheduleCheckProgressDlg::CScheduleCheckProgressDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ScheduleCheckProgress");
  setWindowTitle(QString::fromStdString(LoadResString(kStrScheduleCheckProgressCaption)));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(QString::fromStdString(LoadResString(kStrInitializingScheduleCheck)), this);
  layout->addWidget(status_);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  auto* counts = new QFormLayout();
  warnings_ = new QLabel("0", this);
  checked_ = new QLabel("0", this);
  total_ = new QLabel("0", this);
  const QStringList labels = QString::fromStdString(LoadResString(kStrScheduleCheckProgressLabels)).split('#');
  QLabel* const rows[] = {warnings_, checked_, total_};
  for (int row = 0; row < 3; ++row) counts->addRow(row < labels.size() ? labels[row] : QString(), rows[row]);
  layout->addLayout(counts);
  cancel_ = new QPushButton(QString::fromStdString(LoadResString(kStrScheduleCheckCancel)), this);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (progress_ != nullptr) progress_->Cancel();
    cancel_->setEnabled(false);
  });
  setMinimumWidth(320);
}

void CScheduleCheckProgressDlg::ShowProgress(ScheduleCheckProgress& progress) {
  progress_ = &progress;
  bar_->setRange(0, progress.Range() > 0 ? progress.Range() : 1);
  bar_->setValue(progress.Position());
  status_->setText(QString::fromStdString(progress.StatusText()));
  warnings_->setText(QString::number(progress.Warnings()));
  checked_->setText(QString::number(progress.TasksChecked()));
  total_->setText(QString::number(progress.TotalTasks()));
  if (!isVisible()) {
    if (parentWidget() != nullptr) move(parentWidget()->geometry().center() - rect().center());
    show();
  }
}

void CScheduleCheckProgressDlg::CloseProgress() {
  progress_ = nullptr;
  hide();
}

// Escape and the close box cancel the run, as the button does.
void CScheduleCheckProgressDlg::reject() {
  if (progress_ != nullptr) progress_->Cancel();
}

}  // namespace quel
