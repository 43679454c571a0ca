#include "modules/critical_path_report/ui/frm_bk.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <exception>

namespace quel::critpath {
namespace {

constexpr int kTwipsPerPixel = 15;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

frmBK::frmBK(BookmarkTasksForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(Text(kBookmarkCaption));
  // No close button: the window closes itself when the loop ends.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(6135 / kTwipsPerPixel, 930 / kTwipsPerPixel);
  task_ = new QLabel(this);
  task_->setGeometry(120 / kTwipsPerPixel, 120 / kTwipsPerPixel, 5895 / kTwipsPerPixel, 255 / kTwipsPerPixel);
  progress_ = new QProgressBar(this);
  progress_->setGeometry(120 / kTwipsPerPixel, 480 / kTwipsPerPixel, 5895 / kTwipsPerPixel, 375 / kTwipsPerPixel);
  progress_->setTextVisible(false);
  // An empty path leaves a bar of one step, which the bar takes.
  progress_->setRange(0, std::max(form_.ProgressMaximum(), 1));
  progress_->setValue(0);
}

frmBK::~frmBK() { form_.Terminate(); }

void frmBK::Run() {
  form_.BookMarkTasks([this] {
    task_->setText(Text(form_.TaskCaption()));
    progress_->setValue(form_.ProgressValue());
  });
}

void frmBK::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] {
    // A failure leaves the event loop first and is raised after it.
    try {
      Run();
    } catch (...) {
      failure_ = std::current_exception();
    }
    accept();
  });
}

void ShowBookmarkTasks(BookmarkTasksForm& form, QWidget* parent) {
  frmBK window(form, parent);
  if (parent != nullptr) {
    const QRect over = parent->frameGeometry();
    window.move(over.center() - QPoint(window.width() / 2, window.height() / 2));
  }
  window.exec();
  if (window.Failure()) std::rethrow_exception(window.Failure());
}

}  // namespace quel::critpath
