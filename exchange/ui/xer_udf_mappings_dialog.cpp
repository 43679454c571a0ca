/*
 * Presents the seven field lists on two tabs, together with a group of unit buttons and three
 * check boxes, all filled from a ChoicePromptRequest. The list number decides the tab: those up to
 * kXerUdfMax go on the first and depend on the distribution box, the rest go on the second.
 * Answer() returns positions in the request's group order, lists first and unit last.
 */
#include "exchange/ui/xer_udf_mappings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/outside_program.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {
namespace {

// Where the request keeps the controls after the seven lists.
constexpr std::size_t kUdfUnitGroup = kXerUdfListCount;
// Answer() lists the three ticks in this same order.
constexpr std::size_t kUdfDistributionCheck = 0;
constexpr std::size_t kUdfPrefixCheck = 1;
constexpr std::size_t kUdfSaveCheck = 2;

// A box is returned even when the request lacks the entry, then without text and unticked, so the
// callers can use the pointer untested.
QCheckBox* AddRequestCheck(const ChoicePromptRequest& request, std::size_t index, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  if (index < request.checks.size()) {
    box->setText(QString::fromStdString(request.checks[index].label));
    box->setChecked(request.checks[index].checked);
    box->setEnabled(request.checks[index].enabled);
  }
  return box;
}

// The drop-down opens wide enough for its longest entry.
void FitDropDownWidth(QComboBox& combo) {
  const QFontMetrics metrics(combo.font());
  int widest = 0;
  for (int i = 0; i < combo.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
  // Leaves room for two spaces and 24 pixels beyond the text: a widest entry of 100 pixels with a
  // 4 pixel space gives 100 + 8 + 24 = 132.
  combo.view()->setMinimumWidth(widest + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 24);
}

}  // namespace

CVantryImportXERUDFMappings::CVantryImportXERUDFMappings(const ChoicePromptRequest& request, QWidget* parent,
                                                         ApplicationContext* context)
    : QDialog(parent) {
  setWindowTitle(QString::fromStdString(request.caption));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  auto* tasks = new QWidget(pages_);
  auto* probabilistic = new QWidget(pages_);
  auto* tasksLayout = new QGridLayout(tasks);
  auto* probabilisticLayout = new QGridLayout(probabilistic);
  distribution_ = AddRequestCheck(request, kUdfDistributionCheck, tasks);
  tasksLayout->addWidget(distribution_, 0, 0, 1, 2);
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    const bool onTasks = list <= static_cast<std::size_t>(kXerUdfMax);
    QWidget* page = onTasks ? tasks : probabilistic;
    QGridLayout* grid = onTasks ? tasksLayout : probabilisticLayout;
    labels_[list] = new QLabel(page);
    lists_[list] = new QComboBox(page);
    // Without a matching group the label and list still exist but are empty. The list's index is
    // then -1, and the positions of the other lists in the answer do not shift.
    if (list < request.groups.size()) {
      const ChoiceGroup& group = request.groups[list];
      labels_[list]->setText(QString::fromStdString(group.label));
      for (const std::string& option : group.options) lists_[list]->addItem(QString::fromStdString(option));
      lists_[list]->setCurrentIndex(group.selected);
    }
    FitDropDownWidth(*lists_[list]);
    // Row 0 of the first page holds the distribution box, so list 0 goes to row 1. The second page
    // has no such box: list kXerUdfMax + 1 starts at row 0.
    const int row = static_cast<int>(onTasks ? list + 1 : list - kXerUdfMax - 1);
    grid->addWidget(labels_[list], row, 0);
    grid->addWidget(lists_[list], row, 1);
  }
  auto* unitBox = new QGroupBox(tasks);
  auto* unitLayout = new QHBoxLayout(unitBox);
  units_ = new QButtonGroup(this);
  if (kUdfUnitGroup < request.groups.size()) {
    const ChoiceGroup& group = request.groups[kUdfUnitGroup];
    unitBox->setTitle(QString::fromStdString(group.label));
    for (std::size_t i = 0; i < group.options.size(); ++i) {
      auto* radio = new QRadioButton(QString::fromStdString(group.options[i]), unitBox);
      units_->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == group.selected);
      unitLayout->addWidget(radio);
    }
  }
  // The last list of this page is in row kXerUdfMax + 1, so the units follow directly below.
  tasksLayout->addWidget(unitBox, kXerUdfMax + 2, 0, 1, 2);
  // An empty row that stretches takes the spare height and keeps the controls together at the top.
  tasksLayout->setRowStretch(kXerUdfMax + 3, 1);
  probabilisticLayout->setRowStretch(kXerUdfListCount - kXerUdfMax, 1);
  pages_->addTab(tasks, QStringLiteral("Tasks"));
  pages_->addTab(probabilistic, QStringLiteral("Probabilistic"));
  layout->addWidget(pages_);
  prefix_ = AddRequestCheck(request, kUdfPrefixCheck, this);
  save_ = AddRequestCheck(request, kUdfSaveCheck, this);
  layout->addWidget(prefix_);
  layout->addWidget(save_);
  // The help action keeps the bare pointer, so the context has to outlive this dialog.
  if (context != nullptr)
    AddOkCancelHelpButtons(*this, *layout,
                           [context] { ShowHelpTopic(*context, "c17_Varendel_VantryInputMappings.html"); });
  else
    AddOkCancelButtons(*this, *layout);
  connect(distribution_, &QCheckBox::toggled, this, [this] { ApplyDistribution(); });
  // The box got its tick before the connection was made, so the first state has to be applied by
  // hand.
  ApplyDistribution();
}

// Disabled lists keep their current entry: Answer() still returns it, and ticking the box again
// brings the earlier choice back into use.
void CVantryImportXERUDFMappings::ApplyDistribution() {
  const bool on = distribution_->isChecked();
  for (std::size_t list = 0; list <= static_cast<std::size_t>(kXerUdfMax); ++list) {
    lists_[list]->setEnabled(on);
    labels_[list]->setEnabled(on);
  }
}

ChoicePromptAnswer CVantryImportXERUDFMappings::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  // One entry per list, -1 for a list without a choice, so the unit is always at kUdfUnitGroup. If
  // no unit button is checked, the first unit is returned.
  for (const QComboBox* list : lists_) answer.selections.push_back(list->currentIndex());
  answer.selections.push_back(units_->checkedId() < 0 ? 0 : units_->checkedId());
  answer.checks = {distribution_->isChecked(), prefix_->isChecked(), save_->isChecked()};
  return answer;
}

}  // namespace quel
