/*
 * Shows the report designer's state in a window and turns the user's actions into calls on the
 * ReportDesigner it owns. Steps that can change what is shown go through Run, which calls the
 * designer and then Refresh, so the controls are filled from the designer and do not keep a state
 * of their own. A step may also end the designer; ended_ records this, and from then on no further
 * step runs. Closing the window unloads the designer first and then ends it.
 */
#include "companions/report_designer/ui/frm_report_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdlib>

#include "companions/common/argument_lists.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "companions/report_designer/ui/frm_adv_opt.h"

namespace quel {

namespace {

// Twips of the window's layout at 15 to the pixel.
constexpr int Px(int twips) { return twips / 15; }

// Refresh uses the same indexes for boxes_, so the order matters: 0 to 3 belong to the standard
// layout, 4 and 5 to the tabular one, and 6 is the page breaks box. The index has to be 0 to 6.
bool* LayoutBox(LayoutControls& layout, std::size_t index) {
  bool* boxes[] = {&layout.chkStdIndepthRiskInfo, &layout.chkStdRiskAssessment, &layout.chkStdMitActions,
                   &layout.chkStdImpactedTasks,   &layout.chkTabMitActions,     &layout.chkTabImpactedTasks,
                   &layout.chkIncludePageBreaks};
  return boxes[index];
}

}  // namespace

frmReportForm::frmReportForm(DesignerPorts ports, DesignerSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      session_(session),
      onEnded_([] { std::exit(0); }) {
  setObjectName(QStringLiteral("frmReportForm"));
  setFixedSize(Px(10515), Px(6585));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabCtrl"));
  tabs_->setGeometry(8, 8, Px(10215), Px(5655));
  tabs_->addTab(MakeLayoutTab(), QStringLiteral("Layout"));
  tabs_->addTab(MakeFilterTab(), QStringLiteral("Filter"));
  tabs_->addTab(MakeFieldsTab(), QStringLiteral("Tabular Fields"));
  build_ = new QPushButton(QStringLiteral("&Build Report"), this);
  build_->setObjectName(QStringLiteral("cmdBuildReport"));
  // The window is 701 pixels wide, so the button starts at 583 and ends 8 short of the right edge;
  // at 391 it lies 6 below the tabs, which end at 385.
  build_->setGeometry(width() - 8 - 110, Px(5655) + 14, 110, 26);
  connect(build_, &QPushButton::clicked, this, [this] { BuildReport(); });
  // The tabs come first because the designer is given the engines of the grids on them. The
  // designer in turn has to exist before Refresh can read from it.
  std::array<QuelGrid*, 5> engineGrids{};
  for (std::size_t i = 0; i < grids_.size(); ++i) engineGrids[i] = &grids_[i]->Grid();
  designer_ = std::make_unique<ReportDesigner>(ports, session_, engineGrids);
  for (int number = 1; number <= 5; ++number) ConnectGrid(number);
  Refresh();
}

frmReportForm::~frmReportForm() = default;

// Runs one step and then redraws the window. DesignerEnded is how a step says that the designer is
// over: the window is ended and not redrawn. Other exceptions go on to the caller.
void frmReportForm::Run(const std::function<void()>& step) {
  if (ended_) return;
  try {
    step();
  } catch (const DesignerEnded&) {
    Ended();
    return;
  }
  Refresh();
}

void frmReportForm::Ended() {
  // Set before the handler is called, so that if it returns, later events find the window ended.
  // The default handler exits the process and does not return.
  ended_ = true;
  hide();
  onEnded_();
}

bool frmReportForm::LoadWithCommandLine(const std::string& commandText) {
  bool build = false;
  // If Load ends the designer, the assignment does not happen and build stays false.
  Run([&] { build = designer_->Load(ParseDesignerCommandLine(commandText)); });
  return build && !ended_;
}

void frmReportForm::BuildReport() {
  Run([this] { designer_->BuildReport(); });
  // close() waits until the step is over, because closeEvent runs a step of its own.
  if (!ended_ && designer_->CloseRequested()) close();
}

void frmReportForm::EditAdvancedOptions() {
  frmAdvOpt dialog(this);
  // Null tells the dialog that there are no parameters yet.
  dialog.SetParaNode(designer_->HasParameters() ? &designer_->Parameters() : nullptr);
  dialog.exec();
  if (dialog.Accepted()) designer_->SetParameters(dialog.GetParaNode());
}

void frmReportForm::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
    return;
  }
  // Closing saves the definition and clears the running flag; then the
  // designer ends.
  Run([this] { designer_->Unload(); });
  // Unload may itself have ended the designer, in which case Run has already called Ended.
  if (!ended_) {
    EndDesignerSteps(session_);
    Ended();
  }
  event->accept();
}

void frmReportForm::ConnectGrid(int number) {
  QuelGridWidget* grid = grids_[static_cast<std::size_t>(number - 1)];
  // The outer lambda outlives this call and so copies number; the inner one may refer to it
  // because Run calls it at once.
  connect(grid, &QuelGridWidget::CellClick, this,
          [this, number](int row, int col) { Run([&] { designer_->OnCellClick(number, row, col); }); });
  connect(grid, &QuelGridWidget::AfterEdit, this,
          [this, number](int row, int col) { Run([&] { designer_->OnAfterEdit(number, row, col); }); });
  // Goes past Run, so no redraw follows a key press; the key is passed on so that OnKeyPress can
  // work on it directly.
  connect(grid, &QuelGridWidget::KeyPress, this, [](std::int16_t* key) { ReportDesigner::OnKeyPress(*key); });
  connect(grid, &QuelGridWidget::KeyUp, this,
          [this, number](std::int16_t* key, int) { Run([&] { designer_->OnKeyUp(number, *key); }); });
  if (number >= 2) {
    QComboBox* box = anyAll_[static_cast<std::size_t>(number - 1)];
    connect(box, &QComboBox::currentTextChanged, this, [this, number](const QString& text) {
      // Refresh sets this text too, and Qt signals that change like one by the user; refreshing_
      // keeps it from being written back halfway through a redraw.
      if (!refreshing_) designer_->SetAnyAllBoxText(number, text.toStdString());
    });
  }
}

void frmReportForm::Refresh() {
  if (!designer_) return;
  refreshing_ = true;
  const LayoutControls& layout = designer_->Layout();
  setWindowTitle(QString::fromStdString(designer_->WindowTitle()));
  optStdLayout_->setChecked(layout.chosenOption == kReportTypeStandard);
  optTabLayout_->setChecked(layout.chosenOption == kReportTypeTabular);
  optCustLayout_->setChecked(layout.chosenOption == kReportTypeCustom);
  // LayoutBox needs a layout it can point into for writing, and the designer's is const here.
  LayoutControls copy = layout;
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(*LayoutBox(copy, i));
  for (std::size_t i = 0; i < 4; ++i) boxes_[i]->setEnabled(layout.standardBoxesEnabled);
  boxes_[4]->setEnabled(layout.tabularBoxesEnabled);
  boxes_[5]->setEnabled(layout.tabularBoxesEnabled);
  cmdCustChangeStyleSheet_->setEnabled(layout.customControlsEnabled);
  lblStyleSheet_->setEnabled(layout.customControlsEnabled);
  lblStyleSheet_->setText(QString::fromStdString(layout.lblStyleSheet));
  cmdAdvanced_->setEnabled(layout.customControlsEnabled);
  imgStdLayout_->setEnabled(layout.imgStdLayoutEnabled);
  imgTabLayout_->setEnabled(layout.imgTabLayoutEnabled);
  // Index 2 is the Tabular Fields tab, the third one added.
  tabs_->setTabEnabled(2, layout.tabularFieldsTabEnabled);
  for (int number = 2; number <= 5; ++number) {
    const bool shown = designer_->GridShown(number);
    grids_[static_cast<std::size_t>(number - 1)]->setVisible(shown);
    anyAll_[static_cast<std::size_t>(number - 1)]->setVisible(shown);
    gridLabels_[static_cast<std::size_t>(number - 1)]->setVisible(shown);
    anyAll_[static_cast<std::size_t>(number - 1)]->setCurrentText(
        QString::fromStdString(designer_->GetAnyAllText(number)));
  }
  for (QuelGridWidget* grid : grids_) grid->update();
  // The names are added once; later calls find the list filled and keep it.
  if (levels_->count() == 0)
    for (const std::string& name : designer_->LevelNames()) levels_->addItem(QString::fromStdString(name));
  // Qt::MatchFixedString ignores case. No match gives -1, which leaves the combo box without a
  // choice.
  const int level = levels_->findText(QString::fromStdString(designer_->LevelComboText()), Qt::MatchFixedString);
  levels_->setCurrentIndex(level);
  const FieldSelectionLists& lists = designer_->Lists();
  // Both lists are filled anew on each redraw, which loses the current row, so it is set again
  // from the designer.
  available_->clear();
  for (const std::string& item : lists.available) available_->addItem(QString::fromStdString(item));
  available_->setCurrentRow(lists.availableCurrent);
  selected_->clear();
  for (const std::string& item : lists.selected) selected_->addItem(QString::fromStdString(item));
  selected_->setCurrentRow(lists.selectedCurrent);
  refreshing_ = false;
}

}  // namespace quel
