/*
 * Shows the Merge Plans dialog and the setup dialog for one of its entries. In CMergeDlg the
 * script lives in rules_ and the widgets only mirror it: TakeOptions copies the options into the
 * script, ShowOptions copies them back, and RefreshList rebuilds the list from the entries. The
 * list is unsorted and filled in script order, so a row number is also an entry index and goes to
 * rules_ as it is. CPlanMergeDlg works on a copy of its entry and stores it only after
 * AcceptMergeSetup agrees.
 */
#include "document/merge/ui/merge_plans_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "platform/file_dialog_system.h"
#include "platform/files/file_utilities.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_colour.h"

namespace quel {
namespace {

// The texts of a '#' list of the string table.
QStringList MergeTexts(unsigned int number) { return QString::fromStdString(LoadResString(number)).split('#'); }

// An index past the end gives an empty text, so a short string resource costs a caption and not a
// crash.
QString MergeText(const QStringList& texts, int n) { return n < texts.size() ? texts[n] : QString(); }


// Saving and loading share type, filter and folder; only saving proposes a name and asks before
// overwriting. Title 0 is for saving and 1 for loading, while AddPlans takes 2 from the same
// resource.
FileDialogRequest ScriptDialogRequest(ApplicationContext& context, bool save) {
  FileDialogRequest request;
  request.save = save;
  request.documentType = DocTypeMergeScript;
  request.filter = GetDocTypeFilter(DocTypeMergeScript);
  request.defaultExtension = GetDocTypeExtension(DocTypeMergeScript);
  request.initialFolder = GetDocTypeFolder(context, DocTypeMergeScript);
  request.title = MergeText(MergeTexts(kStrMergeFileDialogTitles), save ? 0 : 1).toStdString();
  if (save) {
    request.fileName = "MergeScript";
    request.overwritePrompt = true;
  }
  return request;
}

}  // namespace

CMergeDlg::CMergeDlg(ApplicationContext& context, IFileDialogSystem& files, bool planOpen, QWidget* parent)
    : QDialog(parent), context_(context), files_(files), rules_(context, planOpen) {
  const QStringList texts = MergeTexts(kStrMergePlansTexts);
  setWindowTitle(MergeText(texts, 0));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  left->addWidget(new QLabel(MergeText(texts, 1), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("127"));
  // The selected plan on navy in white, as the list has always shown it.
  QPalette colours = list_->palette();
  colours.setColor(QPalette::Highlight, QColor(0, 0, 128));
  colours.setColor(QPalette::HighlightedText, Qt::white);
  list_->setPalette(colours);
  left->addWidget(list_);
  auto* options = new QGroupBox(MergeText(texts, 9), this);
  auto* optionsLayout = new QVBoxLayout(options);
  target_ = new QButtonGroup(this);
  // The button ids are the target values themselves, 0 for kMergeToNewPlan and 1 for
  // kMergeToCurrentPlan, which lets TakeOptions and ShowOptions use them directly. Choice 1 has
  // caption 11 and object name 1280.
  for (int choice = 0; choice < 2; ++choice) {
    auto* radio = new QRadioButton(MergeText(texts, 10 + choice), options);
    radio->setObjectName(QString::number(1279 + choice));
    target_->addButton(radio, choice);
    optionsLayout->addWidget(radio);
  }
  target_->button(kMergeToCurrentPlan)->setEnabled(rules_.IsMergeToCurrentEnabled());
  crossLinks_ = new QCheckBox(MergeText(texts, 12), options);
  crossLinks_->setObjectName(QStringLiteral("1385"));
  optionsLayout->addWidget(crossLinks_);
  left->addWidget(options);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout();
  // Pairs of button id and caption index. The order here is the order on screen and differs from
  // that of the captions: Merge Now comes first with caption 5.
  const std::pair<int, int> buttonTexts[] = {{kMergeNow, 5},   {kCancel, 6},     {kEdit, 2},       {kDelete, 3},
                                             {kAddPlans, 4}, {kSaveScript, 7}, {kLoadScript, 8}};
  for (const auto& [id, text] : buttonTexts) {
    auto* button = new QPushButton(MergeText(texts, text), this);
    button->setObjectName(QString::number(id));
    // Button() searches this list, so it has to be filled before the first lookup below.
    buttons_.emplace_back(id, button);
    right->addWidget(button);
  }
  auto* help = new QPushButton(tr("Help"), this);
  help->setObjectName(QString::number(kHelp));
  buttons_.emplace_back(kHelp, help);
  right->addWidget(help);
  right->addStretch();
  layout->addLayout(right);
  Button(kMergeNow)->setDefault(true);

  // The dialog starts with cross links on, although a MergeScript has them off by default. It is
  // set before ShowOptions, which brings it to the check box.
  rules_.Script().recreateCrossLinks = true;
  ShowOptions();
  // The script does not follow the option controls while the user changes them, so they are read
  // before the dialog closes.
  connect(Button(kMergeNow), &QPushButton::clicked, this, [this] {
    TakeOptions();
    accept();
  });
  connect(Button(kCancel), &QPushButton::clicked, this, [this] {
    rules_.Cancel();
    reject();
  });
  connect(Button(kEdit), &QPushButton::clicked, this, [this] { Edit(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Edit(); });
  // The row is -1 when nothing is selected; the list is rebuilt only when DeleteEntry reports a
  // deletion.
  connect(Button(kDelete), &QPushButton::clicked, this, [this] {
    if (rules_.DeleteEntry(list_->currentRow())) RefreshList();
  });
  connect(Button(kAddPlans), &QPushButton::clicked, this, [this] { AddPlans(); });
  connect(Button(kSaveScript), &QPushButton::clicked, this, [this] { SaveScript(); });
  connect(Button(kLoadScript), &QPushButton::clicked, this, [this] { LoadScript(); });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(context_, "dlgf_MergePlans.html"); });
}

// Gives null for an unknown id. The constructor uses the result unchecked, so every id it asks for
// must be in its table of buttons.
QPushButton* CMergeDlg::Button(int id) const {
  for (const auto& [known, button] : buttons_)
    if (known == id) return button;
  return nullptr;
}

void CMergeDlg::RefreshList() {
  // Remembered before clear(), which drops the selection. With row 2 selected and three entries
  // left after a deletion, row 2 is selected again and shows the following entry; with two left,
  // no row is restored.
  const int selected = list_->currentRow();
  // Comes before the items are made, as their text and colour depend on the file state of each
  // entry.
  rules_.RefreshStates();
  list_->clear();
  for (const CMergeScriptObject& entry : rules_.Script().entries) {
    // Passing the list as parent appends the item and hands over its ownership.
    auto* item = new QListWidgetItem(QString::fromStdString(entry.GetDisplayText()), list_);
    item->setForeground(ToQColor(entry.GetStateTextColour()));
  }
  if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
}

void CMergeDlg::Edit() {
  // The pointer leads into the script's entries, so these must not be added to or removed while
  // the setup dialog is open. Null means there is nothing to edit for this row.
  CMergeScriptObject* entry = rules_.EntryToEdit(list_->currentRow());
  if (entry == nullptr) return;
  CPlanMergeDlg setup(context_, *entry, this);
  // A cancelled setup has not touched the entry, so the list stays as it is.
  if (setup.exec() == QDialog::Accepted) RefreshList();
}

void CMergeDlg::AddPlans() {
  FileDialogRequest request;
  request.documentType = DocTypePlan;
  request.filter = GetDocTypeFilter(DocTypePlan);
  request.defaultExtension = GetDocTypeExtension(DocTypePlan);
  request.initialFolder = GetDocTypeFolder(context_, DocTypePlan);
  request.title = MergeText(MergeTexts(kStrMergeFileDialogTitles), 2).toStdString();
  request.multipleSelection = true;
  const FileDialogAnswer answer = files_.Run(request);
  if (!answer.accepted) return;
  std::vector<std::filesystem::path> chosen(answer.paths.begin(), answer.paths.end());
  rules_.AddPlans(chosen);
  RefreshList();
}

void CMergeDlg::SaveScript() {
  const FileDialogAnswer answer = files_.Run(ScriptDialogRequest(context_, true));
  if (!answer.accepted || answer.paths.empty()) return;
  // Taken only once a file is chosen, so that the file gets the options as they stand on screen.
  TakeOptions();
  rules_.SaveScript(answer.paths.front());
}

void CMergeDlg::LoadScript() {
  const FileDialogAnswer answer = files_.Run(ScriptDialogRequest(context_, false));
  // A cancelled dialog is passed on as an empty optional, which leaves its handling to rules_. The
  // controls are then filled from whatever the script holds.
  std::optional<std::filesystem::path> file;
  if (answer.accepted && !answer.paths.empty()) file = answer.paths.front();
  rules_.LoadScript(file);
  ShowOptions();
  RefreshList();
}

void CMergeDlg::TakeOptions() {
  // Anything but the current plan's button counts as a new plan, also the -1 that the group gives
  // when no button is checked.
  rules_.Script().target = target_->checkedId() == kMergeToCurrentPlan ? kMergeToCurrentPlan : kMergeToNewPlan;
  rules_.Script().recreateCrossLinks = crossLinks_->isChecked();
}

void CMergeDlg::ShowOptions() {
  // The target may come from a script file with any number in it. A target of 5 selects the new
  // plan here, where looking up button 5 would give a null pointer.
  target_->button(rules_.Script().target == kMergeToCurrentPlan ? kMergeToCurrentPlan : kMergeToNewPlan)
      ->setChecked(true);
  crossLinks_->setChecked(rules_.Script().recreateCrossLinks);
}

// In the arrays 0 is the name, 1 the description and 2 the WBS text, an order that the
// constructor, ShowState and accept() share. The Qt parents own the widgets.
struct CPlanMergeDlg::Controls {
  QCheckBox* demerge = nullptr;
  QCheckBox* summary = nullptr;
  QLineEdit* summaryId = nullptr;
  QLineEdit* summaryDescription = nullptr;
  std::array<QLineEdit*, 3> texts{};
  std::array<QComboBox*, 3> placements{};
  std::array<QLineEdit*, 3> positions{};
  QCheckBox* removeDates = nullptr;
};

CPlanMergeDlg::CPlanMergeDlg(ApplicationContext& context, CMergeScriptObject& entry, QWidget* parent)
    : QDialog(parent), context_(context), entry_(entry), controls_(std::make_shared<Controls>()) {
  const QStringList texts = MergeTexts(kStrPlanMergeSetupTexts);
  Controls& c = *controls_;
  setWindowTitle(MergeText(texts, 0));
  auto* layout = new QVBoxLayout(this);
  auto* plan = new QGroupBox(MergeText(texts, 1), this);
  auto* planLayout = new QVBoxLayout(plan);
  // As it is: on Linux the lower-case form of a path names another file.
  auto* path = new QLabel(QString::fromStdString(CompactPathText(entry.path, kMergeListPathLength)), plan);
  path->setObjectName(QStringLiteral("768"));
  planLayout->addWidget(path);
  layout->addWidget(plan);

  auto* demerge = new QGroupBox(MergeText(texts, 2), this);
  auto* demergeLayout = new QVBoxLayout(demerge);
  c.demerge = new QCheckBox(MergeText(texts, 3), demerge);
  c.demerge->setObjectName(QStringLiteral("640"));
  demergeLayout->addWidget(c.demerge);
  layout->addWidget(demerge);

  auto* summary = new QGroupBox(MergeText(texts, 4), this);
  auto* summaryLayout = new QFormLayout(summary);
  c.summary = new QCheckBox(MergeText(texts, 5), summary);
  c.summary->setObjectName(QStringLiteral("635"));
  summaryLayout->addRow(c.summary);
  c.summaryId = new QLineEdit(summary);
  c.summaryId->setObjectName(QStringLiteral("630"));
  // The length limits are set before the fields are filled below, so a longer text from a script
  // is cut to the limit as well.
  c.summaryId->setMaxLength(kMergeSummaryIdLength);
  summaryLayout->addRow(MergeText(texts, 6), c.summaryId);
  c.summaryDescription = new QLineEdit(summary);
  c.summaryDescription->setObjectName(QStringLiteral("631"));
  c.summaryDescription->setMaxLength(kMergeSummaryDescriptionLength);
  summaryLayout->addRow(MergeText(texts, 7), c.summaryDescription);
  layout->addWidget(summary);

  auto* changes = new QGroupBox(MergeText(texts, 8), this);
  auto* grid = new QGridLayout(changes);
  const QStringList placements = MergeTexts(kStrMergePlacements);
  // These arrays run in parallel by row: row 1 is the description, with text field 633, combo box
  // 1242 and position field 638.
  const int textIds[] = {632, 633, 634};
  const int comboIds[] = {1241, 1242, 1243};
  const int positionIds[] = {637, 638, 639};
  const int lengths[] = {kMergeNameTextLength, kMergeDescriptionTextLength, kMergeWbsTextLength};
  for (int row = 0; row < 3; ++row) {
    const auto n = static_cast<std::size_t>(row);
    grid->addWidget(new QLabel(MergeText(texts, 9 + row), changes), row, 0);
    c.texts[n] = new QLineEdit(changes);
    c.texts[n]->setObjectName(QString::number(textIds[row]));
    c.texts[n]->setMaxLength(lengths[row]);
    grid->addWidget(c.texts[n], row, 1);
    c.placements[n] = new QComboBox(changes);
    c.placements[n]->setObjectName(QString::number(comboIds[row]));
    // The index in the combo box is stored as the placement, so the resource must list its texts
    // in the order of the constants: end, at a position, start.
    for (const QString& placement : placements) c.placements[n]->addItem(placement);
    grid->addWidget(c.placements[n], row, 2);
    grid->addWidget(new QLabel(MergeText(texts, 12), changes), row, 3);
    c.positions[n] = new QLineEdit(changes);
    c.positions[n]->setObjectName(QString::number(positionIds[row]));
    grid->addWidget(c.positions[n], row, 4);
    // Connected after the items are added: the first item of an empty combo box changes its index,
    // and ShowState would then reach position fields that do not exist yet.
    connect(c.placements[n], &QComboBox::currentIndexChanged, this, [this] { ShowState(); });
  }
  layout->addWidget(changes);
  c.removeDates = new QCheckBox(MergeText(texts, 13), this);
  c.removeDates->setObjectName(QStringLiteral("636"));
  layout->addWidget(c.removeDates);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPlanMergeDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPlanMergeDlg::reject);
  connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
          [this] { ShowHelpTopic(context_, "dlgf_MergeSetup.html"); });
  layout->addWidget(buttons);

  c.demerge->setChecked(entry.allowDemerge);
  c.summary->setChecked(entry.createSummaryTask);
  c.summaryId->setText(QString::fromStdString(entry.summaryTaskId));
  c.summaryDescription->setText(QString::fromStdString(entry.summaryTaskDescription));
  const std::string* entryTexts[] = {&entry.nameText, &entry.descriptionText, &entry.wbsText};
  const int entryPlacements[] = {entry.namePlacement, entry.descriptionPlacement, entry.wbsPlacement};
  const int entryPositions[] = {entry.namePosition, entry.descriptionPosition, entry.wbsPosition};
  for (std::size_t n = 0; n < 3; ++n) {
    c.texts[n]->setText(QString::fromStdString(*entryTexts[n]));
    c.placements[n]->setCurrentIndex(entryPlacements[n]);
    c.positions[n]->setText(QString::number(entryPositions[n]));
  }
  c.removeDates->setChecked(entry.removeDates);
  connect(c.summary, &QCheckBox::toggled, this, [this] { ShowState(); });
  // Needed besides the signals, because setting a box or combo box to the value it already has
  // sends none. An entry with placement 0, for example, causes no change of index.
  ShowState();
}

// Disabled fields keep their text and accept() still reads them, so switching the summary task off
// and on again loses nothing.
void CPlanMergeDlg::ShowState() {
  Controls& c = *controls_;
  c.summaryId->setEnabled(c.summary->isChecked());
  c.summaryDescription->setEnabled(c.summary->isChecked());
  for (std::size_t n = 0; n < 3; ++n) c.positions[n]->setEnabled(IsMergePositionEnabled(c.placements[n]->currentIndex()));
}

void CPlanMergeDlg::accept() {
  Controls& c = *controls_;
  // A copy, so a refused setup leaves the entry as it was. It also carries along the path and the
  // file state, which this dialog does not edit.
  CMergeScriptObject edited = entry_;
  edited.allowDemerge = c.demerge->isChecked();
  edited.createSummaryTask = c.summary->isChecked();
  edited.summaryTaskId = c.summaryId->text().toStdString();
  edited.summaryTaskDescription = c.summaryDescription->text().toStdString();
  std::string* texts[] = {&edited.nameText, &edited.descriptionText, &edited.wbsText};
  int* placements[] = {&edited.namePlacement, &edited.descriptionPlacement, &edited.wbsPlacement};
  int* positions[] = {&edited.namePosition, &edited.descriptionPosition, &edited.wbsPosition};
  // A position that is not a number becomes 0, because toInt() gives 0 on failure; " 12 " becomes
  // 12.
  for (std::size_t n = 0; n < 3; ++n) {
    *texts[n] = c.texts[n]->text().toStdString();
    *placements[n] = c.placements[n]->currentIndex();
    *positions[n] = c.positions[n]->text().trimmed().toInt();
  }
  edited.removeDates = c.removeDates->isChecked();
  if (!AcceptMergeSetup(context_, edited)) {
    // The dialog stays open after a refusal. When a summary task is wanted but has no id, the
    // cursor goes to that field; in other cases the focus stays where it is.
    if (edited.createSummaryTask && edited.summaryTaskId.empty()) {
      c.summaryId->setFocus();
      c.summaryId->selectAll();
    }
    return;
  }
  // Stored before closing, so CMergeDlg finds the new values in its script when it rebuilds the
  // list.
  entry_ = edited;
  QDialog::accept();
}

}  // namespace quel
