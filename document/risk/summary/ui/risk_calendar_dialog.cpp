/*
 * Keeps the dialog's widgets and the model's editor in step in both directions. An editing button
 * or a change of row acts on the model and then calls Load, which redraws the window from the
 * editor's state. Typing goes the other way: FieldChanged copies the boxes into the editor's
 * fields and refreshes only the list and the distribution text. Both set loading_ while they write
 * to widgets, so that signals raised by those writes are not taken for user input. Profile saving
 * and loading do nothing until SetFileChooser has been given a chooser.
 */
#include "document/risk/summary/ui/risk_calendar_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "document/task_edit/ui/page_widget_helpers.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/date_box.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/widget_teardown.h"
#include "risk/inputs/risk_calendar_editor.h"
#include "risk/risk.h"

namespace quel {

namespace {

// One limit serves both spin rows, the block size and the probability percentage.
constexpr int kSpinMaximum = 100;

// Returns the pieces by value, so a range-for can walk them after the text they were cut from is
// gone.
StringArray CalendarTokens(std::string_view text, char32_t separator) {
  StringArray tokens;
  SplitTokens(tokens, text, separator);
  return tokens;
}

// The id becomes the object name, which is the key Button() searches by, so it must be unique
// among the dialog's push buttons.
QPushButton* AddCalendarButton(QDialog& dialog, QBoxLayout& row, const char* text, int id) {
  auto* button = new QPushButton(QString::fromUtf8(text), &dialog);
  button->setObjectName(QString::number(id));
  row.addWidget(button);
  return button;
}

// AddSpinButtons returns a bare layout; the holder widget gives it an owner. Only the first spin
// button gets the id as its name, and if none was made the step is skipped.
QWidget* SpinRow(QDialog& dialog, QLineEdit& box, int maximum, const char* spinId) {
  auto* holder = new QWidget(&dialog);
  std::vector<QToolButton*> spin;
  QHBoxLayout* row = AddSpinButtons(box, maximum, {}, &spin);
  row->setContentsMargins(0, 0, 0, 0);
  holder->setLayout(row);
  if (!spin.empty()) spin.front()->setObjectName(QString::fromUtf8(spinId));
  return holder;
}

}  // namespace

// The plan is captured by reference for the help button, so it must outlive the dialog.
CRiskCalendarDlg::CRiskCalendarDlg(CRisk& calendarRisk, CBrenmoDoc& plan, QWidget* parent)
    : QDialog(parent), model_(calendarRisk, plan) {
  setWindowTitle(QStringLiteral("Probabilistic Calendar"));
  setObjectName(QStringLiteral("2274"));
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Calendar:"), this));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("766"));
  name_->setReadOnly(true);
  top->addWidget(name_);
  on_ = new QCheckBox(QStringLiteral("Risk On for this calendar"), this);
  on_->setObjectName(QStringLiteral("2664"));
  top->addWidget(on_);
  outer->addLayout(top);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("1492"));
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Apply to"),
                          QStringLiteral("Block size"), QStringLiteral("non-working\nprobability")});
  list_->header()->setSectionResizeMode(QHeaderView::Stretch);
  outer->addWidget(list_);

  auto* fields = new QFormLayout;
  // The to-date box reads and shows its dates in finish sense.
  auto* fromBox = new CQuelDateTimeEditCtrl(false, this);
  auto* toBox = new CQuelDateTimeEditCtrl(true, this);
  for (CQuelDateTimeEditCtrl* box : {fromBox, toBox}) {
    box->SetPlan(DateEntryOf(&plan));
    box->SetShowTime(false);
  }
  fromBox->setObjectName(QStringLiteral("1490"));
  toBox->setObjectName(QStringLiteral("1491"));
  // The date controls are reduced to their inner line edits here, so Load and FieldChanged can
  // treat dates, block size and probability alike.
  from_ = &fromBox->Edit();
  to_ = &toBox->Edit();
  applyTo_ = new QComboBox(this);
  applyTo_->setObjectName(QStringLiteral("1493"));
  // The resource holds the choices in one string, so "A#B" would give item 0 "A" and item 1 "B".
  // The editor's applyTo value is this index, which makes the order in the resource significant.
  for (const std::string& choice : CalendarTokens(LoadResString(kStrCalendarApplyToChoices), U'#'))
    applyTo_->addItem(QString::fromStdString(choice));
  // Adding the first item to an empty combo box makes it current, so this returns the box to no
  // choice until Load sets one.
  applyTo_->setCurrentIndex(-1);
  block_ = new QLineEdit(this);
  block_->setObjectName(QStringLiteral("128"));
  probability_ = new QLineEdit(this);
  probability_->setObjectName(QStringLiteral("127"));
  auto* blockRow = new QHBoxLayout;
  blockRow->addWidget(SpinRow(*this, *block_, kSpinMaximum, "1278"));
  blockUnits_ = new QLabel(QStringLiteral("(days)"), this);
  blockUnits_->setObjectName(QStringLiteral("1496"));
  blockRow->addWidget(blockUnits_);
  fields->addRow(QStringLiteral("From:"), fromBox);
  fields->addRow(QStringLiteral("To:"), toBox);
  fields->addRow(QStringLiteral("Apply to:"), applyTo_);
  fields->addRow(QStringLiteral("Block size:"), blockRow);
  auto* probabilityRow = new QHBoxLayout;
  probabilityRow->addWidget(SpinRow(*this, *probability_, kSpinMaximum, "1336"));
  probabilityRow->addWidget(new QLabel(QStringLiteral("%"), this));
  fields->addRow(QStringLiteral("Non-working probability:"), probabilityRow);
  outer->addLayout(fields);

  auto* operations = new QHBoxLayout;
  QPushButton* add = AddCalendarButton(*this, *operations, "&Add", 754);
  QPushButton* remove = AddCalendarButton(*this, *operations, "&Delete", 1015);
  QPushButton* up = AddCalendarButton(*this, *operations, "Move &up", 755);
  QPushButton* down = AddCalendarButton(*this, *operations, "&Move down", 280);
  outer->addLayout(operations);
  distribution_ = new QLineEdit(this);
  distribution_->setObjectName(QStringLiteral("1277"));
  distribution_->setReadOnly(true);
  outer->addWidget(distribution_);
  auto* bottom = new QHBoxLayout;
  QPushButton* save = AddCalendarButton(*this, *bottom, "&Save...", 767);
  QPushButton* load = AddCalendarButton(*this, *bottom, "&Load...", 301);
  bottom->addStretch();
  QPushButton* help = AddCalendarButton(*this, *bottom, "&Help", 9);
  QPushButton* ok = AddCalendarButton(*this, *bottom, "OK", 1);
  ok->setDefault(true);
  QPushButton* cancel = AddCalendarButton(*this, *bottom, "Cancel", 2);
  outer->addLayout(bottom);
  resize(620, 480);

  // Name, unit and fields are read after Open. The signals are connected later still, so this
  // first filling runs none of the handlers below.
  model_.Open();
  name_->setText(QString::fromStdString(model_.CalendarName()));
  if (model_.BlockSizeInSubUnits())
    blockUnits_->setText(QString::fromStdString(LoadResString(kStrCalendarBlockSubUnits)));
  Load();

  RiskCalendarEditor& editor = model_.Editor();
  // Wraps an editing step so that Load follows it, since a step can change the rows, the selection
  // and the fields together.
  const auto then = [this](auto step) {
    return [this, step] {
      step();
      Load();
    };
  };
  connect(add, &QPushButton::clicked, this, then([&editor] { editor.AddCalendarEntry(); }));
  connect(remove, &QPushButton::clicked, this, then([&editor] { editor.DeleteCalendarEntry(); }));
  connect(up, &QPushButton::clicked, this, then([&editor] { editor.MoveCalendarEntryUp(); }));
  connect(down, &QPushButton::clicked, this, then([&editor] { editor.MoveCalendarEntryDown(); }));
  // Uses clicked, which setChecked does not emit, so Load can set the box without coming back
  // here.
  connect(on_, &QCheckBox::clicked, this, then([this] { model_.SetRiskOn(on_->isChecked()); }));
  // Clearing and refilling the list in Load also changes the current item; without the guard Load
  // would call itself through this handler. With no current item the index passed on is -1.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
    if (loading_) return;
    model_.SelectLine(list_->indexOfTopLevelItem(list_->currentItem()));
    Load();
  });
  // textChanged also reports text set by code, not just typing, which is why FieldChanged has to
  // test loading_.
  const auto edited = [this](QLineEdit* box, RiskCalendarField field) {
    connect(box, &QLineEdit::textChanged, this, [this, field] { FieldChanged(field); });
  };
  edited(from_, RiskCalendarField::FromDate);
  edited(to_, RiskCalendarField::ToDate);
  edited(block_, RiskCalendarField::BlockSize);
  edited(probability_, RiskCalendarField::Probability);
  connect(applyTo_, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(RiskCalendarField::ApplyTo); });
  connect(save, &QPushButton::clicked, this, [this] { SaveProfile(); });
  connect(load, &QPushButton::clicked, this, [this] { LoadProfile(); });
  connect(help, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgr_riskCalendars.html"); });
  connect(ok, &QPushButton::clicked, this, &CRiskCalendarDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CRiskCalendarDlg::reject);
}

// Gives null when no push button carries the id. Other widget types are not matched, even if their
// object name is the same number.
QPushButton* CRiskCalendarDlg::Button(int controlId) const {
  return findChild<QPushButton*>(QString::number(controlId));
}

// Redraws everything from the editor. The flag must be up before the first write: fields below
// refers to the editor's own data, and an unguarded write to the From box would make FieldChanged
// copy the old To text over the new value before it was shown.
void CRiskCalendarDlg::Load() {
  loading_ = true;
  RiskCalendarEditor& editor = model_.Editor();
  on_->setChecked(editor.IsRiskOn());
  distribution_->setText(QString::fromStdString(editor.GetDistributionText()));
  list_->clear();
  for (const std::string& line : editor.GetLines()) {
    QStringList columns;
    // Each line is one row with tab-separated columns in header order, so its second piece lands
    // under "To".
    for (const std::string& field : CalendarTokens(line, U'\t')) columns << QString::fromStdString(field);
    new QTreeWidgetItem(list_, columns);
  }
  // An index outside the list yields null, and then no row is made current.
  if (QTreeWidgetItem* selected = list_->topLevelItem(editor.GetSelection())) list_->setCurrentItem(selected);
  const RiskCalendarFields& fields = editor.Fields();
  // Equal text is left alone because setText would move the cursor to the end of the box.
  const auto show = [](QLineEdit* box, const std::string& text) {
    if (box->text().toStdString() != text) box->setText(QString::fromStdString(text));
  };
  // loading_ silences this dialog's handlers only; the editor has its own flag, raised just around
  // the field writes.
  editor.SetFilling(true);
  show(from_, fields.fromDate);
  show(to_, fields.toDate);
  show(block_, fields.blockSize);
  show(probability_, fields.probability);
  applyTo_->setCurrentIndex(fields.applyTo);
  editor.SetFilling(false);
  loading_ = false;
  // The editor names the field to go to next. Any other value, ApplyTo included, leaves the focus
  // where it is.
  switch (editor.GetFocus()) {
    case RiskCalendarField::FromDate: from_->setFocus(); break;
    case RiskCalendarField::ToDate: to_->setFocus(); break;
    case RiskCalendarField::BlockSize: block_->setFocus(); break;
    case RiskCalendarField::Probability: probability_->setFocus(); break;
    default: break;
  }
}

// Copies all five fields, not just the changed one, so the editor sees a consistent set; the
// argument then tells it which one changed.
void CRiskCalendarDlg::FieldChanged(RiskCalendarField field) {
  if (loading_) return;
  RiskCalendarFields& fields = model_.Editor().Fields();
  fields.fromDate = from_->text().toStdString();
  fields.toDate = to_->text().toStdString();
  fields.applyTo = applyTo_->currentIndex();
  fields.blockSize = block_->text().toStdString();
  fields.probability = probability_->text().toStdString();
  // Counted before the editor reacts, for the comparison below.
  const int before = static_cast<int>(model_.Editor().GetLines().size());
  model_.Editor().OnFieldChanged(field);
  // Only the list follows: the field being typed keeps its text and cursor.
  loading_ = true;
  const std::vector<std::string>& lines = model_.Editor().GetLines();
  // Rows are rewritten in place only while the count is the same: with 3 lines before and after,
  // rows 0 to 2 get new text and the current row stays. After a change in count, row i might stand
  // for another entry.
  if (static_cast<int>(lines.size()) == before)
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> columns = CalendarTokens(lines[i], U'\t');
      if (QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i)))
        for (std::size_t c = 0; c < columns.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(columns[c]));
    }
  distribution_->setText(QString::fromStdString(model_.Editor().GetDistributionText()));
  loading_ = false;
}

// An empty path means the user cancelled. Saving changes nothing on show, so no Load follows.
void CRiskCalendarDlg::SaveProfile() {
  if (!chooseFile_) return;
  const std::string path = chooseFile_(DocTypeCalendarRiskProfile, true, LoadResString(kStrCalendarRiskProfileDefaultName),
                                       LoadResString(kStrSaveCalendarRiskProfileTitle));
  if (!path.empty()) model_.SaveProfile(path);
}

// Asks for the general risk profile type, where SaveProfile uses the calendar one. Load then shows
// whatever the editor holds after the attempt.
void CRiskCalendarDlg::LoadProfile() {
  if (!chooseFile_) return;
  const std::string path = chooseFile_(DocTypeRiskProfile, false, "*.csv", LoadResString(kStrLoadRiskProfileTitle));
  if (path.empty()) return;
  model_.LoadProfile(path);
  Load();
}

// Has to happen in the destructor body, while model_ still exists. The base class deletes the
// child widgets after the members are gone, and a signal from a child at that point would reach
// handlers that use them.
CRiskCalendarDlg::~CRiskCalendarDlg() { DetachChildrenFromOwner(*this); }

// If the model refuses, the window stays open with the edits still in it.
void CRiskCalendarDlg::accept() {
  if (model_.Accept()) QDialog::accept();
}

// The chooser is set before exec because the profile buttons can be pressed as soon as the window
// runs.
bool ShowProbabilisticCalendarDialog(CRisk& calendarRisk, CBrenmoDoc& plan, CalendarFileChooser chooser,
                                     QWidget* parent) {
  CRiskCalendarDlg dialog(calendarRisk, plan, parent);
  dialog.SetFileChooser(std::move(chooser));
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
