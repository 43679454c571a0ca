/*
 * Lets the user type a date or pick it from a popup calendar, and keeps it as a plan time. The
 * edit control passes its text to a DateTextBoxState when focus comes and goes, and shows the text
 * the state gives back. Browse opens the picker with the current plan time and on OK sends the
 * result through SetPlanTime, the same way a caller sets a value. Without plan dates, Browse does
 * nothing and the picker leaves its time unchanged.
 */
#include "platform/ui/widgets/date_box.h"

#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {
namespace {

Qt::DayOfWeek QtFirstDay(int planWeekDay) {
  // Qt counts Monday = 1 ... Sunday = 7; the calendar count has Sunday = 0.
  const int sundayBased = CalendarFirstDayOfWeek(planWeekDay);
  // Only Sunday's number differs: 0 becomes 7, while 3 stays 3 for Wednesday.
  return static_cast<Qt::DayOfWeek>(sundayBased == 0 ? 7 : sundayBased);
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CQuelCalendarCtrl::CQuelCalendarCtrl(int planWeekDay, QWidget* parent) : QCalendarWidget(parent) {
  setFirstDayOfWeek(QtFirstDay(planWeekDay));
  setGridVisible(false);
}

CDatePickerDlg::CDatePickerDlg(int planTime, const WindowRect& editor, const DateEntryPlan& plan, bool finish,
                               bool showTime, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), planTime_(planTime), plan_(plan), finish_(finish) {
  auto* layout = new QVBoxLayout(this);
  calendar_ = new CQuelCalendarCtrl(plan.weekDay, this);
  layout->addWidget(calendar_);
  time_ = new QTimeEdit(this);
  time_->setAlignment(Qt::AlignRight);
  auto* timeRow = new QFormLayout;
  timeRow->addRow(new QLabel(QStringLiteral("Time:"), this), time_);
  layout->addLayout(timeRow);
  AddOkCancelButtons(*this, *layout);
  // The activated day needs no passing on, as accept reads the calendar's selection.
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate) { accept(); });

  const OleDateTime start = PickerStartValue(plan, planTime, finish);
  // With no valid start the calendar keeps the date it selected by itself.
  if (start.IsValid()) calendar_->setSelectedDate(QDate(start.GetYear(), start.GetMonth(), start.GetDay()));
  // The dates are needed to work out the time field; without them it is blank and disabled.
  if (plan.dates != nullptr) {
    const PickerTimeField field = MakePickerTimeField(*plan.dates, start, showTime);
    // Qt spells the morning/afternoon marker "AP"; the hour format is the same.
    QString format = FromUtf8(field.format);
    format.replace(QStringLiteral("tt"), QStringLiteral("AP"));
    time_->setDisplayFormat(format);
    time_->setTime(QTime(field.hour, field.minute));
    time_->setEnabled(field.enabled);
  } else {
    time_->setDisplayFormat(QStringLiteral("  "));
    time_->setEnabled(false);
  }
  // The size must be settled first, since PlaceBeside works with the dialog's width and height.
  adjustSize();
  PlaceBeside(editor);
}

void CDatePickerDlg::PlaceBeside(const WindowRect& editor) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(editor.left, editor.top));
  // No screen is found when the editor's top left corner lies outside them all; the primary one
  // then serves.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  WindowRect monitor;
  if (screen != nullptr) {
    const QRect r = screen->geometry();
    // Right and bottom are one past the last pixel, unlike QRect's own: a screen 1920 wide from 0
    // gives 1920, where right() gives 1919.
    monitor = WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  const ScreenPoint corner = PickerPosition(editor, width(), height(), monitor);
  move(corner.x, corner.y);
}

// Turns the selected day and time into a plan time before the dialog closes, so PlanTime is up to
// date when exec returns. A cancelled picker never gets here and keeps the time it was given.
void CDatePickerDlg::accept() {
  if (plan_.dates != nullptr) {
    const QDate day = calendar_->selectedDate();
    const QTime time = time_->time();
    planTime_ = PickedPlanTime(*plan_.dates, OleDateTime(day.year(), day.month(), day.day()), time.hour(),
                               time.minute(), finish_);
  }
  QDialog::accept();
}

CQuelDateTimeEditCtrl::CQuelDateTimeEditCtrl(bool finish, QWidget* parent) : QWidget(parent), finish_(finish) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  edit_ = new QLineEdit(this);
  browse_ = new QToolButton(this);
  browse_->setText(QStringLiteral("..."));
  // Enabled by the event filter while the edit has the focus. A click on a tool button does not
  // take the focus away, so the button stays usable.
  browse_->setEnabled(false);
  layout->addWidget(edit_);
  layout->addWidget(browse_);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(browse_, &QToolButton::clicked, this, [this] { Browse(); });
}

void CQuelDateTimeEditCtrl::SetPlanTime(int planTime) {
  std::string text;
  // The edit is touched only when the state reports a text to show; otherwise what it holds stays.
  if (state_.SetPlanTime(plan_, planTime, showTime_, finish_, text)) edit_->setText(FromUtf8(text));
}

void CQuelDateTimeEditCtrl::Browse() {
  if (plan_.dates == nullptr) return;
  // The popup takes the focus from the edit. The flag stops the filter from treating that as
  // leaving the box, which would disable the button and process the text half-way. It is cleared
  // only after the focus is set back.
  browsing_ = true;
  // The position is the edit's but the size is the whole control's, so the rectangle covers the
  // browse button too.
  const QRect r(edit_->mapToGlobal(QPoint(0, 0)), size());
  CDatePickerDlg picker(GetPlanTime(), WindowRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                        plan_, finish_, showTime_, this);
  if (picker.exec() == QDialog::Accepted) SetPlanTime(picker.PlanTime());
  edit_->setFocus();
  browsing_ = false;
}

// Watches the edit's focus and hands each event on, so the edit still does its own focus handling.
// On entry the state gets the current text; on leaving it gets the typed text and returns the one
// to show.
bool CQuelDateTimeEditCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusIn) {
    browse_->setEnabled(true);
    state_.FocusGained(edit_->text().toStdString());
  } else if (watched == edit_ && event->type() == QEvent::FocusOut && !browsing_) {
    browse_->setEnabled(false);
    edit_->setText(FromUtf8(state_.FocusLost(plan_, edit_->text().toStdString(), showTime_, finish_)));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quel
