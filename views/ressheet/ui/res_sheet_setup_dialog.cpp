/*
 * Builds the dialog, passes its edits to a ResSheetSetup and redraws the lists from it, so that
 * object and not the widgets holds the state. Field choices, inserted or deleted columns and
 * resource moves reach it at once; headings, alignment and width wait in the edit fields until
 * StoreColumn runs, when another column is selected, a column is inserted or OK is pressed.
 * shownLine_ remembers which column those fields belong to, and filling_ silences the selection
 * handler while code changes the list. Decimals and hidden zeros are stored only on OK.
 */
#include "views/ressheet/ui/res_sheet_setup_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "views/resgraph/res_graph_commands.h"
#include "views/resgraph/res_graph_style_dialogs.h"
#include "views/ressheet/res_sheet_attributes.h"
#include "views/ressheet/res_sheet_setup.h"

namespace quel {

namespace {

// "This value is too large."
constexpr int kValueTooLargeError = 36;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The setup's lines separate their parts with tabs, which become two blanks here, so "1", tab,
// "Name" is shown as "1  Name".
QString Shown(const std::string& line) {
  QString text = Text(line);
  text.replace('\t', QStringLiteral("  "));
  return text;
}

}  // namespace

ResSheetSetupDialog::ResSheetSetupDialog(ResSheetSetup& setup, int column, ApplicationContext& context,
                                         IResGraphDialogs* attributes, QWidget* parent)
    : QDialog(parent), setup_(setup), context_(context), attributes_(attributes) {
  setWindowTitle(QStringLiteral("Resource Sheet Setup"));
  columns_ = new QListWidget(this);
  // Lets eventFilter see the Insert key before the list does.
  columns_->installEventFilter(this);
  field_ = new QComboBox(this);
  // The field id travels as item data, because the row differs from the id as soon as some field
  // is not offered.
  for (const int id : setup_.SheetFieldIds()) field_->addItem(Text(setup_.FieldName(id)), id);
  top_ = new QLineEdit(this);
  bottom_ = new QLineEdit(this);
  alignment_ = new QButtonGroup(this);
  auto* alignRow = new QHBoxLayout;
  int index = 0;
  // The buttons get the ids 0, 1 and 2, which ShowColumn and StoreColumn match to 'l', 'c' and
  // 'r'.
  for (const char* label : {"Le&ft", "C&entre", "R&ight"}) {
    auto* radio = new QRadioButton(QString::fromUtf8(label), this);
    alignment_->addButton(radio, index++);
    alignRow->addWidget(radio);
  }
  width_ = new QLineEdit(this);
  decimals_ = new QSpinBox(this);
  decimals_->setRange(0, 5);
  // The spin box holds its value within 0-5, so a stored 7 would appear as 5 and be written back
  // as 5 on OK.
  decimals_->setValue(setup_.Settings().decimalPlaces);
  hideZeros_ = new QCheckBox(QStringLiteral("&Hide Zeros"), this);
  hideZeros_->setChecked(setup_.Settings().hideZeros != 0);
  auto* insert = new QPushButton(QStringLiteral("&Insert Column"), this);
  auto* remove = new QPushButton(QStringLiteral("&Delete Column"), this);

  available_ = new QListWidget(this);
  displayed_ = new QListWidget(this);
  auto* add = new QPushButton(QStringLiteral("A&dd >"), this);
  auto* addAll = new QPushButton(QStringLiteral("Add &All >>"), this);
  auto* take = new QPushButton(QStringLiteral("< &Remove"), this);
  auto* takeAll = new QPushButton(QStringLiteral("<< Re&move All"), this);
  auto* attributesButton = new QPushButton(QStringLiteral("A&ttributes..."), this);
  attributesButton->setEnabled(attributes_ != nullptr);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* columnForm = new QFormLayout;
  columnForm->addRow(QStringLiteral("Field:"), field_);
  columnForm->addRow(QStringLiteral("To&p:"), top_);
  columnForm->addRow(QStringLiteral("&Bottom:"), bottom_);
  columnForm->addRow(QStringLiteral("Alignment:"), alignRow);
  columnForm->addRow(QStringLiteral("&Width:"), width_);
  columnForm->addRow(QStringLiteral("Decimal places:"), decimals_);
  columnForm->addRow(hideZeros_);
  auto* columnButtons = new QHBoxLayout;
  columnButtons->addWidget(insert);
  columnButtons->addWidget(remove);
  auto* moveButtons = new QVBoxLayout;
  for (QPushButton* button : {add, addAll, take, takeAll}) moveButtons->addWidget(button);
  moveButtons->addStretch();
  auto* grid = new QGridLayout(this);
  grid->addWidget(columns_, 0, 0);
  grid->addLayout(columnForm, 0, 1, 1, 2);
  grid->addLayout(columnButtons, 1, 0);
  grid->addWidget(available_, 2, 0);
  grid->addLayout(moveButtons, 2, 1);
  grid->addWidget(displayed_, 2, 2);
  grid->addWidget(attributesButton, 3, 0);
  grid->addWidget(buttons, 3, 2);

  // The list has already moved to the new row when this runs, so StoreColumn works from
  // shownLine_. If it refuses the width, it has put the selection back and the edit fields must
  // stay as typed.
  connect(columns_, &QListWidget::currentRowChanged, this, [this](int) {
    if (filling_) return;
    if (!StoreColumn()) return;
    ShowColumn();
  });
  // This signal comes only from a user's choice, so the setCurrentIndex in ShowColumn does not
  // choose a field again.
  connect(field_, &QComboBox::activated, this, [this](int at) {
    const int line = columns_->currentRow();
    if (line < 0) return;
    setup_.ChooseField(line, field_->itemData(at).toInt());
    FillColumns(line);
  });
  connect(insert, &QPushButton::clicked, this, [this] { InsertColumn(); });
  connect(remove, &QPushButton::clicked, this, [this] {
    const int line = std::max(columns_->currentRow(), 0);
    if (const unsigned int refused = setup_.DeleteColumn(line)) {
      Refuse(refused);
      return;
    }
    FillColumns(std::min(line, setup_.Settings().columnCount - 1));
  });
  connect(add, &QPushButton::clicked, this, [this] {
    for (QListWidgetItem* item : available_->selectedItems()) setup_.Add(item->data(Qt::UserRole).toInt());
    // Refilled only after the loop, as clearing the list deletes the items being walked.
    FillResources();
  });
  connect(addAll, &QPushButton::clicked, this, [this] {
    setup_.AddAll();
    FillResources();
  });
  connect(take, &QPushButton::clicked, this, [this] {
    const int line = displayed_->currentRow();
    if (line >= 0) setup_.Remove(line);
    FillResources();
  });
  connect(takeAll, &QPushButton::clicked, this, [this] {
    setup_.RemoveAll();
    FillResources();
  });
  connect(attributesButton, &QPushButton::clicked, this, [this] {
    ResContentsFields fields = ResSheetContentsFields(setup_.Settings());
    if (attributes_ != nullptr && attributes_->RunContents(fields))
      ApplyResSheetContents(fields, setup_.EditSettings());
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  available_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A column of -1 becomes 0. The clamp relies on columnCount being at least 1, which DeleteColumn
  // also keeps.
  FillColumns(std::clamp(column, 0, setup_.Settings().columnCount - 1));
  FillResources();
}

void ResSheetSetupDialog::FillColumns(int select) {
  // Clearing and refilling moves the current row; without the flag the handler would store the
  // edit fields in the middle of the refill.
  filling_ = true;
  columns_->clear();
  for (const std::string& line : setup_.ColumnLines()) columns_->addItem(Shown(line));
  columns_->setCurrentRow(std::clamp(select, 0, columns_->count() - 1));
  filling_ = false;
  ShowColumn();
}

void ResSheetSetupDialog::ShowColumn() {
  const int line = columns_->currentRow();
  shownLine_ = line;
  const bool append = line < 0 || setup_.IsAppendLine(line);
  for (QWidget* edit : std::initializer_list<QWidget*>{top_, bottom_, width_}) edit->setEnabled(!append);
  // findData gives -1 for a field that is not offered, which leaves the box blank.
  field_->setCurrentIndex(append ? -1 : field_->findData(setup_.ColumnField(line)));
  if (append) return;
  const ColumnDef& def = setup_.Settings().columns[static_cast<std::size_t>(line)];
  top_->setText(Text(def.m_strHeading1));
  bottom_->setText(Text(def.m_strHeading2));
  width_->setText(QString::number(def.m_nWidth));
  const int align = def.m_chJustify == u'c' ? 1 : def.m_chJustify == u'r' ? 2 : 0;
  if (QAbstractButton* button = alignment_->button(align)) button->setChecked(true);
}

bool ResSheetSetupDialog::StoreColumn() {
  const int line = shownLine_;
  // No column lies behind these lines, so there is nothing to store and the caller may go on.
  if (line < 0 || setup_.IsAppendLine(line) || line >= setup_.Settings().columnCount) return true;
  setup_.SetHeadings(line, top_->text().toStdString(), bottom_->text().toStdString());
  const char16_t letters[] = {u'l', u'c', u'r'};
  const int align = alignment_->checkedId();
  if (align >= 0 && align < 3) setup_.SetAlignment(line, letters[align]);
  if (!setup_.SetWidthText(line, width_->text().toStdString())) {
    ShowEditError(context_, kValueTooLargeError, true);
    // With the flag set, going back to the refused column does not start another StoreColumn.
    filling_ = true;
    columns_->setCurrentRow(line);
    filling_ = false;
    width_->setFocus();
    width_->selectAll();
    return false;
  }
  return true;
}

void ResSheetSetupDialog::FillResources() {
  available_->clear();
  // Both calls walk the same resources in the same order, so entry i of one belongs to entry i of
  // the other. Add would turn away the -1.
  const std::vector<int> availableIds = setup_.AvailableResources();
  const std::vector<std::string> availableLines = setup_.AvailableLines();
  for (std::size_t i = 0; i < availableLines.size(); ++i) {
    auto* item = new QListWidgetItem(Shown(availableLines[i]), available_);
    item->setData(Qt::UserRole, i < availableIds.size() ? availableIds[i] : -1);
  }
  displayed_->clear();
  for (const std::string& line : setup_.DisplayedLines()) displayed_->addItem(Shown(line));
}

void ResSheetSetupDialog::Refuse(unsigned int message) {
  QMessageBox::warning(this, windowTitle(), Text(LoadResString(message)));
}

void ResSheetSetupDialog::InsertColumn() {
  // Stored first, since the insertion shifts the columns and shownLine_ would then point at
  // another one.
  if (!StoreColumn()) return;
  const int line = std::max(columns_->currentRow(), 0);
  if (const unsigned int refused = setup_.InsertColumn(line)) {
    Refuse(refused);
    return;
  }
  FillColumns(line);
}

bool ResSheetSetupDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == columns_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
    InsertColumn();
    // Returning true keeps the key from going on to the list.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Cancel does not undo edits already in the setup object; they reach another settings object only
// through its Apply.
void ResSheetSetupDialog::accept() {
  if (!StoreColumn()) return;
  setup_.EditSettings().decimalPlaces = decimals_->value();
  setup_.EditSettings().hideZeros = hideZeros_->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace quel
