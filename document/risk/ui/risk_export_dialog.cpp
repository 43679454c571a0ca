#include "document/risk/ui/risk_export_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/string_ids.h"

namespace quel {

namespace {

constexpr const char* kProposedFileName = "RiskData";

QListWidget* MakeList(QWidget* parent, const std::vector<RiskExportRow>& rows, bool enabled) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const RiskExportRow& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.text), list);
    item->setData(Qt::UserRole, row.data);
  }
  list->setEnabled(enabled);
  return list;
}

std::vector<int> SelectedData(const QListWidget& list) {
  std::vector<int> data;
  if (!list.isEnabled()) return data;
  for (int row = 0; row < list.count(); ++row) {
    const QListWidgetItem* item = list.item(row);
    if (item->isSelected()) data.push_back(item->data(Qt::UserRole).toInt());
  }
  return data;
}

}  // namespace

CRiskExportDlg::CRiskExportDlg(ApplicationContext& context, CRiskFile& results, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Select Data to export"));
  const RiskExportLists lists = BuildRiskExportLists(results);
  auto* layout = new QGridLayout(this);
  tasks_ = MakeList(this, lists.tasks, true);
  resources_ = MakeList(this, lists.resources, lists.resourcesEnabled);
  cashFlows_ = MakeList(this, lists.cashFlows, lists.cashFlowsEnabled);
  layout->addWidget(new QLabel(QStringLiteral("Select Task(s)"), this), 0, 0);
  layout->addWidget(tasks_, 1, 0, 3, 1);
  selectAll_ = new QPushButton(QStringLiteral("Select &All"), this);
  selectAll_->setAutoDefault(false);
  layout->addWidget(selectAll_, 4, 0);
  layout->addWidget(new QLabel(QStringLiteral("Select Resource(s)"), this), 0, 1);
  layout->addWidget(resources_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Select DCF component(s)"), this), 2, 1);
  layout->addWidget(cashFlows_, 3, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons, 5, 0, 1, 2);
  connect(selectAll_, &QPushButton::clicked, tasks_, &QListWidget::selectAll);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRiskExportDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRiskExportDlg::reject);
}

void CRiskExportDlg::accept() {
  RiskExportSelection selection{SelectedData(*tasks_), SelectedData(*resources_), SelectedData(*cashFlows_)};
  const std::string refusal = CheckRiskExportSelection(selection);
  if (!refusal.empty()) {
    ShowDocumentMessage(context_, refusal, PromptButtons::Ok, PromptIcon::Information);
    return;
  }
  selection_ = std::move(selection);
  QDialog::accept();
}

bool RunRiskDataExport(CBrenmoDoc& plan, CRiskFile& results, const ExportPathPrompt& pathPrompt, QWidget* parent) {
  CRiskExportDlg dialog(plan.Context(), results, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  const std::string path = pathPrompt(kProposedFileName, LoadResString(kStrExportTitle));
  if (path.empty()) return false;
  const RiskExportSelection items = RiskExportItemsForPlan(results, plan, dialog.Selection());
  std::string error;
  if (plan.ExportRiskIterationData(error, path, items.tasks, items.resources, items.cashFlows) != 0) return true;
  if (!error.empty()) ShowDocumentMessage(plan.Context(), error);
  return false;
}

}  // namespace quel
