// The shared message dialogs and the Qt prompt, shown offscreen.
#include "platform/ui/message_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/app/headless_prompt.h"
#include "core/app/text_prompt.h"
#include "platform/dont_tell_me.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Runs `act` on the modal window once it shows.
void WhenShown(std::function<void(QWidget&)> act) {
  // The zero timer fires when an event loop next runs, and here that is the loop inside DoModal()
  // or the prompt's ask. So this must be called before the modal call, which blocks until `act`
  // closes the window. The ASSERT leaves just this lambda, not the test that queued it.
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(*modal);
  });
}

// Members are built in declaration order and destroyed in reverse, so home_ is in place before
// context_ and profile_ are made and outlives both. gtest builds a new fixture object for each
// test.
class MessageDialogsTest : public ::testing::Test {
 protected:
  // The body runs after the members are initialised, so profile_ already exists when it is handed
  // to the context. TestApp() comes before any dialog is built, because Qt widgets need a running
  // application object.
  MessageDialogsTest() {
    TestApp();
    context_.SetProfile(profile_);
  }
  // Runs one whole dialog: builds it, queues the tick and the click, then blocks in DoModal() and
  // returns its code. The tests below pin the codes: 1 for OK, 2 for Cancel, 6 for Yes, 7 for No.
  // The key is the same in each call, so a tick saved by one call decides whether the next call in
  // the same test shows a dialog at all.
  int DontTellMe(int mode, bool tick, bool left) {
    CDontTellMeAgainDlg dialog(context_, "Varendel Update", "Update now?", "VantryUpdateWarning", mode);
    WhenShown([tick, left](QWidget& shown) {
      // The cast to a reference throws std::bad_cast if some other window is the modal one, so a
      // wrong dialog cannot pass unnoticed.
      auto& d = dynamic_cast<CDontTellMeAgainDlg&>(shown);
      d.CheckBox()->setChecked(tick);
      (left ? d.LeftButton() : d.RightButton())->click();
    });
    return dialog.DoModal();
  }
  // The default of 0 makes a missing entry and a stored 0 read alike; both mean the message is
  // still shown.
  int Stored() const { return profile_->GetProfileInt("dont_tell_me", "VantryUpdateWarning", 0); }

  ScopedConfigHome home_;
  ApplicationContext context_;
  std::shared_ptr<Profile> profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "Test");
};

TEST_F(MessageDialogsTest, ButtonModesGiveTheirResults) {
  // These dialogs are inspected but not run. isHidden() is asked because isVisible() is false for
  // each child of a window that has not been shown, and so could not tell the unused left button
  // from a used one.
  CDontTellMeAgainDlg one(context_, "c", "m", "k", 0);
  EXPECT_TRUE(one.LeftButton()->isHidden());
  EXPECT_EQ(one.RightButton()->text(), "&OK");
  CDontTellMeAgainDlg yesNo(context_, "c", "m", "k", 4);
  EXPECT_EQ(yesNo.LeftButton()->text(), "&Yes");
  EXPECT_EQ(yesNo.RightButton()->text(), "&No");
  EXPECT_EQ(yesNo.windowTitle(), "c");

  EXPECT_EQ(DontTellMe(4, false, true), 6);
  EXPECT_EQ(DontTellMe(4, false, false), 7);
  EXPECT_EQ(DontTellMe(1, false, true), 1);
  // Mode 0 has its left button hidden, so `left` must be false here. The right button answers 1 in
  // this mode, but 7 in mode 4 and 2 in mode 1: the code depends on the mode, not on the button's
  // side.
  EXPECT_EQ(DontTellMe(0, false, false), 1);
  EXPECT_EQ(Stored(), 0);
}

// The order matters, because the saved tick stays in the profile for the rest of the test. The
// Cancel case has to run first, while the stored value is still 0; after the No case the key holds
// 1 and no further dialog with it opens.
TEST_F(MessageDialogsTest, ATickedBoxIsSavedExceptWithCancelAndThenTheMessageAnswersCancelUnseen) {
  EXPECT_EQ(DontTellMe(1, true, false), 2);  // Cancel in mode 1 saves nothing
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(DontTellMe(4, true, false), 7);  // No in mode 4 saves
  EXPECT_EQ(Stored(), 1);
  CDontTellMeAgainDlg hidden(context_, "c", "m", "VantryUpdateWarning", 4);
  // The saved tick came with No (7), yet the unseen dialog answers 2: the tick is remembered, not
  // the button. No click is queued, so a dialog that did open would block the test here.
  EXPECT_EQ(hidden.DoModal(), 2);
  EXPECT_FALSE(hidden.isVisible());
}

TEST_F(MessageDialogsTest, TheCloseBoxActsAsTheRightButton) {
  CDontTellMeAgainDlg dialog(context_, "c", "m", "Blankplan", 4);
  // QDialog treats the close box as a rejection, whose plain result is 0. The expected 7 therefore
  // shows that the dialog turns it into the right button's code, which is No in mode 4.
  WhenShown([](QWidget& shown) { shown.close(); });
  EXPECT_EQ(dialog.DoModal(), 7);

  CYesYesAllNoCancel yesAll(QStringLiteral("Replace the task?"));
  WhenShown([](QWidget& shown) { shown.close(); });
  // With four buttons the close box stands for Cancel, 2, not for No.
  EXPECT_EQ(yesAll.DoModal(), 2);
  CYesYesAllNoCancel again(QStringLiteral("Replace the task?"));
  WhenShown([](QWidget& shown) { dynamic_cast<CYesYesAllNoCancel&>(shown).Button(PromptResult::YesToAll)->click(); });
  EXPECT_EQ(again.DoModal(), 8);
}

TEST_F(MessageDialogsTest, GoOrCompleteKeepsItsBoxAndIsNeverShownWhileSet) {
  CGoOrComplete first(context_);
  EXPECT_EQ(first.windowTitle(), "Go or Complete?");
  // The box is ticked before accept(), since accept() ends the dialog and the state is saved from
  // what it holds then.
  WhenShown([](QWidget& shown) {
    dynamic_cast<CGoOrComplete&>(shown).CheckBox()->setChecked(true);
    dynamic_cast<QDialog&>(shown).accept();
  });
  first.DoModal();
  // The profile entry is spelled "GoOrCancel", unlike the class name. Existing settings are found
  // by this spelling, so the two must not be brought into line on one side alone.
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "GoOrCancel", 0), 1);
  CGoOrComplete second(context_);
  EXPECT_EQ(second.DoModal(), 1);  // no dialog: nothing would close it otherwise
  // Clearing the entry is what lets the third dialog open. ASSERT stops the test if the write
  // fails, because the steps after it rely on the dialog showing again.
  ASSERT_TRUE(profile_->WriteProfileInt("dont_tell_me", "GoOrCancel", 0));
  CGoOrComplete third(context_);
  WhenShown([](QWidget& shown) { dynamic_cast<QDialog&>(shown).accept(); });
  third.DoModal();
  // The default is 9 here, not 0, so the expected 0 can only come from a stored value: closing
  // with the box unticked keeps an entry of 0 in the profile.
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "GoOrCancel", 9), 0);
}

TEST_F(MessageDialogsTest, SingleEntryAndNotLatestVersionHandBackTheirValues) {
  // The public members carry data both ways. They are filled before DoModal(), which shows them in
  // the window, and after an accepted dialog m_strValue holds the edited text: "old" goes in and
  // "new" comes out.
  CSingleEntry entry;
  entry.m_strCaption = "Rename";
  entry.m_strPrompt = "New name:";
  entry.m_strValue = "old";
  WhenShown([](QWidget& shown) {
    auto& d = dynamic_cast<CSingleEntry&>(shown);
    EXPECT_EQ(d.windowTitle(), "Rename");
    EXPECT_EQ(d.Edit()->text(), "old");
    d.Edit()->setText("new");
    d.accept();
  });
  EXPECT_EQ(entry.DoModal(), 1);
  EXPECT_EQ(entry.m_strValue, "new");

  CNotLatestVersion warning;
  warning.m_strMessage = "This task has no actual start.\n\nA default will be entered.";
  WhenShown([](QWidget& shown) {
    dynamic_cast<CNotLatestVersion&>(shown).CheckBox()->setChecked(true);
    dynamic_cast<QDialog&>(shown).accept();
  });
  warning.DoModal();
  // The tick comes back as the number 1 in a member. Nothing in this test looks at the profile, so
  // acting on the flag is left to the caller.
  EXPECT_EQ(warning.m_bDontShow, 1);
}

TEST_F(MessageDialogsTest, ThePromptShowsButtonSetsAndTheDontTellMeBox) {
  // Replaces the context's prompt, so that requests made through context_ open real Qt windows for
  // the rest of this test.
  context_.SetPrompt(std::make_shared<QtPrompt>());
  PromptRequest request;
  request.text = "Save changes?";
  request.caption = "Varendel Risk Analysis";
  request.buttons = PromptButtons::YesNoCancel;
  request.dontTellMeKey = "SaveChanges";
  WhenShown([](QWidget& shown) {
    auto& box = dynamic_cast<QMessageBox&>(shown);
    EXPECT_EQ(box.text(), "Save changes?");
    EXPECT_EQ(box.buttons().size(), 3);
    // Stops the lambda before the pointer is used; a box without the tick has a null checkBox().
    ASSERT_NE(box.checkBox(), nullptr);
    box.checkBox()->setChecked(true);
    box.button(QMessageBox::No)->click();
  });
  const PromptAnswer answer = AskWithDontTellMe(context_, request);
  EXPECT_EQ(answer.result, PromptResult::No);
  EXPECT_TRUE(answer.dontTellMeAgain);
  // No action is queued for this second ask, so it has to be answered from what was saved. Here
  // the saved button itself comes back, No, whereas CDontTellMeAgainDlg answers Cancel once its
  // box was ticked.
  EXPECT_EQ(AskWithDontTellMe(context_, request).result, PromptResult::No);  // not shown again

  // Without a key there is nothing to save a tick under, so the message box must come up without
  // the check box.
  request.dontTellMeKey.clear();
  request.buttons = PromptButtons::OkCancel;
  WhenShown([](QWidget& shown) {
    EXPECT_EQ(dynamic_cast<QMessageBox&>(shown).checkBox(), nullptr);
    shown.close();
  });
  EXPECT_EQ(context_.Prompt().Ask(request).result, PromptResult::Cancel);

  // This button set is shown by CYesYesAllNoCancel instead of a QMessageBox, which the cast in the
  // lambda would reveal by throwing.
  request.buttons = PromptButtons::YesYesAllNoCancel;
  WhenShown([](QWidget& shown) { dynamic_cast<CYesYesAllNoCancel&>(shown).Button(PromptResult::Yes)->click(); });
  EXPECT_EQ(context_.Prompt().Ask(request).result, PromptResult::Yes);
}

TEST_F(MessageDialogsTest, ThePromptAsksForChoicesWithRadioGroupsAndCheckBoxes) {
  auto prompt = std::make_shared<QtPrompt>();
  context_.SetPrompt(prompt);
  ChoicePromptRequest request;
  request.caption = "Planning Units";
  request.text = "Convert the plan to:";
  // A group is its title, its options and the index of the option checked at the start; a check is
  // its label and its starting state.
  request.groups = {{"Units", {"Days", "Hours", "Quarters"}, 0}};
  request.checks = {{"Keep times of day", false}};
  WhenShown([](QWidget& shown) {
    auto& dialog = dynamic_cast<QDialog&>(shown);
    EXPECT_EQ(dialog.windowTitle(), "Planning Units");
    const QList<QRadioButton*> options = dialog.findChildren<QRadioButton*>();
    // Guards the indexing below, as options[0] and options[1] need at least two buttons.
    ASSERT_EQ(options.size(), 3);
    EXPECT_TRUE(options[0]->isChecked()) << "the dialog opens on the request's option";
    options[1]->setChecked(true);
    dialog.findChildren<QCheckBox*>().at(0)->setChecked(true);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  ChoicePromptAnswer answer = AskChoiceThroughContext(context_, request);
  EXPECT_EQ(answer.result, kChoicePromptOk);
  // One index per group, counted from 0: checking "Hours", the second option, gives 1. The radio
  // buttons exclude each other, so "Days" needs no unchecking.
  EXPECT_EQ(answer.selections, std::vector<int>{1});
  EXPECT_EQ(answer.checks, std::vector<bool>{true});

  WhenShown([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
  answer = AskChoiceThroughContext(context_, request);
  EXPECT_EQ(answer.result, kChoicePromptCancel);
  // A cancelled dialog hands back the request's own starting option, 0, and not the 1 chosen in
  // the earlier run, because the request itself was not changed by that answer.
  EXPECT_EQ(answer.selections, std::vector<int>{0});
}

TEST_F(MessageDialogsTest, WhileNoWindowShowsChoiceAndTextRequestsTakeTheirDefaultsUnseen) {
  auto prompt = std::make_shared<QtPrompt>();
  context_.SetPrompt(prompt);
  // The predicate below refers to this local, so setting it to false later changes how the same
  // prompt answers, without calling SetUnattended() again.
  bool unattended = true;
  prompt->SetUnattended([&unattended] { return unattended; }, std::make_shared<HeadlessPrompt>(context_));
  // Registered to fail the test if it is called: the unattended check has to come before the
  // lookup of a request's own dialog by its id.
  prompt->SetChoiceDialog(77, [](const ChoicePromptRequest&, QWidget*) {
    ADD_FAILURE() << "the request's own dialog opened";
    return ChoicePromptAnswer{};
  });
  ChoicePromptRequest choice;
  choice.dialogId = 77;
  choice.caption = "Planning Units";
  choice.text = "Convert the plan to:";
  choice.groups = {{"Units", {"Days", "Hours"}, 1}};
  choice.checks = {{"Keep times of day", true}};
  choice.defaultResult = kChoicePromptOk;
  const ChoicePromptAnswer chosen = AskChoiceThroughContext(context_, choice);
  EXPECT_EQ(chosen.result, kChoicePromptOk);
  // The defaults are the request's starting values: option 1 of the group, the ticked check, and
  // the result named in defaultResult. The unseen question is left in m_strLastError as caption,
  // colon and text.
  EXPECT_EQ(chosen.selections, std::vector<int>{1});
  EXPECT_EQ(chosen.checks, std::vector<bool>{true});
  EXPECT_EQ(context_.m_strLastError, "Planning Units: Convert the plan to:");

  TextPromptRequest text;
  text.caption = "Password";
  text.label = "Enter the plan's password:";
  text.initialText = "x";
  const TextPromptAnswer typed = AskTextThroughContext(context_, text);
  // This request sets no default result and is answered with Cancel, while the initial text still
  // comes back.
  EXPECT_EQ(typed.result, kTextPromptCancel);
  EXPECT_EQ(typed.text, "x");
  EXPECT_EQ(context_.m_strLastError, "Password: Enter the plan's password:");

  unattended = false;
  WhenShown([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
  // Id 0 has no dialog registered in this test, so the general choice dialog opens. With 77 the
  // handler above would run and record a failure.
  choice.dialogId = 0;
  EXPECT_EQ(AskChoiceThroughContext(context_, choice).result, kChoicePromptCancel) << "a shown window asks again";
}

TEST_F(MessageDialogsTest, TheChoiceDialogShowsItsTextEditsAndWhatMayNotBeChanged) {
  auto prompt = std::make_shared<QtPrompt>();
  context_.SetPrompt(prompt);
  ChoicePromptRequest request;
  request.caption = "Import Options";
  // The last value of a group, check or edit says whether the user may change it; the lambda finds
  // the controls with false disabled.
  request.groups = {{"Project", {"NORTH"}, 0, false}};
  request.checks = {{"All projects", true, false}, {"By WBS", false, true}};
  request.edits = {{"Combined name", "", false}, {"One day equals", "8", true}};
  WhenShown([](QWidget& shown) {
    auto& dialog = dynamic_cast<QDialog&>(shown);
    EXPECT_FALSE(dialog.findChildren<QRadioButton*>().at(0)->isEnabled());
    const QList<QCheckBox*> checks = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    EXPECT_FALSE(checks[0]->isEnabled());
    EXPECT_TRUE(checks[1]->isEnabled());
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    EXPECT_FALSE(edits[0]->isEnabled());
    EXPECT_EQ(edits[1]->text(), "8");
    edits[1]->setText("7.5");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context_, request);
  EXPECT_EQ(answer.result, kChoicePromptOk);
  // A disabled check still reports its state: "All projects" was ticked and locked, so true is
  // returned for it.
  EXPECT_EQ(answer.checks, (std::vector<bool>{true, false}));
  // Edits come back as the typed strings, one per edit in request order; "7.5" is not turned into
  // a number here.
  EXPECT_EQ(answer.texts, (std::vector<std::string>{"", "7.5"}));
}

// A question with more choices than the screen holds: the dialog stays on
// the screen with its buttons in view, and the choices scroll.
TEST_F(MessageDialogsTest, AChoiceDialogTallerThanTheScreenScrollsItsChoicesAndKeepsItsButtonsInView) {
  auto prompt = std::make_shared<QtPrompt>();
  context_.SetPrompt(prompt);
  ChoicePromptRequest request;
  request.caption = "Mappings";
  // Twelve groups of six options make 72 radio buttons, the number the lambda looks for before it
  // touches the last one. Change the loops and that 72 together.
  for (int g = 0; g < 12; ++g) {
    ChoiceGroup group{"Field " + std::to_string(g + 1), {}, 0};
    for (int o = 0; o < 6; ++o) group.options.push_back("Map to user field " + std::to_string(o + 1));
    request.groups.push_back(group);
  }
  request.checks = {{"Remember these mappings", false}};
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  WhenShown([&screen](QWidget& shown) {
    auto& dialog = dynamic_cast<QDialog&>(shown);
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // A child's position is relative to its parent, so the button's corner is mapped to screen
    // coordinates before it is compared with the screen's area.
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    EXPECT_TRUE(screen.contains(okOnScreen)) << "the OK button is off the screen";
    auto* choices = dialog.findChild<QScrollArea*>("choices");
    // EXPECT and the `if` below are used instead of ASSERT so that the lambda still reaches
    // ok->click(). Returning early would leave the dialog open and the ask waiting.
    EXPECT_NE(choices, nullptr);
    const QList<QRadioButton*> options = dialog.findChildren<QRadioButton*>();
    if (choices != nullptr && options.size() == 72) {
      // Lets pending layout events run first; the scroll bars' ranges are read right after.
      QApplication::processEvents();
      EXPECT_GT(choices->verticalScrollBar()->maximum(), 0);
      EXPECT_EQ(choices->horizontalScrollBar()->maximum(), 0);
      // The last group is reached by scrolling.
      choices->ensureWidgetVisible(options.back());
      options.back()->setChecked(true);
    }
    ok->click();
  });
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context_, request);
  EXPECT_EQ(answer.result, kChoicePromptOk);
  ASSERT_EQ(answer.selections.size(), 12u);
  // The last option of the last group has index 5 of 0 to 5. The first group was not touched and
  // keeps its starting 0.
  EXPECT_EQ(answer.selections.back(), 5);
  EXPECT_EQ(answer.selections.front(), 0);
}

// A short question shows all its choices without a scroll bar.
TEST_F(MessageDialogsTest, AShortChoiceDialogShowsItsChoicesWhole) {
  auto prompt = std::make_shared<QtPrompt>();
  context_.SetPrompt(prompt);
  ChoicePromptRequest request;
  request.caption = "Planning Units";
  request.groups = {{"Units", {"Days", "Hours", "Quarters"}, 0}};
  WhenShown([](QWidget& shown) {
    auto& dialog = dynamic_cast<QDialog&>(shown);
    auto* choices = dialog.findChild<QScrollArea*>("choices");
    EXPECT_NE(choices, nullptr);
    if (choices != nullptr) {
      QApplication::processEvents();
      // A maximum of 0 means the bar has no range to move through, so the whole content fits.
      EXPECT_EQ(choices->verticalScrollBar()->maximum(), 0);
      EXPECT_EQ(choices->horizontalScrollBar()->maximum(), 0);
    }
    dialog.reject();
  });
  EXPECT_EQ(AskChoiceThroughContext(context_, request).result, kChoicePromptCancel);
}

}  // namespace
}  // namespace quel
