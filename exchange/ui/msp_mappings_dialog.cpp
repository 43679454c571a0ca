#include "exchange/ui/msp_mappings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/document_messages.h"
#include "exchange/string_ids.h"
#include "exchange/ui/workspace_template_box.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {
namespace {

// The tab title tokens of General, Tasks, Probabilistic and Resources and Costs.
constexpr std::array kMspTabTokens{5, 0, 2, 1};

QString MspText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CMSPImportMappings::CMSPImportMappings(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(MspText(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(MspText(request.text), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  pages_ = new QTabWidget(this);
  const std::string tabs = LoadResString(kStrMspMappingTabs);
  std::array<QWidget*, 4> pages{};
  std::array<QVBoxLayout*, 4> pageLayouts{};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    pages[page] = new QWidget(pages_);
    pageLayouts[page] = new QVBoxLayout(pages[page]);
    pages_->addTab(pages[page], MspText(GetHashToken(tabs, kMspTabTokens[page])));
  }
  const auto pageOf = [&](MspMappingPage page) { return static_cast<std::size_t>(page); };

  for (std::size_t check = 0; check < checks_.size(); ++check) {
    checks_[check] = new QCheckBox(this);
    if (check < request.checks.size()) {
      checks_[check]->setText(MspText(request.checks[check].label));
      checks_[check]->setChecked(request.checks[check].checked);
      checks_[check]->setEnabled(request.checks[check].enabled);
    }
  }
  for (std::size_t group = 0; group < radios_.size(); ++group) {
    auto* box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    radios_[group] = new QButtonGroup(this);
    radioBoxes_[group] = box;
    const std::size_t index = group + kMspGroupUnits;
    if (index >= request.groups.size()) continue;
    const ChoiceGroup& choice = request.groups[index];
    box->setTitle(MspText(choice.label));
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
      auto* radio = new QRadioButton(MspText(choice.options[i]), box);
      radios_[group]->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == choice.selected);
      boxLayout->addWidget(radio);
    }
  }
  std::array<QFormLayout*, 4> forms{};
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    const std::size_t page = pageOf(PageOfMspList(static_cast<int>(list)));
    labels_[list] = new QLabel(pages[page]);
    lists_[list] = new QComboBox(pages[page]);
    if (list < request.groups.size()) {
      const ChoiceGroup& group = request.groups[list];
      labels_[list]->setText(MspText(group.label));
      for (const std::string& option : group.options) lists_[list]->addItem(MspText(option));
      lists_[list]->setCurrentIndex(group.selected);
    }
  }
  const auto addLists = [&](std::size_t page, std::initializer_list<int> lists) {
    auto* form = new QFormLayout;
    for (int list : lists) form->addRow(labels_[static_cast<std::size_t>(list)], lists_[static_cast<std::size_t>(list)]);
    pageLayouts[page]->addLayout(form);
    forms[page] = form;
  };

  // General: the planning unit, hours per day with days, the import log.
  const std::size_t general = pageOf(MspMappingPage::General);
  pageLayouts[general]->addWidget(radioBoxes_[kMspGroupUnits - kMspGroupUnits]);
  auto* hoursForm = new QFormLayout;
  hours_ = new QLineEdit(pages[general]);
  if (!request.edits.empty()) {
    hours_->setText(MspText(request.edits.front().text));
    hoursForm->addRow(MspText(request.edits.front().label), hours_);
  }
  pageLayouts[general]->addLayout(hoursForm);
  pageLayouts[general]->addWidget(checks_[kMspCheckShowLog]);
  workspace_ = new WorkspaceTemplateBox(&context_, request.edits.size() > 1 ? request.edits[1].text : std::string(),
                                        "MSP.wkspc", pages[general]);
  pageLayouts[general]->addWidget(workspace_);

  const std::size_t tasks = pageOf(MspMappingPage::Tasks);
  pageLayouts[tasks]->addWidget(checks_[kMspCheckDistribution]);
  addLists(tasks, {kMspListDurMin, kMspListDurMl, kMspListDurMax, kMspListDurFunc, kMspListDurCorr});
  pageLayouts[tasks]->addWidget(radioBoxes_[kMspGroupTaskIds - kMspGroupUnits]);

  addLists(pageOf(MspMappingPage::Probabilistic), {kMspListProbExist, kMspListProbBranch});

  const std::size_t costs = pageOf(MspMappingPage::ResourcesAndCosts);
  pageLayouts[costs]->addWidget(checks_[kMspCheckResourceCalendars]);
  pageLayouts[costs]->addWidget(radioBoxes_[kMspGroupResources - kMspGroupUnits]);
  pageLayouts[costs]->addWidget(radioBoxes_[kMspGroupLoading - kMspGroupUnits]);
  pageLayouts[costs]->addWidget(checks_[kMspCheckCostDistribution]);
  addLists(costs, {kMspListCostMin, kMspListCostMl, kMspListCostMax, kMspListCostFunc});
  for (QVBoxLayout* page : pageLayouts) page->addStretch(1);

  layout->addWidget(pages_);
  layout->addWidget(checks_[kMspCheckRemember]);
  AddOkCancelButtons(*this, *layout);
  for (int check : {kMspCheckDistribution, kMspCheckCostDistribution})
    connect(checks_[static_cast<std::size_t>(check)], &QCheckBox::toggled, this, [this] { UpdateControls(); });
  for (QButtonGroup* group : radios_) connect(group, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
  UpdateControls();
}

void CMSPImportMappings::UpdateControls() {
  const bool durations = checks_[kMspCheckDistribution]->isChecked();
  for (int list : {kMspListDurMin, kMspListDurMl, kMspListDurMax}) {
    lists_[static_cast<std::size_t>(list)]->setEnabled(durations);
    labels_[static_cast<std::size_t>(list)]->setEnabled(durations);
  }
  const bool costs = checks_[kMspCheckCostDistribution]->isChecked();
  for (int list : {kMspListCostMin, kMspListCostMl, kMspListCostMax}) {
    lists_[static_cast<std::size_t>(list)]->setEnabled(costs);
    labels_[static_cast<std::size_t>(list)]->setEnabled(costs);
  }
  radioBoxes_[kMspGroupLoading - kMspGroupUnits]->setEnabled(Group(kMspGroupResources)->checkedId() == 1);
  hours_->setEnabled(Group(kMspGroupUnits)->checkedId() <= 0);
}

ChoicePromptAnswer CMSPImportMappings::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  for (const QComboBox* list : lists_) answer.selections.push_back(list->currentIndex());
  for (const QButtonGroup* group : radios_) answer.selections.push_back(group->checkedId());
  for (const QCheckBox* check : checks_) answer.checks.push_back(check->isChecked());
  answer.texts = {hours_->text().toStdString(), workspace_->Path().string()};
  return answer;
}

void CMSPImportMappings::accept() {
  const MspMappingsProblem problem = CheckMspMappingsAnswer(Answer());
  if (!problem) {
    QDialog::accept();
    return;
  }
  pages_->setCurrentIndex(static_cast<int>(problem.page));
  ShowDocumentMessage(context_, LoadResString(problem.messageId));
  if (problem.list >= 0)
    lists_[static_cast<std::size_t>(problem.list)]->setFocus();
  else
    hours_->setFocus();
}

}  // namespace quel
