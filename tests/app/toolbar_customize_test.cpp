/*
 * Drives toolbar customisation in a started program through its widgets: menu entries, the
 * modeless Customize dialog, hand-made mouse and drop events, and the profile that stores the
 * toolbars. The tests open the dialog through the command router, change toolbars with its buttons
 * or by drops, and judge the result by the command ids on the toolbars' actions. No platform drag
 * is run: a test either delivers the drop events itself or replaces the customizer's runDrag.
 * Closing the dialog ends customisation, and that state is read after pending events have been
 * run. A restart runs a second program over the same profile, so whatever comes back was stored
 * there.
 */
#include <QAction>
#include <QDockWidget>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/brenmo_app.h"
#include "app/frame/customize_dialog.h"
#include "app/frame/toolbar_customizer.h"
#include "app/main_frame.h"
#include "app/shell/toolbar_customization.h"
#include "platform/commands/command_ids.h"
#include "platform/profile/profile.h"
#include "platform/ui/commands/command_binder.h"
#include "tests/app/app_test_support.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The entry in the profile's "Menus" section that holds the toolbars as text, one record a line
// with tabs between the fields, such as toolbar, 33438, Mine.
constexpr std::string_view kCustomizeTestToolbarsKey = "Toolbars";

// A started program on its own profile, with its prompts scripted.
class ToolbarCustomizeTest : public ::testing::Test {
 protected:
  ToolbarCustomizeTest() { Start(); }
  // The body runs before the members are destroyed, so the program ends while its folders and
  // environment variables still exist.
  ~ToolbarCustomizeTest() override {
    if (app) app->ExitInstance();
  }

  // Shared by the constructor and Restart. Pending start-up events run before the scripted prompt
  // goes in, and a new prompt is made at each start, so Shown() begins empty after a restart.
  void Start() {
    app = StartTestApplication(programFolder.path(), started);
    QCoreApplication::processEvents();
    prompt = std::make_shared<ScriptedPrompt>();
    app->Context().SetPrompt(prompt);
  }
  // Ends the program as a user would, frame first, and starts another on the same profile. The
  // dialog, toolbars and actions taken from the old program are gone afterwards and must be
  // fetched again. A failed ASSERT returns from this function alone, not from the calling test.
  void Restart() {
    ASSERT_TRUE(Frame().close());
    app->ExitInstance();
    app.reset();
    Start();
    ASSERT_TRUE(started);
  }

  CMainFrame& Frame() { return *app->MainFrame(); }
  ToolbarCustomizer& Customizer() { return Frame().Customizer(); }

  // Goes through the router as the menu entry does, so the command's wiring is tested as well. The
  // reference must not be used once the dialog has been closed. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  CustomizeDialog& OpenCustomize() {
    app->Router().Execute(commands::kCustomize);
    CustomizeDialog* dialog = Frame().CustomizeWindow();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  // The Commands tab's entry of the command in the category.
  QListWidgetItem* CommandEntry(CustomizeDialog& dialog, const QString& category, int command) {
    // Making the category current fills the command list, so it has to come before the search. It
    // also changes the dialog: entries obtained for another category are no longer usable after
    // this call.
    const QList<QListWidgetItem*> found = dialog.CategoryList()->findItems(category, Qt::MatchExactly);
    if (found.isEmpty()) return nullptr;
    dialog.CategoryList()->setCurrentItem(found.front());
    for (int row = 0; row < dialog.CommandList()->count(); ++row) {
      QListWidgetItem* item = dialog.CommandList()->item(row);
      if (item->data(Qt::UserRole).toInt() == command) return item;
    }
    return nullptr;
  }

  // Drags the entry onto the toolbar as the mouse would let it go at
  // `position`: the toolbar is the widget that takes drops on its buttons.
  static bool DropCommandEntry(const QListWidgetItem& entry, QToolBar& bar, QPoint position) {
    // The list entry carries the whole record: the command id in Qt::UserRole, the caption as its
    // text and the third field in Qt::UserRole + 1.
    const ToolbarButtonRecord button{entry.data(Qt::UserRole).toInt(), entry.text().toStdString(),
                                     entry.data(Qt::UserRole + 1).toInt()};
    // The events below hold a bare pointer to this data, so it is owned here until both have been
    // delivered.
    std::unique_ptr<QMimeData> data(ToolbarButtonMimeData(button));
    return DeliverButtonDrop(*data, bar, position, Qt::CopyAction);
  }

  // Sends the enter event and then the drop, in the order Qt does, and stops when the enter is
  // refused, because Qt drops nothing on a widget that turned the drag away. The result is true
  // when both were accepted. The position is in the toolbar's own coordinates.
  static bool DeliverButtonDrop(const QMimeData& data, QToolBar& bar, QPoint position, Qt::DropAction action) {
    QDragEnterEvent enter(position, action, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(position), action, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &drop);
    return drop.isAccepted();
  }

  // Presses the button and moves the mouse far enough to drag it.
  static void PressAndDragButton(QToolBar& bar, QAction& button) {
    QWidget* widget = bar.widgetForAction(&button);
    ASSERT_NE(widget, nullptr);
    const QPoint start = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, start);
    // Forty pixels is well past Qt's usual start distance of ten, so the move counts as a drag and
    // not as a shaky click.
    const QPoint end = start + QPoint(0, 40);
    // A move has no button of its own, hence NoButton; the left button goes into the mask of held
    // buttons, which tells a drag from plain hovering. No release follows, so a test that needs
    // one sends it.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), QPointF(widget->mapToGlobal(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
  }

  // One id for each action in toolbar order, separators included, so an index here is also an
  // index into bar.actions().
  static std::vector<int> ButtonCommands(const QToolBar& bar) {
    std::vector<int> ids;
    for (const QAction* action : bar.actions()) ids.push_back(CommandBinder::CommandIdOf(*action));
    return ids;
  }

  // The first button with the command, or null, which the tests take as proof that a button was
  // removed.
  static QAction* ButtonOfCommand(const QToolBar& bar, int command) {
    for (QAction* action : bar.actions())
      if (CommandBinder::CommandIdOf(*action) == command) return action;
    return nullptr;
  }

  // Answers the dialog's name question in the user's place and clicks New. The answer stays
  // installed, so a later New or Rename gets the same name unless askName is set again. The result
  // is the last user toolbar, which is the new one here because no caller has deleted any; it is
  // null when there are none.
  QToolBar* NewToolbarNamed(CustomizeDialog& dialog, const std::string& name) {
    dialog.askName = [name](const std::string&, const std::string&) -> std::optional<std::string> { return name; };
    QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
    const std::vector<QToolBar*> bars = Customizer().UserToolbars();
    return bars.empty() ? nullptr : bars.back();
  }

  // The order matters. runtimeHome takes the path of runtimeFolder and must follow it, and as
  // members are destroyed in reverse, app goes before the folders and variables it was started
  // with.
  ScopedConfigHome home;
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  std::unique_ptr<CBrenmoApp> app;
  std::shared_ptr<ScriptedPrompt> prompt;
  bool started = false;
};

TEST_F(ToolbarCustomizeTest, ViewToolbarsListsTheElevenBarsAndCustomizeOpensOneModelessDialog) {
  ASSERT_TRUE(started);
  QMenu* view = Frame().menuBar()->actions().at(1)->menu();
  ASSERT_NE(view, nullptr);
  QMenu* toolbars = view->actions().front()->menu();
  ASSERT_NE(toolbars, nullptr);
  // The menu is not popped up, so the signal that opening it would send is raised by hand;
  // whatever refreshes the entries on opening has then run.
  emit toolbars->aboutToShow();
  QStringList shown;
  for (const QAction* action : toolbars->actions())
    if (action->isVisible() && !action->isSeparator()) shown << action->text();
  // Eleven toolbars and Customize make twelve; separators and the hidden entries of user toolbars
  // were filtered out above.
  ASSERT_EQ(shown.size(), 12);
  EXPECT_EQ(shown.front(), "Standard Toolbar");
  EXPECT_EQ(shown.back(), "&Customize...");
  // The user toolbars' entries stay out of the list until such a toolbar exists.
  for (int index = 0; index < kUserToolbarLimit; ++index) {
    QAction* entry = Frame().Binder().FindAction(UserToolbarCommand(index));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(entry->isEnabled());
  }

  CustomizeDialog& dialog = OpenCustomize();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.windowTitle(), "Customize");
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Toolbars");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Commands");
  ASSERT_EQ(dialog.ToolbarList()->count(), 11);
  for (int row = 0; row < dialog.ToolbarList()->count(); ++row) {
    // Row n of the dialog's list is toolbar n of Toolbars(). Later steps lean on this when they
    // use row 0 for the Standard toolbar.
    const QToolBar* bar = Customizer().Toolbars()[static_cast<std::size_t>(row)];
    EXPECT_EQ(dialog.ToolbarList()->item(row)->text(), bar->windowTitle());
    // isHidden() reports the toolbar's own state, whereas isVisible() would also depend on its
    // parent windows being shown.
    EXPECT_EQ(dialog.ToolbarList()->item(row)->checkState() == Qt::Checked, !bar->isHidden()) << row;
  }
  EXPECT_TRUE(Customizer().IsCustomizing());
  EXPECT_EQ(dialog.CategoryList()->item(0)->text(), "File");
  const int last = dialog.CategoryList()->count() - 1;
  EXPECT_EQ(dialog.CategoryList()->item(last)->text(), "Macros");
  dialog.CategoryList()->setCurrentRow(last);
  ASSERT_EQ(dialog.CommandList()->count(), 1);
  EXPECT_EQ(dialog.CommandList()->item(0)->text(), "Macro Button");
  EXPECT_EQ(dialog.CommandList()->item(0)->data(Qt::UserRole).toInt(), kMacroButtonCommand);

  // A second Customize brings the same dialog forward.
  app->Router().Execute(commands::kCustomize);
  EXPECT_EQ(Frame().CustomizeWindow(), &dialog);
  // Unticking a toolbar hides it.
  dialog.ToolbarList()->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(Customizer().Toolbars().front()->isHidden());

  dialog.close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Customizer().IsCustomizing());
}

TEST_F(ToolbarCustomizeTest, InTheFullWindowCustomizeAndEveryToolbarEntryAreDisabled) {
  ASSERT_TRUE(started);
  CustomizeDialog& dialog = OpenCustomize();
  // Gives user toolbar 0 an entry that would otherwise be enabled. Without a toolbar the entry is
  // disabled anyway, and the check below would prove nothing.
  NewToolbarNamed(dialog, "Mine");
  // Going to the full window ends the customisation.
  Frame().HideControlBars(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame().CustomizeWindow(), nullptr);
  EXPECT_FALSE(Customizer().IsCustomizing());
  // The actions are read without opening a menu, so their state has to be refreshed first, here
  // and after leaving the full window.
  Frame().Binder().UpdateAll();
  for (int id : {commands::kCustomize, commands::kStandardToolbar, commands::kPertChartToolbar, UserToolbarCommand(0)})
    EXPECT_FALSE(Frame().Binder().FindAction(id)->isEnabled()) << id;
  EXPECT_TRUE(Customizer().UserToolbar(0)->isHidden());
  // Leaving the full window must give back both the menu entry and the toolbar, which was shown
  // before, without the user ticking it again.
  Frame().HideControlBars(false);
  Frame().Binder().UpdateAll();
  EXPECT_TRUE(Frame().Binder().FindAction(UserToolbarCommand(0))->isEnabled());
  EXPECT_FALSE(Customizer().UserToolbar(0)->isHidden());
}

TEST_F(ToolbarCustomizeTest, ACommandDroppedOnAToolbarRunsItsCommandOnceCustomisingEnds) {
  ASSERT_TRUE(started);
  CustomizeDialog& dialog = OpenCustomize();
  QListWidgetItem* statusBar = CommandEntry(dialog, "View", commands::kViewStatusBar);
  ASSERT_NE(statusBar, nullptr);
  EXPECT_EQ(statusBar->text(), "Status Bar");
  QToolBar* standard = Frame().Toolbar(commands::kStandardToolbar);
  const std::vector<int> before = ButtonCommands(*standard);
  // Let go on the left half of the second button: the new one goes before it.
  const QWidget* second = standard->widgetForAction(standard->actions().at(1));
  ASSERT_TRUE(DropCommandEntry(*statusBar, *standard, second->geometry().topLeft() + QPoint(2, 2)));
  std::vector<int> expected = before;
  // With buttons a, b, c before the drop, the expected row is a, Status Bar, b, c: the new button
  // takes index 1 and the rest move up by one.
  expected.insert(expected.begin() + 1, commands::kViewStatusBar);
  EXPECT_EQ(ButtonCommands(*standard), expected);
  QAction* button = standard->actions().at(1);
  EXPECT_EQ(button->text(), "Status Bar");
  // The entry stays in the dialog's list.
  EXPECT_EQ(CommandEntry(dialog, "View", commands::kViewStatusBar), statusBar);

  // While customising a click runs nothing.
  QTest::mouseClick(standard->widgetForAction(button), Qt::LeftButton);
  // The status bar was showing before the click, so it would be hidden now if the command had run.
  EXPECT_FALSE(Frame().statusBar()->isHidden());
  dialog.close();
  QCoreApplication::processEvents();
  // The same click on the same button as before; only the end of customisation has changed, and
  // now the command hides the status bar.
  QTest::mouseClick(standard->widgetForAction(button), Qt::LeftButton);
  EXPECT_TRUE(Frame().statusBar()->isHidden());
  // Running the command must not replace the caption the button was dropped with.
  EXPECT_EQ(button->text(), "Status Bar");
}

TEST_F(ToolbarCustomizeTest, DropsOutsideCustomisationAndForeignDataAreRefused) {
  ASSERT_TRUE(started);
  QToolBar* standard = Frame().Toolbar(commands::kStandardToolbar);
  const std::vector<int> before = ButtonCommands(*standard);
  // This data is well formed, so the refusal can only come from customisation being off.
  std::unique_ptr<QMimeData> button(ToolbarButtonMimeData({commands::kViewStatusBar, "Status Bar", 0}));
  EXPECT_FALSE(DeliverButtonDrop(*button, *standard, {1, 1}, Qt::CopyAction));

  OpenCustomize();
  QMimeData text;
  text.setText("Status Bar");
  EXPECT_FALSE(DeliverButtonDrop(text, *standard, {1, 1}, Qt::CopyAction));
  // The readable form is id, tab, number, tab, caption. The first string lacks the caption, the
  // second has no numeric id and the last has an empty caption. The third and fourth have the
  // right form, so there it is the command id that is turned down.
  for (const char* broken : {"59393\t0", "x\t0\tStatus Bar", "57616\t0\tRecent", "55001\t0\tModule", "59393\t0\t"}) {
    QMimeData data;
    data.setData(kToolbarButtonMimeType, broken);
    EXPECT_FALSE(ToolbarButtonFromMimeData(data).has_value()) << broken;
    // The answer to the drop is not looked at here; the unchanged row of buttons after the loop is
    // the proof for all five strings.
    DeliverButtonDrop(data, *standard, {1, 1}, Qt::CopyAction);
  }
  EXPECT_EQ(ButtonCommands(*standard), before);
}

TEST_F(ToolbarCustomizeTest, AButtonDraggedOffItsBarIsRemovedAndOneDroppedOnAnotherBarMoves) {
  ASSERT_TRUE(started);
  OpenCustomize();
  QToolBar* standard = Frame().Toolbar(commands::kStandardToolbar);
  QToolBar* risk = Frame().Toolbar(commands::kRiskToolbar);
  constexpr int kSave = 57603;
  constexpr int kPrint = 57607;

  // Takes the place of the blocking drag. IgnoreAction means that no target took the button, which
  // the customizer treats as dragged off the bar.
  Customizer().runDrag = [](QDrag&) { return Qt::IgnoreAction; };
  PressAndDragButton(*standard, *ButtonOfCommand(*standard, kSave));
  // Pending events are run before looking, so a removal that was left to the event loop has
  // happened by then.
  QCoreApplication::processEvents();
  EXPECT_EQ(ButtonOfCommand(*standard, kSave), nullptr);

  // The drop is delivered while the drag is still running, as in a real one, and its outcome is
  // handed back as the drag's result. MoveAction says another bar now has the button, so the
  // source bar must give it up.
  Customizer().runDrag = [risk](QDrag& drag) {
    return DeliverButtonDrop(*drag.mimeData(), *risk, {1, 1}, Qt::MoveAction) ? Qt::MoveAction : Qt::IgnoreAction;
  };
  PressAndDragButton(*standard, *ButtonOfCommand(*standard, kPrint));
  QCoreApplication::processEvents();
  EXPECT_EQ(ButtonOfCommand(*standard, kPrint), nullptr);
  ASSERT_FALSE(risk->actions().isEmpty());
  // The drop at 1, 1 lies at the very start of the bar, so the moved button comes first. Its
  // caption travelled in the dropped data.
  EXPECT_EQ(CommandBinder::CommandIdOf(*risk->actions().front()), kPrint);
  EXPECT_EQ(risk->actions().front()->text(), "Print");

  // Outside customisation a press and drag only presses the button.
  Frame().CustomizeWindow()->close();
  QCoreApplication::processEvents();
  bool dragged = false;
  // The replacement only records that it was called, so the flag shows whether a drag was begun at
  // all.
  Customizer().runDrag = [&dragged](QDrag&) {
    dragged = true;
    return Qt::IgnoreAction;
  };
  PressAndDragButton(*risk, *risk->actions().front());
  // Ends the press that PressAndDragButton leaves open.
  QTest::mouseRelease(risk->widgetForAction(risk->actions().front()), Qt::LeftButton);
  EXPECT_FALSE(dragged);
  EXPECT_EQ(CommandBinder::CommandIdOf(*risk->actions().front()), kPrint);
}

TEST_F(ToolbarCustomizeTest, NewRenameDeleteAndResetFromTheToolbarsTab) {
  ASSERT_TRUE(started);
  CustomizeDialog& dialog = OpenCustomize();
  std::vector<std::string> proposed;
  // One click on New uses up all three answers: the dialog asks again after each refusal, until
  // the third is accepted.
  std::vector<std::string> answers = {"standard TOOLBAR", "  ", "  Mine  "};
  dialog.askName = [&](const std::string& caption, const std::string& name) -> std::optional<std::string> {
    EXPECT_EQ(caption, "New Toolbar");
    // Records the name offered with each question: the dialog's own "Custom 1" first, then the
    // refused answer exactly as it was typed.
    proposed.push_back(name);
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
  // A taken and an empty name are refused, each with its reason.
  EXPECT_EQ(proposed, (std::vector<std::string>{"Custom 1", "standard TOOLBAR", "  "}));
  ASSERT_EQ(prompt->Shown().size(), 2u);
  // The clash is found without regard to case, while the message quotes the name as typed.
  EXPECT_EQ(prompt->Shown()[0].text, "A toolbar named 'standard TOOLBAR' already exists. Please choose another name.");
  EXPECT_EQ(prompt->Shown()[1].text, "Please enter a name for the toolbar.");
  QToolBar* mine = Customizer().UserToolbar(0);
  ASSERT_NE(mine, nullptr);
  // The blanks around the answer "  Mine  " are cut off, which is also why the answer of two
  // blanks counted as empty.
  EXPECT_EQ(mine->windowTitle(), "Mine");
  // The object name is the toolbar's command id as text; 33438 is the first user toolbar's, and
  // the same number identifies it in the profile.
  EXPECT_EQ(mine->objectName(), "33438");
  EXPECT_TRUE(mine->isVisible());
  ASSERT_EQ(dialog.ToolbarList()->count(), 12);
  EXPECT_EQ(dialog.ToolbarList()->currentItem()->text(), "Mine");
  EXPECT_TRUE(dialog.RenameButton()->isEnabled());
  EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
  // Rename and Delete apply to a user toolbar; Reset does not, as it has no original set of
  // buttons to return to.
  EXPECT_FALSE(dialog.ResetButton()->isEnabled());

  // Its View > Toolbars entry shows and toggles it.
  QAction* entry = Frame().Binder().FindAction(UserToolbarCommand(0));
  Frame().Binder().UpdateAll();
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(entry->text(), "Mine");
  EXPECT_TRUE(entry->isChecked());
  // The toolbar is showing, so the first trigger hides it and the second brings it back.
  entry->trigger();
  EXPECT_TRUE(mine->isHidden());
  entry->trigger();
  EXPECT_FALSE(mine->isHidden());

  dialog.askName = [](const std::string& caption, const std::string& name) -> std::optional<std::string> {
    EXPECT_EQ(caption, "Rename Toolbar");
    EXPECT_EQ(name, "Mine");
    return std::string("Tools & more");
  };
  QTest::mouseClick(dialog.RenameButton(), Qt::LeftButton);
  EXPECT_EQ(mine->windowTitle(), "Tools & more");
  Frame().Binder().UpdateAll();
  // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so the entry
  // doubles it while the window title keeps the name as it is.
  EXPECT_EQ(entry->text(), "Tools && more");
  // Cancelling the name changes nothing.
  dialog.askName = [](const std::string&, const std::string&) -> std::optional<std::string> { return std::nullopt; };
  QTest::mouseClick(dialog.RenameButton(), Qt::LeftButton);
  EXPECT_EQ(mine->windowTitle(), "Tools & more");

  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  prompt->Script(PromptResult::No);
  QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
  // After No it must be the very same toolbar object, not one made again.
  ASSERT_EQ(Customizer().UserToolbar(0), mine);
  prompt->Script(PromptResult::Yes);
  QTest::mouseClick(dialog.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(prompt->Shown().back().text, "Delete the toolbar 'Tools & more'?");
  EXPECT_EQ(Customizer().UserToolbar(0), nullptr);
  EXPECT_EQ(dialog.ToolbarList()->count(), 11);
  Frame().Binder().UpdateAll();
  EXPECT_FALSE(entry->isVisible());
  app->Router().Execute(UserToolbarCommand(0));  // nothing to show

  // Reset gives an application toolbar back the buttons it was made with.
  QToolBar* standard = Frame().Toolbar(commands::kStandardToolbar);
  // Taken before the extra button goes in, so equality after the reset shows that the extra one is
  // gone and the others kept their order.
  const std::vector<int> made = ButtonCommands(*standard);
  Customizer().InsertButton(*standard, nullptr, {commands::kViewSidebar, "Sidebar", 0});
  // Row 0 is an application toolbar, so the buttons are enabled the other way round from a user
  // toolbar: Reset yes, Delete no.
  dialog.ToolbarList()->setCurrentRow(0);
  EXPECT_TRUE(dialog.ResetButton()->isEnabled());
  EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
  prompt->Script(PromptResult::Yes);
  QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(ButtonCommands(*standard), made);
  EXPECT_EQ(standard->actions().front()->text(), "New");
}

TEST_F(ToolbarCustomizeTest, NoMoreThanTenUserToolbarsAndEachTakesTheLowestFreeCommand) {
  ASSERT_TRUE(started);
  CustomizeDialog& dialog = OpenCustomize();
  for (int index = 0; index < kUserToolbarLimit; ++index) {
    ASSERT_TRUE(dialog.NewButton()->isEnabled());
    // Accepts whatever name is offered, so the toolbars become "Custom 1" to "Custom 10".
    dialog.askName = [](const std::string&, const std::string& name) -> std::optional<std::string> { return name; };
    QTest::mouseClick(dialog.NewButton(), Qt::LeftButton);
  }
  ASSERT_EQ(Customizer().UserToolbars().size(), 10u);
  EXPECT_EQ(Customizer().UserToolbar(9)->windowTitle(), "Custom 10");
  EXPECT_FALSE(dialog.NewButton()->isEnabled());
  // The limit is kept twice: the dialog disables New, and the customizer itself returns null to a
  // caller that does not go through the dialog.
  EXPECT_EQ(Customizer().NewUserToolbar("Eleventh"), nullptr);

  // Frees index 3 while 0 to 2 and 4 to 9 stay taken, so the next toolbar has exactly one command
  // it can get.
  Customizer().DeleteUserToolbar(*Customizer().UserToolbar(3));
  QToolBar* again = Customizer().NewUserToolbar("Fourth again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->objectName(), QString::number(UserToolbarCommand(3)));
}

TEST_F(ToolbarCustomizeTest, UserToolbarsAndDroppedButtonsComeBackAfterARestart) {
  ASSERT_TRUE(started);
  CustomizeDialog& dialog = OpenCustomize();
  QToolBar* mine = NewToolbarNamed(dialog, "Mine");
  ASSERT_NE(mine, nullptr);
  // The first drop lands on the empty toolbar. (An entry lives as long as
  // its category is the current one.)
  QListWidgetItem* macro = CommandEntry(dialog, "Macros", kMacroButtonCommand);
  ASSERT_NE(macro, nullptr);
  ASSERT_TRUE(DropCommandEntry(*macro, *mine, {2, 2}));
  QListWidgetItem* sidebar = CommandEntry(dialog, "View", commands::kViewSidebar);
  ASSERT_NE(sidebar, nullptr);
  // Two pixels from the right edge lies behind the macro button, so the order to be restored is
  // macro, then sidebar.
  ASSERT_TRUE(DropCommandEntry(*sidebar, *mine, {mine->width() - 2, 2}));
  QToolBar* gantt = Frame().Toolbar(commands::kGanttToolbar);
  // The same entry also goes to an application toolbar, because changes to those must be stored as
  // well as whole user toolbars.
  ASSERT_TRUE(DropCommandEntry(*sidebar, *gantt, {gantt->width() - 2, 2}));
  const std::vector<int> ganttButtons = ButtonCommands(*gantt);
  NewToolbarNamed(dialog, "Hidden one");
  dialog.close();
  QCoreApplication::processEvents();
  // Hidden directly, after the dialog has closed, so the state at the program's end is what must
  // be stored. Index 1 is the toolbar "Hidden one".
  Customizer().UserToolbar(1)->hide();

  Restart();
  QToolBar* back = Customizer().UserToolbar(0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->windowTitle(), "Mine");
  EXPECT_FALSE(back->isHidden());
  // The third field, 1 for the macro and 0 for the sidebar, came from the dialog's entries and
  // must survive storing too.
  EXPECT_EQ(Customizer().ButtonsOf(*back),
            (std::vector<ToolbarButtonRecord>{{kMacroButtonCommand, "Macro Button", 1}, {commands::kViewSidebar, "Sidebar", 0}}));
  EXPECT_EQ(back->actions().at(1)->text(), "Sidebar");
  ASSERT_NE(Customizer().UserToolbar(1), nullptr);
  EXPECT_TRUE(Customizer().UserToolbar(1)->isHidden());
  EXPECT_EQ(ButtonCommands(*Frame().Toolbar(commands::kGanttToolbar)), ganttButtons);
  // The restored button runs its command.
  const bool sideBarShown = !Frame().SideBar()->isHidden();
  QTest::mouseClick(back->widgetForAction(back->actions().at(1)), Qt::LeftButton);
  EXPECT_NE(!Frame().SideBar()->isHidden(), sideBarShown);
  // Toolbars nobody changed are not stored.
  const std::string stored = app->GetProfile().GetProfileString("Menus", kCustomizeTestToolbarsKey);
  EXPECT_NE(stored.find("toolbar\t33438\tMine\n"), std::string::npos);
  EXPECT_EQ(stored.find("toolbar\t1860"), std::string::npos);
}

TEST_F(ToolbarCustomizeTest, UnreadableStoredLinesAreNamedAndKeptUntilTheUserChangesTheToolbars) {
  ASSERT_TRUE(started);
  const std::string stored = "toolbar\t33438\tKept\nrubbish\nbutton\t57603\t0\tSave\n";
  // Written while the first program is running. Its shutdown in Restart must not store over this
  // text, since no toolbar was changed.
  ASSERT_TRUE(app->GetProfile().WriteProfileString("Menus", kCustomizeTestToolbarsKey, stored));
  Restart();
  QToolBar* kept = Customizer().UserToolbar(0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->windowTitle(), "Kept");
  EXPECT_EQ(ButtonCommands(*kept), (std::vector<int>{57603}));
  EXPECT_EQ(Frame().StatusPaneText(0).toStdString(),
            "Part of the stored toolbars could not be read and was left out (lines 2).");
  // A second round without a change must leave the text exactly as it was, with the unreadable
  // line still in it.
  Restart();
  EXPECT_EQ(app->GetProfile().GetProfileString("Menus", kCustomizeTestToolbarsKey), stored);
}

// The buttons that drop down the plan's saved filters, sorts and templates
// keep their lists wherever they are put, and get them back at a reset.
TEST_F(ToolbarCustomizeTest, DropDownButtonsTakeTheirListsOnEveryToolbar) {
  ASSERT_TRUE(started);
  constexpr int kFilterButtonCommand = 33066;
  // MenuButtonPopup gives the arrow an area of its own, so a click on the button still runs its
  // command while the arrow opens the list. The answer is false when the action has no tool button
  // on the bar.
  const auto dropsDown = [](QToolBar& bar, QAction* button) {
    auto* widget = qobject_cast<QToolButton*>(bar.widgetForAction(button));
    return widget != nullptr && widget->menu() != nullptr && widget->popupMode() == QToolButton::MenuButtonPopup;
  };
  CustomizeDialog& dialog = OpenCustomize();
  QToolBar* mine = NewToolbarNamed(dialog, "Mine");
  ASSERT_NE(mine, nullptr);
  QListWidgetItem* filter = nullptr;
  // No category is assumed for the command; each is tried until it is found. The search ends with
  // that category current, which keeps the entry valid for the drop.
  for (int category = 0; category < dialog.CategoryList()->count() && filter == nullptr; ++category)
    filter = CommandEntry(dialog, dialog.CategoryList()->item(category)->text(), kFilterButtonCommand);
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(DropCommandEntry(*filter, *mine, {2, 2}));
  EXPECT_TRUE(dropsDown(*mine, ButtonOfCommand(*mine, kFilterButtonCommand)));

  QToolBar* gantt = Frame().Toolbar(commands::kGanttToolbar);
  EXPECT_TRUE(dropsDown(*gantt, ButtonOfCommand(*gantt, kFilterButtonCommand)));
  // The button is looked up again after the reset, because an action from before it may no longer
  // be on the bar.
  Customizer().ResetToolbar(*gantt);
  EXPECT_TRUE(dropsDown(*gantt, ButtonOfCommand(*gantt, kFilterButtonCommand)));
  dialog.close();
}

}  // namespace
}  // namespace quel
