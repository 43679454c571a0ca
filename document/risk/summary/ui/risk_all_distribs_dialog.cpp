/*
 * Shows the risks in a list and the current one in an edit area beneath, while a RiskSummaryModel
 * holds the data and makes the decisions. User actions go from widget signals to the model, which
 * answers through its callbacks, and the Load methods then copy its state into the widgets. The
 * flag loading_ is raised during such copying so that the signals it causes are not taken for user
 * edits. Each group of controls is one page of a stack, matched to the model's group id by
 * position. OK writes the copies to the plan, after which RunRiskSummaryCommand updates the plan
 * once the dialog is gone.
 */
#include "document/risk/summary/ui/risk_all_distribs_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "document/risk/distribution_preview.h"
#include "document/risk/summary/ui/risk_calendar_dialog.h"
#include "document/risk/summary/ui/risk_correl_dialog.h"
#include "document/risk/summary/ui/risk_kind_icons.h"
#include "document/string_ids.h"
#include "document/task_edit/ui/qt_deferred_calls.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/widgets/dialog_helpers.h"
#include "platform/ui/widgets/frame_pages.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/tab_window.h"
#include "platform/ui/widgets/widget_teardown.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kDialogWidth = 800;
constexpr int kDialogHeight = 590;
constexpr int kMargin = 8;
constexpr int kListHeight = 200;
// The areas are stacked by hand. The list ends at 8 + 200 = 208, the On and Delete row starts at
// 214, the tabs reach from 244 to 540 and the bottom buttons start at 554. The display frame lies
// within the tab area, 772 wide and 260 high, and changing one height means shifting what follows.
constexpr QRect kTabArea(kMargin, 244, kDialogWidth - 2 * kMargin, 296);
constexpr QRect kDisplayFrame(kMargin + 6, 274, kDialogWidth - 2 * kMargin - 12, 260);
// Where the groups are laid out before they become pages: outside the
// visible dialog, one frame below the other.
constexpr int kFramesLeft = 2000;
// Upper limit of the spin buttons beside the existence percentage. Typed text is not held to it
// here but goes to the model as it stands.
constexpr int kSpinMaximum = 100;
// Name of the dynamic property that marks an editor already connected by HookGridEditor.
constexpr const char* kHookedEditor = "quelSummaryGridHooked";
// The groups in page order; the last page shows nothing.
constexpr std::array<int, 7> kPageGroups = {kDistributionGroup, kProbabilityGroup, kCalendarGroup, kExistenceGroup,
                                            kNotesGroup,        kCorrelationGroup, kNoRiskGroup};

// A preview drawn by a function of its size.
class SummaryPreview final : public QWidget {
 public:
  using Painter = std::function<void(ChartCanvas&, int, int)>;
  SummaryPreview(Painter paint, const char* id, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    setObjectName(QString::fromUtf8(id));
  }

 protected:
  // The painter looks up the current risk in the model at the moment of drawing, so a plain
  // update() is enough after any change and no risk pointer is kept here.
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QtChartCanvas canvas(painter);
    paint_(canvas, width(), height());
  }

 private:
  Painter paint_;
};

// Gives frame `index` the size of the display frame and a top of 8 + index * 268, so index 3
// starts at y = 812. Since the tops rise with the index, sorting by y later recovers the page
// order.
QRect FrameRect(int index) { return QRect(kFramesLeft, kMargin + index * (kDisplayFrame.height() + kMargin), kDisplayFrame.width(), kDisplayFrame.height()); }

// Positions a control relative to a frame's rectangle but leaves its parent alone: the group
// controls are children of the dialog, and only their geometry ties them to a frame. Returning the
// concrete type lets the result go straight into a typed member.
template <typename Control>
Control* Place(Control* control, const QRect& frame, int x, int y, int w, int h, const char* id = nullptr) {
  control->setGeometry(frame.x() + x, frame.y() + y, w, h);
  if (id != nullptr) control->setObjectName(QString::fromUtf8(id));
  return control;
}

// The in-place editor of a grid reports its text as it is typed.
void HookGridEditor(QWidget* editor, QObject* owner, const std::function<void(const std::string&)>& typed,
                    const std::function<std::string()>& focusText,
                    const std::function<void(const std::string&)>& picked = {}) {
  // Focus can return to the same editor several times. Without this mark each return would add
  // another connection, and one keystroke would be reported repeatedly.
  if (editor->property(kHookedEditor).toBool()) return;
  editor->setProperty(kHookedEditor, true);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    // The character that opened the editor is already in it.
    if (!line->text().isEmpty() && line->text().toStdString() != focusText()) typed(line->text().toStdString());
    // textEdited fires only for user typing, not for setText, so text that the grid itself puts
    // into the editor is not reported. The check above covers the one character typed before this
    // connection existed: with "12" in the cell and "5" typed over it, the editor already holds
    // "5", which differs and is sent at once.
    QObject::connect(line, &QLineEdit::textEdited, owner, [typed](const QString& text) { typed(text.toStdString()); });
    return;
  }
  // From here on the editor is no line edit. Only the distribution grid passes `picked`, for its
  // type names; the focus may sit on the combo box or on a direct child of it, so both are tried.
  if (!picked) return;
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (combo == nullptr && editor->parentWidget() != nullptr) combo = qobject_cast<QComboBox*>(editor->parentWidget());
  if (combo != nullptr)
    QObject::connect(combo, &QComboBox::textActivated, owner, [picked](const QString& name) { picked(name.toStdString()); });
}

// The grid's inner width, known before it was first shown.
int GridInnerWidth(const GridWidget& grid) { return grid.width() - 2 * grid.frameWidth(); }

// The text the cell model holds for the focus cell, which HookGridEditor compares with the
// editor's content to see whether something was typed already.
std::string FocusText(const GridCellModel& cells) {
  const GridCellPos focus = cells.FocusCell();
  return cells.GetItemText(focus.row, focus.column);
}

}  // namespace

// The order of the steps matters. The model comes first because the grid widgets are built on its
// cell models, the callbacks are set once the widgets they touch exist, and Initialise runs after
// both. The explicit loads at the end bring the widgets into line whichever callbacks Initialise
// made.
CRiskAllDistribsDlg::CRiskAllDistribsDlg(CBrenmoDoc& plan, bool openOnCorrelation, Profile* profile, QWidget* parent)
    : QDialog(parent), calls_(std::make_unique<QtDeferredCalls>()) {
  setWindowTitle(QStringLiteral("Risk Summary and Correlation"));
  setObjectName(QStringLiteral("2236"));
  model_ = std::make_unique<RiskSummaryModel>(plan, *calls_, profile);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("127"));
  list_->setGeometry(kMargin, kMargin, kDialogWidth - 2 * kMargin, kListHeight);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAllColumnsShowFocus(true);
  list_->setUniformRowHeights(true);
  list_->setHeaderLabels({QString::fromStdString(LoadResString(kStrTypeHeading)),
                          QString::fromStdString(LoadResString(kStrRiskSummaryDescriptionColumn)),
                          QString::fromStdString(LoadResString(kStrDetailsGroup)),
                          QString::fromStdString(LoadResString(kStrRiskSummaryOnColumn)),
                          QString::fromStdString(LoadResString(kStrRiskSummaryCorrelationColumn))});
  list_->header()->setSectionsClickable(true);
  // The list never sorts its own items; a header click goes to SortBy and the rows are reloaded.
  // Row numbers therefore mean the same in the list and in the model, which the selection handling
  // depends on.
  list_->header()->setSortIndicatorShown(false);
  const std::array<int, kRiskSummaryColumnCount> widths = model_->LoadColumnWidths(list_->width());
  for (int column = 0; column < kRiskSummaryColumnCount; ++column) list_->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);

  const int below = kMargin + kListHeight + 6;
  on_ = new QCheckBox(QStringLiteral("On"), this);
  on_->setObjectName(QStringLiteral("2664"));
  on_->setGeometry(kMargin, below, 60, 24);
  delete_ = new QPushButton(QStringLiteral("&Delete"), this);
  delete_->setObjectName(QStringLiteral("121"));
  delete_->setGeometry(kMargin + 70, below, 80, 26);

  auto* tabPlace = new QWidget(this);
  tabPlace->setObjectName(QStringLiteral("1421"));
  tabPlace->setGeometry(kTabArea);
  tabs_ = CreateTabWndOverControl(*tabPlace);
  // The titles stand in the order of RiskSummaryTab, because the tab index is cast directly to
  // that type. The tab pages stay empty, as the controls appear in the separate display frame laid
  // over them.
  for (const char* title : {"Details", "Notes", "Correlation"}) tabs_->addTab(new QWidget(tabs_), QString::fromUtf8(title));
  auto* display = new QFrame(this);
  display->setObjectName(QStringLiteral("2380"));
  display->setGeometry(kDisplayFrame);

  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("9"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("2"));
  const int buttonTop = kDialogHeight - 36;
  cancel->setGeometry(kDialogWidth - kMargin - 80, buttonTop, 80, 28);
  ok->setGeometry(kDialogWidth - kMargin - 170, buttonTop, 80, 28);
  help->setGeometry(kMargin, buttonTop, 80, 28);
  connect(help, &QPushButton::clicked, this, [&plan] { ShowHelpTopic(plan.Context(), "dlgr_riskSummary.html"); });

  BuildGroups();
  std::vector<QWidget*> frames;
  // The frames are found by the name BuildGroups gave them, and only among direct children. Their
  // order after sorting by y must be that of kPageGroups, since page numbers are translated
  // through that table.
  for (QFrame* frame : findChildren<QFrame*>(QStringLiteral("groupFrame"), Qt::FindDirectChildrenOnly)) frames.push_back(frame);
  std::sort(frames.begin(), frames.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  pages_ = CreateFramePages(*display, frames);
  pages_->setObjectName(QStringLiteral("groupPages"));
  setFixedSize(kDialogWidth, kDialogHeight);

  model_->onRows = [this] { LoadRows(); };
  model_->onRow = [this](int row) { LoadRow(row); };
  model_->onRowRemoved = [this](int row) {
    // Taking out the current item makes the list choose another and signal it. The flag keeps that
    // choice from reaching SelectRow, as the model picks the next row itself. takeTopLevelItem
    // hands over ownership, hence the delete.
    loading_ = true;
    delete list_->takeTopLevelItem(row);
    loading_ = false;
  };
  model_->onControls = [this] { LoadControls(); };
  model_->onPreview = [this] { preview_->update(); };
  model_->onScatter = [this] { scatter_->update(); };
  model_->onCorrelationRows = [this] { LoadCorrelationRows(); };
  model_->onBranchTotals = [this] {
    // Only the last row's second column is redrawn, so an editor open in another cell is left
    // alone. With no rows, `last` is -1 and nothing happens.
    const int last = model_->BranchAndLinksGrid().Cells().RowCount() - 1;
    if (last >= 0) branchGrid_->ItemModel().CellChanged(last, 1);
  };

  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (loading_ || item == nullptr) return;
    model_->SelectRow(list_->indexOfTopLevelItem(item));
  });
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    model_->SortBy(column);
    // LoadRows also puts the selection back on the model's selected row, so the same risk stays
    // current at its new position.
    LoadRows();
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenCorrelation(); });
  // clicked comes only from the user, unlike toggled, so setChecked in LoadControls cannot loop
  // back and no loading_ test is needed.
  connect(on_, &QCheckBox::clicked, this, [this](bool checked) { model_->SetOn(checked); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->DeleteSelected();
    loading_ = true;
    // The model has already moved its selection, so the list only follows it, with loading_ raised
    // to avoid a second SelectRow. When no row is left, topLevelItem returns null and nothing is
    // selected.
    if (QTreeWidgetItem* next = list_->topLevelItem(model_->GetSelectedRow())) list_->setCurrentItem(next);
    loading_ = false;
    QApplication::restoreOverrideCursor();
    list_->setFocus();
  });
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    if (!loading_) model_->SetTab(static_cast<RiskSummaryTab>(tab));
  });
  connect(ok, &QPushButton::clicked, this, &CRiskAllDistribsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CRiskAllDistribsDlg::reject);
  // Grid editors are created on demand, so there is nothing to connect in advance. An editor is a
  // descendant of its grid's viewport, and noticing it when it receives the focus is what lets the
  // model follow the text before the edit is committed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    if (now == nullptr) return;
    if (distributionGrid_->viewport()->isAncestorOf(now)) {
      CRiskDistributionGrid& grid = model_->DistributionGrid();
      HookGridEditor(
          now, this, [&grid](const std::string& text) { grid.EditorTextChanged(text); },
          [&grid] { return FocusText(grid.Cells()); }, [&grid](const std::string& name) { grid.TypeSelected(name); });
    } else if (branchGrid_->viewport()->isAncestorOf(now)) {
      CRiskBranchAndLinksGrid& grid = model_->BranchAndLinksGrid();
      HookGridEditor(
          now, this, [&grid](const std::string& text) { grid.EditorTextChanged(text); },
          [&grid] { return FocusText(grid.Cells()); });
    } else if (correlationsGrid_->viewport()->isAncestorOf(now)) {
      CRiskCorrelationsGrid& grid = model_->CorrelationsGrid();
      HookGridEditor(
          now, this, [&grid](const std::string& text) { grid.EditorTextChanged(text); },
          [&grid] { return FocusText(grid.Cells()); });
    }
  });

  // The model is not initialised yet, so the tab switch must not call SetTab; Initialise is given
  // the same tab instead.
  loading_ = true;
  if (openOnCorrelation) tabs_->setCurrentIndex(static_cast<int>(RiskSummaryTab::Correlation));
  loading_ = false;
  model_->Initialise(openOnCorrelation ? RiskSummaryTab::Correlation : RiskSummaryTab::Details);
  if (model_->GetCopyCount() == 0) {
    existenceControls_->hide();
    existenceLabel_->hide();
    notes_->hide();
    calendar_->hide();
  }
  LoadRows();
  LoadControls();
  list_->setFocus();
}

// The callbacks are cleared first so that nothing the model reports during teardown reaches a
// widget already deleted. The children are deleted here because the QObject base would do so only
// after the members, model_ among them, are destroyed. Direct children suffice, as each takes its
// own descendants along.
CRiskAllDistribsDlg::~CRiskAllDistribsDlg() {
  model_->onRows = nullptr;
  model_->onRow = nullptr;
  model_->onRowRemoved = nullptr;
  model_->onControls = nullptr;
  model_->onPreview = nullptr;
  model_->onScatter = nullptr;
  model_->onCorrelationRows = nullptr;
  model_->onBranchTotals = nullptr;
  DetachChildrenFromOwner(*this);
  // The grids' open editors commit as they go, into the grids' cell models:
  // they go while the model that owns those lives.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

// Builds the controls of every group off screen, each group over its own frame, and connects them
// to the model. It needs model_ to exist, and the constructor turns the frames into pages
// afterwards.
void CRiskAllDistribsDlg::BuildGroups() {
  // Makes the frame of one page and returns its rectangle as the origin for Place. The index has
  // to be the group's position in kPageGroups: frame(3) carries the existence controls because
  // entry 3 is kExistenceGroup.
  const auto frame = [this](int index) {
    auto* made = new QFrame(this);
    made->setObjectName(QStringLiteral("groupFrame"));
    made->setGeometry(FrameRect(index));
    return made->geometry().adjusted(0, 0, 0, 0);
  };
  // Distribution (kinds 0 to 2).
  QRect f = frame(0);
  distributionGrid_ = Place(new GridWidget(model_->DistributionGrid().Cells(), this), f, 0, 0, 220, f.height(), "2028");
  const char* pointTexts[] = {"&Insert", "&Delete", "&Save...", "&Load.."};
  const char* pointIds[] = {"2029", "2030", "1868", "2031"};
  for (int i = 0; i < 4; ++i)
    pointButtons_[i] = Place(new QPushButton(QString::fromUtf8(pointTexts[i]), this), f, 230, i * 34, 80, 28, pointIds[i]);
  preview_ = Place(new SummaryPreview(
                       [this](ChartCanvas& canvas, int w, int h) {
                         if (const CRisk* risk = model_->GetCurrentRisk()) DrawDistributionPreview(*risk, canvas, w, h);
                         else DrawUndefinedPreview(canvas, w, h);
                       },
                       "1347", this),
                   f, 320, 0, f.width() - 320, f.height());
  // Probabilistic branch and links (kinds 6 and 7).
  f = frame(1);
  branchGrid_ = Place(new GridWidget(model_->BranchAndLinksGrid().Cells(), this), f, 0, 0, 520, f.height(), "2167");
  // Calendar (kind 8).
  f = frame(2);
  calendar_ = Place(new QPushButton(QStringLiteral("Click here to edit calendar details..."), this), f, 10, 10, 300, 30, "1497");
  // Existence (kind 9).
  f = frame(3);
  existenceLabel_ = Place(new QLabel(QStringLiteral("Probability this task exists:"), this), f, 10, 10, 200, 24, "1434");
  existenceControls_ = Place(new QWidget(this), f, 210, 8, 140, 28);
  probability_ = new QLineEdit(existenceControls_);
  probability_->setObjectName(QStringLiteral("1540"));
  probability_->setAlignment(Qt::AlignRight);
  std::vector<QToolButton*> spin;
  QHBoxLayout* spinRow = AddSpinButtons(*probability_, kSpinMaximum, {}, &spin);
  spinRow->setContentsMargins(0, 0, 0, 0);
  spinRow->addWidget(new QLabel(QStringLiteral("%"), existenceControls_));
  existenceControls_->setLayout(spinRow);
  if (!spin.empty()) spin.front()->setObjectName(QStringLiteral("1546"));
  keepLinks_ = Place(new QRadioButton(QStringLiteral("Keep Links to other tasks \n(task is modeled with zero duration)"), this),
                     f, 10, 50, 400, 40, "1541");
  removeLinks_ = Place(new QRadioButton(QStringLiteral("Remove Links to other tasks\n(task is modeled with ignore task)"), this),
                       f, 10, 100, 400, 40, "1542");
  // Putting both buttons in one exclusive group means choosing "Keep" switches "Remove" off, so
  // the single toggled connection on removeLinks_ reports both choices.
  auto* options = new QButtonGroup(this);
  options->addButton(keepLinks_);
  options->addButton(removeLinks_);
  // Notes.
  f = frame(4);
  notes_ = Place(new QPlainTextEdit(this), f, 0, 0, f.width(), f.height(), "2164");
  // Correlation.
  f = frame(5);
  select_ = Place(new QPushButton(QStringLiteral("&Select Distributions..."), this), f, 0, 0, 180, 28, "1398");
  correlationsGrid_ = Place(new GridWidget(model_->CorrelationsGrid().Cells(), this), f, 0, 34, 420, f.height() - 34, "2032");
  Place(new QLabel(QStringLiteral("Sample Scatter Plot:"), this), f, 430, 0, 200, 24);
  scatter_ = Place(new SummaryPreview(
                       [this](ChartCanvas& canvas, int w, int h) {
                         const CRisk* risk = model_->GetCurrentRisk();
                         if (risk != nullptr)
                           DrawCorrelationPreview(*risk, model_->CorrelationsGrid().GetSelectedCorrelToRisk(), canvas, w, h);
                       },
                       "1348", this),
                   f, 430, 28, f.width() - 430, f.height() - 28);
  // No group.
  frame(6);

  for (GridWidget* grid : {distributionGrid_, branchGrid_, correlationsGrid_}) {
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->hide();
  }
  // The hook can be called with a negative row or column when there is no focus cell, and such
  // calls are dropped. The model learns the focus first, then the cell is announced as changed so
  // the view shows it in its new state.
  distributionGrid_->SetFocusCellHook([this](int row, int column) {
    if (row < 0 || column < 0) return;
    model_->DistributionGrid().FocusCell(row, column);
    distributionGrid_->ItemModel().CellChanged(row, column);
  });
  branchGrid_->SetFocusCellHook([this](int row, int column) {
    if (row >= 0 && column >= 0) model_->BranchAndLinksGrid().FocusCell(row, column);
  });
  correlationsGrid_->SetFocusCellHook([this](int row, int column) {
    if (row >= 0 && column >= 0) model_->CorrelationsGrid().FocusCell(row, column);
  });
  connect(pointButtons_[0], &QPushButton::clicked, this, [this] { model_->InsertPoint(); });
  connect(pointButtons_[1], &QPushButton::clicked, this, [this] { model_->DeletePoint(); });
  connect(pointButtons_[2], &QPushButton::clicked, this, [this] {
    // Without a chooser, or when the chooser returns no path, the path is empty and nothing is
    // saved. The second argument tells saving (true) from loading (false).
    const std::string path = chooseFile_ ? chooseFile_(DocTypeRiskProfile, true, "", "") : std::string();
    if (!path.empty()) model_->SavePoints(path);
  });
  connect(pointButtons_[3], &QPushButton::clicked, this, [this] {
    const std::string path = chooseFile_ ? chooseFile_(DocTypeRiskProfile, false, "", "") : std::string();
    if (!path.empty()) model_->LoadPoints(path);
  });
  connect(calendar_, &QPushButton::clicked, this, [this] { OpenCalendar(); });
  // textChanged also fires for text set by code, which is why loading_ has to be tested: otherwise
  // LoadControls would send the model's own text back as an edit. The same holds for toggled and
  // the notes' textChanged below.
  connect(probability_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loading_) model_->SetExistenceProbabilityText(text.toStdString());
  });
  connect(removeLinks_, &QRadioButton::toggled, this, [this](bool on) {
    if (!loading_) model_->SetRemoveLinks(on);
  });
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) model_->SetNotes(notes_->toPlainText().toStdString());
  });
  connect(select_, &QPushButton::clicked, this, [this] { OpenCorrelation(); });
}

QWidget* CRiskAllDistribsDlg::ExistenceLabel() const { return existenceLabel_; }

// Translates the page index back to a group id, the reverse of the search in LoadControls: page 4
// gives kNotesGroup. An index outside the table, such as -1 for an empty stack, counts as no
// group.
int CRiskAllDistribsDlg::ShownPage() const {
  const int page = pages_->currentIndex();
  return page >= 0 && page < static_cast<int>(kPageGroups.size()) ? kPageGroups[static_cast<std::size_t>(page)] : kNoRiskGroup;
}

// Rebuilds the whole list from the model and restores its selection without telling the model. It
// leaves loading_ false whatever it was before, so a caller that still needs the flag must raise
// it again afterwards.
void CRiskAllDistribsDlg::LoadRows() {
  loading_ = true;
  list_->setUpdatesEnabled(false);
  list_->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(model_->GetRowCount());
  for (int row = 0; row < model_->GetRowCount(); ++row) {
    auto* item = new QTreeWidgetItem;
    const CRisk* risk = model_->GetCopy(model_->CopyOfRow(row));
    item->setIcon(0, RiskKindIcon(risk != nullptr ? risk->m_nKind : -1));
    for (int column = 0; column < kRiskSummaryColumnCount; ++column)
      item->setText(column, QString::fromStdString(model_->RowText(row, column)));
    items.push_back(item);
  }
  list_->addTopLevelItems(items);
  if (QTreeWidgetItem* selected = list_->topLevelItem(model_->GetSelectedRow())) {
    list_->setCurrentItem(selected);
    list_->scrollToItem(selected);
  }
  list_->setUpdatesEnabled(true);
  loading_ = false;
}

// Refreshes the texts of one row and keeps its item, icon and selection. A row the list does not
// have is ignored.
void CRiskAllDistribsDlg::LoadRow(int row) {
  if (QTreeWidgetItem* item = list_->topLevelItem(row))
    for (int column = 0; column < kRiskSummaryColumnCount; ++column)
      item->setText(column, QString::fromStdString(model_->RowText(row, column)));
}

// Copies the model's complete edit-area state into the widgets, those on hidden pages included, so
// a later page change finds them filled. Like LoadRows, it ends with loading_ false.
void CRiskAllDistribsDlg::LoadControls() {
  loading_ = true;
  const RiskSummaryControls& controls = model_->Controls();
  const int group = model_->GetShownGroup();
  const auto page = std::find(kPageGroups.begin(), kPageGroups.end(), group);
  // The page is the group's position in kPageGroups. kNoRiskGroup is an entry of its own, the last
  // one, and so leads to the empty page 6.
  pages_->setCurrentIndex(static_cast<int>(page - kPageGroups.begin()));
  on_->setEnabled(controls.onEnabled);
  on_->setChecked(controls.onChecked);
  select_->setEnabled(controls.selectEnabled);
  const DistributionControls& distribution = controls.distribution;
  distributionGrid_->setEnabled(distribution.gridEnabled);
  for (QPushButton* button : pointButtons_) button->setVisible(distribution.pointButtonsShown);
  distributionGrid_->ItemModel().Refresh();
  GridCellModel& cells = model_->DistributionGrid().Cells();
  // Only the two-column layout gets its widths here: both columns start at 30 and are then
  // expanded to the grid's inner width, which is 220 less the frame on both sides. Any other
  // column count keeps the widths it has.
  if (cells.ColumnCount() == 2) {
    cells.SetColumnWidth(0, 30);
    cells.SetColumnWidth(1, 30);
    cells.ExpandColumnsToFit(GridInnerWidth(*distributionGrid_));
    for (int column = 0; column < 2; ++column) distributionGrid_->setColumnWidth(column, cells.GetColumnWidth(column));
  }
  branchGrid_->setEnabled(controls.probability.gridEnabled);
  branchGrid_->ItemModel().Refresh();
  branchGrid_->resizeColumnsToContents();
  LoadCorrelationRows();
  const ExistenceControls& existence = controls.existence;
  probability_->setEnabled(existence.probabilityEnabled);
  // Text is written only when it differs. Setting equal text would still move the cursor to the
  // end, which would disturb a user typing in this very field; for the notes below, setPlainText
  // would also discard the undo history.
  if (probability_->text().toStdString() != existence.probability) probability_->setText(QString::fromStdString(existence.probability));
  keepLinks_->setEnabled(existence.optionsEnabled);
  removeLinks_->setEnabled(existence.optionsEnabled);
  keepLinks_->setChecked(existence.keepLinks);
  removeLinks_->setChecked(existence.removeLinks);
  const QString notes = QString::fromStdString(controls.notes);
  if (notes_->toPlainText() != notes) notes_->setPlainText(notes);
  notes_->setEnabled(model_->GetCurrentRisk() != nullptr);
  calendar_->setEnabled(model_->GetCurrentRisk() != nullptr);
  loading_ = false;
  preview_->update();
  scatter_->update();
}

// Works out the widths in the cell model, with the first column starting at 250, and then copies
// them to the view column by column. It is used both by LoadControls and on its own when only the
// correlation rows change.
void CRiskAllDistribsDlg::LoadCorrelationRows() {
  GridCellModel& partners = model_->CorrelationsGrid().Cells();
  partners.SetColumnWidth(0, 250);
  partners.ExpandColumnsToFit(GridInnerWidth(*correlationsGrid_));
  correlationsGrid_->ItemModel().Refresh();
  for (int column = 0; column < partners.ColumnCount(); ++column)
    correlationsGrid_->setColumnWidth(column, partners.GetColumnWidth(column));
}

// Serves the Select button and a double click on a row. Correlate decides whether the dialog may
// open, and only on Open is the current risk dereferenced. The dialog works on the model's copies,
// not the plan's risks, and AfterCorrelate runs however it was closed, since the result of exec is
// not looked at.
void CRiskAllDistribsDlg::OpenCorrelation() {
  if (model_->Correlate() != RiskCorrelateStep::Open) return;
  CRiskCorrelDlg dialog(model_->GetPlan(), *model_->GetCurrentRisk(), model_->ListedCopies(), this);
  dialog.exec();
  model_->AfterCorrelate();
}

// Does nothing unless the current risk is a calendar. When the calendar dialog returns true, Fill
// rebuilds the rows, because the edit may have altered the risk's texts in the list.
void CRiskAllDistribsDlg::OpenCalendar() {
  CRisk* risk = model_->GetCurrentRisk();
  if (risk == nullptr || risk->m_nKind != kRiskKindCalendar) return;
  if (ShowProbabilisticCalendarDialog(*risk, model_->GetPlan(), chooseFile_, this)) model_->Fill();
}

// The one place where edits reach the plan. The column widths are read while the list still exists
// and are stored only on OK, so Cancel drops changed widths together with the edited copies.
void CRiskAllDistribsDlg::accept() {
  model_->Apply();
  std::array<int, kRiskSummaryColumnCount> widths{};
  for (int column = 0; column < kRiskSummaryColumnCount; ++column) widths[static_cast<std::size_t>(column)] = list_->columnWidth(column);
  model_->SaveColumnWidths(widths);
  QDialog::accept();
}

bool RunRiskSummaryCommand(CBrenmoDoc& plan, bool openOnCorrelation, Profile* profile, RiskFileChooser chooser,
                           QWidget* parent) {
  // The inner block destroys the dialog, and with it the model and its copies, before the plan is
  // marked modified and its views are updated.
  bool accepted = false;
  {
    CRiskAllDistribsDlg dialog(plan, openOnCorrelation, profile, parent);
    dialog.SetFileChooser(std::move(chooser));
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) {
    plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
    // The edits were not recorded for undo, so earlier undo steps would no longer match the plan's
    // risks. The list is emptied after OK only; a cancelled dialog leaves it untouched.
    plan.ClearUndoList();
  }
  // Runs after Cancel as well, as it depends only on how the dialog was opened.
  if (openOnCorrelation) plan.UpdateViewBases(nullptr, 0);
  return accepted;
}

}  // namespace quel
