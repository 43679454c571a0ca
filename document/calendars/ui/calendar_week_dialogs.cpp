/*
 * Connects the workweek and time-period forms to their models. In the workweek dialog, choosing a
 * weekday makes the model show that day in the shared grid; the Work and Nonwork buttons and
 * double clicks then change the model and repaint. Edits go to the model at once, while its Ok()
 * runs only on acceptance. The time-period dialog works the other way: its text stays in the edits
 * until acceptance, when the model checks both values together.
 */
#include "document/calendars/ui/calendar_week_dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/calendars/calendar_edit_forms.h"
#include "document/calendars/ui/calendar_time_grid_view.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

// The position is the weekday number passed to the model, so Monday must stay 0 and Sunday 6.
const char* const kWeekdayLabels[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

}  // namespace

CCalWorkWeekDlg::CCalWorkWeekDlg(CalWorkWeekModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Workweek"));
  auto* layout = new QVBoxLayout(this);
  auto* days = new QGroupBox(QStringLiteral("Select a day to show working times:"), this);
  auto* dayRow = new QHBoxLayout(days);
  for (int weekday = 0; weekday < 7; ++weekday) {
    auto* button = new QRadioButton(QString::fromLatin1(kWeekdayLabels[weekday]), days);
    weekdays_[static_cast<std::size_t>(weekday)] = button;
    dayRow->addWidget(button);
    connect(button, &QRadioButton::toggled, this, [this, weekday](bool on) {
      // Switching days emits toggled twice, once for the button going off and once for the one
      // going on; only the latter loads a day.
      if (!on) return;
      model_.ShowWeekday(weekday);
      // A rectangle chosen on the previous day must not carry over, or the next Work or Nonwork
      // would apply to it. Clearing it also resets the label through selectionChanged.
      grid_->clearSelection();
      Repaint();
    });
  }
  layout->addWidget(days);
  grid_ = MakeTimeGridWidget(model_.Grid(), this);
  layout->addWidget(grid_);
  auto* editRow = new QHBoxLayout;
  selection_ = new QLabel(QStringLiteral("No selected time"), this);
  work_ = new QPushButton(QStringLiteral("Work"), this);
  nonwork_ = new QPushButton(QStringLiteral("Nonwork"), this);
  editRow->addWidget(selection_, 1);
  editRow->addWidget(work_);
  editRow->addWidget(nonwork_);
  layout->addLayout(editRow);
  auto* boxes = new QGroupBox(QStringLiteral("Select working days:"), this);
  auto* boxRow = new QHBoxLayout(boxes);
  for (int weekday = 0; weekday < 7; ++weekday) {
    auto* box = new QCheckBox(QString::fromLatin1(kWeekdayLabels[weekday]), boxes);
    // Set before the connection is made, and clicked ignores setChecked() anyway, so loading the
    // boxes does not write back to the model.
    box->setChecked(model_.DayBox(weekday));
    dayBoxes_[static_cast<std::size_t>(weekday)] = box;
    boxRow->addWidget(box);
    connect(box, &QCheckBox::clicked, this, [this, weekday](bool checked) { model_.SetDayBox(weekday, checked); });
  }
  layout->addWidget(boxes);
  AddOkCancelButtons(*this, *layout);
  // One period a day: only the working-day boxes.
  const bool dayPlan = model_.SubUnitsPerDay() == 1;
  // Both sets of controls are always built and only their visibility differs, so the handlers can
  // rely on every pointer being set.
  days->setVisible(!dayPlan);
  grid_->setVisible(!dayPlan);
  selection_->setVisible(!dayPlan);
  work_->setVisible(!dayPlan);
  nonwork_->setVisible(!dayPlan);
  boxes->setVisible(dayPlan);
  connect(work_, &QPushButton::clicked, this, [this] { SetSelection(true); });
  connect(nonwork_, &QPushButton::clicked, this, [this] { SetSelection(false); });
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { selection_->setText(TimeGridSelectionLabel(model_.Grid(), *grid_, QStringLiteral("No selected time"))); });
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    model_.DoubleClick(index.row(), index.column(), TimeGridWidgetSelection(*grid_));
    Repaint();
  });
  // Must come last: checking Monday fires the toggled handler, which uses grid_ and, through the
  // cleared selection, selection_. It also loads the first day, so the grid and the checked button
  // agree when the dialog opens.
  weekdays_[0]->setChecked(true);
}

void CCalWorkWeekDlg::SetSelection(bool working) {
  model_.SetSelection(TimeGridWidgetSelection(*grid_), working);
  Repaint();
}

// The edits go straight to the model rather than through the widget, so the viewport is asked to
// redraw its cells.
void CCalWorkWeekDlg::Repaint() { grid_->viewport()->update(); }

void CCalWorkWeekDlg::accept() {
  if (!model_.Ok()) return;
  QDialog::accept();
}

CCalTimePeriodsDlg::CCalTimePeriodsDlg(CalTimePeriodsModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Time Periods"));
  auto* layout = new QVBoxLayout(this);
  // The edit is taken by reference to pointer so that the lambda can fill in hours_ or days_. It
  // is created before the spin buttons, which need the object.
  const auto addRow = [&](const char* before, QLineEdit*& edit, const std::string& text, int maximum, const char* after) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromLatin1(before), this));
    edit = new QLineEdit(QString::fromStdString(text), this);
    row->addLayout(AddSpinButtons(*edit, maximum, {}));
    row->addWidget(new QLabel(QString::fromLatin1(after), this));
    layout->addLayout(row);
  };
  addRow("Each day is", hours_, model_.HoursText(), 24, "hours");
  addRow("Each week is", days_, model_.DaysText(), 7, "days");
  auto* note = new QLabel(
      QStringLiteral("These setting will affect how durations are entered and displayed for all tasks with this calendar."), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  AddOkCancelButtons(*this, *layout);
}

void CCalTimePeriodsDlg::accept() {
  // Zero means accepted; any other value is the string id of the refusal. The typed text is passed
  // on unconverted, so parsing and range checks are the model's job.
  const unsigned int refused = model_.Ok(hours_->text().toStdString(), days_->text().toStdString());
  if (refused != 0) {
    // Only the hours range id points to the hours edit; every other refusal goes to the days edit.
    // Selecting the text lets the user type over it at once.
    QLineEdit* edit = refused == kStrHoursPerDayRange ? hours_ : days_;
    edit->setFocus();
    edit->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace quel
