/*
 * Builds two tabs over the ToolbarCustomizer, which owns the work on the toolbars; the dialog only
 * asks, confirms and passes on. A row of the toolbar list is an index into Toolbars(), so both
 * must keep the same order, and toolbarsChanged refills the list. Picking a category fills the
 * command list, whose entries carry the data that a drag turns into a toolbar button.
 * Customisation starts at the end of the constructor and stops in done().
 */
#include "app/frame/customize_dialog.h"

#include <QDialogButtonBox>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/frame/toolbar_customizer.h"
#include "app/string_ids.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"

namespace quel {

namespace {

// An entry keeps its command id and macro under these roles, beside its text, so that startDrag
// can put the whole ToolbarButtonRecord together from the item alone.
constexpr int kCommandIdRole = Qt::UserRole;
constexpr int kMacroRole = Qt::UserRole + 1;

QString Text(unsigned int number) { return QString::fromStdString(LoadResString(number)); }

// The Commands tab's list: an entry dragged from it is copied onto the
// toolbar it is dropped on and stays in the list.
class CommandDragList final : public QListWidget {
 public:
  explicit CommandDragList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
  }

 protected:
  // Replaces the list view's own drag, whose data would describe list items, with the button data
  // made by ToolbarButtonMimeData. Without a current entry no drag starts.
  void startDrag(Qt::DropActions /*supportedActions*/) override {
    const QListWidgetItem* item = currentItem();
    if (item == nullptr) return;
    const ToolbarButtonRecord button{item->data(kCommandIdRole).toInt(), item->text().toStdString(),
                                     item->data(kMacroRole).toInt()};
    auto* drag = new QDrag(this);
    drag->setMimeData(ToolbarButtonMimeData(button));
    drag->exec(Qt::CopyAction);
  }
};

}  // namespace

CustomizeDialog::CustomizeDialog(ToolbarCustomizer& customizer, std::vector<CustomizeCategory> categories,
                                 IPrompt& prompt, QWidget* parent)
    : QDialog(parent), customizer_(customizer), categoryData_(std::move(categories)), prompt_(prompt) {
  setWindowTitle(Text(kStrCustomizeCaption));
  // The toolbars must stay within reach of the mouse while the dialog is open, as drops go to
  // them.
  setModal(false);
  tabs_ = new QTabWidget(this);

  auto* toolbarPage = new QWidget(tabs_);
  auto* toolbarLayout = new QGridLayout(toolbarPage);
  toolbars_ = new QListWidget(toolbarPage);
  toolbarLayout->addWidget(new QLabel(Text(kStrCustomizeToolbarsLabel), toolbarPage), 0, 0);
  // The list spans rows 1 to 5. The four buttons take rows 1 to 4 beside it and leave row at 5,
  // which stretches and so keeps them together at the top.
  toolbarLayout->addWidget(toolbars_, 1, 0, 5, 1);
  new_ = new QPushButton(Text(kStrCustomizeNewToolbar), toolbarPage);
  rename_ = new QPushButton(Text(kStrCustomizeRenameToolbar), toolbarPage);
  delete_ = new QPushButton(Text(kStrCustomizeDeleteToolbar), toolbarPage);
  reset_ = new QPushButton(Text(kStrCustomizeResetToolbar), toolbarPage);
  int row = 1;
  for (QPushButton* button : {new_, rename_, delete_, reset_}) toolbarLayout->addWidget(button, row++, 1);
  toolbarLayout->setRowStretch(row, 1);
  tabs_->addTab(toolbarPage, Text(kStrCustomizeToolbarsTab));

  auto* commandPage = new QWidget(tabs_);
  auto* commandLayout = new QGridLayout(commandPage);
  categories_ = new QListWidget(commandPage);
  commands_ = new CommandDragList(commandPage);
  commandLayout->addWidget(new QLabel(Text(kStrCustomizeCategoriesLabel), commandPage), 0, 0);
  commandLayout->addWidget(new QLabel(Text(kStrCustomizeCommandsLabel), commandPage), 0, 1);
  commandLayout->addWidget(categories_, 1, 0);
  commandLayout->addWidget(commands_, 1, 1);
  auto* hint = new QLabel(Text(kStrCustomizeDragHint), commandPage);
  hint->setWordWrap(true);
  commandLayout->addWidget(hint, 2, 0, 1, 2);
  tabs_->addTab(commandPage, Text(kStrCustomizeCommandsTab));
  for (const CustomizeCategory& category : categoryData_) categories_->addItem(QString::fromStdString(category.name));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(Text(kStrCustomizeClose), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);

  // The flag tells a cancelled box from an empty name: cancelling returns nothing, while an empty
  // text goes on to the name check in AskUsableName.
  askName = [this](const std::string& caption, const std::string& proposed) -> std::optional<std::string> {
    bool ok = false;
    const QString name = QInputDialog::getText(this, QString::fromStdString(caption), Text(kStrToolbarNameLabel),
                                               QLineEdit::Normal, QString::fromStdString(proposed), &ok);
    if (!ok) return std::nullopt;
    return name.toStdString();
  };

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Connected before the first rows are set below, so that choosing category row 0 there already
  // fills the command list.
  connect(categories_, &QListWidget::currentRowChanged, this, [this](int category) { FillCommands(category); });
  connect(toolbars_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(toolbars_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { OnToolbarChecked(item); });
  connect(new_, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(rename_, &QPushButton::clicked, this, [this] { OnRename(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(reset_, &QPushButton::clicked, this, [this] { OnReset(); });
  connect(&customizer_, &ToolbarCustomizer::toolbarsChanged, this, [this] { FillToolbarList(); });

  // On this first fill no row is current, and FillToolbarList keeps it so; the first row has to be
  // chosen afterwards.
  FillToolbarList();
  toolbars_->setCurrentRow(0);
  categories_->setCurrentRow(0);
  customizer_.SetCustomizing(true);
}

CustomizeDialog::~CustomizeDialog() = default;

// QDialog brings accept, reject and the closing of the window here, so customisation ends
// whichever way the dialog is left.
void CustomizeDialog::done(int result) {
  customizer_.SetCustomizing(false);
  QDialog::done(result);
}

// Turns the current row into a toolbar through a fresh Toolbars() list. No current row (-1), or a
// row past the end, gives null, which the callers test.
QToolBar* CustomizeDialog::CurrentToolbar() const {
  const std::vector<QToolBar*> bars = customizer_.Toolbars();
  const int row = toolbars_->currentRow();
  return row >= 0 && row < static_cast<int>(bars.size()) ? bars[static_cast<std::size_t>(row)] : nullptr;
}

// Rebuilds the list from the customizer. Setting the flags and check state of an item already in
// the list emits itemChanged, so filling_ keeps OnToolbarChecked from taking these for clicks of
// the user.
void CustomizeDialog::FillToolbarList() {
  filling_ = true;
  // Read before clear(), which loses the current row.
  const int row = toolbars_->currentRow();
  toolbars_->clear();
  for (const QToolBar* bar : customizer_.Toolbars()) {
    auto* item = new QListWidgetItem(bar->windowTitle(), toolbars_);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // isHidden() tells whether the bar itself was hidden; a bar whose window is not on screen yet
    // still counts as shown, which isVisible() would deny.
    item->setCheckState(bar->isHidden() ? Qt::Unchecked : Qt::Checked);
  }
  // Stays on the same row or falls back to the last. With row 4 current and four bars left, min(4,
  // 3) picks row 3; -1 stays -1 and selects nothing.
  toolbars_->setCurrentRow(std::min(row, toolbars_->count() - 1));
  filling_ = false;
  // Called outright, as the number of user toolbars may have changed even where no row is
  // selected.
  UpdateButtons();
}

// The row is -1 when no category is current; the list is then left empty.
void CustomizeDialog::FillCommands(int category) {
  commands_->clear();
  if (category < 0 || category >= static_cast<int>(categoryData_.size())) return;
  for (const ToolbarButtonRecord& command : categoryData_[static_cast<std::size_t>(category)].commands) {
    auto* item = new QListWidgetItem(QString::fromStdString(command.text), commands_);
    item->setData(kCommandIdRole, command.id);
    item->setData(kMacroRole, command.macro);
  }
}

// Rename and Delete go with user toolbars and Reset with the others, so at most one of the two
// groups is enabled. With no current toolbar both are grey, and New depends on the limit alone.
void CustomizeDialog::UpdateButtons() {
  const QToolBar* bar = CurrentToolbar();
  const bool user = bar != nullptr && customizer_.IsUserToolbar(*bar);
  new_->setEnabled(static_cast<int>(customizer_.UserToolbars().size()) < kUserToolbarLimit);
  rename_->setEnabled(user);
  delete_->setEnabled(user);
  reset_->setEnabled(bar != nullptr && !user);
}

// Each refused answer is shown with its problem and becomes the next proposal, so the user
// corrects the text instead of typing it again. The accepted name is returned trimmed. A null bar
// stands for a toolbar still to be made.
std::optional<std::string> CustomizeDialog::AskUsableName(unsigned int caption, const std::string& proposed,
                                                          const QToolBar* bar) {
  std::string name = proposed;
  for (;;) {
    const std::optional<std::string> answer = askName(LoadResString(caption), name);
    if (!answer) return std::nullopt;
    const ToolbarNameProblem problem = CheckToolbarName(*answer, customizer_.OtherTitles(bar));
    if (problem == ToolbarNameProblem::None) return TrimToolbarName(*answer);
    PromptRequest request;
    request.text = ToolbarNameProblemText(problem, *answer);
    request.caption = LoadResString(caption);
    request.icon = PromptIcon::Warning;
    prompt_.Ask(request);
    name = *answer;
  }
}

// Yes is the default, but any result other than Yes counts as a refusal.
bool CustomizeDialog::Confirm(const std::string& question) {
  PromptRequest request;
  request.text = question;
  request.caption = LoadResString(kStrCustomizeCaption);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::Yes;
  return prompt_.Ask(request).result == PromptResult::Yes;
}

// Tests the limit itself, not relying on the state of the button, and says why no toolbar is made.
void CustomizeDialog::OnNew() {
  if (static_cast<int>(customizer_.UserToolbars().size()) >= kUserToolbarLimit) {
    PromptRequest request;
    request.text = LoadResString(kStrUserToolbarLimit);
    request.caption = LoadResString(kStrNewToolbarCaption);
    prompt_.Ask(request);
    return;
  }
  const std::optional<std::string> name =
      AskUsableName(kStrNewToolbarCaption, DefaultUserToolbarName(customizer_.OtherTitles(nullptr)), nullptr);
  if (!name) return;
  QToolBar* bar = customizer_.NewUserToolbar(*name);
  // The new bar is looked up by its pointer, so nothing is assumed about its place in the order.
  // The row can be set only if toolbarsChanged has refilled the list by now.
  const std::vector<QToolBar*> bars = customizer_.Toolbars();
  const auto found = std::find(bars.begin(), bars.end(), bar);
  if (found != bars.end()) toolbars_->setCurrentRow(static_cast<int>(found - bars.begin()));
}

// The tests repeat those of UpdateButtons, so a call without a user toolbar selected does nothing.
// The bar goes along to the name check, which asks for the titles other than its own.
void CustomizeDialog::OnRename() {
  QToolBar* bar = CurrentToolbar();
  if (bar == nullptr || !customizer_.IsUserToolbar(*bar)) return;
  const std::optional<std::string> name = AskUsableName(kStrRenameToolbarCaption, bar->windowTitle().toStdString(), bar);
  if (name) customizer_.RenameUserToolbar(*bar, *name);
}

void CustomizeDialog::OnDelete() {
  QToolBar* bar = CurrentToolbar();
  if (bar == nullptr || !customizer_.IsUserToolbar(*bar)) return;
  if (Confirm(Format(LoadResString(kStrDeleteToolbarQuestion), bar->windowTitle().toStdString())))
    customizer_.DeleteUserToolbar(*bar);
}

// The counterpart of OnDelete: here user toolbars are turned away, and the question names the
// toolbar by its window title.
void CustomizeDialog::OnReset() {
  QToolBar* bar = CurrentToolbar();
  if (bar == nullptr || customizer_.IsUserToolbar(*bar)) return;
  if (Confirm(Format(LoadResString(kStrResetToolbarQuestion), bar->windowTitle().toStdString())))
    customizer_.ResetToolbar(*bar);
}

// Runs for every change of an item, not just its check box; setting the visibility from the check
// state again does no harm. Unchecking row 2 hides the third bar of Toolbars().
void CustomizeDialog::OnToolbarChecked(QListWidgetItem* item) {
  if (filling_) return;
  const std::vector<QToolBar*> bars = customizer_.Toolbars();
  const int row = toolbars_->row(item);
  if (row < 0 || row >= static_cast<int>(bars.size())) return;
  bars[static_cast<std::size_t>(row)]->setVisible(item->checkState() == Qt::Checked);
}

}  // namespace quel
