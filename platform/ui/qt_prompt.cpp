/*
 * Turns questions from the engine into modal Qt dialogs and their outcome into plain answer
 * values. Each of the three entry points first offers the request to the headless prompt when the
 * program runs unattended. A choice or text request then goes to the dialog registered for its id,
 * if there is one, and otherwise to the general dialog. The dialogs made here live on the stack,
 * so their widgets can still be read after the modal loop ends and are gone when the answer is
 * returned.
 */
#include "platform/ui/qt_prompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/message_dialogs.h"
#include "platform/ui/text_prompt_dialog.h"

namespace quel {

namespace {

using Button = std::pair<QMessageBox::StandardButton, PromptResult>;

// Lists the buttons in the order they are added to the box, each with the result it stands for.
// The list is never empty, which EscapeResult relies on when it takes the last entry.
std::vector<Button> ButtonsOf(PromptButtons buttons) {
  using B = QMessageBox;
  switch (buttons) {
    case PromptButtons::Ok: return {{B::Ok, PromptResult::Ok}};
    case PromptButtons::OkCancel: return {{B::Ok, PromptResult::Ok}, {B::Cancel, PromptResult::Cancel}};
    case PromptButtons::YesNo: return {{B::Yes, PromptResult::Yes}, {B::No, PromptResult::No}};
    case PromptButtons::YesNoCancel:
      return {{B::Yes, PromptResult::Yes}, {B::No, PromptResult::No}, {B::Cancel, PromptResult::Cancel}};
    case PromptButtons::RetryCancel: return {{B::Retry, PromptResult::Retry}, {B::Cancel, PromptResult::Cancel}};
    case PromptButtons::AbortRetryIgnore:
      return {{B::Abort, PromptResult::Abort}, {B::Retry, PromptResult::Retry}, {B::Ignore, PromptResult::Ignore}};
    // Ask shows this set in a dialog of its own before it gets here; the case leaves the switch
    // for the single Ok below, as a value outside the enumeration would.
    case PromptButtons::YesYesAllNoCancel: break;
  }
  return {{B::Ok, PromptResult::Ok}};
}

QMessageBox::Icon IconOf(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The result of closing the box without a button: Cancel or No where the box
// has one, else its only or last button.
PromptResult EscapeResult(const std::vector<Button>& buttons) {
  // The order of the wanted results decides, not the order of the buttons: Yes, No and Cancel give
  // Cancel, Yes and No give No, and Abort, Retry and Ignore give Ignore. A lone Ok matches none of
  // them and falls through to the last button.
  for (PromptResult wanted : {PromptResult::Cancel, PromptResult::No, PromptResult::Ignore})
    for (const Button& button : buttons)
      if (button.second == wanted) return wanted;
  return buttons.back().second;
}

// The scroll area as tall as the choices, but the dialog no taller than the
// screen it opens on (less the panels) and wide enough that no choice needs
// a horizontal bar.
void FitChoicesToScreen(const QDialog& dialog, QScrollArea& scroll, QWidget& choices) {
  // A dialog without a parent has no window to take the screen from, so the primary screen stands
  // in. With no screen at all the height stays uncapped.
  const QScreen* screen = dialog.parentWidget() != nullptr ? dialog.parentWidget()->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // Measured with the style and fonts the dialog will show.
  choices.ensurePolished();
  // Without this the size hint could still be that of a layout that has not yet taken in its
  // widgets.
  if (choices.layout() != nullptr) choices.layout()->activate();
  const QSize wanted = choices.sizeHint();
  int height = wanted.height();
  if (screen != nullptr) {
    // Room for the buttons, the margins and the window frame.
    constexpr int kRoomOutsideChoices = 120;
    // On a screen with 768 usable pixels, choices 900 tall are cut to 648. The floor of 100 keeps
    // some choices in view on a very low screen, where the subtraction could even go negative.
    height = std::min(height, std::max(screen->availableGeometry().height() - kRoomOutsideChoices, 100));
  }
  // The vertical bar takes its width from the choices, so it is added when the height was cut, as
  // with 648 against 900. Choices that fit need no bar and get no spare room.
  const int barWidth = height < wanted.height() ? scroll.verticalScrollBar()->sizeHint().width() : 0;
  scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll.setMinimumWidth(wanted.width() + barWidth);
  scroll.setMinimumHeight(height);
  // The user may enlarge a cut dialog until all the choices show; beyond that the area would only
  // gain empty space.
  scroll.setMaximumHeight(wanted.height());
}

}  // namespace

PromptAnswer QtPrompt::Ask(const PromptRequest& request) {
  // Both a test and a headless prompt must have been set; otherwise the message box is shown even
  // with no window visible.
  if (unattended_ && headless_ && unattended_()) return headless_->Ask(request);
  const QString text = QString::fromStdString(request.text);
  if (request.buttons == PromptButtons::YesYesAllNoCancel) {
    CYesYesAllNoCancel dialog(text, parent_);
    // The dialog's return code is taken as a PromptResult unchanged, so its codes and the
    // enumeration must keep the same values. It gets just the text and the parent, and the answer
    // never asks to silence the message.
    return PromptAnswer{static_cast<PromptResult>(dialog.DoModal()), false};
  }
  const std::vector<Button> buttons = ButtonsOf(request.buttons);
  QMessageBox box(IconOf(request.icon), QString::fromStdString(request.caption), text, QMessageBox::NoButton, parent_);
  box.setObjectName(QStringLiteral("PromptMessageBox"));
  // Worked out before the loop because it serves twice: as the button that Escape presses and as
  // the result when no button is matched.
  const PromptResult escape = EscapeResult(buttons);
  for (const auto& [standard, result] : buttons) {
    QPushButton* button = box.addButton(standard);
    if (result == request.defaultResult) box.setDefaultButton(button);
    if (result == escape) box.setEscapeButton(button);
  }
  // An empty key means the message cannot be silenced, so no check box is made and the answer
  // reports false.
  if (!request.dontTellMeKey.empty())
    box.setCheckBox(new QCheckBox(QStringLiteral("Don't tell me about this again"), &box));
  box.exec();
  PromptResult result = escape;
  for (const auto& [standard, value] : buttons)
    if (box.clickedButton() == box.button(standard)) result = value;
  return PromptAnswer{result, box.checkBox() != nullptr && box.checkBox()->isChecked()};
}

ChoicePromptAnswer QtPrompt::AskChoice(const ChoicePromptRequest& request) {
  if (unattended_ && unattended_()) {
    // A headless prompt that does not answer choices, or a null one, gives a null cast, and the
    // request goes on to a real dialog.
    if (auto* headless = dynamic_cast<IChoicePrompt*>(headless_.get())) return headless->AskChoice(request);
  }
  // Id 0 means the request names no dialog, so an entry stored under 0 is not used. An empty
  // function counts as no entry, since calling it would throw.
  if (const auto own = choiceDialogs_.find(request.dialogId);
      request.dialogId != 0 && own != choiceDialogs_.end() && own->second)
    return own->second(request, parent_);
  QDialog dialog(parent_);
  dialog.setWindowTitle(QString::fromStdString(request.caption));
  auto* outer = new QVBoxLayout(&dialog);
  // The choices scroll when they are taller than the screen; the buttons
  // stay in view below them.
  auto* scroll = new QScrollArea(&dialog);
  scroll->setObjectName(QStringLiteral("choices"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* choices = new QWidget(scroll);
  auto* layout = new QVBoxLayout(choices);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!request.text.empty()) layout->addWidget(new QLabel(QString::fromStdString(request.text), choices));
  std::vector<QButtonGroup*> groups;
  for (const ChoiceGroup& group : request.groups) {
    auto* box = new QGroupBox(QString::fromStdString(group.label), choices);
    auto* boxLayout = new QVBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    // The option's index becomes its button id, so the checked id read after the dialog closes is
    // directly the selection. A selected value outside the options, such as -1, leaves the group
    // with nothing checked.
    for (std::size_t o = 0; o < group.options.size(); ++o) {
      auto* option = new QRadioButton(QString::fromStdString(group.options[o]), box);
      option->setChecked(static_cast<int>(o) == group.selected);
      // The enabled flags may be fewer than the options: with three options and one flag, the
      // second and third are enabled.
      option->setEnabled(o >= group.optionEnabled.size() || group.optionEnabled[o]);
      buttons->addButton(option, static_cast<int>(o));
      boxLayout->addWidget(option);
    }
    box->setEnabled(group.enabled);
    groups.push_back(buttons);
    layout->addWidget(box);
  }
  std::vector<QCheckBox*> checks;
  for (const ChoiceCheck& check : request.checks) {
    auto* box = new QCheckBox(QString::fromStdString(check.label), choices);
    box->setChecked(check.checked);
    box->setEnabled(check.enabled);
    checks.push_back(box);
    layout->addWidget(box);
  }
  std::vector<QLineEdit*> edits;
  if (!request.edits.empty()) {
    auto* form = new QFormLayout;
    for (const ChoiceEdit& edit : request.edits) {
      auto* line = new QLineEdit(QString::fromStdString(edit.text), choices);
      line->setEnabled(edit.enabled);
      form->addRow(QString::fromStdString(edit.label), line);
      edits.push_back(line);
    }
    layout->addLayout(form);
  }
  scroll->setWidget(choices);
  outer->addWidget(scroll);
  // Must come after all the choices are in the layout, as their size is measured here once.
  FitChoicesToScreen(dialog, *scroll, *choices);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  outer->addWidget(buttons);

  ChoicePromptAnswer answer;
  answer.result = dialog.exec() == QDialog::Accepted ? kChoicePromptOk : kChoicePromptCancel;
  // The answers keep the order of the request, so callers match them by position. They are
  // gathered after Cancel too, and the result tells the two apart. A group with nothing checked
  // has id -1 and gives back the selection it was asked with.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int chosen = groups[g]->checkedId();
    answer.selections.push_back(chosen >= 0 ? chosen : request.groups[g].selected);
  }
  for (QCheckBox* check : checks) answer.checks.push_back(check->isChecked());
  for (QLineEdit* edit : edits) answer.texts.push_back(edit->text().toStdString());
  return answer;
}

TextPromptAnswer QtPrompt::AskText(const TextPromptRequest& request) {
  // Same order as for choices: headless if it can answer texts, then the dialog registered for a
  // nonzero id, then the general text dialog.
  if (unattended_ && unattended_()) {
    if (auto* headless = dynamic_cast<ITextPrompt*>(headless_.get())) return headless->AskText(request);
  }
  if (const auto own = textDialogs_.find(request.dialogId); own != textDialogs_.end() && request.dialogId != 0)
    return own->second(request, parent_);
  TextPromptDialog dialog(request, parent_);
  return dialog.Ask();
}

}  // namespace quel
