/*
 * Lets the user edit parameter names and values in a grid and hands the result back as a new
 * document. The constructor builds the controls and ties the grid's events to the parameter
 * functions; SetParaNode then fills the grid, and OkClicked checks the names before it takes over
 * the grid's content. GetParaNode and Accepted are meant to be read once the dialog has closed.
 */
#include "companions/report_designer/ui/frm_adv_opt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/report_designer/advanced_parameters.h"
#include "companions/report_designer/filter_grid.h"

namespace quel {

frmAdvOpt::frmAdvOpt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmAdvOpt"));
  setWindowTitle(QStringLiteral("Advanced options"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* frameLayout = new QVBoxLayout(frame);
  auto* label = new QLabel(frame);
  label->setObjectName(QStringLiteral("Label1"));
  frameLayout->addWidget(label);
  grid_ = new QuelGridWidget(frame);
  grid_->setObjectName(QStringLiteral("pgPara"));
  grid_->setMinimumSize(420, 200);
  frameLayout->addWidget(grid_);
  // Has no parent yet; addLayout below hands it to the frame's layout.
  auto* rowButtons = new QHBoxLayout;
  auto* deleteRow = new QPushButton(QStringLiteral("Delete selected parameter"), frame);
  deleteRow->setObjectName(QStringLiteral("cmdDelRow"));
  auto* deleteAll = new QPushButton(QStringLiteral("Delete all parameters"), frame);
  deleteAll->setObjectName(QStringLiteral("cmdDelAll"));
  rowButtons->addWidget(deleteRow);
  rowButtons->addWidget(deleteAll);
  frameLayout->addLayout(rowButtons);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  QuelGrid& grid = grid_->Grid();
  SetUpParameterGrid(grid);
  grid.EnterEdit();
  connect(grid_, &QuelGridWidget::CellClick, this, [this](int row, int col) { ParameterCellClick(grid_->Grid(), row, col); });
  // The key comes by pointer so that the handler can change it: zero takes Enter away from
  // whatever handles the key next, and other keys pass untouched.
  connect(grid_, &QuelGridWidget::KeyPress, this, [this](std::int16_t* key) {
    if (*key != kEnterKeyAscii) return;
    AdvanceParameterEntry(grid_->Grid());
    *key = 0;
  });
  connect(grid_, &QuelGridWidget::KeyDown, this, [this](std::int16_t* key, int) {
    QuelGrid& parameters = grid_->Grid();
    // Rows count from 0, so with 4 rows this acts on row 3. On the rows above, the arrow key is
    // left to the grid.
    if (*key == kDownArrowKeyCode && parameters.CurrentRow() == parameters.Rows() - 1) AdvanceParameterEntry(parameters);
  });
  connect(deleteRow, &QPushButton::clicked, this, [this] { DeleteSelectedParameter(grid_->Grid()); });
  connect(deleteAll, &QPushButton::clicked, this, [this] { DeleteAllParameters(grid_->Grid()); });
  connect(ok, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAdvOpt::SetParaNode(const CXmlDocumentWrapper* parameters) {
  // A null pointer leaves parameters_ as it is, but the grid is still given the chance to show
  // that there are none.
  if (parameters) parameters_ = *parameters;
  GridFromParameters(grid_->Grid(), parameters);
}

void frmAdvOpt::OkClicked() {
  const std::string problem = ParameterNamesProblem(grid_->Grid());
  // A problem keeps the dialog open and parameters_ untouched, so the user can correct the grid or
  // still cancel.
  if (!problem.empty()) {
    QMessageBox::warning(this, QStringLiteral("Advanced options"), QString::fromStdString(problem));
    return;
  }
  parameters_ = ParametersFromGrid(grid_->Grid());
  // Set before accept() ends the dialog's loop, as the caller tests it after exec(). Nothing sets
  // it back, so one dialog object serves one showing.
  accepted_ = true;
  accept();
}

}  // namespace quel
