/*
 * Starts the program on a temporary profile, program folder and runtime folder, then inspects its
 * main frame or ends the run and reads what it left in the profile. What one run passes to the
 * next goes through that profile, so the restart tests end the program, drop it and start it again
 * on the same folders. Command states are brought up to date with UpdateAll(). A modal dialog is
 * answered from a polling timer, because the call that opens it returns only after it closes.
 * Small listeners refuse a close where a test needs that.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QScreen>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "app/brenmo_app.h"
#include "app/recover_dialog.h"
#include "app/smart_open_dialog.h"
#include "core/app/application_events.h"
#include "platform/commands/command_ids.h"
#include "platform/profile/profile.h"
#include "platform/commands/menu_definitions.h"
#include "platform/ui/commands/command_binder.h"
#include "platform/ui/commands/command_icons.h"
#include "platform/ui/widgets/tab_window.h"
#include "tests/support/recording_shell.h"
#include "tests/support/temp_config_dir.h"
#include "tests/app/app_test_support.h"

namespace quel {
namespace {

// A started application with its main frame, on a temporary profile and
// program folder.
class MainFrameTest : public ::testing::Test {
 protected:
  MainFrameTest() {
    app = StartTestApplication(programFolder.path(), started);
    // Runs the work posted during the start. The first unclean-end test below leaves this call out
    // on purpose.
    QCoreApplication::processEvents();
  }
  // A test may already have ended the program and reset app, hence the check. The body runs before
  // the members go, so the folders still exist while the program ends.
  ~MainFrameTest() override {
    if (app)
      app->ExitInstance();
  }
  // The frame is looked up at each call, so Frame() gives the new one after a test has restarted
  // the program. A reference kept from before the restart would dangle.
  CMainFrame& Frame() { return *app->MainFrame(); }
  Profile& GetProfile() { return app->GetProfile(); }

  ScopedConfigHome home;
  TempDir programFolder;
  // Each test's program runs alone, whatever else runs beside it.
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  std::unique_ptr<CBrenmoApp> app;
  bool started = false;
};

TEST_F(MainFrameTest, StartShowsMenusToolbarsInTwoRowsStatusBarAndTheGreyPlanArea) {
  ASSERT_TRUE(started);
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Varendel Risk Analysis");

  QStringList menus;
  for (QAction* action : Frame().menuBar()->actions())
    menus << action->text();
  // The whole list is compared in order, so a menu that belongs to an open plan would fail the
  // test if it showed here.
  EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Tools", "&Help"}));

  // Toolbars inside child widgets are left out, so the count covers the frame's own bars.
  const auto bars = Frame().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
  EXPECT_EQ(bars.size(), 12);
  QStringList hidden;
  for (QToolBar* bar : bars)
    if (bar->isHidden())
      hidden << bar->objectName();
  // findChildren() promises no useful order, so both lists are sorted. Both hold the ids as text
  // and sort as strings, which keeps them comparable even for ids of different length.
  hidden.sort();
  QStringList expected;
  for (int id : {commands::kMicrosoftProjectToolbar, commands::kVarendelToolbar, commands::kPlaceholderToolbar,
                 commands::kTimescaleToolbar, commands::kPertChartToolbar, commands::kLogicViewToolbar})
    expected << QString::number(id);
  expected.sort();
  EXPECT_EQ(hidden, expected);
  // Standard and Risk share the upper row; Plan, Gantt, Format, Resource the lower.
  const int upper = Frame().Toolbar(commands::kStandardToolbar)->geometry().top();
  EXPECT_EQ(Frame().Toolbar(commands::kRiskToolbar)->geometry().top(), upper);
  const int lower = Frame().Toolbar(commands::kPlanToolbar)->geometry().top();
  EXPECT_GT(lower, upper);
  for (int id : {commands::kGanttToolbar, commands::kFormatToolbar, commands::kResourceToolbar})
    EXPECT_EQ(Frame().Toolbar(id)->geometry().top(), lower) << id;
  EXPECT_LT(Frame().Toolbar(commands::kPlanToolbar)->geometry().left(),
            Frame().Toolbar(commands::kGanttToolbar)->geometry().left());
  EXPECT_EQ(Frame().Toolbar(commands::kStandardToolbar)->windowTitle(), "Standard Toolbar");

  for (int pane = 0; pane < kStatusPaneCount; ++pane)
    EXPECT_EQ(Frame().StatusPaneWidth(pane), kStatusPaneWidths[static_cast<std::size_t>(pane)]) << pane;
  EXPECT_EQ(Frame().PlanArea()->background().color(), QColor(149, 149, 149));
  EXPECT_EQ(Frame().PlanArea()->viewMode(), QMdiArea::SubWindowView);
  EXPECT_EQ(Frame().TaskDetailsPane()->windowTitle(), "Task Details");
  // Its tab window has the one page, with the strip hidden.
  auto* tabs = dynamic_cast<CQuelTabWnd*>(Frame().TaskDetailsPane()->widget());
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Task Details");
  // With auto-hide on, Qt hides the strip while there are fewer than two tabs; a second page would
  // bring it back.
  EXPECT_TRUE(tabs->tabBarAutoHide());
}

// Every toolbar button shows its picture, and a menu entry of the same
// command shows the same one beside its text.
TEST_F(MainFrameTest, ToolbarButtonsAndTheirMenuEntriesShowTheirPictures) {
  ASSERT_TRUE(started);
  for (const ToolbarDefinition& definition : ApplicationToolbars()) {
    QToolBar* bar = Frame().Toolbar(definition.id);
    // A defined toolbar need not have a bar in the frame; such definitions are passed over.
    if (bar == nullptr) continue;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      const int id = CommandBinder::CommandIdOf(*action);
      EXPECT_FALSE(action->icon().isNull()) << id;
      // Drawn, not blank.
      const QImage picture = action->icon().pixmap(16, 16).toImage();
      // An icon that is not null can still be fully transparent. One pixel with an alpha above 0
      // is enough, and both loops stop there.
      bool drawn = false;
      for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x) drawn = qAlpha(picture.pixel(x, y)) > 0;
      EXPECT_TRUE(drawn) << id;
    }
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
  }
  QAction* open = nullptr;
  for (QAction* popup : Frame().menuBar()->actions())
    if (popup->menu() != nullptr)
      for (QAction* action : popup->menu()->actions())
        if (CommandBinder::CommandIdOf(*action) == commands::kFileOpen) open = action;
  ASSERT_NE(open, nullptr);
  // Equal cache keys mean that both icons share the same data, not just that they look alike.
  EXPECT_EQ(open->icon().cacheKey(), CommandIcon(commands::kFileOpen).cacheKey());
}

TEST_F(MainFrameTest, TheRunMarksItselfInTheProfileAndACleanExitClearsTheMarks) {
  ASSERT_TRUE(started);
  GetProfile().WriteProfileString("AutoSavedPlan1", "OrigPath", "a");
  // The second record's name begins with the whole name of the first. The clean exit must remove
  // AutoSavedPlan1 without taking AutoSavedPlan12 along.
  GetProfile().WriteProfileString("AutoSavedPlan12", "OrigPath", "b");
  EXPECT_EQ(GetProfile().GetProfileString("", "Version"), "8.7.0012");
  EXPECT_EQ(GetProfile().GetProfileString("Network", "Exe_Path"), programFolder.path().string());
  EXPECT_EQ(GetProfile().GetProfileString("hwnd", "main"), std::to_string(::getpid()));
  // The mark is 1 during the run and 0 after the clean exit. The default of -1 keeps a missing
  // mark from passing as either.
  EXPECT_EQ(GetProfile().GetProfileInt("Shutdown", "OK", -1), 1);
  app->ExitInstance();
  // A new Profile on the default file reads what the ended run has written there.
  Profile after(Profile::DefaultFile(kDefaultProfileCompany, "quellarion8x"));
  EXPECT_EQ(after.GetProfileInt("Shutdown", "OK", -1), 0);
  EXPECT_EQ(after.GetProfileString("hwnd", "main"), "0");
  EXPECT_FALSE(after.SectionExists("AutoSavedPlan1"));
  EXPECT_TRUE(after.SectionExists("AutoSavedPlan12"));
  // Dropping the ended program here keeps the fixture's destructor from calling ExitInstance() a
  // second time.
  app.reset();
}

// A run that ends before the copies of a crashed run were offered must leave
// them, and the count of records, for the next start.
TEST(UncleanEndTest, CopiesNeverOfferedStayForTheNextStart) {
  ScopedConfigHome home;
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  {
    Profile before(Profile::DefaultFile(kDefaultProfileCompany, "quellarion8x"));
    // The earlier run is made up in the profile before the start, in a block of its own so that
    // this object is gone when the program opens the file. The 2 must be found again at the end,
    // whereas a run with a clean end leaves 0.
    before.WriteProfileInt("Shutdown", "OK", 2);
    before.WriteProfileString("AutoSavedPlan1", "OrigPath", "a");
    before.WriteProfileString("AutoSavedPlan2", "OrigPath", "b");
  }
  bool started = false;
  auto app = StartTestApplication(programFolder.path(), started);
  ASSERT_TRUE(started);
  // No events are processed, so the posted recovery never runs.
  app->ExitInstance();
  app.reset();
  Profile after(Profile::DefaultFile(kDefaultProfileCompany, "quellarion8x"));
  EXPECT_EQ(after.GetProfileInt("Shutdown", "OK", -1), 2);
  EXPECT_TRUE(after.SectionExists("AutoSavedPlan1"));
  EXPECT_TRUE(after.SectionExists("AutoSavedPlan2"));
}

// A listener that keeps the program open.
class KeepOpen final : public IApplicationEvents {
 public:
  void BeforeClose(bool& cancel) override {
    // The count tells the polling timer that the signal has reached the close, and shows at the
    // end that the close was asked for once.
    ++asked;
    cancel = true;
  }
  int asked = 0;
};

// A termination signal whose close was refused leaves the program running:
// the user's later answer on the Recover page is the answer, so the crashed
// run's records go at the clean end.
TEST(UncleanEndTest, ARefusedSignalCloseLeavesTheRecoverAnswerToTheUser) {
  ScopedConfigHome home;
  TempDir programFolder;
  TempDir runtimeFolder;
  ScopedEnvironmentVariable runtimeHome{"XDG_RUNTIME_DIR", runtimeFolder.path().c_str()};
  {
    Profile before(Profile::DefaultFile(kDefaultProfileCompany, "quellarion8x"));
    before.WriteProfileInt("Shutdown", "OK", 2);
    before.WriteProfileInt("Options", "AutoSave", 1);
    // The original path names a file that is not there, while the backup path names copy.plan,
    // which is written before the start so that the record has a copy to offer.
    before.WriteProfileString("AutoSavedPlan1", "OrigPath", (programFolder.path() / "gone.plan").string());
    before.WriteProfileString("AutoSavedPlan1", "BackupPath", (programFolder.path() / "copy.plan").string());
  }
  std::ofstream(programFolder.path() / "copy.plan") << "x";
  bool started = false;
  auto app = StartTestApplication(programFolder.path(), started);
  ASSERT_TRUE(started);
  KeepOpen listener;
  // The listener joins before any events are processed. The recovery is posted work, so no dialog
  // and no close can come before it.
  app->Context().events.Join(listener);
  bool signalled = false;
  bool answered = false;
  QTimer poll;
  // Works in two steps over several ticks. The first tick that finds the Recover page raises the
  // signal; later ones wait until the listener has been asked, and then reject the dialog as the
  // user would. Rejecting at once could end the dialog before the signal's close was refused. The
  // ticks go on during the dialog because its own loop serves timers too.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CSmartOpen*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->RecoverPage() == nullptr) return;
    if (!signalled) {
      signalled = true;
      // SIGTERM ends a process by default, so the test gets past this line only because the
      // program handles the signal.
      std::raise(SIGTERM);
    } else if (listener.asked > 0) {
      answered = true;
      dialog->reject();
    }
  });
  poll.start(20);
  // The deadline ends the wait if the dialog does not open; answered then stays false and the
  // ASSERT after the loop fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  poll.stop();
  // Let the dialog's own loop end.
  QCoreApplication::processEvents();
  ASSERT_TRUE(answered);
  EXPECT_EQ(listener.asked, 1);
  EXPECT_TRUE(app->MainFrame()->isVisible());
  // The listener leaves before the program is ended, so it can neither be asked again nor be
  // called after its own life is over.
  app->Context().events.Leave(listener);
  app->ExitInstance();
  app.reset();
  Profile after(Profile::DefaultFile(kDefaultProfileCompany, "quellarion8x"));
  // The 0 and the missing record are the marks of a normal clean end: the refused close has not
  // turned this into a run whose copies must be kept.
  EXPECT_EQ(after.GetProfileInt("Shutdown", "OK", -1), 0);
  EXPECT_FALSE(after.SectionExists("AutoSavedPlan1"));
}

TEST_F(MainFrameTest, TheTitleFollowsSupportLoggingWhenCommand33583IsPosted) {
  GetProfile().WriteProfileInt("BlackBox", "Running", 1);
  // PostCommand() queues the command and processEvents() runs it. Without the second call the
  // title would still be the old one when it is read.
  app->PostCommand(commands::kUpdateTitle);
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Varendel Risk Analysis <<<Support logging on>>>");
  GetProfile().WriteProfileInt("BlackBox", "Running", 0);
  app->PostCommand(commands::kUpdateTitle);
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame().windowTitle().toStdString(), "Varendel Risk Analysis");
}

TEST_F(MainFrameTest, HidingAndShowingTheControlBarsRestoresEachBarExactly) {
  // The state before hiding is made to differ from the one at the start: this bar starts hidden
  // and the Gantt bar starts shown. Restoring the start layout instead of the remembered one would
  // fail below.
  Frame().Toolbar(commands::kVarendelToolbar)->show();
  Frame().Toolbar(commands::kGanttToolbar)->hide();
  Frame().TaskDetailsPane()->hide();
  const std::vector<QWidget*> bars = Frame().ControlBars();
  ASSERT_EQ(bars.size(), 13u);
  std::vector<bool> before;
  for (QWidget* bar : bars)
    before.push_back(!bar->isHidden());

  Frame().HideControlBars(true);
  for (QWidget* bar : bars)
    EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(Frame().createPopupMenu(), nullptr);  // no toolbar menu while hidden
  Frame().HideControlBars(true);                  // a second hide forgets nothing

  // Had the second hide noted the bars as it found them, each would be on record as hidden and
  // none would come back here.
  Frame().HideControlBars(false);
  for (std::size_t i = 0; i < bars.size(); ++i)
    EXPECT_EQ(!bars[i]->isHidden(), before[i]) << bars[i]->objectName().toStdString();
  // createPopupMenu() hands the menu over to its caller, so the test must delete it.
  std::unique_ptr<QMenu> menu(Frame().createPopupMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().front()->text(), "Standard Toolbar");
  EXPECT_TRUE(menu->actions().front()->isChecked());
}

TEST_F(MainFrameTest, StatusPanesFitTheirPaddedTextAndTheCostText) {
  Frame().SetFinishText("31/12/2026");
  EXPECT_EQ(Frame().StatusPaneText(kFinishPane), "  31/12/2026  ");
  const QLabel* finish = Frame().findChild<QLabel*>("pane4");
  ASSERT_NE(finish, nullptr);
  // The pane's width is that of the text with its two blanks on each side, measured in the pane's
  // own font.
  EXPECT_EQ(Frame().StatusPaneWidth(kFinishPane), QFontMetrics(finish->font()).horizontalAdvance("  31/12/2026  "));
  // The caller supplies the number format and the two parts; the frame adds the total itself, 10 +
  // 5 = 15, and formats it the same way.
  Frame().SetCostText([](double v) { return "$" + std::to_string(static_cast<int>(v)); }, 10.0, 5.0);
  EXPECT_EQ(Frame().StatusPaneText(kCostPane), "  Actual: $10   Remaining: $5   Total: $15  ");
  // The sort comes first and the filter second, which is easy to swap since both are plain texts.
  Frame().SetFilterSortText("ID", "Critical");
  EXPECT_EQ(Frame().StatusPaneText(kFilterPane), "  Filter: Critical  ");
  EXPECT_EQ(Frame().StatusPaneText(kSortPane), "  Sort: ID  ");
  Frame().ResetStatusBar(true);
  EXPECT_EQ(Frame().StatusPaneWidth(kFinishPane), 150);
  EXPECT_TRUE(Frame().StatusPaneText(kFinishPane).isEmpty());
}

TEST_F(MainFrameTest, OpenSamplesIsGreyedWithoutASamplesFolder) {
  QAction* samples = Frame().Binder().FindAction(commands::kOpenSamples);
  ASSERT_NE(samples, nullptr);
  Frame().Binder().UpdateAll();
  EXPECT_FALSE(samples->isEnabled());
  std::filesystem::create_directory(programFolder.path() / "Samples");
  // The folder is looked for at each update, so one created while the program runs enables the
  // entry without a restart.
  Frame().Binder().UpdateAll();
  EXPECT_TRUE(samples->isEnabled());
}

TEST_F(MainFrameTest, MenuEntriesReachTheirHandlersAndShowTheirState) {
  QAction* statusBarEntry = Frame().Binder().FindAction(commands::kViewStatusBar);
  ASSERT_NE(statusBarEntry, nullptr);
  Frame().Binder().UpdateAll();
  EXPECT_TRUE(statusBarEntry->isChecked());
  statusBarEntry->trigger();  // hides the status bar, and the state follows
  EXPECT_TRUE(Frame().statusBar()->isHidden());
  EXPECT_FALSE(statusBarEntry->isChecked());
  // An entry its rule refuses is disabled: the test's program folder holds
  // no support recorder to start.
  QAction* recorder = Frame().Binder().FindAction(33669);
  ASSERT_NE(recorder, nullptr);
  EXPECT_FALSE(recorder->isEnabled());
}

TEST_F(MainFrameTest, HelpEntriesOpenTheirTopicsOfTheProgramsHelp) {
  auto shell = std::make_shared<RecordingShell>();
  app->Context().SetShell(shell);
  Frame().Binder().UpdateAll();
  const std::filesystem::path help = programFolder.path() / "Help";
  const std::pair<int, const char*> entries[] = {{commands::kHelpContents, "index.html"},
                                                 {commands::kTutorials, "tutorials.html"}};
  for (const auto& [id, topic] : entries) {
    QAction* entry = Frame().Binder().FindAction(id);
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_TRUE(entry->isEnabled()) << id;
    entry->trigger();
    ASSERT_FALSE(shell->opened.empty()) << id;
    EXPECT_EQ(shell->opened.back().target, help / topic);
  }
  // Counted before the key is tried, so that the third opening below can only come from F1.
  EXPECT_EQ(shell->opened.size(), 2u);
  // F1 is the key of Help > Contents, with or without a plan.
  QShortcut* helpKey = nullptr;
  for (QShortcut* shortcut : Frame().findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence("F1")) helpKey = shortcut;
  ASSERT_NE(helpKey, nullptr);
  // The signal is emitted directly, so the test depends neither on a key press nor on which window
  // has the focus.
  emit helpKey->activated();
  ASSERT_EQ(shell->opened.size(), 3u);
  EXPECT_EQ(shell->opened.back().target, help / "index.html");
}

TEST_F(MainFrameTest, AcceleratorsRunTheirCommandsAndMenusShowTheKeys) {
  // The pane is hidden first so that finding it shown at the end proves that Ctrl+T ran its
  // command.
  Frame().TaskDetailsPane()->hide();
  QShortcut* editTaskDetails = nullptr;
  for (QShortcut* shortcut : Frame().findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence("Ctrl+T"))
      editTaskDetails = shortcut;
  // Ctrl+T belongs to the plan menu; without a plan only the keys of the
  // menu in force are installed.
  EXPECT_EQ(editTaskDetails, nullptr);
  // The plan's keys are installed by hand, without a plan window. The shortcuts must be searched
  // again afterwards, because the first search ran before this one existed.
  Frame().Binder().InstallAccelerators(Frame(), AcceleratorsOf(PlanMenu()));
  for (QShortcut* shortcut : Frame().findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence("Ctrl+T"))
      editTaskDetails = shortcut;
  ASSERT_NE(editTaskDetails, nullptr);
  emit editTaskDetails->activated();
  EXPECT_FALSE(Frame().TaskDetailsPane()->isHidden());
  QAction* open = Frame().Binder().FindAction(commands::kFileOpen);
  ASSERT_NE(open, nullptr);
  // Qt draws the part of an entry's text after the tab in the menu's shortcut column.
  EXPECT_EQ(open->text(), "&Open...\tCtrl+O");
}

TEST_F(MainFrameTest, APlanWindowsMenuInstallsThePlanWindowsOwnKeysToo) {
  // Searches the frame's shortcuts at each call, so it answers for the keys installed at that
  // moment.
  const auto hasKey = [this](const char* keys) {
    for (QShortcut* shortcut : Frame().findChildren<QShortcut*>())
      if (shortcut->key() == QKeySequence(keys)) return true;
    return false;
  };
  EXPECT_FALSE(hasKey("Ctrl+Shift+D"));
  Frame().ShowPlanMenu(true);
  // Keys with no menu entry of their own: the undo list and Staggered Data Date.
  EXPECT_TRUE(hasKey("Alt+/"));
  EXPECT_TRUE(hasKey("Ctrl+Shift+D"));
  EXPECT_TRUE(hasKey("Ctrl+T"));
  Frame().ShowPlanMenu(false);
  // The shortcut must be gone from the frame, not just disabled, because the search would still
  // find a disabled one.
  EXPECT_FALSE(hasKey("Alt+/"));
}

TEST_F(MainFrameTest, FileOpenShowsThePlanOpenDialogInThePlansFolder) {
  ASSERT_TRUE(started);
  TempDir plans;
  // The folder is stored with a slash at its end, while absolutePath() gives it without one, so
  // the comparison below uses the plain path.
  ASSERT_TRUE(GetProfile().WriteProfileString("Options", "PlanPath", plans.path().string() + "/"));
  QString title, folder;
  QStringList filters;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QTimer poll;
  // The timer fires inside the dialog's own loop. It stops itself on the first hit and copies the
  // values out before rejecting, since the dialog cannot be relied on once it has closed.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    title = dialog->windowTitle();
    folder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    mode = dialog->fileMode();
    dialog->reject();
  });
  poll.start(20);
  // trigger() returns after the dialog has been rejected, so the copied values are complete here.
  // Had no file dialog appeared, the title would still be empty.
  Frame().Binder().FindAction(commands::kFileOpen)->trigger();
  EXPECT_EQ(title.toStdString(), "Open");
  EXPECT_EQ(folder.toStdString(), plans.path().string());
  ASSERT_EQ(filters.size(), 12);
  // Qt takes the patterns from the last brackets, where blanks separate them. The first brackets,
  // with semicolons, are part of the label the user reads.
  EXPECT_EQ(filters[0].toStdString(),
            "Plans (*.plan;*.pln;*.xer;*.mp*;*dir.MALLOR;*.sp*;*.plnx) (*.plan *.pln *.xer *.mp* *dir.MALLOR *.sp* "
            "*.plnx)");
  EXPECT_EQ(filters[11].toStdString(), "All Files (*.*)");
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);
  // A cancelled dialog remembers no folder.
  EXPECT_EQ(app->TypeFolderMemory().Find(5), nullptr);
}

class CancellingListener : public IApplicationEvents {
 public:
  void BeforeClose(bool& cancel) override { cancel = true; }
};

TEST_F(MainFrameTest, ACancelledBeforeCloseKeepsTheWindowAndAFullCloseEndsTheProgram) {
  CancellingListener listener;
  app->Context().events.Join(listener);
  // close() returns false when the window refuses its close event, so the result, the visible
  // window and the missing quit request must agree.
  EXPECT_FALSE(Frame().close());
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_FALSE(app->Module().QuitRequested());
  // The listener lives on this test's stack and ends before the fixture's program does, so it must
  // leave. The same close() then goes through and asks for the quit.
  app->Context().events.Leave(listener);
  EXPECT_TRUE(Frame().close());
  EXPECT_TRUE(app->Module().QuitRequested());
}

// The main window always starts maximised. Its normal place is most of the
// screen at the first start, and later the place it had when it was closed,
// so that restoring it gives a window of a sensible size.
TEST_F(MainFrameTest, TheMainWindowStartsMaximisedOverTheNormalPlaceItWasClosedAt) {
  ASSERT_TRUE(started);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(Frame().isMaximized());
  // The normal size is eight tenths of the free screen area: 1920 by 1080 gives 1536 by 864.
  // Multiplying first matters, since 8 / 10 in integers is 0.
  EXPECT_EQ(Frame().normalGeometry().size(), QSize(available.width() * 8 / 10, available.height() * 8 / 10));
  EXPECT_EQ(Frame().normalGeometry().center(), available.center());

  // Ends the program fully before starting the next one on the same folders, so the window's place
  // can reach the new run only through what was saved.
  const auto restart = [this] {
    app->ExitInstance();
    app.reset();
    app = StartTestApplication(programFolder.path(), started);
    QCoreApplication::processEvents();
  };
  // The window must leave the maximised state first, so that setGeometry() sets the normal place
  // that is to be remembered.
  Frame().showNormal();
  // Half the screen, off centre, differs from the first-start place in size and position, so
  // falling back to that default would be noticed.
  const QRect chosen(available.left() + 30, available.top() + 20, available.width() / 2, available.height() / 2);
  Frame().setGeometry(chosen);
  ASSERT_TRUE(Frame().close());
  restart();
  ASSERT_TRUE(started);
  EXPECT_TRUE(Frame().isMaximized());
  EXPECT_EQ(Frame().normalGeometry(), chosen);
}

TEST_F(MainFrameTest, ToolbarsComeBackAsTheUserLeftThemAndKeepTheirStateWhileTheBarsAreHidden) {
  ASSERT_TRUE(started);
  QAction* toggle = Frame().Binder().FindAction(commands::kGanttToolbar);
  ASSERT_NE(toggle, nullptr);
  Frame().Binder().UpdateAll();
  ASSERT_TRUE(toggle->isEnabled());
  // The state is read rather than assumed; the rest of the test asks only that it was flipped and
  // stayed so.
  const bool shown = toggle->isChecked();
  toggle->trigger();
  Frame().Binder().UpdateAll();
  EXPECT_NE(toggle->isChecked(), shown);
  Frame().HideControlBars(true);
  Frame().Binder().UpdateAll();
  // While the bars are hidden together, single bars cannot be switched, which protects the
  // remembered states.
  EXPECT_FALSE(toggle->isEnabled());
  Frame().HideControlBars(false);

  ASSERT_TRUE(Frame().close());
  app->ExitInstance();
  app.reset();
  app = StartTestApplication(programFolder.path(), started);
  QCoreApplication::processEvents();
  ASSERT_TRUE(started);
  // The old action went away with the old program, so it must be looked up again in the new frame.
  QAction* again = Frame().Binder().FindAction(commands::kGanttToolbar);
  ASSERT_NE(again, nullptr);
  Frame().Binder().UpdateAll();
  // The flipped state has now lasted through hiding and showing the bars and through a restart.
  EXPECT_NE(again->isChecked(), shown);
}

}  // namespace
}  // namespace quel
