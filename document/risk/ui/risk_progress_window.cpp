/*
 * Shows how far a calculation has come and passes button presses back to it. The calculation calls
 * the Show methods, which park the text and the position; DispatchPendingEvent() and
 * WaitForEvent() put them on screen and let Qt handle waiting events. Clicks are therefore
 * delivered while the calculation is inside one of those two calls. progress_ is set from Open()
 * to Close(), and the button handlers and reject() test it because the window object can live on
 * after a run.
 */
#include "document/risk/ui/risk_progress_window.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "platform/ui/message_dialogs.h"
#include "risk/run/risk_progress_placement.h"

namespace quel {

namespace {

// QRect::right() and bottom() name the last pixel inside, while the target holds the edge just
// past it. A rectangle at left 100 with width 320 has right() 419 and gives 420.
RiskWindowRect ToRect(const QRect& rect) { return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

// Null when the thread has no event dispatcher, which both callers test.
QAbstractEventDispatcher* Dispatcher() { return QThread::currentThread()->eventDispatcher(); }

}  // namespace

CRiskCancelDlg::CRiskCancelDlg(ApplicationContext& context, QWidget* mainWindow)
    : QDialog(mainWindow), context_(context), mainWindow_(mainWindow) {
  setWindowTitle(QStringLiteral("Risk Analysis"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setMinimumWidth(320);
  layout->addWidget(text_);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout;
  go_ = new QPushButton(this);
  step_ = new QPushButton(QStringLiteral("&Step"), this);
  complete_ = new QPushButton(QStringLiteral("&Complete"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  row->addStretch(1);
  for (QPushButton* button : {go_, step_, complete_, cancel_}) {
    // Without this a focused button would take over Enter; now Enter goes to the default that
    // Open() chooses.
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  layout->addLayout(row);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (progress_ != nullptr) progress_->OnCancel();
  });
  connect(go_, &QPushButton::clicked, this, [this] {
    if (progress_ != nullptr) progress_->OnGo();
  });
  connect(step_, &QPushButton::clicked, this, [this] {
    if (progress_ != nullptr) progress_->OnStep();
  });
  connect(complete_, &QPushButton::clicked, this, [this] {
    if (progress_ != nullptr) progress_->OnComplete();
  });
}

CRiskCancelDlg::~CRiskCancelDlg() = default;

void CRiskCancelDlg::Open(CRiskCancel& progress, bool stepButtons) {
  progress_ = &progress;
  pendingPosition_ = 0;
  // Drops text or a position still parked from an earlier run, so that it cannot appear in this
  // one.
  textPending_ = positionPending_ = false;
  for (QPushButton* button : {go_, step_, complete_}) button->setVisible(stepButtons);
  (stepButtons ? step_ : cancel_)->setDefault(true);
  adjustSize();
  // Needs the size settled by adjustSize(), since it passes width() and height() on, and runs
  // before show() so that the window appears in its place.
  Place();
  show();
  // A time this far back lets the first DispatchPendingEvent() through without waiting for the
  // interval.
  lastDispatch_ = {};
}

// Without a main window the screen's available area stands in for both its frame and its inner
// area. Without a profile an empty rectangle is passed as the stored place.
void CRiskCancelDlg::Place() {
  const QRect screen = QGuiApplication::primaryScreen() != nullptr
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  const RiskWindowRect mainRect = mainWindow_ != nullptr ? ToRect(mainWindow_->frameGeometry()) : ToRect(screen);
  const RiskWindowRect parentArea = mainWindow_ != nullptr ? ToRect(mainWindow_->geometry()) : ToRect(screen);
  Profile* profile = context_.GetProfile();
  const RiskWindowRect stored = profile != nullptr ? ReadRiskCancelPosition(*profile) : RiskWindowRect{};
  const RiskWindowRect place = PlaceRiskCancelWindow(stored, mainRect, parentArea, width(), height());
  move(place.left, place.top);
}

void CRiskCancelDlg::Close() {
  if (Profile* profile = context_.GetProfile()) {
    const QRect frame = frameGeometry();
    // x() and y() include the window frame, so the frame's size goes with them. With x 200 and a
    // frame 340 wide the right edge is stored as 540, just past the last pixel as in ToRect().
    WriteRiskCancelPosition(*profile, {x(), y(), x() + frame.width(), y() + frame.height()});
  }
  progress_ = nullptr;
  hide();
}

// The text and the position change with every iteration; the window shows
// them once a frame, when it dispatches.
void CRiskCancelDlg::ShowText(const std::string& text) {
  pendingText_ = QString::fromStdString(text);
  textPending_ = true;
}

// The range takes effect at once. QProgressBar resets a value that lies outside a new range, so
// the parked position is marked to be set again.
void CRiskCancelDlg::ShowRange(int lower, int upper) {
  bar_->setRange(lower, upper);
  positionPending_ = true;
}

void CRiskCancelDlg::ShowPosition(int position) {
  pendingPosition_ = position;
  positionPending_ = true;
}

void CRiskCancelDlg::ShowPending() {
  if (textPending_) text_->setText(pendingText_);
  if (positionPending_) bar_->setValue(pendingPosition_);
  textPending_ = false;
  positionPending_ = false;
}

void CRiskCancelDlg::ShowProgressBar(bool show) { bar_->setVisible(show); }

void CRiskCancelDlg::ShowGoCaption(const std::string& caption) { go_->setText(QString::fromStdString(caption)); }

void CRiskCancelDlg::EnableStepButtons(bool enable) {
  for (QPushButton* button : {go_, step_, complete_}) button->setEnabled(enable);
}

// Measured in the label's own font against its present width, so the answer can change when the
// window is resized.
bool CRiskCancelDlg::TextFits(const std::string& text) const {
  return QFontMetrics(text_->font()).horizontalAdvance(QString::fromStdString(text)) <= text_->width();
}

void CRiskCancelDlg::ShowGoOrCompleteInfo() { CGoOrComplete(context_, this).DoModal(); }

// False means that nothing was dispatched: no dispatcher, a hidden window, or a call too soon
// after the last. With 16 ms, calls at 0, 5 and 17 ms dispatch, return false, and dispatch.
bool CRiskCancelDlg::DispatchPendingEvent() {
  QAbstractEventDispatcher* dispatcher = Dispatcher();
  if (dispatcher == nullptr || !isVisible()) return false;
  // Iterations come far faster than frames: what waits is dispatched (and
  // the bar drawn) at most once a frame.
  const auto now = std::chrono::steady_clock::now();
  if (now - lastDispatch_ < std::chrono::milliseconds(dispatchInterval_)) return false;
  // Stamped before the events run, so a nested call from one of their handlers falls under the
  // same interval.
  lastDispatch_ = now;
  ShowPending();
  QCoreApplication::sendPostedEvents();
  return dispatcher->processEvents(QEventLoop::AllEvents);
}

// Blocks until an event arrives. False tells the caller that there is no visible window to wait
// on. The parked text and position are shown first, otherwise a paused run would stand there with
// outdated ones.
bool CRiskCancelDlg::WaitForEvent() {
  QAbstractEventDispatcher* dispatcher = Dispatcher();
  if (dispatcher == nullptr || !isVisible()) return false;
  ShowPending();
  dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  // Clears the interval so that the next DispatchPendingEvent() after the pause acts at once.
  lastDispatch_ = {};
  return true;
}

// QDialog::reject() is deliberately not called: the window stays until the calculation calls
// Close().
void CRiskCancelDlg::reject() {
  if (progress_ != nullptr) progress_->OnCancel();
}

}  // namespace quel
