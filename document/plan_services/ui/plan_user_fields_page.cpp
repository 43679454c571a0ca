#include "document/plan_services/ui/plan_user_fields_page.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "document/plan_services/plan_user_fields_grid.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

CPlanUserFieldsDlg::CPlanUserFieldsDlg(CBrenmoDoc& plan, const std::vector<PlanUserFieldRow>& rows, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<CPlanUserFieldsDlgGrid>(&plan, rows)) {
  auto* layout = new QVBoxLayout(this);
  grid_ = new GridWidget(model_->Cells(), this);
  DateEntryPlan dates;
  dates.dates = &plan.GetDates();
  dates.dataDate = plan.PlanInfo().TimeNow;
  grid_->SetDatePlan(dates);
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setColumnWidth(0, 110);
  grid_->setColumnWidth(1, 160);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->SetFocusCellHook([this](int row, int column) { model_->MoveFocus(row, column); });
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    std::set<int> selected;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) selected.insert(index.row());
    model_->SetSelectedRows({selected.begin(), selected.end()});
  });
  // A refused value (a date that could not be read) keeps the cell in edit
  // with the text as typed, for the user to correct.
  model_->Cells().SetValidateEditHook([this](int row, int column, const std::string& text) {
    if (model_->ValidateEdit(row, column, text)) return true;
    if (column == kPlanUserFieldValueColumn && text != LoadResString(kStrDeleteRow)) {
      QTimer::singleShot(0, grid_, [this, row, column, typed = QString::fromStdString(text)] {
        grid_->ReopenEdit(row, column, typed);
      });
    }
    return false;
  });
  layout->addWidget(grid_);
}

CPlanUserFieldsDlg::~CPlanUserFieldsDlg() {
  // The grid goes before the cells it edits: an editor still open ends
  // without handing its text to a model that is no longer there.
  delete grid_;
}

std::vector<PlanUserFieldRow> CPlanUserFieldsDlg::Rows() const { return model_->Rows(); }

}  // namespace quel
