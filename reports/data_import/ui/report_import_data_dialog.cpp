/*
 * Puts Qt widgets over a CReportImportDataDlg model, which holds the state and must outlive the
 * dialog. A click goes to the model first, and the Show functions then repaint the grids and boxes
 * from what the model now answers. Repainting itself makes Qt emit change signals, so showing_ is
 * set while the plans and types are filled, and their handlers ignore signals that arrive then.
 * The constructor builds the widgets, connects them and fills them once; opening a plan later
 * repeats the same fill.
 */
#include "reports/data_import/ui/report_import_data_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "reports/string_ids.h"

namespace quel {
namespace {

// Texts the plans grid shares with other windows of the program.
constexpr unsigned int kImportFileNameHeading = 9299;
constexpr unsigned int kImportTitleHeading = 8703;
constexpr unsigned int kImportYes = 6521;
constexpr unsigned int kImportNo = 6426;

const QColor kImportHeadingColour(122, 170, 250);
const QColor kImportColumnColour(196, 217, 253);

QString ImportText(unsigned int text) { return QString::fromStdString(LoadResString(text)); }
// Several texts share one resource string, parted by '#': "A#B#C" gives A, B and C at 0, 1 and 2.
// Callers read them with value(), which returns an empty text for a place the string does not
// have.
QStringList ImportTexts(unsigned int text) { return ImportText(text).split('#'); }

// Enabled but not selectable, editable or checkable, so headings stay inert without looking
// greyed.
QTableWidgetItem* FixedItem(const QString& text, const QColor& background) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(background);
  return item;
}

QTableWidgetItem* ReadOnlyImportItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// The grid is returned without a parent; it gets one when the constructor's layouts take it in.
QTableWidget* MakeTaskList(unsigned int heading) {
  auto* grid = new QTableWidget(0, 1);
  auto* head = FixedItem(ImportText(heading), kImportHeadingColour);
  grid->setHorizontalHeaderItem(0, head);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

// Puts entry r in row r, which lets a selected row number serve as an index into the model's list.
// Clearing the contents also drops the old selection, so rows picked before a move do not stay
// picked for different tasks.
void FillTaskList(QTableWidget& grid, const std::vector<ReportImportEntry>& entries) {
  grid.clearContents();
  grid.setRowCount(static_cast<int>(entries.size()));
  for (std::size_t r = 0; r < entries.size(); ++r)
    grid.setItem(static_cast<int>(r), 0, ReadOnlyImportItem(entries[r].label));
}

// Gives the selected rows in ascending order, whatever order the user clicked them in.
std::vector<std::size_t> SelectedTaskRows(const QTableWidget& grid) {
  std::vector<std::size_t> rows;
  for (int r = 0; r < grid.rowCount(); ++r) {
    const QTableWidgetItem* item = grid.item(r, 0);
    if (item != nullptr && item->isSelected()) rows.push_back(static_cast<std::size_t>(r));
  }
  return rows;
}

}  // namespace

ReportImportDataDialog::ReportImportDataDialog(CReportImportDataDlg& model, ReportImportDataServices services,
                                               QWidget* parent)
    : QDialog(parent), model_(model), services_(std::move(services)) {
  setWindowTitle(ImportText(kStrImportDataTitle));
  model_.SetWindowEnabler([this](bool enable) { setEnabled(enable); });

  projects_ = new QTableWidget(0, 4);
  projects_->horizontalHeader()->hide();
  projects_->verticalHeader()->hide();
  projects_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  projects_->setSelectionMode(QAbstractItemView::NoSelection);
  projects_->setColumnWidth(0, 50);
  projects_->setColumnWidth(1, 215);
  projects_->horizontalHeader()->setStretchLastSection(true);
  connect(projects_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // The signal fires for each cell ShowPlans sets as well as for a user's click, so fills, other
    // columns and the two heading rows are passed over. A click in grid row 3 is plan 3 - 2 = 1 of
    // the model.
    if (showing_ || item->column() != 0 || item->row() < kFirstPlanRow) return;
    model_.SetPlanImported(static_cast<std::size_t>(item->row() - kFirstPlanRow), item->checkState() == Qt::Checked);
    // The choice of plans can change which types are available and which tasks are listed, so both
    // are read again.
    ShowTypes();
    ShowTasks();
  });

  const QStringList typeTexts = ImportTexts(kStrImportDataTypes);
  auto* typeGroup = new QGroupBox(typeTexts.value(0));
  auto* typeColumn = new QVBoxLayout(typeGroup);
  for (int order = 0; order < kReportImportTypeCount; ++order) {
    // Text 0 is the group's title, so the box of order 0 takes text 1, order 1 takes text 2, and
    // so on.
    auto* box = new QCheckBox(typeTexts.value(order + 1));
    connect(box, &QCheckBox::toggled, this, [this, order](bool on) {
      // Without the guard, ShowTypes would send the model's own value back to it as if the user
      // had clicked.
      if (!showing_) model_.SetTypeChecked(order, on);
    });
    types_[static_cast<std::size_t>(order)] = box;
    typeColumn->addWidget(box);
  }
  typeColumn->addStretch();

  const QStringList buttonTexts = ImportTexts(kStrImportDataButtons);
  // The loop index is also the ReportImportButton value, so the texts in the string must keep the
  // order of that enum.
  for (std::size_t b = 0; b < buttons_.size(); ++b)
    buttons_[b] = new QPushButton(buttonTexts.value(static_cast<int>(b)));
  Button(ReportImportButton::importData).setDefault(true);
  Button(ReportImportButton::openPlan).setEnabled(static_cast<bool>(services_.openPlan));
  connect(&Button(ReportImportButton::openPlan), &QPushButton::clicked, this, &ReportImportDataDialog::OnOpenPlan);
  connect(&Button(ReportImportButton::toImport), &QPushButton::clicked, this, [this] { Move(true, false); });
  connect(&Button(ReportImportButton::toCommon), &QPushButton::clicked, this, [this] { Move(false, false); });
  connect(&Button(ReportImportButton::allToImport), &QPushButton::clicked, this, [this] { Move(true, true); });
  connect(&Button(ReportImportButton::allToCommon), &QPushButton::clicked, this, [this] { Move(false, true); });
  // Goes through the accept override below, as Enter does by way of the default button, so neither
  // closes the dialog without asking the model.
  connect(&Button(ReportImportButton::importData), &QPushButton::clicked, this, &ReportImportDataDialog::accept);
  connect(&Button(ReportImportButton::cancel), &QPushButton::clicked, this, &QDialog::reject);

  common_ = MakeTaskList(kStrImportCommonTasks);
  chosen_ = MakeTaskList(kStrImportChosenTasks);
  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (ReportImportButton button : {ReportImportButton::toImport, ReportImportButton::toCommon,
                                    ReportImportButton::allToImport, ReportImportButton::allToCommon})
    moves->addWidget(&Button(button));
  moves->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(projects_, 1);
  top->addWidget(typeGroup);
  auto* tasks = new QHBoxLayout;
  tasks->addWidget(common_, 1);
  tasks->addLayout(moves);
  tasks->addWidget(chosen_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(&Button(ReportImportButton::openPlan));
  bottom->addStretch();
  bottom->addWidget(&Button(ReportImportButton::importData));
  bottom->addWidget(&Button(ReportImportButton::cancel));
  // Installing the layouts on the dialog makes it the parent of the widgets created above without
  // one, and so they are deleted with it.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(tasks, 1);
  layout->addLayout(bottom);
  resize(760, 560);

  ShowPlans();
  ShowTypes();
  ShowTasks();
}

// Rebuilds the whole grid from the model's rows, so it can be called again after the set of plans
// has changed. With three plans the grid has 2 + 3 = 5 rows.
void ReportImportDataDialog::ShowPlans() {
  showing_ = true;
  const auto& rows = model_.PlanRows();
  // clearContents leaves spans in place, so they are removed separately before the heading's span
  // is set again.
  projects_->clearSpans();
  projects_->clearContents();
  projects_->setRowCount(kFirstPlanRow + static_cast<int>(rows.size()));
  projects_->setSpan(0, 0, 1, 4);
  projects_->setItem(0, 0, FixedItem(ImportText(kStrImportProjectsHeading), kImportHeadingColour));
  const unsigned int headings[] = {kStrImportColumnImport, kImportFileNameHeading, kImportTitleHeading,
                                   kStrImportColumnValid};
  for (int c = 0; c < 4; ++c) {
    QTableWidgetItem* heading = FixedItem(ImportText(headings[c]), kImportColumnColour);
    if (c == 0 || c == 3) heading->setTextAlignment(Qt::AlignCenter);
    projects_->setItem(1, c, heading);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = kFirstPlanRow + static_cast<int>(r);
    auto* box = new QTableWidgetItem;
    // The flags let the user toggle the box but not select the cell or edit its text.
    box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    box->setCheckState(rows[r].import ? Qt::Checked : Qt::Unchecked);
    projects_->setItem(row, 0, box);
    projects_->setItem(row, 1, ReadOnlyImportItem(rows[r].fileName));
    projects_->setItem(row, 2, ReadOnlyImportItem(rows[r].title));
    QTableWidgetItem* valid = ReadOnlyImportItem(LoadResString(rows[r].validResults ? kImportYes : kImportNo));
    valid->setTextAlignment(Qt::AlignCenter);
    projects_->setItem(row, 3, valid);
  }
  showing_ = false;
}

void ReportImportDataDialog::ShowTypes() {
  showing_ = true;
  for (int order = 0; order < kReportImportTypeCount; ++order) {
    QCheckBox& box = TypeBox(order);
    box.setChecked(model_.TypeChecked(order));
    // Only these two types depend on the chosen plans. A disabled box still shows the model's mark
    // for it.
    if (order == kReportImportIrrOrder || order == kReportImportNpvOrder) box.setEnabled(model_.NpvIrrAvailable());
  }
  showing_ = false;
}

// Needs no showing_ guard, since no change signal of the two task lists is connected.
void ReportImportDataDialog::ShowTasks() {
  FillTaskList(*common_, model_.CommonTasks());
  FillTaskList(*chosen_, model_.ImportTasks());
}

// The selected rows are indexes into the lists as last shown. The lists are therefore refilled
// after each move, or the next selection would point at the wrong tasks.
void ReportImportDataDialog::Move(bool toImport, bool all) {
  if (all) {
    toImport ? model_.MoveAllToImport() : model_.MoveAllToCommon();
  } else if (toImport) {
    model_.MoveToImport(SelectedTaskRows(*common_));
  } else {
    model_.MoveToCommon(SelectedTaskRows(*chosen_));
  }
  ShowTasks();
}

void ReportImportDataDialog::accept() {
  // If the model refuses, the dialog stays open with the choices as they are.
  if (model_.OnImportData()) QDialog::accept();
}

void ReportImportDataDialog::OnOpenPlan() {
  // With no service, or when no plan was opened, the model and the grids are left untouched.
  if (!services_.openPlan || !services_.openPlan(this)) return;
  // The model must have the new list before the fills below, because they read its rows, types and
  // tasks.
  if (services_.listPlans) model_.OnPlansChanged(services_.listPlans());
  ShowPlans();
  ShowTypes();
  ShowTasks();
}

}  // namespace quel
