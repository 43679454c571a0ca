/*
 * Shows the plan's custom periods as a one-column grid of dates and keeps them as a single plan
 * text. The constructor turns the text stored under kCustomPeriodsPlanText into dates and shows
 * each through the plan's FormatDate. accept() reads the cells back with ParseDate and hands them
 * to ConfirmCustomPeriods, which either refuses with a message or supplies the text to store. The
 * plan is not written before that confirmation, so Cancel leaves its periods as they were.
 */
#include "document/cashflow/ui/custom_period_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/cashflow/custom_periods.h"
#include "document/string_ids.h"
#include "model/plan_texts.h"

namespace quel {

CustomPeriodDialog::CustomPeriodDialog(CBrenmoDoc& plan, int accountingStart, QWidget* parent)
    : QDialog(parent), plan_(plan), accountingStart_(accountingStart) {
  setWindowTitle(QStringLiteral("Custom Period"));
  resize(320, 420);
  grid_ = new QTableWidget(kCustomPeriodRows, 1, this);
  grid_->setHorizontalHeaderLabels({QString::fromStdString(LoadResString(kStrCustomPeriodStartDate))});
  grid_->horizontalHeader()->setStretchLastSection(true);
  // The row numbers stand in the header column ("Period").
  grid_->setCornerButtonEnabled(false);
  grid_->verticalHeader()->setToolTip(QString::fromStdString(LoadResString(kStrCustomPeriodNumber)));
  // The index is looked up first so that GetPlanData is asked only for a text that exists; a plan
  // without one starts from the empty text.
  PlanTexts& texts = plan_.GetPlanTexts();
  const std::string text =
      texts.FindPlanDataIndex(kCustomPeriodsPlanText, false) >= 0 ? texts.GetPlanData(kCustomPeriodsPlanText) : "";
  const std::vector<int> dates = CustomPeriodGridDates(text);
  for (std::size_t row = 0; row < dates.size(); ++row)
    grid_->setItem(static_cast<int>(row), 0,
                   new QTableWidgetItem(QString::fromStdString(plan_.FormatDate(dates[row], false))));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CustomPeriodDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CustomPeriodDialog::accept() {
  // The rows up to the first blank or unreadable one.
  std::vector<int> rows;
  // The ending row goes in as 0: two dates and then a blank give {d1, d2, 0}. A completely filled
  // grid has no closing 0. Dates below the first blank are not read.
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const QTableWidgetItem* item = grid_->item(row, 0);
    int date = 0;
    if (item == nullptr || !plan_.ParseDate(item->text().trimmed().toStdString(), date)) date = 0;
    rows.push_back(date);
    if (date == 0) break;
  }
  const CustomPeriodConfirmation result = ConfirmCustomPeriods(accountingStart_, rows);
  // Returning without QDialog::accept() keeps the dialog open with the typed rows, so the user can
  // correct them.
  if (!result.accepted) {
    PromptRequest request;
    request.text = result.message;
    request.icon = PromptIcon::Warning;
    request.buttons = PromptButtons::Ok;
    plan_.Context().Prompt().Ask(request);
    return;
  }
  plan_.GetPlanTexts().SetPlanData(kCustomPeriodsPlanText, result.text);
  plan_.SetModifiedFlag(true);
  QDialog::accept();
}

}  // namespace quel
