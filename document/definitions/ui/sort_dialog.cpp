#include "document/definitions/ui/sort_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

constexpr int kColumnWidths[SortKeyTable::kColumns] = {15, 150, 55, 50, 50};
constexpr const char* kHelpTopic = "dlgf_sort.html";

}  // namespace

CSortDlg::CSortDlg(CBrenmoDoc& document, bool editOnly, QWidget* parent)
    : QDialog(parent), document_(document), table_(document, editOnly) {
  setWindowTitle(QStringLiteral("Sort"));
  auto* layout = new QVBoxLayout(this);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("Name:"), this));
  name_ = new QLineEdit(this);
  nameRow->addWidget(name_);
  layout->addLayout(nameRow);

  auto* criteria = new QGroupBox(QStringLiteral("Sort Criteria"), this);
  auto* criteriaLayout = new QVBoxLayout(criteria);
  grid_ = new GridWidget(table_.Cells(), criteria);
  for (int column = 0; column < SortKeyTable::kColumns; ++column)
    grid_->setColumnWidth(column, kColumnWidths[column] * 2);
  grid_->setMinimumHeight(200);
  criteriaLayout->addWidget(grid_);
  layout->addWidget(criteria);
  // After the grid's own handling the key cells offer their lists.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            table_.OnFocusCell(current.row(), current.column());
            grid_->ItemModel().CellChanged(current.row(), current.column());
          });

  auto* options = new QGridLayout;
  keepSummary_ = new QCheckBox(QStringLiteral("Keep Summary Task Structure"), this);
  caseSensitive_ = new QCheckBox(QStringLiteral("C&ase Sensitive"), this);
  orderByLabel_ = new QLabel(QStringLiteral("Order By"), this);
  bySortCriteria_ = new QRadioButton(QStringLiteral("Sort Criteria"), this);
  byGroupCode_ = new QRadioButton(QStringLiteral("Group Code"), this);
  options->addWidget(keepSummary_, 0, 0);
  options->addWidget(caseSensitive_, 1, 0);
  options->addWidget(orderByLabel_, 0, 1);
  options->addWidget(bySortCriteria_, 1, 1);
  options->addWidget(byGroupCode_, 2, 1);
  layout->addLayout(options);
  connect(keepSummary_, &QCheckBox::toggled, this,
          [this](bool on) { table_.GetSortSpec().SetKeepSummaryStructure(on); });
  connect(caseSensitive_, &QCheckBox::toggled, this, [this](bool on) { table_.GetSortSpec().SetCaseSensitive(on); });
  connect(byGroupCode_, &QRadioButton::toggled, this, [this](bool on) { table_.orderByGroupCode = on; });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* clearAll = buttons->addButton(QStringLiteral("&Clear All"), QDialogButtonBox::ActionRole);
  QPushButton* insertRow = buttons->addButton(QStringLiteral("Insert Row"), QDialogButtonBox::ActionRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSortDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSortDlg::reject);
  connect(clearAll, &QPushButton::clicked, this, [this] {
    table_.ClearAll();
    name_->clear();
    grid_->ItemModel().Refresh();
  });
  connect(insertRow, &QPushButton::clicked, this, [this] {
    table_.InsertRow(grid_->currentIndex().row());
    grid_->ItemModel().Refresh();
  });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(document_.Context(), kHelpTopic); });
}

void CSortDlg::ShowSpec() {
  table_.Open();
  const CSortSpec& spec = table_.GetSortSpec();
  keepSummary_->setChecked(spec.GetKeepSummaryStructure());
  caseSensitive_->setChecked(spec.GetCaseSensitive());
  (table_.orderByGroupCode ? byGroupCode_ : bySortCriteria_)->setChecked(true);
  for (QWidget* widget : {static_cast<QWidget*>(orderByLabel_), static_cast<QWidget*>(bySortCriteria_),
                          static_cast<QWidget*>(byGroupCode_)})
    widget->setVisible(table_.ShowsOrderBy());
  name_->setText(QString::fromStdString(table_.name));
  grid_->ItemModel().Refresh();
  grid_->setCurrentIndex(grid_->ItemModel().index(1, SortKeyTable::kField));
  name_->setFocus();
}

int CSortDlg::exec() {
  ShowSpec();
  return QDialog::exec();
}

void CSortDlg::accept() {
  table_.name = name_->text().toStdString();
  table_.orderByGroupCode = byGroupCode_->isChecked() && table_.ShowsOrderBy();
  if (table_.OnOK()) QDialog::accept();
}

}  // namespace quel
