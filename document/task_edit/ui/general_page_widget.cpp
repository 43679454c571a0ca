/*
 * Builds the General page's controls, fills them from the engine page and hands back what the user
 * enters. Load copies the page's view and field texts into the controls while loading_ keeps the
 * handlers quiet. Each edit box carries its control id as object name: eventFilter turns it back
 * into a field and, on focus loss, passes the box to CommitEdit, which either reloads the page or
 * holds the refused text. Lists and the check box commit from their own signals. Both Define
 * dialogs apply their result to the engine page and then call Load.
 */
#include "document/task_edit/ui/general_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "document/brenmo_doc.h"
#include "document/definitions/ui/filter_dialog.h"
#include "model/records/task_record.h"
#include "document/task_edit/ui/percent_complete_dialog.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Also restores the choice, as clear() drops it; an index of -1 leaves the list with nothing
// chosen.
void FillList(QComboBox& list, const std::vector<ListItem>& items, int selected) {
  list.clear();
  for (const ListItem& item : items) list.addItem(ToQt(item.text), item.data);
  list.setCurrentIndex(selected);
}

}  // namespace

GeneralPageWidget::GeneralPageWidget(CTaskBoxGeneral& page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* columns = new QHBoxLayout(this);
  const auto group = [&](int id, const char* title) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::number(id));
    box->setTitle(QString::fromLatin1(title));
    columns->addWidget(box);
    return new QFormLayout(box);
  };
  // The object name and the edits_ entry must both carry control.id: eventFilter finds the field
  // by the name, and Load finds the box through the map.
  const auto edit = [&](QFormLayout& form, CTaskBoxGeneral::Control control, const char* label, bool centred) {
    auto* line = new QLineEdit(this);
    line->setObjectName(QString::number(control.id));
    if (centred) line->setAlignment(Qt::AlignCenter);
    line->installEventFilter(this);
    edits_[control.id] = line;
    form.addRow(QString::fromLatin1(label), line);
    return line;
  };
  QFormLayout& left = *group(2019, "");
  edit(left, CTaskBoxGeneral::kOriginalDuration, "Original Duration", true);
  edit(left, CTaskBoxGeneral::kRemainingDuration, "Remaining Duration", true);
  // Built by hand because the box shares its row with a button. It needs the same name, event
  // filter and edits_ entry as the boxes made by edit(), or Load would find no box for this id.
  QLineEdit* percent = new QLineEdit(this);
  percent->setObjectName(QString::number(CTaskBoxGeneral::kPercentComplete.id));
  percent->setAlignment(Qt::AlignCenter);
  percent->installEventFilter(this);
  edits_[CTaskBoxGeneral::kPercentComplete.id] = percent;
  definePercent_ = new QPushButton(QStringLiteral("Define..."), this);
  definePercent_->setObjectName(QStringLiteral("129"));
  auto* percentRow = new QHBoxLayout;
  percentRow->addWidget(percent);
  percentRow->addWidget(definePercent_);
  left.addRow(QStringLiteral("% Complete"), percentRow);
  canStretch_ = new QComboBox(this);
  canStretch_->setObjectName(QStringLiteral("665"));
  left.addRow(QStringLiteral("Can stretch"), canStretch_);

  QFormLayout& middle = *group(2020, "");
  calendar_ = new QComboBox(this);
  calendar_->setObjectName(QStringLiteral("192"));
  middle.addRow(QStringLiteral("Calendar"), calendar_);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("664"));
  defineMonitor_ = new QPushButton(QStringLiteral("Define..."), this);
  defineMonitor_->setObjectName(QStringLiteral("677"));
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(type_);
  typeRow->addWidget(defineMonitor_);
  middle.addRow(QStringLiteral("Type"), typeRow);
  QLineEdit* priority = edit(middle, CTaskBoxGeneral::kPriority, "Priority", true);
  priority->setInputMask(QString());
  ignore_ = new QCheckBox(QStringLiteral("Ignore"), this);
  ignore_->setObjectName(QStringLiteral("2352"));
  middle.addRow(ignore_);

  QFormLayout& right = *group(899, "");
  edit(right, CTaskBoxGeneral::kWbs, "WBS", false);
  edit(right, CTaskBoxGeneral::kObs, "OBS", false);
  edit(right, CTaskBoxGeneral::kComment, "Comment", false);

  // activated comes from a user's choice and not from setCurrentIndex, so filling the lists does
  // not commit anything.
  connect(calendar_, &QComboBox::activated, this, [this](int index) {
    if (!loading_) page_.CommitCalendar(index);
  });
  connect(canStretch_, &QComboBox::activated, this, [this](int index) {
    if (!loading_) page_.CommitCanStretch(index);
  });
  // When the page turns the new type down, Load puts the list back to the index held in the page's
  // view.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    if (!loading_ && !page_.CommitType(index)) Load();
  });
  // clicked, unlike toggled, is not sent by setChecked, so Load can set the box without a commit.
  connect(ignore_, &QCheckBox::clicked, this, [this](bool checked) {
    if (!loading_) page_.CommitCheckField(checked, CTaskBoxGeneral::kIgnore.field);
  });
  connect(definePercent_, &QPushButton::clicked, this, [this] { DefinePercentComplete(); });
  connect(defineMonitor_, &QPushButton::clicked, this, [this] { DefineMonitorFilter(); });
}

// Gives null for an id without a box. Load uses the result unchecked, so every control in kEdits
// needs a box from the constructor.
QLineEdit* GeneralPageWidget::Edit(int controlId) const {
  const auto found = edits_.find(controlId);
  return found != edits_.end() ? found->second : nullptr;
}

// UpdatePage runs first because the view and the field texts are read after it. Without a task the
// controls keep what they showed.
void GeneralPageWidget::Load() {
  page_.UpdatePage();
  if (page_.GetTask() == nullptr) return;
  // Disabling a box that has the focus makes it lose the focus, which eventFilter would otherwise
  // take as a commit in the middle of the fill.
  loading_ = true;
  const GeneralPageView& view = page_.View();
  for (const CTaskBoxGeneral::Control& control : CTaskBoxGeneral::kEdits) {
    QLineEdit* line = Edit(control.id);
    const QString text = ToQt(page_.GetFieldText(control.field));
    // setText moves the cursor and drops the selection and undo history, so a box whose text is
    // already right is left alone.
    if (line->text() != text) line->setText(text);
  }
  Edit(CTaskBoxGeneral::kRemainingDuration.id)->setEnabled(view.remainingEnabled);
  Edit(CTaskBoxGeneral::kPercentComplete.id)->setEnabled(view.percentEnabled);
  canStretch_->setEnabled(view.canStretchEnabled);
  ignore_->setChecked(view.ignore);
  FillList(*calendar_, view.calendars, view.calendarIndex);
  FillList(*type_, view.types, view.typeIndex);
  type_->setEnabled(view.typeEnabled);
  defineMonitor_->setVisible(view.monitorDefineVisible);
  canStretch_->clear();
  for (const std::string& text : view.canStretch) canStretch_->addItem(ToQt(text));
  canStretch_->setCurrentIndex(view.canStretchIndex);
  loading_ = false;
}

// A box losing the focus as the page goes commits nothing.
GeneralPageWidget::~GeneralPageWidget() { DetachChildrenFromOwner(*this); }

// A successful commit reloads the whole page, so that this box shows the task's own wording of the
// value and the other controls follow. If the commit fails but the box still equals the field's
// text, the focus may leave. With "abc" typed over a field of "5", the texts differ and the box
// takes the focus back.
void GeneralPageWidget::CommitEdit(QLineEdit& line, int field) {
  if (page_.CommitFieldText(line.text().toStdString(), field)) {
    Load();
    return;
  }
  // Refused: the text stays, selected, with the focus.
  if (page_.GetFieldText(field) != line.text().toStdString()) {
    line.selectAll();
    // The focus is still on its way to another widget here, so setFocus waits for the event loop.
    // With the line as context, the call is dropped if the box is deleted first.
    QTimer::singleShot(0, &line, [&line] { line.setFocus(); });
  }
}

bool GeneralPageWidget::eventFilter(QObject* watched, QEvent* event) {
  auto* line = qobject_cast<QLineEdit*>(watched);
  if (line == nullptr || loading_) return QWidget::eventFilter(watched, event);
  const int id = line->objectName().toInt();
  int field = -1;
  for (const CTaskBoxGeneral::Control& control : CTaskBoxGeneral::kEdits)
    if (control.id == id) field = control.field;
  // Returning false lets the box handle the event itself; a name that is not a known control id
  // ends here too.
  if (field < 0) return false;
  if (event->type() == QEvent::FocusOut) {
    // Runs before the box sees its own FocusOut, since a filter is called ahead of the widget.
    CommitEdit(*line, field);
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Esc gives the control the task's value back, selected.
    const QString value = ToQt(page_.GetFieldText(field));
    if (line->text() != value) {
      line->setText(value);
      line->selectAll();
    }
    // Esc stops here even when the text was unchanged; passed on, it would reach a surrounding
    // dialog, which takes it as Cancel.
    return true;
  }
  return false;
}

void GeneralPageWidget::DefineMonitorFilter() {
  CBrenmoDoc* plan = page_.GetDocument();
  if (plan == nullptr) return;
  CFilterDlg dialog(*plan, FilterCriteriaTable::Mode::list, true, this);
  // The dialog's own filter is filled before it opens; if the page has none to give, no dialog is
  // shown.
  if (!page_.GetMonitorFilter(dialog.GetFilter())) return;
  if (dialog.exec() != QDialog::Accepted) return;
  page_.ApplyMonitorFilter(dialog.GetFilter());
  Load();
}

void GeneralPageWidget::DefinePercentComplete() {
  CBrenmoDoc* plan = page_.GetDocument();
  if (page_.GetTask() == nullptr || plan == nullptr) return;
  // One value for each way of computing the percentage, so the dialog can show them side by side
  // before the user picks a method.
  const PercentCompleteWhatIf values = page_.WhatIfPercentComplete();
  CPComplt dialog;
  dialog.m_nTaskType = page_.GetTask()->TaskType;
  dialog.m_nMethod = values.method;
  dialog.m_values = {values.entered, values.byChildDurations, values.byChildMean, values.byRemaining};
  PercentCompleteDialog window(
      dialog, [plan](double value) { return plan->FormatNumber(value, 3, 0); }, this);
  if (window.exec() != QDialog::Accepted) return;
  // Only the method is taken from the dialog; Load then shows the percentage that the task has
  // under it.
  page_.ApplyPercentCompleteMethod(window.Method());
  Load();
}

}  // namespace quel
