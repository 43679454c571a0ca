/*
 * Edits a private copy of a scatter plot's data choice. The constructor builds a task field and a
 * value list per axis and fills both lists; a later pick in a task field refills the list of its
 * own axis. One copy of the choice becomes the result and is written in accept() once the
 * percentage has passed its check; the other stays as it was at opening and steers which value a
 * refill selects.
 */
#include "outputs/scatter/ui/scatter_data_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "platform/ui/widgets/task_edit_ctrl.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// Each axis has its own default key, used twice: as the fallback selection in FillValueList and as
// the key accept() stores when the box has no current item.
constexpr ScatterValueKey kScatterXFallback{3, -1};
constexpr ScatterValueKey kScatterYFallback{5, -1};

}  // namespace

CScatterPlotSettingsDlg::CScatterPlotSettingsDlg(const ScatterDataChoice& choice, CRiskFile& results,
                                                 ITaskEditPlan* taskPlan, QWidget* parent)
    : QDialog(parent), choice_(choice), opening_(choice), results_(results) {
  setWindowTitle(QStringLiteral("Scatter plot settings"));
  const auto axis = [&](const QString& title, CTaskEditCtrl*& task, QComboBox*& values, bool xAxis) {
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    task = new CTaskEditCtrl(taskPlan, group);
    task->SetTaskById(xAxis ? choice_.xTask : choice_.yTask);
    // Set after SetTaskById, so giving the field its first task cannot reach FillValueList, which
    // dereferences the value box created on the next line. xAxis is captured by value because the
    // handler outlives this call.
    task->picked = [this, xAxis](CTaskEditCtrl&) { FillValueList(xAxis); };
    values = new QComboBox(group);
    form->addRow(QStringLiteral("Task/Plan"), task);
    form->addRow(QStringLiteral("Value"), values);
    return group;
  };
  QGroupBox* yGroup = axis(QStringLiteral("Y Axis"), yTask_, yValues_, false);
  QGroupBox* xGroup = axis(QStringLiteral("X Axis"), xTask_, xValues_, true);
  showDeterministic_ = new QCheckBox(QStringLiteral("Show deterministic point"), this);
  showDeterministic_->setChecked(choice_.showDeterministic);
  lock_ = new QCheckBox(QStringLiteral("Lock lower left quadrant percentage to: "), this);
  lock_->setChecked(choice_.lock);
  lockValue_ = new QLineEdit(QString::number(choice_.lockValue), this);
  auto* lockRow = new QHBoxLayout;
  lockRow->addWidget(lock_);
  lockRow->addWidget(lockValue_);
  lockRow->addWidget(new QLabel(QStringLiteral("%"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CScatterPlotSettingsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* main = new QVBoxLayout(this);
  main->addWidget(yGroup);
  main->addWidget(xGroup);
  main->addWidget(showDeterministic_);
  main->addLayout(lockRow);
  main->addWidget(buttons);
  FillValueList(false);
  FillValueList(true);
}

void CScatterPlotSettingsDlg::FillValueList(bool xAxis) {
  QComboBox& box = xAxis ? *xValues_ : *yValues_;
  const CTaskEditCtrl& task = xAxis ? *xTask_ : *yTask_;
  // The choice of the opening is preferred, not the current selection.
  const ScatterValueList list = FillScatterValueList(task.GetTaskKey(), results_, xAxis ? opening_.x : opening_.y,
                                                     xAxis ? kScatterXFallback : kScatterYFallback);
  box.clear();
  // Each item carries its key as a two-element list, type then resource, which accept() unpacks in
  // the same order.
  for (const ScatterValueItem& item : list.items)
    box.addItem(QString::fromStdString(item.text), QList<QVariant>{item.key.type, item.key.resource});
  box.setCurrentIndex(list.selected);
}

void CScatterPlotSettingsDlg::accept() {
  bool number = false;
  const double lock = lockValue_->text().trimmed().toDouble(&number);
  // Checked even when the lock box is off. Both ends pass: 0 and 100 are accepted, 100.5 and -1
  // are refused, and an empty field fails the conversion. A refusal returns before choice_ is
  // touched and leaves the dialog open.
  if (!number || lock < 0 || lock > 100) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(LoadResString(kStrPercentRange)));
    return;
  }
  const auto key = [](const QComboBox& box, ScatterValueKey fallback) {
    const QList<QVariant> pair = box.currentData().toList();
    // With no current item, currentData() is invalid and converts to an empty list, so the size
    // test picks the fallback.
    return pair.size() == 2 ? ScatterValueKey{pair[0].toInt(), pair[1].toInt()} : fallback;
  };
  choice_.x = key(*xValues_, kScatterXFallback);
  choice_.y = key(*yValues_, kScatterYFallback);
  choice_.xTask = xTask_->GetTaskKey();
  choice_.yTask = yTask_->GetTaskKey();
  choice_.lock = lock_->isChecked();
  choice_.lockValue = lock;
  choice_.showDeterministic = showDeterministic_->isChecked();
  QDialog::accept();
}

}  // namespace quel
