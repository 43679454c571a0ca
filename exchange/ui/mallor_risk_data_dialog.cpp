/*
 * Lets the user match project data to risk inputs, working from a generic choice request and
 * giving back a generic answer. The request's groups, checks and edits are read by position, and
 * Answer() writes its values in the same positions, so the two orders must change together. One
 * group per list comes first, then one for the cost mode, which decides whether the cost lists are
 * enabled. On OK the current answer is checked against a stored copy of the request, and the
 * dialog stays open until that check passes.
 */
#include "exchange/ui/mallor_risk_data_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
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

// The cost mode's group follows directly after the lists' groups, so its index equals their count.
constexpr std::size_t kCostModeGroup = kMallorRiskListCount;
constexpr std::size_t kCreateWbsCheck = 0;
constexpr std::size_t kRememberCheck = 1;

QString MallorText(const std::string& text) { return QString::fromStdString(text); }

// One resource string carries several labels; the token index picks one of them.
QString Token(unsigned int number, int token) { return MallorText(GetHashToken(LoadResString(number), token)); }

}  // namespace

CMallorImportRiskData::CMallorImportRiskData(ApplicationContext& context, const ChoicePromptRequest& request,
                                             QWidget* parent)
    : QDialog(parent), context_(context), request_(request) {
  setWindowTitle(MallorText(request.caption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  auto* intro = new QLabel(MallorText(request.text), this);
  intro->setWordWrap(true);
  top->addWidget(icon);
  top->addWidget(intro, 1);
  layout->addLayout(top);

  pages_ = new QTabWidget(this);
  std::array<QWidget*, 3> pages{};
  for (int page = 0; page < 3; ++page) {
    pages[static_cast<std::size_t>(page)] = new QWidget(pages_);
    pages_->addTab(pages[static_cast<std::size_t>(page)], Token(kStrMspMappingTabs, page));
  }
  for (std::size_t list = 0; list < lists_.size(); ++list) {
    QWidget* page = pages[static_cast<std::size_t>(MallorRiskListPage(static_cast<int>(list)))];
    labels_[list] = new QLabel(page);
    lists_[list] = new QComboBox(page);
    // A request with fewer groups than lists leaves the remaining lists empty, and they answer -1.
    if (list < request.groups.size()) {
      const ChoiceGroup& group = request.groups[list];
      labels_[list]->setText(MallorText(group.label));
      for (const std::string& option : group.options) lists_[list]->addItem(MallorText(option));
      // Needed even when nothing is selected: adding the first item to an empty combo box makes it
      // current, and only an index of -1 clears that again.
      lists_[list]->setCurrentIndex(group.selected);
    }
    labels_[list]->setBuddy(lists_[list]);
  }
  // Puts the lists in a titled box, one row each, label before list. Adding them to the box's grid
  // also moves them from the page into the box as child widgets.
  const auto addGroup = [&](QWidget* page, const QString& title, std::initializer_list<MallorRiskList> lists) {
    auto* box = new QGroupBox(title, page);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const MallorRiskList list : lists) {
      grid->addWidget(labels_[static_cast<std::size_t>(list)], row, 0);
      grid->addWidget(lists_[static_cast<std::size_t>(list)], row++, 1);
    }
    static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
  };
  // addGroup and the cost page both fetch the page's layout, so the layouts must exist before
  // either runs.
  for (QWidget* page : pages) new QVBoxLayout(page);
  addGroup(pages[0], Token(kStrMallorRiskTaskLabels, 0),
           {kMallorOptimistic, kMallorMostLikely, kMallorPessimistic, kMallorDistribution});
  addGroup(pages[0], Token(kStrMallorRiskTaskLabels, 5), {kMallorCorrelation});

  auto* costs = static_cast<QVBoxLayout*>(pages[1]->layout());
  costMode_ = new QButtonGroup(this);
  for (int mode = 0; mode < 2; ++mode) {
    auto* radio = new QRadioButton(Token(kStrMallorRiskCostLabels, mode), pages[1]);
    costMode_->addButton(radio, mode);
    costs->addWidget(radio);
  }
  costMode_->setExclusive(false);
  if (kCostModeGroup < request.groups.size()) {
    const int selected = request.groups[kCostModeGroup].selected;
    // A selection that matches no radio button, such as -1, leaves both unchecked; checkedId() is
    // then -1, which disables the cost lists and is passed on by Answer().
    if (QAbstractButton* radio = costMode_->button(selected)) radio->setChecked(true);
  }
  costMode_->setExclusive(true);
  auto* note = new QLabel(Token(kStrMallorRiskCostLabels, 2), pages[1]);
  costs->addWidget(note);
  auto* costGrid = new QGridLayout;
  int row = 0;
  // Here the list stands before its label, the reverse of addGroup. The three rows use 0 to 2, so
  // the rate text lands in row 3 across both columns and the cost type list in row 4.
  for (const MallorRiskList list : {kMallorCostMin, kMallorCostMostLikely, kMallorCostMax}) {
    costGrid->addWidget(lists_[static_cast<std::size_t>(list)], row, 0);
    costGrid->addWidget(labels_[static_cast<std::size_t>(list)], row++, 1);
  }
  auto* rateText = new QLabel(Token(kStrMallorRiskCostLabels, 6), pages[1]);
  auto* rateEnd = new QLabel(Token(kStrMallorRiskCostLabels, 7), pages[1]);
  // The two rate texts take this label's place around the list. It is in no layout, so if left
  // visible it would be drawn over the page's top left corner.
  labels_[kMallorCostType]->hide();
  costGrid->addWidget(rateText, row++, 0, 1, 2);
  costGrid->addWidget(lists_[kMallorCostType], row, 0);
  costGrid->addWidget(rateEnd, row, 1);
  costs->addLayout(costGrid);
  costTexts_ = {note, rateText, rateEnd};

  addGroup(pages[2], Token(kStrMallorRiskProbLabels, 0), {kMallorExistence});
  addGroup(pages[2], Token(kStrMallorRiskProbLabels, 2), {kMallorBranching});
  // Added after the last box on each page, so spare height gathers at the bottom.
  for (QWidget* page : pages) static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  layout->addWidget(pages_);

  workspace_ = new WorkspaceTemplateBox(&context_, request.edits.empty() ? std::string() : request.edits[0].text,
                                        "Mallor.wkspc", this);
  layout->addWidget(workspace_);
  createWbs_ = new QCheckBox(this);
  remember_ = new QCheckBox(this);
  for (const auto& [box, index] : {std::pair{createWbs_, kCreateWbsCheck}, std::pair{remember_, kRememberCheck}}) {
    // A check missing from the request leaves its box unlabelled and unchecked, though it still
    // appears in the answer.
    if (index < request.checks.size()) {
      box->setText(MallorText(request.checks[index].label));
      box->setChecked(request.checks[index].checked);
    }
    layout->addWidget(box);
  }
  AddOkCancelButtons(*this, *layout);
  connect(costMode_, &QButtonGroup::idClicked, this, [this] { UpdateCostControls(); });
  // idClicked is sent only for user clicks, so the state taken from the request has to be applied
  // once by hand.
  UpdateCostControls();
}

// Only mode 1 enables the cost lists. Disabled lists keep their choices and Answer() still reports
// them, so a reader of the answer must look at the mode as well.
void CMallorImportRiskData::UpdateCostControls() {
  const bool triangles = costMode_->checkedId() == 1;
  for (const MallorRiskList list : {kMallorCostMin, kMallorCostMostLikely, kMallorCostMax, kMallorCostType}) {
    lists_[static_cast<std::size_t>(list)]->setEnabled(triangles);
    labels_[static_cast<std::size_t>(list)]->setEnabled(triangles);
  }
  for (QLabel* text : costTexts_) text->setEnabled(triangles);
}

// The list with index n is at selections[n] and the cost mode comes after the last list. The
// result is always OK, because accept() uses this for its check and ShowExchangeDialog asks for it
// only once the dialog was accepted.
ChoicePromptAnswer CMallorImportRiskData::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  for (const QComboBox* list : lists_) answer.selections.push_back(list->currentIndex());
  answer.selections.push_back(costMode_->checkedId());
  answer.checks = {createWbs_->isChecked(), remember_->isChecked()};
  answer.texts = {workspace_->Path().string()};
  return answer;
}

void CMallorImportRiskData::accept() {
  const MallorRiskCheck check = CheckMallorRiskAnswer(request_, Answer());
  if (check.message == 0) {
    QDialog::accept();
    return;
  }
  // The page comes to the front first, so that the list in question is visible for the message and
  // can then take the focus.
  pages_->setCurrentIndex(MallorRiskListPage(check.list));
  ShowDocumentMessage(context_, check.text);
  // A negative list means the message concerns no single list, and the focus stays where it is.
  if (check.list >= 0) lists_[static_cast<std::size_t>(check.list)]->setFocus();
}

}  // namespace quel
