/*
 * Shows a small frameless window that follows the settings store until the client or its owner is
 * done. Start builds the page, places the window and sets two timers going: one refreshes the
 * label and checks that the client still runs, the other checks the owner process. Either one ends
 * by closing the window, and the close event resets the store and quits the application.
 */
#include "companions/progress/ui/frm_progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QTextBrowser>
#include <QTimer>

#include "companions/common/ui/qt_monitors.h"
#include "companions/progress/ui/animated_bar_widget.h"

namespace quel {

namespace {
// 3960 × 855 twips at 15 twips a pixel.
constexpr int kWindowWidth = 264;
constexpr int kWindowHeight = 57;
constexpr int kCornerEllipse = 20;
}  // namespace

frmProgressWindow::frmProgressWindow(ApplicationSettings& store, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      state_(store),
      labAction_(new QLabel(this)),
      Timer1_(new QTimer(this)),
      timer_crash_(new QTimer(this)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(kWindowWidth, kWindowHeight);
  setAutoFillBackground(true);
  labAction_->setGeometry(8, 8, 249, 17);
  Timer1_->setInterval(kProgressTickInterval);
  timer_crash_->setInterval(ProgressOwnerCheckInterval());
  connect(Timer1_, &QTimer::timeout, this, [this] {
    const bool running = state_.Tick();
    // Shown before a possible close, so the last label still reaches the trace.
    ShowLabel();
    if (!running) close();
  });
  connect(timer_crash_, &QTimer::timeout, this, [this] {
    if (!state_.OwnerCheck()) close();
  });
}

// The page is created before show() so that it appears with the window; a child added to a visible
// widget stays hidden until shown itself.
void frmProgressWindow::Start() {
  trace_.Write("start");
  // The first tick comes a full interval later, so the label is read here to be there from the
  // start.
  state_.RefreshLabel();
  ShowLabel();
  const std::string html = state_.PageHtml();
  if (html.empty()) {
    auto* bar = new AnimatedBarWidget(this);
    bar->move(8, 29);
    page_ = bar;
    trace_.Write("page builtin");
  } else {
    // A plain text view: the page's scripts never run.
    auto* browser = new QTextBrowser(this);
    browser->setOpenLinks(false);
    browser->setFrameStyle(0);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setGeometry(8, 29, 249, 17);
    browser->setHtml(QString::fromStdString(html));
    page_ = browser;
    trace_.Write("page html");
  }
  CenterWidgetOnMonitor(*this, state_.ClientWindow());
  trace_.Write("position " + std::to_string(x()) + " " + std::to_string(y()));
  QPainterPath corners;
  // The call takes radii, so the ellipse of 20 becomes a radius of 10 pixels.
  corners.addRoundedRect(QRectF(0, 0, kWindowWidth, kWindowHeight), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
  setMask(QRegion(corners.toFillPolygon().toPolygon()));
  show();
  Timer1_->start();
  timer_crash_->start();
}

QString frmProgressWindow::ShownLabel() const { return labAction_->text(); }

void frmProgressWindow::ShowLabel() {
  const QString text = QString::fromStdString(state_.Label());
  if (text == labAction_->text()) return;
  labAction_->setText(text);
  trace_.Write("label " + state_.Label());
}

void frmProgressWindow::closeEvent(QCloseEvent* event) {
  // Guards against a second close event: resetting the store again could wipe values written since
  // by another client.
  if (!closed_) {
    closed_ = true;
    Timer1_->stop();
    timer_crash_->stop();
    state_.Close();
    trace_.Write("close");
  }
  event->accept();
  // The program is its window: it ends when the window goes.
  QCoreApplication::quit();
}

}  // namespace quel
