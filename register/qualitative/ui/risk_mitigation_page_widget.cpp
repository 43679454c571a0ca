/*
 * Shows the engine's response, title and action grid in Qt controls and passes each user choice
 * back to that engine. Nothing is kept here but the sort state and a loading flag: a handler calls
 * the engine, and Load then reads everything back, so the controls follow what the engine
 * accepted. Load raises loading_ while it fills the controls, and the title and grid handlers stay
 * quiet during that time.
 */
#include "register/qualitative/ui/risk_mitigation_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/qualitative/risk_mitigation_page.h"

namespace quel {

RiskMitigationPage::RiskMitigationPage(CRiskRegisterQualMitsDlg& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName("RiskMitigationPage");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Response:", this));
  response_ = new QComboBox(this);
  top->addWidget(response_);
  useActions_ = new QCheckBox("Use Detailed Actions", this);
  top->addWidget(useActions_);
  titleLabel_ = new QLabel("Title", this);
  top->addWidget(titleLabel_);
  title_ = new QLineEdit(this);
  title_->setAutoFillBackground(true);
  top->addWidget(title_, 1);
  layout->addLayout(top);
  grid_ = new GridWidget(page_.Actions().Cells(), this);
  grid_->setObjectName("RiskActions");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->SetUseModelWidths(true);
  // List cells open as lists of their choices.
  grid_->SetFocusCellHook([this](int row, int column) {
    // The engine learns the focus cell before it is told that editing begins there.
    page_.Actions().Cells().SetFocusCell({row, column});
    page_.Actions().OnBeginEdit(row, column);
  });
  connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    // Only a press on row 1, the second row of the grid, sorts; presses on other rows are left to
    // the grid.
    if (index.row() != 1) return;
    // A second click on the same title sorts the other way.
    const bool ascending = sortColumn_ != index.column() || !sortAscending_;
    // Starting from -1, a first press on column 2 sorts ascending, a second descending, and a
    // press on column 3 ascending again.
    sortColumn_ = index.column();
    sortAscending_ = ascending;
    if (page_.Actions().SortByColumn(index.column(), ascending)) grid_->viewport()->update();
  });
  // The reload waits for the event loop, so the edit that changed the cell can finish before the
  // grid is refreshed. Changes signalled while Load runs are ignored, or each refresh could queue
  // another.
  connect(grid_->model(), &QAbstractItemModel::dataChanged, this, [this] {
    if (!loading_) QTimer::singleShot(0, this, [this] { Load(); });
  });
  layout->addWidget(grid_, 1);
  connect(useActions_, &QCheckBox::clicked, this, [this](bool checked) {
    page_.OnUseActionsClicked(checked);
    Load();
  });
  // Qt sends activated, like clicked above, for user actions only, so filling the controls in Load
  // does not come back as a choice.
  connect(response_, &QComboBox::activated, this, [this](int index) {
    page_.OnResponseChosen(index);
    Load();
  });
  connect(title_, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) page_.OnTitleLeft(title_->text().toStdString());
  });
  Load();
}

void RiskMitigationPage::Load() {
  loading_ = true;
  response_->clear();
  for (const std::string& name : page_.ResponseNames()) response_->addItem(QString::fromStdString(name));
  response_->setCurrentIndex(page_.ResponseIndex());
  response_->setEnabled(page_.ResponseEnabled());
  const bool shown = page_.Shown();
  // The element type is spelled out because the four pointers have different types and a plain
  // braced list would not compile.
  for (QWidget* control : std::initializer_list<QWidget*>{useActions_, titleLabel_, title_, grid_}) control->setVisible(shown);
  useActions_->setChecked(page_.UsesActions());
  useActions_->setEnabled(page_.Editable());
  title_->setEnabled(page_.Editable());
  title_->setText(QString::fromStdString(page_.Title()));
  QPalette palette = title_->palette();
  palette.setColor(QPalette::Base, ToQColor(page_.TitleColour()));
  title_->setPalette(palette);
  grid_->ItemModel().Refresh();
  loading_ = false;
}

}  // namespace quel
