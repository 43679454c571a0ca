/*
 * Builds a tabbed form from a choice request and reads it back as an answer in a fixed order:
 * combo boxes, then radio groups, then the extra controls of a file import. The constructor first
 * creates the widgets in request order and then places them on their pages. UpdateControls()
 * disables what the current choices make irrelevant, and accept() puts the answer through the
 * mapping checks before the dialog may close. The file import controls are created together or not
 * at all, so userFields_ being null tells the two modes apart.
 */
#include "exchange/ui/msp_mappings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/document_messages.h"
#include "exchange/string_ids.h"
#include "exchange/ui/msp_user_fields_page.h"
#include "exchange/ui/workspace_template_box.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {
namespace {

// The tab title tokens of General, Tasks, Probabilistic and Resources and Costs.
constexpr std::array kMspTabTokens{5, 0, 2, 1};

QString MspText(const std::string& text) { return QString::fromStdString(text); }

// The mode is read from the size of the request. The constants are indices, so the comparison is
// strict: an entry at index n needs at least n + 1 elements.
bool MspFileImportRequest(const ChoicePromptRequest& request) {
  return request.groups.size() > static_cast<std::size_t>(kMspGroupUserFields) &&
         request.edits.size() > static_cast<std::size_t>(kMspEditUserFields);
}

// The chosen user fields travel as their comma-separated indices.
std::vector<int> MspIndicesOfText(const std::string& text) {
  // Empty, non-numeric and negative parts are dropped without a message, so "3,,x,-1,7" gives {3,
  // 7} and an empty text gives no indices. The order is kept, as it is the order of the chosen
  // list.
  std::vector<int> indices;
  for (const QString& part : MspText(text).split(',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int index = part.toInt(&ok);
    if (ok && index >= 0) indices.push_back(index);
  }
  return indices;
}

std::string MspTextOfIndices(const std::vector<int>& indices) {
  QStringList parts;
  for (int index : indices) parts.push_back(QString::number(index));
  return parts.join(',').toStdString();
}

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
  // Tabs are added in the order of these arrays, so a MspMappingPage value serves both as array
  // index and as tab index; accept() relies on that to bring a page to the front.
  std::array<QWidget*, 4> pages{};
  std::array<QVBoxLayout*, 4> pageLayouts{};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    pages[page] = new QWidget(pages_);
    pageLayouts[page] = new QVBoxLayout(pages[page]);
    pages_->addTab(pages[page], MspText(GetHashToken(tabs, kMspTabTokens[page])));
  }
  const auto pageOf = [&](MspMappingPage page) { return static_cast<std::size_t>(page); };

  // The number of checks that Answer() reports: at least up to kMspCheckRemember, even when the
  // request brings fewer, and at most the boxes that exist.
  checkCount_ = std::min(checks_.size(), std::max<std::size_t>(request.checks.size(), kMspCheckRemember + 1));
  // Every box is created, even without an entry in the request, because the layout code and
  // UpdateControls() use the pointers without a null test. The parent set here is temporary;
  // adding a box to a page's layout hands it to that page.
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
    // Radio groups follow at an offset in the request: slot 0 of radios_ holds the group at
    // kMspGroupUnits. A group the request lacks keeps an empty box and a checkedId() of -1.
    const std::size_t index = group + kMspGroupUnits;
    if (index >= request.groups.size()) continue;
    const ChoiceGroup& choice = request.groups[index];
    box->setTitle(MspText(choice.label));
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
      auto* radio = new QRadioButton(MspText(choice.options[i]), box);
      radios_[group]->addButton(radio, static_cast<int>(i));
      radio->setChecked(static_cast<int>(i) == choice.selected);
      // optionEnabled may be shorter than the options; an option beyond its end counts as enabled.
      radio->setEnabled(i >= choice.optionEnabled.size() || choice.optionEnabled[i]);
      boxLayout->addWidget(radio);
    }
  }
  std::array<QFormLayout*, 4> forms{};
  // Here the list number is also the group index in the request. The label is kept beside its
  // combo box so that both can be disabled together.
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
  // Puts the lists on the page as label and field rows, in the order given, which need not be
  // their order in the request.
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
  // The second edit of the request carries the workspace path; without it the box starts from an
  // empty text.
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
  // Has to run before the stretches are added, or its controls would end up below the empty space,
  // and after the task ID choice is placed, so that the prefix box lands under it.
  AddFileImportControls(request, *pages[general], *pages[tasks]);
  for (QVBoxLayout* page : pageLayouts) page->addStretch(1);

  layout->addWidget(pages_);
  // Placed outside the tabs, so it stays visible whichever page is in front.
  layout->addWidget(checks_[kMspCheckRemember]);
  AddOkCancelButtons(*this, *layout);
  for (int check : {kMspCheckDistribution, kMspCheckCostDistribution})
    connect(checks_[static_cast<std::size_t>(check)], &QCheckBox::toggled, this, [this] { UpdateControls(); });
  // idClicked reports clicks by the user, not a setChecked() from code, so the opening state needs
  // the direct call to UpdateControls() below.
  for (QButtonGroup* group : radios_) connect(group, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
  UpdateControls();
}

void CMSPImportMappings::AddFileImportControls(const ChoicePromptRequest& request, QWidget& general, QWidget& tasks) {
  // The casts hold because the constructor gives each page a QVBoxLayout.
  auto* generalLayout = static_cast<QVBoxLayout*>(general.layout());
  auto* tasksLayout = static_cast<QVBoxLayout*>(tasks.layout());
  // The task ID prefix sits under the ID choice; it exists only for a file import.
  QCheckBox* prefix = checks_[kMspCheckProjectPrefix];
  tasksLayout->addWidget(prefix);
  // Leaving here keeps elapsed_, uniqueId_ and userFields_ null. The prefix box exists in either
  // mode, so it is hidden and disabled instead.
  if (!MspFileImportRequest(request)) {
    prefix->hide();
    prefix->setEnabled(false);
    return;
  }
  elapsedGroup_ = new QGroupBox(MspText(request.edits[kMspEditElapsedChar].label), &general);
  auto* elapsedLayout = new QVBoxLayout(elapsedGroup_);
  auto* note = new QLabel(MspText(LoadResString(kStrMspElapsedNote)), elapsedGroup_);
  note->setWordWrap(true);
  elapsedLayout->addWidget(note);
  elapsed_ = new QLineEdit(MspText(request.edits[kMspEditElapsedChar].text), elapsedGroup_);
  elapsedLayout->addWidget(elapsed_);
  generalLayout->addWidget(elapsedGroup_);

  // Unique IDs are kept in a number field only for a master project.
  const ChoiceGroup& storage = request.groups[kMspGroupUniqueId];
  uniqueIdGroup_ = new QGroupBox(MspText(storage.label), &general);
  auto* storageLayout = new QVBoxLayout(uniqueIdGroup_);
  uniqueId_ = new QComboBox(uniqueIdGroup_);
  for (const std::string& option : storage.options) uniqueId_->addItem(MspText(option));
  uniqueId_->setCurrentIndex(storage.selected);
  storageLayout->addWidget(uniqueId_);
  generalLayout->addWidget(uniqueIdGroup_);
  // Hiding the group does not take it out of the answer: Answer() still reports the index that the
  // combo box holds.
  uniqueIdGroup_->setVisible(storage.enabled);

  const ChoiceGroup& fields = request.groups[kMspGroupUserFields];
  // Added after the four fixed pages, so their tab indices stay as they are.
  userFields_ = new MspUserFieldsPage(fields.options, MspIndicesOfText(request.edits[kMspEditUserFields].text), pages_);
  pages_->addTab(userFields_, MspText(fields.label));
}

// QDialog would treat Escape as a rejection and close the dialog, losing the choices made on the
// page. Other keys, and Escape on the other pages, go to the base class.
void CMSPImportMappings::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && userFields_ != nullptr && pages_->currentWidget() == userFields_) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Derives the enabled states from the checks and radio groups alone, so it can be called at any
// time. The function and correlation lists are not touched here.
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
  // The loading choice applies only with the second resource option, ID 1, checked.
  radioBoxes_[kMspGroupLoading - kMspGroupUnits]->setEnabled(Group(kMspGroupResources)->checkedId() == 1);
  // Hours per day stay editable for the first unit, ID 0, and also when no unit is checked (-1);
  // ID 1 disables them.
  hours_->setEnabled(Group(kMspGroupUnits)->checkedId() <= 0);
}

// The receiver finds values by position, so the order of the pushes matters: a new control has to
// be added at the matching place. Disabled controls are reported with their current values too.
ChoicePromptAnswer CMSPImportMappings::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  for (const QComboBox* list : lists_) answer.selections.push_back(list->currentIndex());
  for (const QButtonGroup* group : radios_) answer.selections.push_back(group->checkedId());
  for (std::size_t check = 0; check < checkCount_; ++check) answer.checks.push_back(checks_[check]->isChecked());
  answer.texts = {hours_->text().toStdString(), workspace_->Path().string()};
  if (userFields_ != nullptr) {
    answer.selections.push_back(uniqueId_->currentIndex());
    // The user fields have no single selection, so -1 fills their position and the chosen indices
    // travel as the last text.
    answer.selections.push_back(-1);
    answer.texts.push_back(elapsed_->text().toStdString());
    answer.texts.push_back(MspTextOfIndices(userFields_->Chosen()));
  }
  return answer;
}

// The check works on the same answer that the caller reads, so both see the same values. The
// dialog stays open on a problem.
void CMSPImportMappings::accept() {
  const MspMappingsProblem problem = CheckMspMappingsAnswer(Answer());
  if (!problem) {
    QDialog::accept();
    return;
  }
  // The page has to come to the front before the focus is set, since a control on a hidden page
  // cannot show it. A negative list number means that the problem lies in the hours per day.
  pages_->setCurrentIndex(static_cast<int>(problem.page));
  ShowDocumentMessage(context_, LoadResString(problem.messageId));
  if (problem.list >= 0)
    lists_[static_cast<std::size_t>(problem.list)]->setFocus();
  else
    hours_->setFocus();
}

}  // namespace quel
