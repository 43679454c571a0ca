/*
 * Puts a PcfSettingsModel on screen and sends the user's edits back to it. Ticks and filter
 * changes go into the model at once, while the period and start date stay in their widgets until
 * accept() passes them to OnOK. The resource and filter grids refer to model rows by index, and
 * the combination grid refers to its cells by header text. Changing a resource or filter rebuilds
 * the combination grid, since its rows and columns come from the model. The Fill methods that
 * build checkable cells raise filling_, so that OnItemChanged does not take their own work for
 * user edits.
 */
#include "document/cashflow/ui/pcf_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/pcf_settings_model.h"
#include "document/cashflow/plan_cash_flow.h"
#include "document/cashflow/ui/custom_period_dialog.h"
#include "document/definitions/ui/filter_dialog.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// Item data slot holding the cell's index in the model's resource or filter list. Combination
// cells carry -1 here, as they are found by their headers instead.
constexpr int kRowRole = Qt::UserRole + 1;

// Cell text cannot be edited, but check boxes still toggle, because edit triggers govern only the
// opening of a cell editor.
QTableWidget* MakeGrid(const QString& heading, QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setColumnCount(1);
  grid->setHorizontalHeaderLabels({heading});
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

// The grid that receives the item through setItem takes ownership of it. The flags are set in
// full, without Qt::ItemIsEditable, and ItemIsUserCheckable is what lets a click change the box.
QTableWidgetItem* CheckItem(const std::string& text, bool checked, int row) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  item->setData(kRowRole, row);
  return item;
}

}  // namespace

PcfSettingsDialog::PcfSettingsDialog(CBrenmoDoc& plan, PcfSettingsModel& model, QWidget* parent)
    : QDialog(parent), plan_(plan), model_(model) {
  setWindowTitle(QStringLiteral("Cash Flow Settings"));
  resize(900, 480);
  period_ = new QComboBox(this);
  // The list is filled with the model's current period as the wanted selection; later refills ask
  // for the same value.
  FillPeriods(model_.CollectionPeriod());
  start_ = new QLineEdit(QString::fromStdString(plan_.FormatDate(model_.StartDate(), false)), this);
  auto* custom = new QPushButton(QStringLiteral("&Define Custom..."), this);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Collection period:"), this), 0, 0);
  top->addWidget(period_, 0, 1);
  top->addWidget(custom, 0, 2);
  top->addWidget(new QLabel(QStringLiteral("Start date:"), this), 1, 0);
  top->addWidget(start_, 1, 1);

  resources_ = MakeGrid(QString::fromStdString(LoadResString(kStrPcfResourcesHeading)), this);
  filling_ = true;
  resources_->setRowCount(static_cast<int>(model_.Resources().size()));
  for (std::size_t r = 0; r < model_.Resources().size(); ++r) {
    const PcfSettingsModel::ResourceRow& row = model_.Resources()[r];
    resources_->setItem(static_cast<int>(r), 0, CheckItem(row.text, row.checked, static_cast<int>(r)));
  }
  filling_ = false;
  filters_ = MakeGrid(QString::fromStdString(LoadResString(kStrPcfFiltersHeading)), this);
  filters_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* add = new QPushButton(QStringLiteral("Add Filter"), this);
  auto* edit = new QPushButton(QStringLiteral("Edit Filter"), this);
  auto* remove = new QPushButton(QStringLiteral("Remove Filter"), this);
  auto* filterButtons = new QHBoxLayout;
  filterButtons->addWidget(add);
  filterButtons->addWidget(edit);
  filterButtons->addWidget(remove);
  auto* filterColumn = new QVBoxLayout;
  filterColumn->addWidget(filters_);
  filterColumn->addLayout(filterButtons);
  combinations_ = new QTableWidget(this);
  combinations_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  resources_->setMinimumWidth(250);
  resources_->setWordWrap(false);
  filters_->setMinimumWidth(200);
  auto* grids = new QHBoxLayout;
  grids->addWidget(resources_);
  grids->addLayout(filterColumn);
  auto* combinationBox = new QVBoxLayout;
  combinationBox->addWidget(new QLabel(QString::fromStdString(LoadResString(kStrPcfCombinationsHeading)), this));
  combinationBox->addWidget(combinations_);
  grids->addLayout(combinationBox, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(grids, 1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &PcfSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(custom, &QPushButton::clicked, this, [this] { DefineCustom(); });
  connect(add, &QPushButton::clicked, this, [this] { AddFilter(); });
  connect(edit, &QPushButton::clicked, this, [this] { EditFilter(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveFilter(); });
  // One handler serves all three grids and tells them apart by the item's tableWidget(). The
  // signal also fires when code sets an item, so the two fills below depend on filling_ to keep
  // their cells from being written back to the model.
  for (QTableWidget* grid : {resources_, filters_, combinations_})
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { OnItemChanged(item); });
  FillFilters();
  FillCombinations();
}

// Each entry keeps its period type as item data, which accept() reads through currentData(), so
// the order and the names of the entries carry no meaning. FillPeriodCombo reports the index to
// select through its last argument; if that stays -1, the box shows no selection.
void PcfSettingsDialog::FillPeriods(int selectedType) {
  period_->clear();
  int selected = -1;
  // "custom" is offered only while the plan has custom periods.
  for (const PeriodChoice& choice : plan_.GetCashFlow().FillPeriodCombo(selectedType, true, selected))
    period_->addItem(QString::fromStdString(choice.name), choice.type);
  period_->setCurrentIndex(selected);
}

// An unreadable start date and a parsed date of 0 both become -1, the value CustomPeriodDialog
// takes for "no accounting start". The period list is refilled after OK and Cancel alike, because
// the dialog may have changed which periods the plan offers.
void PcfSettingsDialog::DefineCustom() {
  int start = 0;
  if (!plan_.ParseDate(start_->text().trimmed().toStdString(), start) || start == 0) start = -1;
  CustomPeriodDialog dialog(plan_, start, this);
  dialog.exec();
  FillPeriods(model_.CollectionPeriod());
}

// Rebuilds the whole grid so that each stored index again matches the model's list. With three
// filters, removing row 1 moves the filter of row 2 to row 1; an index left from before would then
// point at the wrong filter or past the end.
void PcfSettingsDialog::FillFilters() {
  filling_ = true;
  filters_->setRowCount(static_cast<int>(model_.Filters().size()));
  for (std::size_t f = 0; f < model_.Filters().size(); ++f) {
    const PcfSettingsModel::FilterRow& row = model_.Filters()[f];
    filters_->setItem(static_cast<int>(f), 0,
                      CheckItem(row.filter.GetDescription(), row.checked, static_cast<int>(f)));
  }
  filling_ = false;
}

// Takes the resource ids as rows and the filter names as columns. Both are written into the
// headers unchanged, because OnItemChanged reads the header texts back as the keys of a
// combination; decorating or translating them would break that lookup. clear() deletes the old
// items and headers, so pointers to earlier cells must not be kept across this call.
void PcfSettingsDialog::FillCombinations() {
  filling_ = true;
  const std::vector<std::string> ids = model_.CombinationResources();
  const std::vector<std::string> names = model_.CombinationFilters();
  combinations_->clear();
  combinations_->setRowCount(static_cast<int>(ids.size()));
  combinations_->setColumnCount(static_cast<int>(names.size()));
  QStringList columns, rows;
  for (const std::string& name : names) columns << QString::fromStdString(name);
  for (const std::string& id : ids) rows << QString::fromStdString(id);
  combinations_->setHorizontalHeaderLabels(columns);
  combinations_->setVerticalHeaderLabels(rows);
  for (std::size_t r = 0; r < ids.size(); ++r)
    for (std::size_t c = 0; c < names.size(); ++c)
      combinations_->setItem(static_cast<int>(r), static_cast<int>(c),
                             CheckItem({}, model_.IsCombinationChecked(ids[r], names[c]), -1));
  filling_ = false;
}

// Passes a tick to the model, unless a fill caused the signal. A resource or filter tick can
// change which rows and columns the model gives, so the combination grid is rebuilt afterwards.
void PcfSettingsDialog::OnItemChanged(QTableWidgetItem* item) {
  if (filling_ || item == nullptr) return;
  const bool checked = item->checkState() == Qt::Checked;
  if (item->tableWidget() == resources_) {
    model_.SetResourceChecked(item->data(kRowRole).toInt(), checked);
  } else if (item->tableWidget() == filters_) {
    model_.SetFilterChecked(item->data(kRowRole).toInt(), checked);
  } else {
    // This branch must return before the rebuild: FillCombinations would delete the very item
    // whose signal is being handled.
    model_.SetCombinationChecked(combinations_->verticalHeaderItem(item->row())->text().toStdString(),
                                 combinations_->horizontalHeaderItem(item->column())->text().toStdString(), checked);
    return;
  }
  FillCombinations();
}

// Rows are collected in a set, so several selected items in one row count once. No selection gives
// -1, and so do rows 0 and 2 together.
int PcfSettingsDialog::SelectedFilter() const {
  std::set<int> rows;
  for (const QTableWidgetItem* item : filters_->selectedItems()) rows.insert(item->row());
  return rows.size() == 1 ? *rows.begin() : -1;
}

// The new filter starts with a name supplied by the model and enters the model only after OK. It
// has no row yet, so -1 goes to OtherFilterNames, whose names the dialog receives as those already
// in use.
void PcfSettingsDialog::AddFilter() {
  CFilterDlg dialog(plan_, FilterCriteriaTable::Mode::list, false, this);
  CFilter filter;
  filter.SetDescription(model_.NewFilterName());
  dialog.GetFilter() = filter;
  dialog.Table().existingNames = model_.OtherFilterNames(-1);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.AddFilter(dialog.GetFilter());
  FillFilters();
  FillCombinations();
}

// The dialog edits its own filter, filled by assignment, and ReplaceFilter puts the result back at
// the same row after OK. Passing the row to OtherFilterNames keeps the filter's present name from
// counting as a clash with itself.
void PcfSettingsDialog::EditFilter() {
  const int row = SelectedFilter();
  if (row < 0) return;
  CFilterDlg dialog(plan_, FilterCriteriaTable::Mode::list, false, this);
  dialog.GetFilter() = model_.Filters()[static_cast<std::size_t>(row)].filter;
  dialog.Table().existingNames = model_.OtherFilterNames(row);
  if (dialog.exec() == QDialog::Accepted) model_.ReplaceFilter(row, dialog.GetFilter());
  FillFilters();
  FillCombinations();
}

// Does nothing unless exactly one row is selected. The model changes first, then both grids are
// rebuilt from it.
void PcfSettingsDialog::RemoveFilter() {
  const int row = SelectedFilter();
  if (row < 0) return;
  model_.RemoveFilter(row);
  FillFilters();
  FillCombinations();
}

// An unreadable date reaches the model as 0. When OnOK returns false the dialog stays open with
// its entries; otherwise it closes as accepted.
void PcfSettingsDialog::accept() {
  int date = 0;
  if (!plan_.ParseDate(start_->text().trimmed().toStdString(), date)) date = 0;
  if (!model_.OnOK(date, period_->currentData().toInt())) return;
  QDialog::accept();
}

// The model is declared before the dialog because the dialog holds a reference to it; destruction
// in reverse order then ends the dialog first.
bool RunPcfSettingsDialog(CBrenmoDoc& plan, QWidget* parent) {
  PcfSettingsModel model(plan);
  PcfSettingsDialog dialog(plan, model, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel
