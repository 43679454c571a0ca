/*
 * Builds the column setup dialog and keeps its controls in step with one ColumnSetup that the
 * caller owns. List clicks and tab changes pick the current column, LoadCurrent copies that column
 * into the controls, and each control's signal writes its value straight back into the column.
 * Adding, removing or moving a column goes through ColumnSetup first; the lists, the selection and
 * the controls are then rebuilt from it in that order. The shared filling_ flag separates the two
 * directions: while it is set, values put into the controls by code are not written back.
 * FormatBarchartColumns wraps a run of the dialog and passes the setup to the view on OK.
 */
#include "views/barchart/ui/columns_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_select/format_columns_model.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/outside_program.h"
#include "views/barchart/format/column_setup.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kMaxHeadingLength = 32;
constexpr int kMaxWidth = 100;
constexpr int kMaxDecimals = 6;
constexpr int kWeightingEntry = 3;
constexpr int kFirstUserFieldId = 202;
// The position in this table is the entry number in the summary box, so the order must match the
// resource text. Index 3 holds 'w', which is what kWeightingEntry refers to.
constexpr char kSummaryCodes[] = {'s', 'o', 'a', 'w', 'f', 'b'};

QString Text(unsigned int number) { return QString::fromStdString(LoadResString(number)); }

// Splits at each '#', and empty parts keep their place, so "a##b" gives three entries. The
// positions matter because entry numbers are turned into stored column values.
QStringList Entries(unsigned int number) { return Text(number).split(QLatin1Char('#')); }

// Looks a stored code up in the table: 'a' gives 2, for example. An unknown code falls back to
// entry 4, which is 'f'.
int SummaryEntry(int code) {
  for (int entry = 0; entry < 6; ++entry)
    if (kSummaryCodes[entry] == code) return entry;
  return 4;
}

}  // namespace

// The setup is held by reference and must outlive the dialog. The plan may be null: the field
// chooser then stays empty, and help, the font dialogs and the prompts do nothing. Signals are
// connected before the first fill, so that fill depends on filling_ to keep from writing into the
// setup.
CColumns::CColumns(ColumnSetup& setup, CBrenmoDoc* plan, QWidget* parent)
    : QDialog(parent), setup_(setup), plan_(plan) {
  setWindowTitle(QStringLiteral("Columns"));
  auto* layout = new QGridLayout(this);

  auto* chooser = new QVBoxLayout;
  fieldTabs_ = new QTabBar(this);
  fieldTabs_->addTab(Text(kStrGroupedFieldsTab));
  fieldTabs_->addTab(Text(kStrAlphabeticFieldsTab));
  fields_ = new QTreeWidget(this);
  fields_->setHeaderLabels({Text(kStrSelectorFieldsHeading)});
  fields_->header()->hide();
  fields_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fields_->setSelectionBehavior(QAbstractItemView::SelectRows);
  fields_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The filter lets Return or Enter in the tree add the selected fields.
  fields_->installEventFilter(this);
  chooser->addWidget(fieldTabs_);
  chooser->addWidget(fields_);
  layout->addLayout(chooser, 0, 0, 8, 1);

  auto* moves = new QVBoxLayout;
  const auto button = [this, moves](const char* text, int id) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    // Button() finds a button by this property.
    b->setProperty("controlId", id);
    // A push button in a QDialog is auto-default unless told otherwise, so Enter could press one
    // of these while the user works in another control.
    b->setAutoDefault(false);
    moves->addWidget(b);
    return b;
  };
  QPushButton* add = button("&>", kAddButton);
  QPushButton* remove = button("&<", kRemoveButton);
  QPushButton* up = button("&Up", kUpButton);
  QPushButton* down = button("&Down", kDownButton);
  moves->addStretch();
  layout->addLayout(moves, 0, 1, 8, 1);

  auto* lists = new QVBoxLayout;
  listTabs_ = new QTabBar(this);
  listTabs_->addTab(Text(kStrLeftColumnsTab));
  listTabs_->addTab(Text(kStrRightColumnsTab));
  auto* stack = new QStackedWidget(this);
  leftList_ = new QListWidget(stack);
  rightList_ = new QListWidget(stack);
  for (QListWidget* list : {leftList_, rightList_}) {
    list->installEventFilter(this);
    stack->addWidget(list);
  }
  lists->addWidget(listTabs_);
  lists->addWidget(stack);
  layout->addLayout(lists, 0, 2, 8, 1);

  auto* form = new QGridLayout;
  // The lambda below advances this row by reference, and the check boxes and buttons added later
  // continue from the same counter. Reordering these statements therefore changes the layout.
  int row = 0;
  const auto labelled = [this, form, &row](const char* text, QWidget* control) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setBuddy(control);
    form->addWidget(label, row, 0);
    form->addWidget(control, row, 1);
    ++row;
    return label;
  };
  heading1_ = new QLineEdit(this);
  heading2_ = new QLineEdit(this);
  for (QLineEdit* edit : {heading1_, heading2_}) edit->setMaxLength(kMaxHeadingLength);
  labelled("T&op Heading:", heading1_);
  labelled("B&ottom Heading:", heading2_);
  align_ = new QComboBox(this);
  align_->addItems(Entries(kStrColumnAlignments));
  labelled("Text &Alignment:", align_);
  width_ = new QSpinBox(this);
  // A stored width above 100 is shown as 100. Because LoadCurrent runs with filling_ set, the
  // column keeps its own number until the user changes the box.
  width_->setRange(0, kMaxWidth);
  labelled("Column &Width:", width_);
  format_ = new QComboBox(this);
  labelled("&Format:", format_);
  decimals_ = new QSpinBox(this);
  decimals_->setRange(0, kMaxDecimals);
  labelled("Decimal &Places:", decimals_);
  hideZeros_ = new QCheckBox(QStringLiteral("Hide &zeros"), this);
  noPrint_ = new QCheckBox(QStringLiteral("Do &not print this column"), this);
  total_ = new QCheckBox(QStringLiteral("&Total this column"), this);
  wrap_ = new QCheckBox(QStringLiteral("&Wrap text"), this);
  for (QCheckBox* box : {hideZeros_, noPrint_, total_, wrap_}) form->addWidget(box, row++, 0, 1, 2);
  formula_ = new QLineEdit(this);
  formula_->setFont(QFont(QString::fromStdString(plan != nullptr ? plan->Context().GetIniString("Options", "CalcColTextName", "Courier New") : std::string("Courier New"))));
  formula_->installEventFilter(this);
  // The label is kept as a member because it is enabled and disabled together with its box.
  formulaLabel_ = labelled("Column &Formula:", formula_);
  summary_ = new QComboBox(this);
  summary_->addItems(Entries(kStrColumnSummaryModes));
  summaryLabel_ = labelled("&Summary/Monitors display:", summary_);
  // This box has no label and is shown just for the weighting entry of the summary box above it.
  weighting_ = new QLineEdit(this);
  weighting_->installEventFilter(this);
  form->addWidget(weighting_, row++, 1);
  showTotal_ = new QCheckBox(QStringLiteral("Show Total &Line"), this);
  form->addWidget(showTotal_, row++, 0, 1, 2);
  auto* headingFont = new QPushButton(QStringLiteral("Column Heading Font..."), this);
  headingFont->setProperty("controlId", kHeadingFontButton);
  auto* totalFont = new QPushButton(QStringLiteral("Total Line Font..."), this);
  totalFont->setProperty("controlId", kTotalFontButton);
  form->addWidget(headingFont, row, 0);
  form->addWidget(totalFont, row++, 1);
  connect(headingFont, &QPushButton::clicked, this, [this] { ChooseFont(false); });
  connect(totalFont, &QPushButton::clicked, this, [this] { ChooseFont(true); });
  layout->addLayout(form, 0, 3, 8, 1);

  auto* buttons = new QDialogButtonBox(this);
  auto* report = buttons->addButton(QStringLiteral("Su&mmary..."), QDialogButtonBox::ActionRole);
  report->setProperty("controlId", kSummaryButton);
  buttons->addButton(QDialogButtonBox::Ok);
  // LeaveFormula compares the focus with this button, so a formula that does not pass cannot hold
  // up cancelling.
  cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
  cancel_->setProperty("controlId", kCancelButton);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  layout->addWidget(buttons, 8, 0, 1, 4);

  connect(buttons, &QDialogButtonBox::accepted, this, &CColumns::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CColumns::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (plan_ != nullptr) ShowHelpTopic(plan_->Context(), "dlgf_columnSetup.html");
  });
  connect(report, &QPushButton::clicked, this, &CColumns::WriteReport);
  connect(fieldTabs_, &QTabBar::currentChanged, this, [this](int) { FillFields(); });
  // The stack is switched even while filling_ is set, because ShowList changes the tab under that
  // flag and relies on this handler to bring up the matching list. The rest is for a tab the user
  // picked: the sheet's current row, or row 0 if it has none, becomes the current column.
  connect(listTabs_, &QTabBar::currentChanged, this, [this, stack](int tab) {
    stack->setCurrentIndex(tab);
    if (filling_) return;
    ShowList(tab == 1);
    QListWidget* list = List(tab == 1);
    OnListRow(tab == 1, list->currentRow() < 0 ? 0 : list->currentRow());
  });
  connect(add, &QPushButton::clicked, this, &CColumns::AddSelectedFields);
  connect(fields_, &QTreeWidget::itemDoubleClicked, this, [this] { AddSelectedFields(); });
  connect(remove, &QPushButton::clicked, this, [this] { RunAndRefresh(&ColumnSetup::RemoveCurrent); });
  connect(up, &QPushButton::clicked, this, [this] { RunAndRefresh(&ColumnSetup::MoveUp); });
  connect(down, &QPushButton::clicked, this, [this] { RunAndRefresh(&ColumnSetup::MoveDown); });
  for (const bool right : {false, true}) {
    // Clearing a list reports row -1 and refilling it reports new rows. Without both tests,
    // FillLists would move the current column while it rebuilds.
    connect(List(right), &QListWidget::currentRowChanged, this, [this, right](int r) {
      if (!filling_ && r >= 0) OnListRow(right, r);
    });
    connect(List(right), &QListWidget::itemDoubleClicked, this,
            [this] { RunAndRefresh(&ColumnSetup::RemoveCurrent); });
  }
  // Each control writes into the current column as it changes.
  const auto current = [this]() -> ColumnDef* {
    // Gives the column a control may write to, or null while code fills the controls, on a blank
    // entry or past the last column. It is looked up at each signal, so the write goes to
    // whichever column is current then.
    if (filling_ || setup_.IsBlankEntry(setup_.Current()) || setup_.Current() >= setup_.ColumnCount()) return nullptr;
    return &setup_.Column(setup_.Current());
  };
  for (QLineEdit* edit : {heading1_, heading2_}) {
    // editingFinished comes on Enter or when the box loses focus, so the lists are rebuilt once
    // per edit and not at each key.
    connect(edit, &QLineEdit::editingFinished, this, [this, current, edit] {
      ColumnDef* column = current();
      if (column == nullptr) return;
      (edit == heading1_ ? column->m_strHeading1 : column->m_strHeading2) = edit->text().toStdString();
      FillLists();
    });
  }
  connect(width_, &QSpinBox::valueChanged, this, [current](int value) {
    if (ColumnDef* column = current()) column->m_nWidth = value;
  });
  connect(decimals_, &QSpinBox::valueChanged, this, [current](int value) {
    if (ColumnDef* column = current()) column->m_nDecimals = value & 0xFF;
  });
  connect(align_, &QComboBox::currentIndexChanged, this, [current](int entry) {
    ColumnDef* column = current();
    if (column == nullptr || entry < 0) return;
    // Entries 0, 1 and 2 are left, centre and right; from 3 on they mean left with an indent.
    // Entry 4 stores 'l' with indent 2, and LoadCurrent turns that back into 2 + 2 = 4.
    column->m_chJustify = entry == 1 ? u'c' : entry == 2 ? u'r' : u'l';
    column->m_nIndent = entry >= 3 ? entry - 2 : 0;
  });
  connect(format_, &QComboBox::currentIndexChanged, this, [this, current](int entry) {
    ColumnDef* column = current();
    if (column == nullptr || entry < 0) return;
    const int id = setup_.FieldId(setup_.Current());
    const CTaskField* field = setup_.FieldOf(id);
    // Calculated, integer, number and cost columns count their formats from 1, the other kinds
    // from 0. Picking entry 2 stores 3 for a cost field but 2 for a date field. LoadCurrent takes
    // the 1 off again, so the two tests must name the same kinds.
    const bool fromOne = id == ColumnDef::kCalculatedField ||
                         (field != nullptr && (field->Type == kFieldTypeInteger || field->Type == kFieldTypeNumber ||
                                               field->Type == kFieldTypeCost));
    column->m_nFormat = entry + (fromOne ? 1 : 0);
  });
  connect(summary_, &QComboBox::currentIndexChanged, this, [this, current](int entry) {
    ColumnDef* column = current();
    if (column == nullptr) return;
    // The first five entries come from the table; entry 5, the last one there, also stores 'b'
    // through the fallback.
    column->m_chSummary = entry >= 0 && entry < 5 ? kSummaryCodes[entry] : 'b';
    weighting_->setVisible(entry == kWeightingEntry);
    // Moving the focus here lets the user type the weighting formula at once, and leaving the box
    // then commits it through eventFilter.
    if (entry == kWeightingEntry) weighting_->setFocus();
  });
  // The pointer to member lets one handler serve all four flags, which are stored as 1 or 0 in
  // 32-bit fields.
  const auto flag = [this, current](QCheckBox* box, std::int32_t ColumnDef::*member) {
    connect(box, &QCheckBox::toggled, this, [current, member](bool on) {
      if (ColumnDef* column = current()) column->*member = on ? 1 : 0;
    });
  };
  flag(hideZeros_, &ColumnDef::m_bHideZeros);
  flag(noPrint_, &ColumnDef::m_bNoPrint);
  flag(total_, &ColumnDef::m_bTotal);
  flag(wrap_, &ColumnDef::m_bWrapText);
  // This setting belongs to the whole setup and not to a column, so it is written without asking
  // for a current column.
  connect(showTotal_, &QCheckBox::toggled, this, [this](bool on) { setup_.showTotalLine = on; });

  // The lists must hold their entries before a sheet is shown. LoadCurrent comes last and sets
  // every control that depends on the column.
  FillFields();
  FillLists();
  showTotal_->setChecked(setup_.showTotalLine);
  ShowList(!setup_.IsInLeftSheet(setup_.Current()));
  LoadCurrent();
}

// Returns null for an unknown id. A button without the property, such as OK or Help, reads as 0,
// so 0 cannot serve as an id.
QPushButton* CColumns::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->property("controlId").toInt() == id) return b;
  return nullptr;
}

// Rebuilds the tree for the chosen tab: 0 gives categories with their fields below them, the other
// a flat list. Each item keeps its own text and field id, so the model is needed just while
// filling.
void CColumns::FillFields() {
  if (plan_ == nullptr) return;
  std::vector<TaskSelectorColumn> none;
  const FormatColumnsModel offered(plan_->GetTaskFields(), none);
  fields_->clear();
  const auto fieldItem = [this, &offered](QTreeWidgetItem* parent, int field) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(fields_);
    item->setText(0, QString::fromStdString(offered.FieldName(field)));
    item->setData(0, Qt::UserRole, field);
  };
  if (fieldTabs_->currentIndex() == 0) {
    for (const FieldGroupRow& group : offered.Groups()) {
      auto* heading = new QTreeWidgetItem(fields_, {QString::fromStdString(group.text)});
      // A category heading carries no field.
      heading->setData(0, Qt::UserRole, 0);
      for (const int field : group.fields) fieldItem(heading, field);
    }
    fields_->expandAll();
    fields_->setRootIsDecorated(true);
  } else {
    for (const int field : offered.OfferedFields()) fieldItem(nullptr, field);
    // A flat list has nothing to expand, so the space for the expand arrows is dropped.
    fields_->setRootIsDecorated(false);
  }
}

// Rebuilds both lists from the setup while keeping each one's row and scroll position. It ends by
// clearing filling_ rather than restoring it, as the other filling helpers do, so none of them may
// be called while another is still filling.
void CColumns::FillLists() {
  filling_ = true;
  for (const bool right : {false, true}) {
    QListWidget* list = List(right);
    const int selected = list->currentRow();
    const int scroll = list->verticalScrollBar()->value();
    list->setUpdatesEnabled(false);
    list->clear();
    for (const std::string& entry : setup_.ListEntries(right)) list->addItem(QString::fromStdString(entry));
    // Keeps the row inside the new list. Row 5 with four entries left becomes 3, no row (-1)
    // becomes 0, and an empty list gives -1, which selects nothing.
    list->setCurrentRow(std::min(std::max(selected, 0), list->count() - 1));
    // Restored after the row is set, because selecting a row can itself scroll the list.
    list->verticalScrollBar()->setValue(scroll);
    list->setUpdatesEnabled(true);
  }
  filling_ = false;
}

void CColumns::ShowList(bool right) {
  setup_.rightShown = right;
  filling_ = true;
  listTabs_->setCurrentIndex(right ? 1 : 0);
  filling_ = false;
}

// Column numbers run through the left sheet and on into the right one, while list rows start at 0
// in each. With three on the left, column 5 is right row 2. The sheet comes from rightShown, so
// that must be up to date before the call.
void CColumns::SelectCurrentInList() {
  const bool right = setup_.rightShown;
  filling_ = true;
  List(right)->setCurrentRow(setup_.Current() - (right ? setup_.LeftCount() : 0));
  List(!right)->setCurrentRow(0);
  filling_ = false;
}

// The reverse of SelectCurrentInList: right row 2 with three on the left makes column 5 current.
void CColumns::OnListRow(bool right, int row) {
  setup_.rightShown = right;
  setup_.SetCurrent(row + (right ? setup_.LeftCount() : 0));
  LoadCurrent();
}

void CColumns::ClearControls() {
  filling_ = true;
  for (QLineEdit* edit : {formula_, heading1_, heading2_, weighting_}) edit->clear();
  for (QWidget* control : {static_cast<QWidget*>(formula_), static_cast<QWidget*>(formulaLabel_),
                           static_cast<QWidget*>(summary_), static_cast<QWidget*>(summaryLabel_),
                           static_cast<QWidget*>(format_), static_cast<QWidget*>(decimals_)})
    control->setEnabled(false);
  summary_->setCurrentIndex(-1);
  format_->clear();
  weighting_->hide();
  // For a spin box clear() empties just the displayed text, so the box looks blank instead of
  // showing a 0 that no column holds.
  width_->clear();
  decimals_->clear();
  for (QCheckBox* box : {hideZeros_, noPrint_, total_, wrap_}) box->setChecked(false);
  filling_ = false;
}

// Copies the current column into the controls. A blank entry, an index past the end and the
// weighting column get empty controls instead. The test order matters, as Column() is reached only
// after the index has passed the first two checks.
void CColumns::LoadCurrent() {
  const int index = setup_.Current();
  if (setup_.IsBlankEntry(index) || index >= setup_.ColumnCount() || setup_.Column(index).m_bWeighting != 0) {
    ClearControls();
    return;
  }
  filling_ = true;
  ColumnDef& column = setup_.Column(index);
  const int id = setup_.FieldId(index);
  weighting_->hide();
  const bool calculated = id == ColumnDef::kCalculatedField;
  for (QWidget* control : {static_cast<QWidget*>(formula_), static_cast<QWidget*>(formulaLabel_),
                           static_cast<QWidget*>(summary_), static_cast<QWidget*>(summaryLabel_)})
    control->setEnabled(calculated);
  if (calculated) {
    const int entry = SummaryEntry(column.m_chSummary);
    // The code is written back as well as shown, so merely loading a column with an unknown code
    // changes it to 'f'.
    column.m_chSummary = kSummaryCodes[entry];
    summary_->setCurrentIndex(entry);
    if (entry == kWeightingEntry) {
      // The weighting formula is not stored in the column being shown. It is read from the last
      // column of the setup, if the setup has a weighting column, so the same text appears
      // whichever weighted column is current.
      weighting_->setText(setup_.HasWeightingColumn()
                              ? QString::fromStdString(setup_.Column(setup_.ColumnCount() - 1).m_strFormula)
                              : QString());
      weighting_->show();
    }
    formula_->setText(QString::fromStdString(column.m_strFormula));
  } else {
    formula_->clear();
    summary_->setCurrentIndex(-1);
  }
  heading1_->setText(QString::fromStdString(column.m_strHeading1));
  heading2_->setText(QString::fromStdString(column.m_strHeading2));
  // Centre and right win over an indent. A left column with indent 1 shows entry 3, and one
  // without an indent shows entry 0.
  align_->setCurrentIndex(column.m_chJustify == u'c'   ? 1
                          : column.m_chJustify == u'r' ? 2
                          : column.m_nIndent != 0      ? column.m_nIndent + 2
                                                       : 0);
  width_->setValue(column.m_nWidth);
  noPrint_->setChecked(column.m_bNoPrint != 0);
  hideZeros_->setChecked(column.m_bHideZeros != 0);
  const CTaskField* field =
      setup_.FieldOf(id);
  const int type = field != nullptr ? field->Type : 0;
  format_->clear();
  format_->setEnabled(true);
  decimals_->setEnabled(false);
  decimals_->clear();
  if (calculated || type == kFieldTypeInteger || type == kFieldTypeNumber || type == kFieldTypeCost) {
    format_->addItems(Entries(kStrColumnNumberFormats));
    // A stored 0 becomes -1 here, which leaves the box with no entry selected.
    format_->setCurrentIndex(column.m_nFormat - 1);
    decimals_->setEnabled(true);
    decimals_->setValue(column.m_nDecimals);
  } else if (type == kFieldTypeStartDate || type == kFieldTypeFinishDate) {
    format_->addItems(Entries(kStrColumnDateFormats));
    format_->setCurrentIndex(column.m_nFormat);
  } else if (type == kFieldTypeDuration) {
    format_->addItems(Entries(kStrColumnDurationFormats));
    format_->setCurrentIndex(column.m_nFormat);
    decimals_->setEnabled(true);
    // With duration format 0 the box stays blank from the clear() above, although it is enabled.
    if (column.m_nFormat != 0) decimals_->setValue(column.m_nDecimals);
  } else if (type == kFieldTypeCode && id > kFirstUserFieldId) {
    format_->addItems(Entries(kStrColumnCodeFormats));
    format_->setCurrentIndex(column.m_nFormat);
  } else {
    format_->setEnabled(false);
  }
  const bool totals = field != nullptr && field->TotalKind != 0;
  total_->setEnabled(totals);
  // A field without totals shows an empty box, but the column's stored flag is left as it was
  // because filling_ is still set.
  total_->setChecked(totals && column.m_bTotal != 0);
  wrap_->setChecked(column.m_bWrapText != 0);
  filling_ = false;
}

void CColumns::AddSelectedFields() {
  std::vector<int> ids;
  for (QTreeWidgetItem* item : fields_->selectedItems()) ids.push_back(item->data(0, Qt::UserRole).toInt());
  bool added = false;
  // AddField stands first so that it runs for every id. With the operands swapped, the first
  // success would skip the remaining fields.
  for (const int id : ids) added = setup_.AddField(id) || added;
  if (!added) return;
  FillLists();
  SelectCurrentInList();
  LoadCurrent();
}

// A false result means nothing changed, so the controls are left alone. Otherwise rightShown is
// read after the operation, so the tab follows if the operation changed it, and the row is
// selected only once the lists hold their new entries.
void CColumns::RunAndRefresh(bool (ColumnSetup::*operation)()) {
  if (!(setup_.*operation)()) return;
  FillLists();
  ShowList(setup_.rightShown);
  SelectCurrentInList();
  LoadCurrent();
}

// Hands the text to the setup, which decides whether it is acceptable. A disabled box counts as
// valid, since it belongs to no editable column.
bool CColumns::LeaveFormula(QLineEdit* edit) {
  // Going to Cancel leaves the text unchecked.
  if (QApplication::focusWidget() == cancel_ || !edit->isEnabled()) return true;
  const std::string text = edit->text().toStdString();
  const bool valid = edit == formula_ ? setup_.CommitFormula(text) : setup_.CommitWeightingFormula(text);
  if (valid) {
    FillLists();
    return true;
  }
  // The focus is still changing when this runs, so it is moved back from the event loop
  // afterwards. Passing edit as the context drops the call if the box is destroyed first.
  QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  return false;
}

bool CColumns::eventFilter(QObject* watched, QEvent* event) {
  // LoadCurrent can hide or disable the box that has the focus, which also raises FocusOut; the
  // filling_ test keeps that from committing text. The event is still passed on below, so the line
  // edit completes its own handling.
  if (event->type() == QEvent::FocusOut && (watched == formula_ || watched == weighting_) && !filling_)
    LeaveFormula(static_cast<QLineEdit*>(watched));
  if (event->type() == QEvent::KeyRelease && watched == fields_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) AddSelectedFields();
  }
  if (event->type() == QEvent::KeyPress && (watched == leftList_ || watched == rightList_) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    RunAndRefresh(&ColumnSetup::RemoveCurrent);
    // The key press is consumed, so the list does not handle Delete as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CColumns::ChooseFont(bool totalLine) {
  if (plan_ == nullptr) return;
  // A reference into the setup, so the values written after OK take effect there directly. Cancel
  // returns before any of them is changed.
  StoredFont& font = totalLine ? setup_.totalFont : setup_.headingFont;
  CFontDlg dialog(plan_->Context(), this);
  // The heading font has no colour of its own.
  dialog.colorEnabled = totalLine;
  dialog.faceName = font.face;
  dialog.pointSize = font.size;
  dialog.bold = (font.style & 1) != 0;
  dialog.italic = (font.style & 2) != 0;
  dialog.underline = (font.style & 4) != 0;
  dialog.color = setup_.totalColour;
  dialog.Load();
  if (fontExec_ ? !fontExec_(dialog) : dialog.exec() != QDialog::Accepted) return;
  font.face = dialog.faceName;
  font.size = dialog.pointSize;
  // The low three bits are bold, italic and underline; the higher ones are kept. A style of 11
  // with just italic ticked becomes 8 + 2 = 10.
  font.style = static_cast<std::uint8_t>((font.style & ~7U) | (dialog.bold ? 1U : 0U) | (dialog.italic ? 2U : 0U) |
                                         (dialog.underline ? 4U : 0U));
  if (totalLine) setup_.totalColour = dialog.color;
}

QString CColumns::ReportPath() { return QDir::temp().filePath(QStringLiteral("Columns.txt")); }

void CColumns::WriteReport() {
  const std::string text = setup_.Report(LoadResString(kStrApplicationTitle));
  QFile file(ReportPath());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    // The file is opened without text translation, so line ends reach the disk just as Report
    // produced them.
    file.write(text.data(), static_cast<qint64>(text.size()));
    // Closing flushes the buffered text before another program is asked to open the file.
    file.close();
  } else if (plan_ != nullptr) {
    PromptRequest request;
    request.text = file.errorString().toStdString();
    request.caption = LoadResString(kStrApplicationTitle);
    plan_->Context().Prompt().Ask(request);
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(ReportPath()));
}

// Closes the dialog only when ValidateAll reports no refusal. Otherwise the user is taken to the
// refused column, and without a plan that happens with no message.
void CColumns::accept() {
  if (const auto refusal = setup_.ValidateAll()) {
    if (plan_ != nullptr) {
      PromptRequest request;
      request.text = setup_.RefusalMessage(*refusal);
      request.caption = LoadResString(kStrApplicationTitle);
      plan_->Context().Prompt().Ask(request);
    }
    ShowList(!setup_.IsInLeftSheet(refusal->column));
    setup_.SetCurrent(refusal->column);
    FillLists();
    SelectCurrentInList();
    LoadCurrent();
    // Comes after LoadCurrent, because a disabled box cannot take the focus and LoadCurrent is
    // what enables it.
    formula_->setFocus();
    return;
  }
  QDialog::accept();
}

bool FormatBarchartColumns(CViewBarchart& view, int current, QWidget* parent,
                           const std::function<bool(CColumns&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  if (plan == nullptr) return false;
  // Declared before the dialog, which holds a reference to it and so must be destroyed first.
  ColumnSetup setup(plan, plan->GetTaskFields(), view.Settings(), current);
  CColumns dialog(setup, plan, parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) view.TakeColumnSetup(setup);
  // The host is told to redraw after Cancel too.
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel
