/*
 * Builds the Qt widgets of the dates, constraints and costs pages and keeps them in step with
 * their page objects. Each Load first has the page read its task and then copies the result into
 * the controls. On the constraints page a user's change goes the other way: it is committed
 * through the page object and followed by another Load, so the controls show what the task really
 * holds. The widgets keep references to their pages, which must therefore outlive them.
 */
#include "document/task_edit/ui/date_pages_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>

#include "document/task_edit/constraints_page.h"
#include "document/task_edit/dates_page.h"
#include "document/task_edit/ui/page_widget_helpers.h"
#include "model/fields/task_field_ids.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

DatesPageWidget::DatesPageWidget(CTaskBoxDates& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2035"));
  start_ = new GridWidget(page_.StartGrid().Cells(), this);
  start_->setObjectName(QStringLiteral("2025"));
  finish_ = new GridWidget(page_.FinishGrid().Cells(), this);
  finish_->setObjectName(QStringLiteral("2026"));
  for (GridWidget* grid : {start_, finish_}) SetUpPageGrid(*grid);
}

// Runs in the destructor body, while the child widgets still exist; QWidget's own destructor
// deletes them afterwards.
DatesPageWidget::~DatesPageWidget() { DetachChildrenFromOwner(*this); }

// The page is updated before the grid models refresh, so they show the new task. The date plan is
// set again each time because the box may have moved to another document.
void DatesPageWidget::Load() {
  page_.UpdatePage();
  for (GridWidget* grid : {start_, finish_}) {
    grid->SetDatePlan(DateEntryOf(page_.GetDocument()));
    grid->ItemModel().Refresh();
  }
  Place();
}

void DatesPageWidget::Place() {
  const CTaskBoxDates::GridPlaces places = CTaskBoxDates::Layout(width());
  // With no usable width the grids keep their previous places.
  if (places.width <= 0) return;
  start_->setGeometry(places.startLeft, 0, places.width, height());
  finish_->setGeometry(places.finishLeft, 0, places.width, height());
  // The viewport widths are right only after setGeometry, so the columns are fitted after it and
  // before ApplyLayout.
  CTaskBoxDates::FitColumns(page_.StartGrid().Cells(), start_->viewport()->width());
  CTaskBoxDates::FitColumns(page_.FinishGrid().Cells(), finish_->viewport()->width());
  start_->ApplyLayout();
  finish_->ApplyLayout();
}

void DatesPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

ConstraintsPageWidget::ConstraintsPageWidget(CTaskBoxConstraints& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2664"));
  auto* layout = new QGridLayout(this);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("414"));
  date_ = new CQuelDateTimeEditCtrl(false, this);
  date_->setObjectName(QStringLiteral("421"));
  nudge_ = new CQuelDateTimeEditCtrl(false, this);
  nudge_->setObjectName(QStringLiteral("416"));
  critical_ = new QCheckBox(QStringLiteral("Always Critical"), this);
  critical_->setObjectName(QStringLiteral("1260"));
  layout->addWidget(new QLabel(QStringLiteral("Constraint"), this), 0, 0);
  layout->addWidget(type_, 0, 1);
  layout->addWidget(new QLabel(QStringLiteral("Constraint Date"), this), 1, 0);
  layout->addWidget(date_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Temporary Nudge Date"), this), 2, 0);
  layout->addWidget(nudge_, 2, 1);
  layout->addWidget(new QLabel(QStringLiteral("From resource leveling or manual nudging"), this), 3, 1);
  layout->addWidget(critical_, 4, 0, 1, 2);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(5, 1);
  // The order of these texts matters: the list index is used directly as the constraint type, both
  // in Load and in OnTypeSelected.
  for (const std::string& text : CTaskBoxConstraints::ConstraintTypeTexts()) type_->addItem(ToQt(text));
  // The filter watches the inner line edits of the date boxes, because those are what take and
  // lose the focus.
  type_->installEventFilter(this);
  date_->Edit().installEventFilter(this);
  nudge_->Edit().installEventFilter(this);
  // Qt sends activated and clicked for user actions, not for setCurrentIndex or setChecked, so
  // filling the controls in Load commits nothing.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    if (loading_) return;
    // Refused or not, the list shows the task's real type afterwards.
    page_.OnTypeSelected(index);
    Load();
  });
  connect(critical_, &QCheckBox::clicked, this, [this](bool checked) {
    if (loading_) return;
    page_.CommitAlwaysCritical(checked);
    Load();
  });
}

ConstraintsPageWidget::~ConstraintsPageWidget() { DetachChildrenFromOwner(*this); }

void ConstraintsPageWidget::Load() {
  page_.UpdatePage();
  // Without a task the controls keep their former contents.
  if (page_.GetTask() == nullptr) return;
  // Changing the controls can itself move the focus, for instance when the focused date box is
  // disabled. While loading_ is set, eventFilter ignores such a loss, so no commit starts from a
  // half-filled page.
  loading_ = true;
  const CTaskBoxConstraints::Shown& shown = page_.GetShown();
  const DateEntryPlan plan = DateEntryOf(page_.GetDocument());
  critical_->setChecked(shown.alwaysCritical);
  critical_->setEnabled(shown.alwaysCriticalEnabled);
  nudge_->SetPlan(plan);
  nudge_->SetFinishDate(false);
  nudge_->SetPlanTime(shown.nudgeDate);
  date_->SetPlan(plan);
  date_->SetFinishDate(shown.constraintFinishSense);
  date_->SetPlanTime(shown.constraintDate);
  // Clears what SetPlanTime has just written, so a constraint type without a date shows an empty,
  // disabled box.
  if (!shown.dateEnabled) date_->Edit().clear();
  date_->setEnabled(shown.dateEnabled);
  type_->setEnabled(true);
  type_->setCurrentIndex(shown.constraintType);
  loading_ = false;
}

bool ConstraintsPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !loading_ &&
      (watched == type_ || watched == &date_->Edit() || watched == &nudge_->Edit())) {
    // The date box tidies its text when it loses the focus; the commit
    // takes the tidied text.
    QTimer::singleShot(0, this, [this, watched] { AfterFocusLoss(watched); });
  }
  return QWidget::eventFilter(watched, event);
}

// Commits the date box that lost the focus, then lets the page apply its default date and reloads.
// The type list has no text to commit, so line is null for it and the default date follows at
// once.
void ConstraintsPageWidget::AfterFocusLoss(QObject* control) {
  if (page_.GetTask() == nullptr || date_->IsBrowsing() || nudge_->IsBrowsing()) return;
  QLineEdit* line = control == &date_->Edit() ? &date_->Edit() : control == &nudge_->Edit() ? &nudge_->Edit() : nullptr;
  if (line != nullptr && line->isEnabled()) {
    const std::string text = line->text().toStdString();
    const bool changed = line == &date_->Edit() ? page_.CommitConstraintDate(text) : page_.CommitNudgeDate(text);
    const int field = line == &date_->Edit() ? task_field::kConstraintDate : task_field::kNudgedDate;
    // False alone does not prove a refusal, so the stored text is compared as well. If it equals
    // the typed text there was nothing to change and the reload goes on; if it differs, the
    // function returns before Load can overwrite what the user typed.
    if (!changed && page_.GetFieldText(field) != text) {
      KeepRefusedText(*line);
      return;
    }
  }
  // The call was delayed, so focusWidget already names the control that gained the focus, and the
  // page learns whether the user went on to the constraint date. Leaving the nudge date skips this
  // step.
  if (control != &nudge_->Edit()) page_.ApplyDefaultDate(QApplication::focusWidget() == &date_->Edit());
  Load();
}

CostsPageWidget::CostsPageWidget(CTaskBoxCosts& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2011"));
  auto* layout = new QGridLayout(this);
  const struct {
    int id;
    const char* label;
    int row;
    int column;
  } boxes[] = {{165, "&Remaining", 0, 0}, {177, "&Actual", 1, 0}, {469, "&Budget", 0, 2}, {472, "&Earned", 1, 2}};
  // Load casts the same index to CTaskBoxCosts::Box, so the table's order must match that
  // enumeration. Each box sits one column right of its label: Budget has its label in column 2 and
  // its box in 3, and column 4 takes the spare width.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(QString::fromLatin1(boxes[i].label), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::number(boxes[i].id));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    // The buddy makes the letter after & in the label a shortcut that moves the focus to the box.
    label->setBuddy(box);
    layout->addWidget(label, boxes[i].row, boxes[i].column);
    layout->addWidget(box, boxes[i].row, boxes[i].column + 1);
    boxes_[i] = box;
  }
  layout->setColumnStretch(4, 1);
  layout->setRowStretch(2, 1);
}

void CostsPageWidget::Load() {
  page_.UpdatePage();
  // Without a task the boxes keep the texts they last showed.
  if (page_.GetTask() == nullptr) return;
  for (int i = 0; i < CTaskBoxCosts::kBoxCount; ++i)
    boxes_[i]->setText(ToQt(page_.Text(static_cast<CTaskBoxCosts::Box>(i))));
}

}  // namespace quel
