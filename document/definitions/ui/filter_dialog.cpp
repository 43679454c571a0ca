#include "document/definitions/ui/filter_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

// Row number, Logic, Task Field, Position, Operator, Selection.
constexpr int kColumnWidths[FilterCriteriaTable::kColumns] = {22, 40, 145, 50, 55, 110};
constexpr const char* kHelpTopic = "dlgf_filter.html";

}  // namespace

CFilterDlg::CFilterDlg(CBrenmoDoc& document, FilterCriteriaTable::Mode mode, bool simple, QWidget* parent)
    : QDialog(parent), document_(document), table_(document, mode, simple) {
  setWindowTitle(simple ? QString::fromStdString(LoadResString(kStrMonitorFilterCaption)) : QStringLiteral("Filter"));
  auto* layout = new QVBoxLayout(this);

  auto* nameRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
  name_ = new QLineEdit(this);
  nameLabel->setBuddy(name_);
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name_);
  layout->addLayout(nameRow);

  auto* criteria = new QGroupBox(QStringLiteral("Filter Criteria"), this);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  grid_ = new GridWidget(table_.Cells(), criteria);
  // The cells hold their own heading row and row numbers.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  for (int column = 0; column < FilterCriteriaTable::kColumns; ++column)
    grid_->setColumnWidth(column, kColumnWidths[column] * 2);
  grid_->setMinimumSize(760, 260);
  // The focus cell offers its choices as a drop-down list.
  grid_->SetFocusCellHook([this](int row, int column) {
    table_.Cells().SetFocusCell({row, column});
    table_.OnFocusCell(row, column);
  });
  criteriaLayout->addWidget(grid_);
  layout->addWidget(criteria);

  auto* options = new QHBoxLayout;
  showParentTasks_ = new QCheckBox(QStringLiteral("&Show Parent Tasks"), this);
  caseSensitive_ = new QCheckBox(QStringLiteral("C&ase Sensitive"), this);
  options->addWidget(showParentTasks_);
  options->addWidget(caseSensitive_);
  options->addStretch();
  layout->addLayout(options);
  // The monitor form has no Show Parent Tasks; Case Sensitive takes its place.
  showParentTasks_->setVisible(!simple);
  connect(showParentTasks_, &QCheckBox::toggled, this, [this](bool on) { table_.GetFilter().SetShowParentTasks(on); });
  connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { table_.GetFilter().SetCaseSensitive(on); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  clearAll_ = buttons->addButton(QStringLiteral("&Clear All"), QDialogButtonBox::ActionRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFilterDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFilterDlg::reject);
  connect(clearAll_, &QPushButton::clicked, this, [this] {
    table_.ClearGrid();
    grid_->ItemModel().Refresh();
  });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(document_.Context(), kHelpTopic); });
}

void CFilterDlg::ShowFilter() {
  table_.Open();
  const CFilter& filter = table_.GetFilter();
  const bool showParents = filter.GetShowParentTasks();
  const bool caseSensitive = filter.GetCaseSensitive();
  showParentTasks_->setChecked(showParents);
  caseSensitive_->setChecked(caseSensitive);
  name_->setText(QString::fromStdString(table_.name));
  grid_->ItemModel().Refresh();
  grid_->setCurrentIndex(grid_->ItemModel().index(1, FilterCriteriaTable::kField));
  name_->setFocus();
}

int CFilterDlg::exec() {
  ShowFilter();
  return QDialog::exec();
}

void CFilterDlg::accept() {
  table_.name = name_->text().toStdString();
  if (table_.OnOK()) {
    QDialog::accept();
    return;
  }
  // Refused: the rows stay as typed for the user to mend.
  grid_->ItemModel().Refresh();
  name_->setFocus();
}

}  // namespace quel
