/*
 * Builds the risk grid, the splitter and the sub-page tabs, and links them in both directions to
 * the engine that decides what they show. User actions go to the engine from signal handlers; the
 * engine answers through the view methods, such as GridChanged, ShowSubPage and ShowRisk. Because
 * those methods move the same splitter and tabs that the user does, placing_ is raised around them
 * so that the page does not report its own changes as the user's. Grid refreshes are put off to
 * the event loop and merged.
 */
#include "register/qualitative/ui/risk_register_qual_page.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/history/ui/risk_history_widget.h"
#include "register/history/ui/risk_waterfall_widget.h"
#include "register/qualitative/ui/risk_columns_dialog.h"
#include "register/window/risk_register_dlg.h"
#include "register/qualitative/ui/risk_data_form_page.h"
#include "register/qualitative/ui/risk_mitigation_page_widget.h"
#include "register/qualitative/ui/risk_notes_values_pages.h"

namespace quel {

// Creates the engine first, since the grid and sub-pages are built on parts of it, and attaches
// the page as its view last, when the widgets that the view methods touch exist.
RiskRegisterQualPage::RiskRegisterQualPage(CRiskRegisterDlg& dlg, QWidget* parent)
    : QWidget(parent), dlg_(dlg), engine_(std::make_unique<CRiskRegisterQual>(dlg)) {
  setObjectName("RiskRegisterQualitative");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("RiskRegisterQualSplitter");
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_);

  grid_ = new GridWidget(engine_->Grid().Cells(), splitter_);
  grid_->setObjectName("RiskRegisterRisks");
  // The grid's own two title rows stand for the headers.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->SetUseModelWidths(true);
  grid_->SetFocusCellHook([this](int row, int column) { engine_->Grid().OnFocusCellChanged(row, column); });
  connect(grid_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
    if (index.row() != kRiskGridTitleRow) return;
    // The selection is dropped only when the engine reports that the header click took effect.
    if (engine_->Grid().ClickHeader(index.column())) grid_->clearSelection();
  });
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeSelection(); });
  splitter_->addWidget(grid_);

  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName("RiskRegisterQualTabs");
  details_ = new RiskDataFormPage(engine_->DataForm(), dlg, tabs_);
  notes_ = new RiskNotesPage(engine_->Notes(), tabs_);
  mitigation_ = new RiskMitigationPage(engine_->Mitigation(), tabs_);
  userValues_ = new RiskUserValuesPage(engine_->UserValues(), tabs_);
  // The tab count before each addTab is the index of the page being made, so the order of the
  // captions must agree with the kQual page constants. A caption with no matching constant gets an
  // empty page.
  for (const std::string& caption : engine_->SubPageCaptions()) {
    QWidget* page = nullptr;
    if (tabs_->count() == kQualDetailsPage) {
      // The form scrolls rather than hold the splitter up.
      auto* scroll = new QScrollArea(tabs_);
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      // The scroll area takes ownership of the form; details_ remains a plain pointer to it.
      scroll->setWidget(details_);
      page = scroll;
    } else if (tabs_->count() == kQualMitigationPage) {
      page = mitigation_;
    } else if (tabs_->count() == kQualNotesPage) {
      page = notes_;
    } else if (tabs_->count() == kQualUserPage) {
      page = userValues_;
    } else if (tabs_->count() == kQualChartPage) {
      // The waterfall and history widgets are made only in this loop, and ShowRisk uses both
      // without a test, so the captions must reach both indexes.
      page = waterfall_ = new RiskWaterfallWidget(dlg, tabs_);
    } else if (tabs_->count() == kQualHistoryPage) {
      page = history_ = new RiskHistoryWidget(dlg, engine_.get(), tabs_);
    } else {
      page = new QWidget(tabs_);
    }
    tabs_->addTab(page, QString::fromStdString(caption));
  }
  // Connected after the tabs are added, because the first addTab makes its page current and would
  // otherwise be reported as a choice.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (!placing_ && index >= 0) engine_->ShowPage(index);
  });
  splitter_->addWidget(tabs_);
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int position, int) {
    if (placing_) return;
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The engine returns the largest share the grid may take. With a total of 600 and a share of
    // 0.75 the limit is 450: a drag to 500 is set back to 450 and 150, a drag to 400 stays.
    const double split = engine_->OnSplitterMoved(position, total);
    // The tab strip keeps its share below the cap.
    if (position > static_cast<int>(total * split)) {
      placing_ = true;
      const int grid = static_cast<int>(total * split);
      splitter_->setSizes({grid, total - grid});
      placing_ = false;
    }
  });
  engine_->SetView(this);
}

// Detaches the view while the page is still whole, so the engine, which is destroyed after this
// body, no longer holds a pointer to it.
RiskRegisterQualPage::~RiskRegisterQualPage() { engine_->SetView(nullptr); }

void RiskRegisterQualPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  engine_->OnSize(width(), height());
}

void RiskRegisterQualPage::PlaceAreas(const RegisterRect& grid, const RegisterRect& tabs) {
  placing_ = true;
  splitter_->setSizes({grid.height, tabs.height});
  placing_ = false;
}

void RiskRegisterQualPage::GridChanged() {
  // Edits end inside the view's own commit: the view is shown again once
  // its editor has closed, and once for all changes of one step.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Lowered before the refresh, so a change reported during it queues another one instead of
    // being lost.
    refreshPending_ = false;
    grid_->ItemModel().Refresh();
  });
}

// Repaints the visible cells without refreshing the model, whichever row changed.
void RiskRegisterQualPage::GridRowChanged(int /*row*/) { grid_->viewport()->update(); }

void RiskRegisterQualPage::SelectGridRow(int row, int column) {
  QAbstractItemModel* model = grid_->model();
  // A row outside the model or a grid without columns is ignored; the column is not checked here.
  if (row < 0 || row >= model->rowCount() || model->columnCount() == 0) return;
  const QItemSelection cells(model->index(row, 0), model->index(row, model->columnCount() - 1));
  // Selecting the whole row replaces the old selection and, if that changes it, reaches the engine
  // through TakeSelection. The current cell is then set with NoUpdate so that it leaves this
  // selection alone.
  grid_->selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
  grid_->selectionModel()->setCurrentIndex(model->index(row, column), QItemSelectionModel::NoUpdate);
  grid_->scrollTo(model->index(row, column));
}

void RiskRegisterQualPage::SubPageCaptionChanged(int index) {
  const std::vector<std::string> captions = engine_->SubPageCaptions();
  if (index >= 0 && index < static_cast<int>(captions.size()))
    tabs_->setTabText(index, QString::fromStdString(captions[static_cast<std::size_t>(index)]));
}

void RiskRegisterQualPage::ShowSubPage(int index) {
  placing_ = true;
  tabs_->setCurrentIndex(index);
  placing_ = false;
}

// The first four pages read their values from the engine's parts, so those must already hold the
// risk; the last two take it from the argument.
void RiskRegisterQualPage::ShowRisk(CQualitativeRisk* risk) {
  details_->Load();
  notes_->Load();
  userValues_->Load();
  mitigation_->Load();
  history_->ShowRisk(risk);
  waterfall_->ShowRisk(risk);
}

bool RiskRegisterQualPage::RunColumnChooser(CRiskRegisterColumns& chooser) {
  if (columnChooser_) return columnChooser_(chooser);
  QtDefinitionDialogs definitions(dlg_.m_pDoc->Context(), this);
  RiskColumnsDialog dialog(chooser, definitions, this);
  return dialog.exec() == QDialog::Accepted;
}

// The selection lists cells, not rows. The set reduces them to one entry per row in ascending
// order: eight cells in row 5 and eight in row 3 become 3, 5.
void RiskRegisterQualPage::TakeSelection() {
  std::set<int> rows;
  for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) rows.insert(index.row());
  engine_->Grid().SetSelectedRows({rows.begin(), rows.end()});
}

}  // namespace quel
