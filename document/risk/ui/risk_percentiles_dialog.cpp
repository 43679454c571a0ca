/*
 * Lets the user edit percentile entries in a grid and hands the outcome back by value. The
 * constructor puts the entries into grid_ and keeps the full set of values in values_, while the
 * check box and sheet list hold the user's changes themselves. Values() merges these, so a caller
 * reads it after the dialog closes with OK. Row buttons change grid_ first and refresh the view
 * afterwards, because the view is built over grid_'s cells.
 */
#include "document/risk/ui/risk_percentiles_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

constexpr const char* kHelpTopic = "dlgr_riskPercentiles.html";
constexpr int kTypeWidth = 60;
constexpr int kTaskFieldWidth = 80;

// The button carries no caption, so the tip is the only text that names it; it is read as Latin-1.
QPushButton* SmallButton(QWidget* parent, QStyle::StandardPixmap icon, const char* tip) {
  auto* button = new QPushButton(parent);
  button->setIcon(parent->style()->standardIcon(icon));
  button->setToolTip(QString::fromLatin1(tip));
  return button;
}

}  // namespace

CRiskOptionsPercentilesDlg::CRiskOptionsPercentilesDlg(CBrenmoDoc& plan, const RiskPercentilesValues& values,
                                                       const std::vector<std::string>& sheetNames, QWidget* parent)
    : QDialog(parent), plan_(plan), values_(values), grid_(plan) {
  setWindowTitle(QStringLiteral("Risk Percentiles"));
  auto* layout = new QVBoxLayout(this);

  // Filled before the view is created over grid_.Cells(), so the view starts with the entries in
  // place.
  grid_.SetEntries(values.entries);
  auto* gridRow = new QHBoxLayout;
  view_ = new GridWidget(grid_.Cells(), this);
  view_->setColumnWidth(CRiskOptionsPercentilesGrid::kType, kTypeWidth);
  view_->setColumnWidth(CRiskOptionsPercentilesGrid::kTaskField, kTaskFieldWidth);
  view_->setMinimumSize(640, 220);
  gridRow->addWidget(view_, 1);
  auto* moves = new QVBoxLayout;
  moveUp_ = SmallButton(this, QStyle::SP_ArrowUp, "Move up");
  moveDown_ = SmallButton(this, QStyle::SP_ArrowDown, "Move down");
  delete_ = SmallButton(this, QStyle::SP_TrashIcon, "Delete");
  moves->addWidget(moveUp_);
  moves->addWidget(moveDown_);
  moves->addWidget(delete_);
  moves->addStretch(1);
  gridRow->addLayout(moves);
  layout->addLayout(gridRow);
  // After the grid's own handling the focus cell gets its editor.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // grid_ learns the new focus before the cell is announced as changed, so anything that
            // then asks grid_ about the cell meets the new focus.
            grid_.SetFocusCell(current.row(), current.column());
            view_->ItemModel().CellChanged(current.row(), current.column());
          });

  calculateAfterRun_ = new QCheckBox(QStringLiteral("Calculate Risk Percenti&les after running Risk Analysis"), this);
  calculateAfterRun_->setChecked(values.calculateAfterRun);
  // Disabling the box leaves its check mark alone, and Values() reads the mark either way.
  calculateAfterRun_->setEnabled(values.calculateAfterRunEnabled);
  layout->addWidget(calculateAfterRun_);

  auto* sheetRow = new QHBoxLayout;
  sheetRow->addWidget(new QLabel(QStringLiteral("Add columns and custom bars to this sheet:"), this));
  sheet_ = new QComboBox(this);
  // Item 0 stands for no sheet, which is why Values() takes a name only from an index above 0. As
  // the first item added it also becomes the current one, and stays so when no name matches.
  sheet_->addItem(QString::fromStdString(LoadResString(kStrNoSheet)));
  for (const std::string& name : sheetNames) {
    sheet_->addItem(QString::fromStdString(name));
    // count() - 1 is the item just added. With sheets A and B and B stored, B is added as item 2,
    // the count is 3 and index 2 is selected.
    if (name == values.sheetName) sheet_->setCurrentIndex(sheet_->count() - 1);
  }
  sheetRow->addWidget(sheet_, 1);
  layout->addLayout(sheetRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  calculateNow_ = new QPushButton(QStringLiteral("Calculate Now"), this);
  // The box shows every button it holds: the hidden one stays outside.
  if (values.showCalculateNow)
    buttons->addButton(calculateNow_, QDialogButtonBox::ActionRole);
  else
    calculateNow_->hide();
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRiskOptionsPercentilesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRiskOptionsPercentilesDlg::reject);
  // A button with the action role does not raise the box's accepted signal, so this one closes the
  // dialog itself. The flag is set before accept() so that Values() reports how the dialog ended.
  connect(calculateNow_, &QPushButton::clicked, this, [this] {
    values_.calculateNowPressed = true;
    accept();
  });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(plan_.Context(), kHelpTopic); });
  connect(moveUp_, &QPushButton::clicked, this, [this] { OnRowButton([this](int row) { return grid_.MoveUp(row); }); });
  connect(moveDown_, &QPushButton::clicked, this,
          [this] { OnRowButton([this](int row) { return grid_.MoveDown(row); }); });
  connect(delete_, &QPushButton::clicked, this,
          [this] { OnRowButton([this](int row) { return grid_.DeleteEntry(row); }); });
  // Comes after the currentChanged connection, so this first selection also tells grid_ its focus
  // cell.
  ShowGrid(1, CRiskOptionsPercentilesGrid::kType);
}

// The operation gets the focus row and returns the row to focus next; the column stays. It runs
// while the arguments of ShowGrid() are evaluated, so the entries have changed before the view
// refreshes. If moving up row 3 gives 2 with the focus in column 1, the call is ShowGrid(2, 1).
// Without a focus cell nothing happens.
template <typename Operation>
void CRiskOptionsPercentilesDlg::OnRowButton(Operation operation) {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return;
  ShowGrid(operation(current.row()), current.column());
}

// The refresh comes first so that the index is made from the model as it stands after the row
// operation.
void CRiskOptionsPercentilesDlg::ShowGrid(int focusRow, int focusColumn) {
  view_->ItemModel().Refresh();
  view_->setCurrentIndex(view_->ItemModel().index(focusRow, focusColumn));
}

// Starts from values_ so that fields without a control, such as calculateNowPressed, come through
// unchanged.
RiskPercentilesValues CRiskOptionsPercentilesDlg::Values() const {
  RiskPercentilesValues values = values_;
  values.entries = grid_.Entries();
  values.sheetName = sheet_->currentIndex() > 0 ? sheet_->currentText().toStdString() : std::string();
  values.calculateAfterRun = calculateAfterRun_->isChecked();
  return values;
}

// Both OK and Calculate Now end here. The offer works on the entries as edited, not on those the
// dialog opened with, and is made while the dialog is still open.
void CRiskOptionsPercentilesDlg::accept() {
  OfferOrphanedPercentileFieldDeletion(plan_, grid_.Entries());
  QDialog::accept();
}

}  // namespace quel
