#include "platform/ui/widgets/progress_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setAutoDefault(false);
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addWidget(detail_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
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
  // A run that let the user cancel may go on with a long last step: the
  // window leaves the screen now.
  if (!cancel_->isHidden())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
}

bool CProgressDlg::PumpProgressMessages() {
  if (cancel_->isHidden()) {
    // This window's own events only: a command or an automation request
    // handled here could close the plan the import is still filling.
    QCoreApplication::sendPostedEvents(this);
    for (QObject* child : findChildren<QObject*>()) QCoreApplication::sendPostedEvents(child);
    if (isVisible()) repaint();
    return false;
  }
  // A Cancel press arrives as input, so the program's events are handled;
  // the window is application-modal, so no other window takes input, and
  // automation requests wait. Steps come far faster than frames: at most
  // one dispatch a frame.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (!cancelled_ && now - lastDispatch_ >= 16) {
    lastDispatch_ = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  }
  return cancelled_;
}

void CProgressDlg::SetDetailRange(int lower, int upper) {
  detail_->setRange(lower, upper);
  detail_->show();
}

void CProgressDlg::SetDetailPosition(int position) { detail_->setValue(position); }

void CProgressDlg::OfferCancel() {
  // The modality takes effect when the window is shown.
  const bool shown = isVisible();
  if (shown) hide();
  setWindowModality(Qt::ApplicationModal);
  cancel_->show();
  if (shown) show();
}

void CProgressDlg::Cancel() {
  if (cancel_->isHidden() || closed_) return;
  cancelled_ = true;
  cancel_->setEnabled(false);
}

void CProgressDlg::reject() { Cancel(); }

QString CProgressDlg::Text() const { return text_->text(); }
int CProgressDlg::Position() const { return bar_->value(); }

void CProgressDlg::closeEvent(QCloseEvent* event) {
  // Only the run that opened it closes it; the close box cancels it.
  if (closed_) {
    event->accept();
    return;
  }
  Cancel();
  event->ignore();
}

}  // namespace quel
