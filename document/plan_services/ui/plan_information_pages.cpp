/*
 * Shows the plan's general details, dates and statistics, and writes what was edited on the first
 * two back through their Exchange methods. The pages never commit to the plan there; the one thing
 * set on it directly is the save permission, when leaving the password field changes it. The
 * password has two holders: the line edit shows it, while field_ keeps the state that counts.
 * Typing goes from the widget to field_ and the resulting text comes back, so the two must be
 * brought together after each change.
 */
#include "document/plan_services/ui/plan_information_pages.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_services/plan_information.h"
#include "document/plan_services/plan_statistics.h"
#include "platform/ui/widgets/date_box.h"

namespace quel {

namespace {

// Reads the text as UTF-8, the encoding toStdString() gives back in the Exchange methods.
QString Qt8(const std::string& text) { return QString::fromStdString(text); }

// The result points into the plan's dates, so it is usable only while the plan lives; the data
// date is copied as it stands now.
DateEntryPlan DatePlanOf(const CBrenmoDoc& plan) {
  DateEntryPlan dates;
  dates.dates = &plan.GetDates();
  dates.dataDate = plan.PlanInfo().TimeNow;
  return dates;
}

// The form layout makes the label and ties it to the edit, so an ampersand in the label gives an
// Alt key that focuses it: "P&lanner" answers to Alt+L.
QLineEdit* AddFormEdit(QFormLayout& form, const char* label, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(Qt8(text), parent);
  form.addRow(QString::fromUtf8(label), edit);
  return edit;
}

}  // namespace

CFileInfo::CFileInfo(CBrenmoDoc& plan, const PlanInformationEdit& edit, const QPushButton* cancel, QWidget* parent)
    : QWidget(parent),
      plan_(plan),
      cancel_(cancel),
      field_(plan.Context(), edit.password, edit.readOnlyPermission, plan.IsSavePermitted()) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  title_ = AddFormEdit(*form, "&Title", edit.title, this);
  subTitle1_ = AddFormEdit(*form, "SubTitle&1", edit.subTitle1, this);
  subTitle2_ = AddFormEdit(*form, "SubTitle&2", edit.subTitle2, this);
  planner_ = AddFormEdit(*form, "P&lanner", edit.planner, this);
  company_ = AddFormEdit(*form, "&Company", edit.company, this);
  manager_ = AddFormEdit(*form, "&Manager", edit.manager, this);
  auto* passwordRow = new QHBoxLayout;
  password_ = new QLineEdit(Qt8(edit.password), this);
  password_->setObjectName(QStringLiteral("password"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
  // Losing the focus is an event and not a signal of its own, so eventFilter watches for it.
  password_->installEventFilter(this);
  readOnly_ = new QCheckBox(QStringLiteral("&Allow others to read only"), this);
  passwordRow->addWidget(password_, 1);
  passwordRow->addWidget(readOnly_);
  // This row's field is a layout, for which the form sets no buddy; without setting it by hand
  // Alt+W would not reach the password.
  auto* passwordLabel = new QLabel(QStringLiteral("Pass&word"), this);
  passwordLabel->setBuddy(password_);
  form->addRow(passwordLabel, passwordRow);
  layout->addLayout(form);
  auto* notesGroup = new QGroupBox(QStringLiteral("Plan Notes"), this);
  auto* notesLayout = new QVBoxLayout(notesGroup);
  notes_ = new QPlainTextEdit(Qt8(edit.notes), notesGroup);
  showNotes_ = new QCheckBox(QStringLiteral("Display these notes when the plan is opened."), notesGroup);
  showNotes_->setChecked(edit.showNotesOnOpen);
  notesLayout->addWidget(notes_);
  notesLayout->addWidget(showNotes_);
  layout->addWidget(notesGroup, 1);
  ShowReadOnlyRule();
  shownPassword_ = password_->text();
  // textEdited comes only from the user's typing, so the setText calls below do not run this
  // handler again. With a limit of N and N+3 units shown, typing one more gives N+4, longer than
  // both, and the shown text is put back; deleting one gives N+2, which goes on to field_. A paste
  // that takes a text of N-1 units past the limit also goes on, and is cut there.
  connect(password_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A password read from the file may be longer than typing allows: it
    // shows in full, and typing does not make it longer still.
    if (text.size() > kPlanPasswordMaxUnits && text.size() > shownPassword_.size() &&
        shownPassword_.size() >= kPlanPasswordMaxUnits) {
      password_->setText(shownPassword_);
      return;
    }
    field_.OnEditChange(text.toStdString());
    // Cut to the limit, and a character of two units never half in.
    if (password_->text() != Qt8(field_.GetEditText())) password_->setText(Qt8(field_.GetEditText()));
    shownPassword_ = password_->text();
  });
  // The tick is kept in field_ as well, since Exchange and ShowReadOnlyRule read it from there.
  connect(readOnly_, &QCheckBox::toggled, this, [this](bool checked) { field_.SetReadOnlyChecked(checked); });
  title_->setFocus();
}

// Copies the check box state from field_ to the widget. Signals are blocked because setChecked
// would otherwise emit toggled and send the value back into field_ as if the user had clicked.
void CFileInfo::ShowReadOnlyRule() {
  const QSignalBlocker blocker(readOnly_);
  readOnly_->setEnabled(field_.IsReadOnlyEnabled());
  readOnly_->setChecked(field_.IsReadOnlyChecked());
}

// Only observes: the event goes on to the base class and then to the line edit, which needs it for
// its own focus handling.
bool CFileInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == password_ && event->type() == QEvent::FocusOut) OnPasswordLeft();
  return QWidget::eventFilter(watched, event);
}

void CFileInfo::OnPasswordLeft() {
  // A password that was not edited needs no check, so passing through the field with Tab changes
  // nothing.
  if (!field_.IsEdited()) return;
  // The widget taking the focus is already the application's focus widget.
  const bool toCancel = QApplication::focusWidget() == cancel_;
  // OnKillFocus works on a local copy of the permission, and the plan is told only if the value
  // came back different.
  bool savePermitted = plan_.IsSavePermitted();
  field_.OnKillFocus(plan_.GetFileCompanion().values.password, savePermitted, toCancel);
  if (savePermitted != plan_.IsSavePermitted()) plan_.SetSavePermitted(savePermitted);
  // The check may leave field_ with another text or read-only state than the widgets show, so both
  // are reloaded. shownPassword_ has to follow, as the typing handler measures the next edit
  // against it.
  password_->setText(Qt8(field_.GetEditText()));
  shownPassword_ = password_->text();
  ShowReadOnlyRule();
}

// The password and the read-only tick come from field_ and not from the widgets, so its rules
// decide what is handed on. Members that belong to other pages are left alone.
void CFileInfo::Exchange(PlanInformationEdit& edit) const {
  edit.title = title_->text().toStdString();
  edit.subTitle1 = subTitle1_->text().toStdString();
  edit.subTitle2 = subTitle2_->text().toStdString();
  edit.planner = planner_->text().toStdString();
  edit.company = company_->text().toStdString();
  edit.manager = manager_->text().toStdString();
  edit.password = field_.GetPagePassword();
  edit.readOnlyPermission = field_.IsReadOnlyChecked();
  edit.notes = notes_->toPlainText().toStdString();
  edit.showNotesOnOpen = showNotes_->isChecked();
}

CPlanInfo::CPlanInfo(CBrenmoDoc& plan, const PlanInformationEdit& edit, QWidget* parent)
    : QWidget(parent), plan_(plan) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Plan Dates"), this);
  auto* form = new QFormLayout(group);
  // With a single sub-unit per day a date has no time part to show.
  const bool showTime = plan.GetSubUnitsPerDay() > 1;
  start_ = new CQuelDateTimeEditCtrl(false, group);
  dataDate_ = new CQuelDateTimeEditCtrl(false, group);
  for (CQuelDateTimeEditCtrl* box : {start_, dataDate_}) {
    box->SetPlan(DatePlanOf(plan));
    box->SetShowTime(showTime);
  }
  start_->SetPlanTime(edit.startDate);
  dataDate_->SetPlanTime(edit.dataDate);
  form->addRow(QStringLiteral("Start:"), start_);
  form->addRow(QStringLiteral("Data Date:"), dataDate_);
  auto* finish = new QLabel(Qt8(edit.calculatedFinishText), group);
  // No member keeps this label, so the name is the way to find it among the children.
  finish->setObjectName(QStringLiteral("finish"));
  form->addRow(QStringLiteral("Finish:"), finish);
  layout->addWidget(group);
  layout->addStretch(1);
}

void CPlanInfo::Exchange(PlanInformationEdit& edit) const {
  // Both parses share this variable, but it is copied only after a success, so a failed data date
  // cannot pick up the start date.
  int date = 0;
  if (plan_.ParseDate(start_->Edit().text().toStdString(), date, false)) edit.startDate = date;
  if (plan_.ParseDate(dataDate_->Edit().text().toStdString(), date, false)) edit.dataDate = date;
}

void CPlanInfo::SelectDataDate() {
  dataDate_->Edit().setFocus();
  dataDate_->Edit().selectAll();
}

CStatsDlg::CStatsDlg(CBrenmoDoc& plan, QWidget* parent) : QWidget(parent) {
  const StatisticsPageTexts texts = BuildStatisticsPageTexts(plan);
  auto* layout = new QHBoxLayout(this);
  // The rows hold pointers into texts, which lives until the constructor ends; each edit gets its
  // own copy of the string, so nothing points there afterwards.
  const auto group = [this](const char* title, std::initializer_list<std::pair<const char*, const std::string*>> rows) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    auto* form = new QFormLayout(box);
    for (const auto& [label, value] : rows) {
      auto* edit = new QLineEdit(Qt8(*value), box);
      edit->setReadOnly(true);
      // The group title is part of the name because labels repeat: "Task Statistics/Total" and
      // "Plan Costs/Total" are different boxes.
      edit->setObjectName(QString::fromUtf8(title) + QLatin1Char('/') + QString::fromUtf8(label));
      form->addRow(QString::fromUtf8(label), edit);
    }
    return box;
  };
  auto* left = new QVBoxLayout;
  left->addWidget(group("Task Statistics", {{"Normal", &texts.normal},
                                            {"Summary", &texts.summary},
                                            {"Milestone", &texts.milestone},
                                            {"Hammock", &texts.hammock},
                                            {"Monitor", &texts.monitor},
                                            {"Total", &texts.total},
                                            {"Completed tasks", &texts.completed}}));
  left->addWidget(group("Plan Duration", {{"Plan Finish:", &texts.planFinish}, {"Plan Duration:", &texts.planDuration}}));
  auto* right = new QVBoxLayout;
  right->addWidget(group("Plan Details", {{"Calendars", &texts.calendars},
                                          {"Links", &texts.links},
                                          {"Resources", &texts.resources},
                                          {"Resource Teams", &texts.resourceTeams},
                                          {"Resource Demands", &texts.resourceDemands}}));
  right->addWidget(group("Plan Costs", {{"Budget", &texts.budget},
                                        {"Remaining", &texts.remaining},
                                        {"Earned", &texts.earned},
                                        {"Actual", &texts.actual},
                                        {"Total", &texts.totalCost}}));
  layout->addLayout(left);
  layout->addLayout(right);
}

}  // namespace quel
