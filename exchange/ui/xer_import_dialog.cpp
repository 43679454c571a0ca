/*
 * Lays out the XER import options from a ChoicePromptRequest and returns the user's entries as a
 * ChoicePromptAnswer. Fixed positions tie each control to its entry in the request, and Answer()
 * writes its values in the same order. Beside the widgets, state_ holds what the enabling rules
 * need: the constructor fills it, clicks update it, and ApplyControls() turns it into enabled and
 * disabled controls.
 */
#include "exchange/ui/xer_import_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exchange/ui/workspace_template_box.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {
namespace {

// Where the request keeps each control.
constexpr std::size_t kXerProjectGroup = 0;
constexpr std::size_t kXerUnitGroup = 1;
// Answer() fills its checks and texts in the order of these constants without using them, so a
// changed position has to be changed there too.
constexpr std::size_t kXerAllCheck = 0;
constexpr std::size_t kXerWbsCheck = 1;
constexpr std::size_t kXerCombinedEdit = 0;
constexpr std::size_t kXerHoursEdit = 1;
constexpr std::size_t kXerWorkspaceEdit = 2;

// Null for a position past the end, so a shorter request gives empty controls instead of a read
// out of bounds.
template <typename Item>
const Item* ItemAt(const std::vector<Item>& items, std::size_t index) {
  return index < items.size() ? &items[index] : nullptr;
}

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CVantry_XERImport::CVantry_XERImport(const ChoicePromptRequest& request, QWidget* parent, ApplicationContext* context)
    : QDialog(parent) {
  setWindowTitle(ToQt(request.caption));
  auto* layout = new QVBoxLayout(this);
  const ChoiceEdit* workspace = ItemAt(request.edits, kXerWorkspaceEdit);
  workspace_ = new WorkspaceTemplateBox(context, workspace != nullptr ? workspace->text : std::string(),
                                        "Varendel.wkspc", this);
  layout->addWidget(workspace_);

  const ChoiceGroup* projectGroup = ItemAt(request.groups, kXerProjectGroup);
  projectLabel_ = new QLabel(projectGroup ? ToQt(projectGroup->label) : QString(), this);
  layout->addWidget(projectLabel_);
  projects_ = new QListWidget(this);
  projects_->setSelectionMode(QAbstractItemView::SingleSelection);
  if (projectGroup != nullptr) {
    for (const std::string& name : projectGroup->options) {
      projects_->addItem(ToQt(name));
      // The enabling rules read state_ and not the widget, so each project is entered in both.
      state_.projects.push_back({name, 0});
    }
    // A position outside the list sets no current row here.
    if (projectGroup->selected >= 0 && projectGroup->selected < projects_->count())
      projects_->setCurrentRow(projectGroup->selected);
  }
  layout->addWidget(projects_);

  const ChoiceCheck* all = ItemAt(request.checks, kXerAllCheck);
  allProjects_ = new QCheckBox(all ? ToQt(all->label) : QString(), this);
  allProjects_->setChecked(all != nullptr && all->checked);
  // Copied by hand, since the toggled signal is connected only at the end of the constructor.
  state_.allProjects = allProjects_->isChecked();
  layout->addWidget(allProjects_);
  auto* combinedRow = new QHBoxLayout;
  const ChoiceEdit* combined = ItemAt(request.edits, kXerCombinedEdit);
  combinedLabel_ = new QLabel(combined ? ToQt(combined->label) : QString(), this);
  combinedName_ = new QLineEdit(combined ? ToQt(combined->text) : QString(), this);
  combinedRow->addWidget(combinedLabel_);
  combinedRow->addWidget(combinedName_);
  layout->addLayout(combinedRow);

  const ChoiceGroup* unitGroup = ItemAt(request.groups, kXerUnitGroup);
  auto* unitBox = new QGroupBox(unitGroup ? ToQt(unitGroup->label) : QString(), this);
  auto* unitLayout = new QGridLayout(unitBox);
  units_ = new QButtonGroup(this);
  if (unitGroup != nullptr) {
    for (std::size_t i = 0; i < unitGroup->options.size(); ++i) {
      auto* radio = new QRadioButton(ToQt(unitGroup->options[i]), unitBox);
      // The id equals the option's position, so both Answer() and state_.planningUnit can use it
      // directly.
      units_->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == unitGroup->selected);
      unitLayout->addWidget(radio, static_cast<int>(i), 0);
    }
    state_.planningUnit = unitGroup->selected;
  }
  const ChoiceEdit* hours = ItemAt(request.edits, kXerHoursEdit);
  hoursLabel_ = new QLabel(hours ? ToQt(hours->label) : QString(), unitBox);
  hours_ = new QLineEdit(hours ? ToQt(hours->text) : QString(), unitBox);
  hoursUnit_ = new QLabel(QStringLiteral("hours"), unitBox);
  // The hours fields share row 0 with the first radio button; the other buttons run down column 0
  // below it.
  unitLayout->addWidget(hoursLabel_, 0, 1);
  unitLayout->addWidget(hours_, 0, 2);
  unitLayout->addWidget(hoursUnit_, 0, 3);
  layout->addWidget(unitBox);

  const ChoiceCheck* wbs = ItemAt(request.checks, kXerWbsCheck);
  wbs_ = new QCheckBox(wbs ? ToQt(wbs->label) : QString(), this);
  wbs_->setChecked(wbs != nullptr && wbs->checked);
  layout->addWidget(wbs_);
  AddOkCancelButtons(*this, *layout);

  // Connected once all controls exist: ApplyControls() dereferences most of them, and an earlier
  // setChecked() would have reached it while some were still null.
  connect(allProjects_, &QCheckBox::toggled, this, [this](bool checked) {
    state_.allProjects = checked;
    ApplyControls();
  });
  // idClicked comes from user clicks only. Code that checks a unit button through Units() leaves
  // state_ and the enabling as they were.
  connect(units_, &QButtonGroup::idClicked, this, [this](int id) {
    state_.planningUnit = id;
    ApplyControls();
  });
  // Brings the controls in line with the initial state, for which no signal arrived.
  ApplyControls();
}

// Changes only whether controls are enabled. Their contents stay, so Answer() also returns the
// text of a disabled field.
void CVantry_XERImport::ApplyControls() {
  const XerProjectControls controls = GetXerProjectControls(state_);
  projects_->setEnabled(controls.projectList);
  projectLabel_->setEnabled(controls.projectList);
  combinedLabel_->setEnabled(controls.combinedName);
  combinedName_->setEnabled(controls.combinedName);
  allProjects_->setEnabled(controls.allProjects);
  hoursLabel_->setEnabled(controls.hoursPerDay);
  hours_->setEnabled(controls.hoursPerDay);
  hoursUnit_->setEnabled(controls.hoursPerDay);
}

QLabel* CVantry_XERImport::Workspace() const { return workspace_->Label(); }
QPushButton* CVantry_XERImport::SelectWorkspace() const { return workspace_->SelectButton(); }
const std::filesystem::path& CVantry_XERImport::WorkspacePath() const { return workspace_->Path(); }

ChoicePromptAnswer CVantry_XERImport::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  // A list widget can keep a current row after its selection was cleared, so both are tested.
  const bool chosen = projects_->currentRow() >= 0 && !projects_->selectedItems().isEmpty();
  // With the third project and second unit chosen this gives {2, 1}; with neither chosen it gives
  // {-1, 0}, the first unit being the default.
  answer.selections = {chosen ? projects_->currentRow() : -1, units_->checkedId() < 0 ? 0 : units_->checkedId()};
  answer.checks = {allProjects_->isChecked(), wbs_->isChecked()};
  // The stored path is returned even while the label shows the fallback name.
  answer.texts = {combinedName_->text().toStdString(), hours_->text().toStdString(), workspace_->Path().string()};
  return answer;
}

}  // namespace quel
