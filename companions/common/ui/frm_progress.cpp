#include "companions/common/ui/frm_progress.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace quel {

frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      txtMessage_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)) {
  setWindowTitle(QStringLiteral("SubProject Progress"));
  setFixedSize(334, 57);
  txtMessage_->setGeometry(8, 4, 321, 17);
  ProgressBar1_->setGeometry(8, 25, 321, 25);
  ProgressBar1_->setTextVisible(false);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void frmProgress::ProcessPendingEvents() { QApplication::processEvents(); }

void frmProgress::SetPos(int nPos) {
  ProgressBar1_->setValue(nPos);
  ProcessPendingEvents();
}

void frmProgress::SetMessage(const QString& str, int nPos) {
  txtMessage_->setText(str);
  ProgressBar1_->setValue(nPos);
  ProcessPendingEvents();
}

void frmProgress::SetProgressRange(int nRange, const QString& str) {
  if (nRange <= 0)
    return;
  txtMessage_->setText(str);
  ProgressBar1_->setRange(0, nRange);
  ProgressBar1_->setValue(0);
  ProcessPendingEvents();
}

void frmProgress::SetRange(int nRange) { ProgressBar1_->setRange(0, nRange > 0 ? nRange : 0); }

QString frmProgress::Message() const { return txtMessage_->text(); }
int frmProgress::Position() const { return ProgressBar1_->value(); }
int frmProgress::Maximum() const { return ProgressBar1_->maximum(); }

}  // namespace quel
