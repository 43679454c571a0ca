#include "platform/ui/widgets/progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>


namespace quel {

CProgressDlg::CProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Import Progress"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  detail_ = new QProgressBar(this);
  detail_->setRange(0, 100);
  detail_->setValue(0);
  detail_->setTextVisible(false);
  detail_->hide();
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addWidget(detail_);
  setMinimumWidth(440);
}

void CProgressDlg::SetTitle(std::string_view title) {
  setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void CProgressDlg::SetRange(int lower, int upper) { bar_->setRange(lower, upper); }

int CProgressDlg::SetProgress(int position, std::string_view format, std::string_view argument) {
  if (closed_) return kProgressRefused;
  const std::string text = ComposeProgressText(format, argument);
  if (position != kProgressLeaveBar) bar_->setValue(position);
  text_->setText(QString::fromStdString(text));
  return 1;
}

void CProgressDlg::Close() {
  closed_ = true;
  hide();
  // The hidden window and the windows it covered reach the screen only when
  // window-system events are handled; user input keeps waiting.
  if (clearScreenOnClose_)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

bool CProgressDlg::PumpProgressMessages() {
  // This window's own events only: a command or an automation request
  // handled here could close the plan the import is still filling.
  QCoreApplication::sendPostedEvents(this);
  for (QObject* child : findChildren<QObject*>()) QCoreApplication::sendPostedEvents(child);
  if (isVisible()) repaint();
  return false;
}

void CProgressDlg::SetDetailRange(int lower, int upper) {
  detail_->setRange(lower, upper);
  detail_->show();
}

void CProgressDlg::SetDetailPosition(int position) { detail_->setValue(position); }

QString CProgressDlg::Text() const { return text_->text(); }
int CProgressDlg::Position() const { return bar_->value(); }

void CProgressDlg::closeEvent(QCloseEvent* event) {
  // Only the run that opened it closes it.
  if (closed_) event->accept();
  else event->ignore();
}

}  // namespace quel
