/*
 * Edits one calendar exception over a CalendarExceptionModel: its name, dates, repeat pattern and
 * working times. The constructor builds the widgets, BuildRepeatPages making a page for each
 * repeat kind, and LoadForm then copies the model's form into them. Times set in the grid go to
 * the model at once, while the other entries stay in the widgets until OK. Then accept has
 * StoreForm copy them back and the model check them, and the window closes only if there is no
 * message.
 */
#include "document/calendars/ui/calendar_exception_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_edit_forms.h"
#include "document/calendars/ui/calendar_time_grid_view.h"
#include "document/plan_settings.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/spin_buttons.h"

namespace quel {
namespace {

// The position is the index in weekdays_ and in the form's weekdays, so 0 is Monday and 6 is
// Sunday.
const char* const kExceptionWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// One resource string holds all the names of a list. Token i becomes item i, so the combo's index
// can go to the form and back as it is.
void FillHashList(QComboBox& combo, unsigned int strings, int count) {
  const std::string names = LoadResString(strings);
  for (int i = 0; i < count; ++i) combo.addItem(QString::fromStdString(GetHashToken(names, i)));
  combo.setCurrentIndex(0);
}

// Adds the edit with its spin buttons at the end of the row, so the calls have to come in the
// order the row reads. The 1 stands only until LoadForm sets the form's text.
QLineEdit* SpinEdit(QWidget* parent, QHBoxLayout& row, int maximum) {
  auto* edit = new QLineEdit(QStringLiteral("1"), parent);
  edit->setMaximumWidth(60);
  row.addLayout(AddSpinButtons(*edit, maximum, {}));
  return edit;
}

}  // namespace

// The model and the plan are held by reference and must outlive the window.
CCalendarExceptionDlg::CCalendarExceptionDlg(CalendarExceptionModel& model, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), model_(model), plan_(plan) {
  setWindowTitle(QStringLiteral("Exception"));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  header->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
  name_ = new QLineEdit(this);
  header->addWidget(name_, 0, 1, 1, 3);
  DateEntryPlan dates;
  // Points into the plan instead of copying its dates.
  dates.dates = &plan_.GetDates();
  dates.weekDay = plan_.Settings().display.m_nWeekDay;
  // The flag is false for the start and true for the finish, the same sense StoreForm gives to
  // DateOf when it reads the boxes.
  start_ = new CQuelDateTimeEditCtrl(false, this);
  finish_ = new CQuelDateTimeEditCtrl(true, this);
  for (CQuelDateTimeEditCtrl* box : {start_, finish_}) {
    box->SetPlan(dates);
    box->SetShowTime(false);
  }
  header->addWidget(new QLabel(QStringLiteral("Start"), this), 1, 0);
  header->addWidget(start_, 1, 1);
  header->addWidget(new QLabel(QStringLiteral("Finish"), this), 1, 2);
  header->addWidget(finish_, 1, 3);
  layout->addLayout(header);

  auto* repeat = new QHBoxLayout;
  auto* kindColumn = new QVBoxLayout;
  auto* kindGroup = new QButtonGroup(this);
  const char* const kindNames[4] = {"Daily", "Weekly", "Monthly", "Yearly"};
  // One number serves as the button's id, its place in kinds_, the index of its page and the
  // ExceptionRepeatKind value, so all four must keep the same order. Weekly, for example, is 1 in
  // each.
  for (int kind = 0; kind < 4; ++kind) {
    auto* button = new QRadioButton(QString::fromLatin1(kindNames[kind]), this);
    kinds_[static_cast<std::size_t>(kind)] = button;
    kindGroup->addButton(button, kind);
    kindColumn->addWidget(button);
  }
  repeat->addLayout(kindColumn);
  pages_ = new QStackedWidget(this);
  BuildRepeatPages();
  repeat->addWidget(pages_, 1);
  layout->addLayout(repeat);
  // A change of kind raises this twice, for the button going off and for the one coming on; only
  // the second turns the page.
  connect(kindGroup, &QButtonGroup::idToggled, this, [this](int kind, bool on) {
    if (on) pages_->setCurrentIndex(kind);
  });

  grid_ = MakeTimeGridWidget(model_.Grid(), this);
  layout->addWidget(grid_);
  auto* timeRow = new QHBoxLayout;
  selection_ = new QLabel(QStringLiteral("Selected Tiime,"), this);
  work_ = new QPushButton(QStringLiteral("Work"), this);
  nonwork_ = new QPushButton(QStringLiteral("Nonwork"), this);
  // These two have no button group and exclude each other as radio buttons of one parent. The kind
  // buttons have the same parent but are in a group of their own; without it, choosing Working
  // would clear the chosen kind.
  working_ = new QRadioButton(QStringLiteral("Working"), this);
  nonworking_ = new QRadioButton(QStringLiteral("Nonworking"), this);
  // The element type is spelled out because pointers to different widget classes give the list no
  // common type.
  for (QWidget* widget : std::initializer_list<QWidget*>{selection_, work_, nonwork_, working_, nonworking_})
    timeRow->addWidget(widget);
  layout->addLayout(timeRow);
  // With one sub-unit in the day there are no times to select, so the grid and its buttons give
  // way to a single Working or Nonworking choice for the whole day.
  const bool dayPlan = model_.SubUnitsPerDay() == 1;
  for (QWidget* widget : std::initializer_list<QWidget*>{grid_, selection_, work_, nonwork_}) widget->setVisible(!dayPlan);
  working_->setVisible(dayPlan);
  nonworking_->setVisible(dayPlan);
  const auto setTime = [this](bool working) {
    model_.SetSelection(TimeGridWidgetSelection(*grid_), working);
    // The cells change in the model without the view being told, so it is repainted here.
    grid_->viewport()->update();
  };
  connect(work_, &QPushButton::clicked, this, [setTime] { setTime(true); });
  connect(nonwork_, &QPushButton::clicked, this, [setTime] { setTime(false); });
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { selection_->setText(TimeGridSelectionLabel(model_.Grid(), *grid_, QStringLiteral("Selected Tiime,"))); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    model_.DoubleClick(index.row(), index.column(), TimeGridWidgetSelection(*grid_));
    grid_->viewport()->update();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last, as it sets widgets from every part built above.
  LoadForm();
}

// Each page is the parent of its own widgets. That keeps the Day and The buttons of the monthly
// page from clearing those of the yearly page.
void CCalendarExceptionDlg::BuildRepeatPages() {
  // Daily.
  auto* daily = new QWidget(pages_);
  auto* dailyRow = new QHBoxLayout(daily);
  dailyRow->addWidget(new QLabel(QStringLiteral("Every"), daily));
  dailyInterval_ = SpinEdit(daily, *dailyRow, 999);
  dailyRow->addWidget(new QLabel(QStringLiteral("days"), daily));
  dailyRow->addStretch(1);
  pages_->addWidget(daily);
  // Weekly.
  auto* weekly = new QWidget(pages_);
  auto* weeklyLayout = new QVBoxLayout(weekly);
  auto* weeklyRow = new QHBoxLayout;
  weeklyRow->addWidget(new QLabel(QStringLiteral("Repeat every"), weekly));
  weeklyInterval_ = SpinEdit(weekly, *weeklyRow, 99);
  weeklyRow->addWidget(new QLabel(QStringLiteral("week(s) on:"), weekly));
  weeklyRow->addStretch(1);
  weeklyLayout->addLayout(weeklyRow);
  auto* days = new QGridLayout;
  for (int weekday = 0; weekday < 7; ++weekday) {
    weekdays_[static_cast<std::size_t>(weekday)] = new QCheckBox(QString::fromLatin1(kExceptionWeekdays[weekday]), weekly);
    // Four boxes to a row: Thursday, 3, ends row 0, and Friday, 4, starts row 1 at column 0.
    days->addWidget(weekdays_[static_cast<std::size_t>(weekday)], weekday / 4, weekday % 4);
  }
  weeklyLayout->addLayout(days);
  pages_->addWidget(weekly);
  // Monthly.
  auto* monthly = new QWidget(pages_);
  auto* monthlyLayout = new QVBoxLayout(monthly);
  auto* monthDayRow = new QHBoxLayout;
  monthByDay_ = new QRadioButton(QStringLiteral("Day"), monthly);
  monthDayRow->addWidget(monthByDay_);
  monthDay_ = SpinEdit(monthly, *monthDayRow, 31);
  monthDayRow->addWidget(new QLabel(QStringLiteral("of every"), monthly));
  monthDayInterval_ = SpinEdit(monthly, *monthDayRow, 999);
  monthDayRow->addWidget(new QLabel(QStringLiteral("month(s)"), monthly));
  monthlyLayout->addLayout(monthDayRow);
  auto* monthPositionRow = new QHBoxLayout;
  monthByPosition_ = new QRadioButton(QStringLiteral("The"), monthly);
  monthPosition_ = new QComboBox(monthly);
  monthWeekDay_ = new QComboBox(monthly);
  // The items are numbered 0 to 4 here and 0 to 6 in the next list, and the form holds these
  // indexes.
  FillHashList(*monthPosition_, kStrOrdinalWords, 5);
  FillHashList(*monthWeekDay_, kStrWeekdayNames, 7);
  monthPositionRow->addWidget(monthByPosition_);
  monthPositionRow->addWidget(monthPosition_);
  monthPositionRow->addWidget(monthWeekDay_);
  monthPositionRow->addWidget(new QLabel(QStringLiteral("of every"), monthly));
  monthPositionInterval_ = SpinEdit(monthly, *monthPositionRow, 999);
  monthPositionRow->addWidget(new QLabel(QStringLiteral("months"), monthly));
  monthlyLayout->addLayout(monthPositionRow);
  pages_->addWidget(monthly);
  // Yearly.
  auto* yearly = new QWidget(pages_);
  auto* yearlyLayout = new QVBoxLayout(yearly);
  auto* yearDayRow = new QHBoxLayout;
  yearByDay_ = new QRadioButton(QStringLiteral("Day"), yearly);
  yearDayRow->addWidget(yearByDay_);
  yearDay_ = SpinEdit(yearly, *yearDayRow, 31);
  yearDayRow->addWidget(new QLabel(QStringLiteral("of"), yearly));
  yearDayMonth_ = new QComboBox(yearly);
  FillHashList(*yearDayMonth_, kStrMonthNames, 12);
  yearDayRow->addWidget(yearDayMonth_);
  yearlyLayout->addLayout(yearDayRow);
  auto* yearPositionRow = new QHBoxLayout;
  yearByPosition_ = new QRadioButton(QStringLiteral("The"), yearly);
  yearPosition_ = new QComboBox(yearly);
  yearWeekDay_ = new QComboBox(yearly);
  yearPositionMonth_ = new QComboBox(yearly);
  FillHashList(*yearPosition_, kStrOrdinalWords, 5);
  FillHashList(*yearWeekDay_, kStrWeekdayNames, 7);
  FillHashList(*yearPositionMonth_, kStrMonthNames, 12);
  yearPositionRow->addWidget(yearByPosition_);
  yearPositionRow->addWidget(yearPosition_);
  yearPositionRow->addWidget(yearWeekDay_);
  yearPositionRow->addWidget(new QLabel(QStringLiteral("of"), yearly));
  yearPositionRow->addWidget(yearPositionMonth_);
  yearlyLayout->addLayout(yearPositionRow);
  pages_->addWidget(yearly);
}

// The counterpart of StoreForm: a field added to the form needs a line in both.
void CCalendarExceptionDlg::LoadForm() {
  const ExceptionForm& form = model_.Form();
  name_->setText(QString::fromStdString(form.name));
  start_->SetPlanTime(form.startDate);
  finish_->SetPlanTime(form.finishDate);
  kinds_[static_cast<std::size_t>(form.kind)]->setChecked(true);
  // Checking the button turns the page through idToggled, but a button that was already checked
  // raises no signal, so the page is set directly too.
  pages_->setCurrentIndex(static_cast<int>(form.kind));
  dailyInterval_->setText(QString::fromStdString(form.dailyInterval));
  weeklyInterval_->setText(QString::fromStdString(form.weeklyInterval));
  for (std::size_t w = 0; w < 7; ++w) weekdays_[w]->setChecked(form.weekdays[w]);
  (form.monthlyByPosition ? monthByPosition_ : monthByDay_)->setChecked(true);
  monthDay_->setText(QString::fromStdString(form.monthDay));
  monthDayInterval_->setText(QString::fromStdString(form.monthDayInterval));
  monthPosition_->setCurrentIndex(form.monthPosition);
  monthWeekDay_->setCurrentIndex(form.monthWeekDay);
  monthPositionInterval_->setText(QString::fromStdString(form.monthPositionInterval));
  (form.yearlyByPosition ? yearByPosition_ : yearByDay_)->setChecked(true);
  yearDay_->setText(QString::fromStdString(form.yearDay));
  yearDayMonth_->setCurrentIndex(form.yearDayMonth);
  yearPosition_->setCurrentIndex(form.yearPosition);
  yearWeekDay_->setCurrentIndex(form.yearWeekDay);
  yearPositionMonth_->setCurrentIndex(form.yearPositionMonth);
  (form.dayWorking ? working_ : nonworking_)->setChecked(true);
}

// Reads the text in the box with the plan's own parser. A text it does not accept gives 0, which
// goes into the form for the model's Ok to judge.
int CCalendarExceptionDlg::DateOf(CQuelDateTimeEditCtrl& box, bool finishSense) const {
  int date = 0;
  if (!plan_.ParseDate(box.Edit().text().toStdString(), date, finishSense)) return 0;
  return date;
}

// Stores the fields of all four pages, whichever is showing; form.kind tells which of them
// applies. The intervals and day numbers stay text, just as typed, and are not checked here.
void CCalendarExceptionDlg::StoreForm() {
  ExceptionForm& form = model_.Form();
  form.name = name_->text().toStdString();
  form.startDate = DateOf(*start_, false);
  form.finishDate = DateOf(*finish_, true);
  for (int kind = 0; kind < 4; ++kind)
    if (kinds_[static_cast<std::size_t>(kind)]->isChecked()) form.kind = static_cast<ExceptionRepeatKind>(kind);
  form.dailyInterval = dailyInterval_->text().toStdString();
  form.weeklyInterval = weeklyInterval_->text().toStdString();
  for (std::size_t w = 0; w < 7; ++w) form.weekdays[w] = weekdays_[w]->isChecked();
  form.monthlyByPosition = monthByPosition_->isChecked();
  form.monthDay = monthDay_->text().toStdString();
  form.monthDayInterval = monthDayInterval_->text().toStdString();
  form.monthPosition = monthPosition_->currentIndex();
  form.monthWeekDay = monthWeekDay_->currentIndex();
  form.monthPositionInterval = monthPositionInterval_->text().toStdString();
  form.yearlyByPosition = yearByPosition_->isChecked();
  form.yearDay = yearDay_->text().toStdString();
  form.yearDayMonth = yearDayMonth_->currentIndex();
  form.yearPosition = yearPosition_->currentIndex();
  form.yearWeekDay = yearWeekDay_->currentIndex();
  form.yearPositionMonth = yearPositionMonth_->currentIndex();
  // In a plan with several sub-units to the day the pair is hidden, and this gives back the value
  // LoadForm set.
  form.dayWorking = working_->isChecked();
}

void CCalendarExceptionDlg::accept() {
  // Must come before Ok, which works from the form and knows nothing of the widgets.
  StoreForm();
  const ExceptionFormCheck check = model_.Ok();
  if (check.message != 0) {
    // Only a message about the finish leads to the finish box; one about any other field puts the
    // focus on the start.
    CQuelDateTimeEditCtrl* box = check.field == ExceptionFormField::finish ? finish_ : start_;
    box->Edit().setFocus();
    // Leaving without QDialog::accept keeps the window open with all entries in place, so the user
    // can correct them and press OK again.
    return;
  }
  QDialog::accept();
}

}  // namespace quel
