/*
 * Drives the started program through its command router and checks what its plan windows then
 * show: captions, tabs, panes, menus, status bar panes, the task details box and the undo list. A
 * test creates or opens plans, makes a sub-window active, executes a command and reads the result
 * from the widgets or from the plan. Activation comes first because plan commands act on the
 * active window's plan. Execute does not return while a modal dialog is open, so the dialog's
 * answer is queued beforehand in a timer that fires inside the dialog's own event loop. Message
 * and choice questions go to a scripted prompt set in the program's context.
 */
#include "app/plan_windows.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QThread>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "app/resource_view_commands.h"
#include "app/shell/status_pane_texts.h"
#include "core/app/text_prompt.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_file_parts.h"
#include "document/editing/undo/undo_list.h"
#include "document/plan_services/baseline_command.h"
#include "document/options/plan_options_command.h"
#include "document/plan_services/planning_unit_command.h"
#include "document/string_ids.h"
#include "views/pert/view_pert.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "platform/commands/command_ids.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "tests/app/app_test_support.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/pdf_page_count.h"
#include "views/barchart/find/find_command.h"
#include "views/barchart/find/ui/find_in_columns_dialog.h"
#include "views/common/view_print_driver.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/ui/barchart_widget.h"
#include "model/sorting/task_list.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/ui/timescale_dialog.h"
#include "views/pert/ui/pert_chart_widget.h"
#include "views/resgraph/ui/res_graph_widget.h"
#include "views/resgraph/view_res_graph.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

namespace cmd = quel::commands;

// A started program whose user template folder holds "New Plan.plan".
class PlanWindowsTest : public StartedProgramTest {
 protected:
  PlanWindowsTest() {
    app->Context().options.templatesPath = (folder.path() / "templates").string();
    // The folder has to exist before WritePlan puts the template in it, and the template before a
    // test executes kFileNewFromTemplate.
    fs::create_directories(folder.path() / "templates");
    WritePlan(folder.path() / "templates" / "New Plan.plan");
  }
  // Reads the menu afresh on each call, because its entries change as plans open and close. Texts
  // carry their shortcut after a tab, as in "&Save\tCtrl+S".
  QStringList FileMenuTexts() {
    QStringList texts;
    // Relies on File being the first menu of the menu bar.
    for (QAction* action : app->MainFrame()->menuBar()->actions().front()->menu()->actions())
      texts << action->text();
    return texts;
  }
  // A new plan from the template, its window active, holding one scheduled
  // task "A" of the given duration; prompts are answered by `scripted`.
  CBrenmoDoc& NewPlanWithOneTask(int duration) {
    // Set before the first command, so that a question raised while the plan is made already finds
    // the scripted prompt.
    app->Context().SetPrompt(scripted);
    app->Router().Execute(cmd::kFileNewFromTemplate);
    EXPECT_NE(ActivateOnlyPlanWindow(), nullptr);
    // The front plan is the new one when no other plan is open, so a test calls this helper before
    // it creates further plans.
    CBrenmoDoc& plan = *app->Plans()->Plans().front();
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "A";
    task.RemainingDuration = duration;
    EXPECT_TRUE(plan.AppendTask(task, false));
    // The analysis gives the task its dates; the views are told afterwards, so they draw the
    // scheduled task and not the raw record.
    plan.RunTimeAnalysis(0, 0);
    plan.UpdateViewBases(nullptr, kHintGeneral);
    return plan;
  }

  std::shared_ptr<ScriptedChoicePrompt> scripted = std::make_shared<ScriptedChoicePrompt>();
};

// Answers the password request of an opened plan, noting how many plan
// windows the program shows while the request waits.
class PasswordAnsweringPrompt final : public IPrompt, public ITextPrompt {
 public:
  // Keeps a reference to the area, which must outlive the prompt. An empty password stands for a
  // user who cancels.
  PasswordAnsweringPrompt(QMdiArea& area, std::string password) : area_(area), password_(std::move(password)) {}
  // Other questions get the default the request itself names, so the password is the one thing
  // this prompt decides.
  PromptAnswer Ask(const PromptRequest& request) override { return PromptAnswer{request.defaultResult, false}; }
  TextPromptAnswer AskText(const TextPromptRequest&) override {
    // Counted at the moment of the question, while the open call is still waiting; counting after
    // it returned would miss a window shown too early.
    windowsWhileAsked.push_back(static_cast<int>(area_.subWindowList().size()));
    // No password: the user cancels.
    if (password_.empty()) return TextPromptAnswer{kTextPromptCancel, {}};
    return TextPromptAnswer{kTextPromptOk, password_};
  }
  std::vector<int> windowsWhileAsked;

 private:
  QMdiArea& area_;
  std::string password_;
};

// A plan behind the current window (its risk run's analyses, a recalculation)
// leaves the finish pane to the plan the user looks at.
TEST_F(PlanWindowsTest, APlanBehindTheCurrentWindowLeavesTheFinishPaneAlone) {
  // 400 units of work put this plan's finish far from that of the empty plan opened next, so the
  // pane's text tells which of the two wrote it.
  CBrenmoDoc& behind = NewPlanWithOneTask(400);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(app->Plans()->Plans().size(), 2u);
  CBrenmoDoc& current = *app->Plans()->Plans().back();
  // subWindowList gives creation order by default: back() is the plan made last, front() the one
  // behind it.
  Area().setActiveSubWindow(Area().subWindowList().back());
  current.RunTimeAnalysis(0, 0);
  const QString finish = app->MainFrame()->StatusPaneText(kFinishPane);
  // An empty text would make the comparison below pass without showing anything.
  ASSERT_FALSE(finish.isEmpty());
  // The same call is made twice, first with this plan's window behind and then with it active; the
  // active window is all that differs.
  behind.RunTimeAnalysis(0, 0);
  EXPECT_EQ(app->MainFrame()->StatusPaneText(kFinishPane), finish);
  Area().setActiveSubWindow(Area().subWindowList().front());
  behind.RunTimeAnalysis(0, 0);
  EXPECT_NE(app->MainFrame()->StatusPaneText(kFinishPane), finish) << "its own window made current, it shows its finish";
}

// A new plan saved with the password "secret".
fs::path WriteLockedPlan(CBrenmoApp& app, const fs::path& file) {
  // A document built directly on the context is not in the program's plan list and has no window,
  // so the tests below start with an empty area.
  CBrenmoDoc plan(app.Context());
  plan.OnNewDocument();
  // The password belongs to the file companion's values and has to be set before the save for the
  // file to carry it.
  plan.GetFileCompanion().values.password = "secret";
  EXPECT_TRUE(plan.OnSaveDocument(file));
  return file;
}

// Opening waits for the password inside OpenDocumentFile, so the prompt itself has to observe the
// window area; the test then compares that count with the one after the plan is open.
TEST_F(PlanWindowsTest, APasswordPlansWindowShowsOnlyOnceThePlanIsOpen) {
  const fs::path file = WriteLockedPlan(*app, folder.path() / "Locked.plan");
  auto prompt = std::make_shared<PasswordAnsweringPrompt>(Area(), "secret");
  app->Context().SetPrompt(prompt);
  CBrenmoDoc* opened = app->OpenDocumentFile(file);
  ASSERT_NE(opened, nullptr);
  // Comparing with the whole vector {0} checks two things: the password was asked for exactly
  // once, and no window existed then.
  EXPECT_EQ(prompt->windowsWhileAsked, std::vector<int>{0}) << "no empty window is drawn behind the prompt";
  EXPECT_EQ(Area().subWindowList().size(), 1);
  EXPECT_EQ(app->Plans()->Plans().size(), 1u);
}

// A cancel has to undo all that the open had begun: the call returns null, and neither the plan
// list nor the window area keeps an entry.
TEST_F(PlanWindowsTest, ACancelledPasswordLeavesNoPlanAndNoWindow) {
  const fs::path file = WriteLockedPlan(*app, folder.path() / "Locked.plan");
  auto prompt = std::make_shared<PasswordAnsweringPrompt>(Area(), "");
  app->Context().SetPrompt(prompt);
  EXPECT_EQ(app->OpenDocumentFile(file), nullptr);
  // Shows that the question was reached, so the null result comes from the cancel and not from a
  // file that failed earlier.
  EXPECT_FALSE(prompt->windowsWhileAsked.empty());
  EXPECT_TRUE(Area().subWindowList().isEmpty());
  EXPECT_TRUE(app->Plans()->Plans().empty());
}

// Follows one window from creation through an edit and a change of tab, then adds a second plan to
// check that the numbering of untitled plans goes on.
TEST_F(PlanWindowsTest, NewPlanGetsAWindowWithItsTabsBarchartViewsAndThePlanMenu) {
  ASSERT_TRUE(started);
  // Taken before any plan is open, to be set against the same check below: Save enters the File
  // menu with the first plan.
  EXPECT_FALSE(FileMenuTexts().contains("&Save\tCtrl+S"));
  app->Router().Execute(cmd::kFileNewFromTemplate);

  ASSERT_EQ(Area().subWindowList().size(), 1);
  QMdiSubWindow* window = Area().subWindowList().front();
  EXPECT_EQ(window->windowTitle(), "Untitled Plan 1 - Default Gantt");
  auto* tabs = qobject_cast<QTabWidget*>(window->widget());
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Default Gantt");
  EXPECT_EQ(tabs->tabText(1), "Default Gantt 2");
  // Each sheet's top pane is a barchart view in its own window with the
  // four scroll bars.
  for (int tab = 0; tab < tabs->count(); ++tab) {
    BarchartWidget* barchart = nullptr;
    // dynamic_cast goes by the C++ type, and the null test keeps the first match. The search is
    // limited to one tab's page, so each sheet has to hold a chart of its own.
    for (QWidget* child : tabs->widget(tab)->findChildren<QWidget*>())
      if (barchart == nullptr) barchart = dynamic_cast<BarchartWidget*>(child);
    ASSERT_NE(barchart, nullptr) << tab;
    EXPECT_EQ(barchart->View().GetViewType(), 0);
    // The cast turns the widget pointer into its interface base, since the two addresses may
    // differ under multiple inheritance.
    EXPECT_EQ(barchart->View().GetHost(), static_cast<IViewHost*>(barchart));
    for (const char* name : {"H1", "H2", "H3", "V1"})
      EXPECT_NE(barchart->findChild<QScrollBar*>(name), nullptr) << name;
  }
  EXPECT_TRUE(FileMenuTexts().contains("&Save\tCtrl+S"));

  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // Marks the plan changed and refreshes the captions in one call; the trailing "*" is the mark of
  // a modified plan.
  plan.SetModifiedAndUpdate(false, true, false, nullptr, 0);
  EXPECT_EQ(window->windowTitle(), "Untitled Plan 1 - Default Gantt*");
  tabs->setCurrentIndex(1);
  EXPECT_EQ(window->windowTitle(), "Untitled Plan 1 - Default Gantt 2*") << "the caption follows the tab";
  tabs->setCurrentIndex(0);

  app->Router().Execute(cmd::kFileNewFromTemplate);
  // The first plan is still open, so the new one becomes "Untitled Plan 2".
  EXPECT_EQ(Area().subWindowList().back()->windowTitle(), "Untitled Plan 2 - Default Gantt");
}

// Insert View... with "Insert view as New Sheet" puts a PERT chart on a
// sheet of its own, shown as a new tab.
TEST_F(PlanWindowsTest, InsertViewPutsANetworkChartOnANewSheet) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  QMdiSubWindow* window = Area().subWindowList().front();
  Area().setActiveSubWindow(window);
  // With a delay of zero the timer fires as soon as the dialog runs its event loop. Armed after
  // Execute it would come too late, as Execute waits for the dialog to close.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Without a dialog the timer does nothing, and the tab count below reports the failure.
    if (dialog == nullptr) return;
    // Takes the dialog's first check box, the choice of a new sheet; a box added ahead of it would
    // be ticked instead.
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->accept();
  });
  app->Router().Execute(33478);

  auto* tabs = qobject_cast<QTabWidget*>(window->widget());
  ASSERT_NE(tabs, nullptr);
  // The template plan starts with two sheets, so the inserted one is the third, at index 2.
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(2), "Network");
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_NE(tabs->widget(2)->findChild<PertChartWidget*>(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // The same pane is checked on the view side: tab 2, pane 0 holds a view of type 3, the network
  // chart.
  EXPECT_EQ(GetPlanWorkspaces(plan)->Window(0)->GetTabWnd(2)->GetPane(0)->GetViewType(), 3);
  EXPECT_TRUE(plan.IsModified());
}

// Insert View... into the sheet shown: the new pane is the active view and
// takes the keyboard focus from the pane that had it.
TEST_F(PlanWindowsTest, InsertViewGivesTheKeyboardFocusToTheNewPane) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  QMdiSubWindow* window = Area().subWindowList().front();
  Area().setActiveSubWindow(window);
  app->MainFrame()->activateWindow();
  // Keyboard focus is given within an active window, so hasFocus below could fail if the test did
  // not wait for the activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
  auto* gantt = window->widget()->findChild<BarchartWidget*>();
  ASSERT_NE(gantt, nullptr);
  // Gives the Gantt chart the focus first; without that there would be nothing for the new pane to
  // take it from.
  gantt->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(gantt->hasFocus());
  QTimer::singleShot(0, [] {
    // The check box is left alone here, so the view goes into the sheet on show and not onto a new
    // one.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  app->Router().Execute(33478);
  QApplication::processEvents();

  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CViewBase* inserted = GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView();
  ASSERT_NE(inserted, nullptr);
  ASSERT_EQ(inserted->GetViewType(), 3);
  auto* network = window->widget()->findChild<PertChartWidget*>();
  ASSERT_NE(network, nullptr);
  // The window's focus widget is the one its keys reach once it is active again.
  QWidget* focused = app->MainFrame()->focusWidget();
  ASSERT_NE(focused, nullptr);
  // The focus may rest on a child of the chart's widget, so an ancestor of the focused widget is
  // accepted too.
  EXPECT_TRUE(focused == network || network->isAncestorOf(focused)) << focused->metaObject()->className();
  // Asked again at the end, because a change of focus can itself change the active view.
  EXPECT_EQ(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView(), inserted);
}

// Each Insert View... is one undo step, as a new sheet or into the sheet
// shown: one Undo takes back the last insert only, Redo puts it back.
TEST_F(PlanWindowsTest, EachInsertViewIsOneUndoStep) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // Drops the steps left from making the plan, so the list below holds the two inserts alone.
  plan.ClearUndoList();
  const auto insert = [this](bool asNewSheet) {
    // Captures the flag by value: the inner lambda runs later, from the event loop of the dialog.
    QTimer::singleShot(0, [asNewSheet] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->findChild<QCheckBox*>()->setChecked(asNewSheet);
      dialog->accept();
    });
    app->Router().Execute(33478);
  };
  // The first insert makes tab 2 and shows it, so the second adds its pane there: three tabs, with
  // two panes on the last. One undo leaves one pane, the next leaves two tabs.
  insert(true);
  insert(false);
  CQuelTabView& tabs = *GetPlanWorkspaces(plan)->Window(0);
  ASSERT_EQ(tabs.GetTabsNum(), 3);
  EXPECT_EQ(tabs.GetTabWnd(2)->GetPaneCount(), 2);
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Insert View", "Insert View"}));

  app->Router().Execute(cmd::kEditUndo);
  ASSERT_EQ(tabs.GetTabsNum(), 3);
  EXPECT_EQ(tabs.GetTabWnd(2)->GetPaneCount(), 1);
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(tabs.GetTabsNum(), 2);
  // Two steps were recorded and two undone, so nothing is left; an insert that recorded more would
  // keep Undo enabled.
  EXPECT_FALSE(app->Router().QueryState(cmd::kEditUndo).enabled);
  // Redo replays in the first order: the sheet has to exist again before the second pane can
  // return to it.
  app->Router().Execute(cmd::kEditRedo);
  app->Router().Execute(cmd::kEditRedo);
  ASSERT_EQ(tabs.GetTabsNum(), 3);
  EXPECT_EQ(tabs.GetTabWnd(2)->GetPaneCount(), 2);
}

// Replace View... with no view file in either library offers the kinds the
// program draws; the chosen one takes the active pane's place as one undo
// step.
TEST_F(PlanWindowsTest, ReplaceViewWithoutViewFilesOffersEveryKindAndIsOneUndoStep) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  plan.ClearUndoList();
  CQuelTabView& tabs = *GetPlanWorkspaces(plan)->Window(0);
  CQuelSplitterView& sheet = *tabs.GetActiveSheet();
  // Remembered because a replacement must leave the number of panes as it was, both after the
  // command and after its undo.
  const int panes = sheet.GetPaneCount();
  ASSERT_EQ(tabs.GetFrameActiveView(), sheet.GetPane(0));
  ASSERT_EQ(sheet.GetPane(0)->GetViewType(), 0);
  QStringList offered;
  // Capturing by reference works here because Execute holds this scope open until the dialog has
  // closed.
  QTimer::singleShot(0, [&offered] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* list = dialog->findChild<QListWidget*>();
    for (int row = 0; list != nullptr && row < list->count(); ++row) offered << list->item(row)->text();
    EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr) << "a replaced view stays in its sheet";
    // Row 1 of the offered list is "Network", so the replaced pane is expected to turn from view
    // type 0 to type 3.
    if (list != nullptr) list->setCurrentRow(1);
    dialog->accept();
  });
  app->Router().Execute(33652);
  QApplication::processEvents();
  EXPECT_EQ(offered, (QStringList{"Gantt Chart", "Network", "Resource Graph", "Resource Sheet"}));
  ASSERT_EQ(sheet.GetPaneCount(), panes);
  EXPECT_EQ(sheet.GetPane(0)->GetViewType(), 3);
  EXPECT_EQ(tabs.GetFrameActiveView(), sheet.GetPane(0));
  EXPECT_NE(Area().subWindowList().front()->widget()->findChild<PertChartWidget*>(), nullptr);
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Replace View"}));
  app->Router().Execute(cmd::kEditUndo);
  // The sheet is fetched again through the tab view and not through `sheet`, so the check does not
  // depend on the undo keeping the same sheet object.
  EXPECT_EQ(tabs.GetActiveSheet()->GetPane(0)->GetViewType(), 0);
  EXPECT_EQ(tabs.GetActiveSheet()->GetPaneCount(), panes);
}

// File > Print is offered on the Gantt chart a new plan opens with and on a
// network chart, and, from the Print dialog, prints it through the
// program's printer, here a PDF file.
TEST_F(PlanWindowsTest, FilePrintPrintsTheActiveNetworkChart) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  app->Context().SetPrompt(prompt);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  QMdiSubWindow* window = Area().subWindowList().front();
  Area().setActiveSubWindow(window);
  constexpr int kPrint = 57607;
  // Checked before the insert, while the Gantt chart is the active view; the network chart gets
  // its own check below.
  EXPECT_TRUE(app->Router().QueryState(kPrint).enabled);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->accept();
  });
  app->Router().Execute(33478);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CViewBase* network = GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView();
  ASSERT_NE(network, nullptr);
  ASSERT_EQ(network->GetViewType(), 3);
  ASSERT_TRUE(app->Router().QueryState(kPrint).enabled);

  const TempDir printFolder;
  const auto file = printFolder.path() / "network.pdf";
  // The print services are shared by the whole program. This copy is put back after printing, so
  // later tests do not print through this one's printer.
  const ProgramPrintServices installed = GetProgramPrintServices();
  QtTextMeasurer measurer;
  ProgramPrintServices services = installed;
  // Points at a local object, so the installed services have to be restored before this test
  // returns.
  services.measurer = &measurer;
  // Ignores the page setup and writes a PDF to the output path it is given, so the test needs no
  // printer.
  services.openPrinter = [](const CPageSetup&, const std::string& output) -> std::unique_ptr<PrinterPort> {
    return MakePdfPrinter(output, 300, true);
  };
  SetProgramPrintServices(services);
  // The output path is set on the view itself; the dialog shows it as a printer line ending in
  // "FILE:".
  network->m_printOptions.outputFile = file.string();
  // File > Print opens the Print dialog; its Print button prints.
  QString printerLine;
  QTimer::singleShot(0, [&printerLine] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // The printer line is found by its wording, the "  on  " between printer and port, and not by
    // the label's position in the dialog.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("  on  "))) printerLine = label->text();
    dialog->accept();
  });
  app->Router().Execute(kPrint);
  EXPECT_EQ(printerLine, QStringLiteral("PDF  on  FILE:"));
  SetProgramPrintServices(installed);
  // The path counts for one print: it is cleared afterwards, so the next print does not overwrite
  // this file.
  EXPECT_TRUE(network->m_printOptions.outputFile.empty());
  EXPECT_EQ(PdfPageCount(file), 1);
}

// A modified plan opened without the right to save is not printed from any
// view that prints: the message says why and no dialog opens.
TEST_F(PlanWindowsTest, AModifiedReadOnlyPlanIsNotPrintedFromAnyView) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  app->Context().SetPrompt(prompt);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CQuelTabView& tabs = *GetPlanWorkspaces(plan)->Window(0);
  // Replace View...'s rows: Gantt Chart, Network, Resource Graph, Resource Sheet.
  const int kViewTypes[] = {0, 3, 1, 2};
  // The active pane is replaced in each round, so one plan passes through the four kinds of view.
  // Rows and types differ: row 1, Network, has type 3, and row 2, Resource Graph, type 1.
  for (int row = 0; row < 4; ++row) {
    QTimer::singleShot(0, [row] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      if (auto* list = dialog->findChild<QListWidget*>()) list->setCurrentRow(row);
      dialog->accept();
    });
    app->Router().Execute(33652);
    QApplication::processEvents();
    ASSERT_EQ(tabs.GetFrameActiveView()->GetViewType(), kViewTypes[row]) << "row " << row;
    // Both conditions are needed for the refusal: the plan may not be saved, and it has been
    // modified.
    plan.SetSavePermitted(false);
    plan.SetModifiedFlag(true);
    bool dialogOpened = false;
    // The timer rejects any dialog that does open, so a failure is reported and does not leave the
    // test waiting.
    QTimer::singleShot(0, [&dialogOpened] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialogOpened = true;
        dialog->reject();
      }
    });
    // The count is taken just before the command, so exactly one new message can be demanded in
    // each round.
    const std::size_t said = prompt->Messages().size();
    app->Router().Execute(57607);
    // With no dialog the timer is still pending when Execute returns. It has to run here, while
    // dialogOpened, a local of this round, still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogOpened) << "row " << row;
    ASSERT_EQ(prompt->Messages().size(), said + 1) << "row " << row;
    EXPECT_EQ(prompt->Messages().back().text,
              "Sorry, you are not allowed to print or copy this read-only plan because you have modified it.");
    // Given back before the next round, whose Replace View changes the plan again.
    plan.SetSavePermitted(true);
  }
  plan.SetModifiedFlag(false);
}

// While a network chart is the active view, the plan menus' commands and
// their keys act on it; the chart's dialogs still to come stay disabled.
TEST_F(PlanWindowsTest, ThePlanMenusReachTheActiveNetworkChart) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  app->Context().SetPrompt(prompt);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  Area().setActiveSubWindow(Area().subWindowList().front());
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // AppendNewTask returns the new task's index, and a negative value is a failure. Three tasks
  // give index 1 a neighbour on either side.
  for (int i = 0; i < 3; ++i) ASSERT_GE(plan.AppendNewTask(true), 0);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->accept();
  });
  app->Router().Execute(33478);
  auto* network = dynamic_cast<CViewPERT*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(network, nullptr);
  // Set directly in the view's state, with no click on a box; the commands below take their task
  // from here.
  network->MutableState().currentTask = 1;

  const int kind = network->Settings().contentsKind;
  app->Router().Execute(33003);  // Box Size
  // Each run goes on to the next of three kinds and wraps around: from 0 to 1, from 1 to 2, from 2
  // back to 0.
  EXPECT_EQ(network->Settings().contentsKind, (kind + 1) % 3);
  EXPECT_TRUE(app->Router().QueryState(33589).enabled);
  app->Router().Execute(33589);  // Edit > Bookmarks > Toggle Bookmark
  EXPECT_TRUE(plan.GetTask(1)->Bookmark);
  EXPECT_TRUE(app->Router().QueryState(33091).enabled);
  EXPECT_TRUE(app->Router().QueryState(33044).enabled);
  // The format dialogs and the logic view settings are offered.
  for (const int command : {33064, 57696, 33023, 33256})
    EXPECT_TRUE(app->Router().QueryState(command).enabled) << command;

  // The plan window's Ctrl+F3 clears the bookmark again.
  QShortcut* toggle = nullptr;
  // Shortcuts are told apart by their key sequence, as several may hang below the main frame.
  for (QShortcut* shortcut : app->MainFrame()->findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence("Ctrl+F3")) toggle = shortcut;
  ASSERT_NE(toggle, nullptr);
  // Emitting the signal runs what the key would run without needing keyboard focus, which a test
  // window may not have. The same command toggles, so the bookmark set above goes out.
  emit toggle->activated();
  EXPECT_FALSE(plan.GetTask(1)->Bookmark);
}

// A right click on a tab activates it and offers the sheet commands; the
// plan menu's Move Sheet Left then moves it, as one undo step that the
// Edit menu's Undo takes back.
TEST_F(PlanWindowsTest, ARightClickedTabOffersTheSheetCommandsAndMoveSheetLeftMovesIt) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  QTabWidget* tabs = ActivateOnlyPlanWindow();
  ASSERT_NE(tabs, nullptr);
  QStringList offered;
  QStringList enabled;
  // A context menu is a popup and not a modal dialog, so it is looked up with activePopupWidget.
  QTimer::singleShot(0, [&offered, &enabled] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (const QAction* action : menu->actions()) {
      offered << action->text();
      if (action->isEnabled()) enabled << action->text();
    }
    // Closing the menu ends its event loop and lets the sendEvent below return.
    menu->close();
  });
  // The tab's rectangle is in tab bar coordinates, while the event goes to the tab widget, so the
  // point is mapped. Tab 1 is chosen because tab 0 is already current and could show no
  // activation.
  const QPoint onTab = tabs->tabBar()->mapTo(tabs, tabs->tabBar()->tabRect(1).center());
  QContextMenuEvent click(QContextMenuEvent::Mouse, onTab, tabs->mapToGlobal(onTab));
  QApplication::sendEvent(tabs, &click);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(offered, (QStringList{"Insert...", "Remove", "Rename...", "Save..."}));
  // Listed separately from the texts, so an entry that is present but greyed out fails here.
  EXPECT_EQ(enabled, (QStringList{"Insert...", "Remove", "Rename...", "Save..."}));

  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // Cleared first, so that IsModified below speaks of the move alone: changing the order of sheets
  // does not count as a change to the plan.
  plan.SetModifiedFlag(false);
  // Acts on the tab the right click made current, so sheet 1 moves to place 0 and stays the
  // current one.
  app->Router().Execute(33500);
  EXPECT_EQ(tabs->tabText(0), "Default Gantt 2");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_FALSE(plan.IsModified());
  // Undo of the Edit menu reaches the active plan.
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(tabs->tabText(0), "Default Gantt");
}

// The task details box follows the current task of the active Gantt view.
TEST_F(PlanWindowsTest, TheTaskDetailsBoxShowsTheCurrentTaskOfTheActiveView) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  Area().setActiveSubWindow(Area().subWindowList().front());
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  ASSERT_GE(plan.AppendNewTask(false), 0);
  ASSERT_GE(plan.AppendNewTask(false), 0);
  auto* gantt = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(gantt, nullptr);
  // Makes the view gather its rows again, so that row 1 exists before the cell cursor is sent
  // there.
  gantt->RefilterTasks();
  gantt->MoveToCell(0, 0, 1, 1, false, CellMove::New);
  TaskBoxWidget* box = app->MainFrame()->TaskDetailsBox();
  ASSERT_NE(box, nullptr);
  // The box follows the view through the event loop and not inside MoveToCell. The wait is
  // bounded: 50 tries, each with up to 20 ms of events and 20 ms of sleep, come to about two
  // seconds.
  for (int tries = 0; tries < 50 && box->Box().GetTaskIndex() != 1; ++tries) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  EXPECT_EQ(box->Box().GetTaskIndex(), 1);
}

// The box's "&>>" and "&<<" move the active view's current task and the box
// follows; a change of the shown task's description shows in the box at once.
TEST_F(PlanWindowsTest, TheTaskDetailsBoxStepsThroughTheViewAndShowsItsChanges) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  Area().setActiveSubWindow(Area().subWindowList().front());
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  for (int i = 0; i < 3; ++i) ASSERT_GE(plan.AppendNewTask(false), 0);
  auto* gantt = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(gantt, nullptr);
  gantt->RefilterTasks();
  gantt->MoveToCell(0, 0, 1, 1, false, CellMove::New);
  TaskBoxWidget* box = app->MainFrame()->TaskDetailsBox();
  // Returns the index last seen, so a timeout fails with the task the box really held.
  const auto waitFor = [box](int task) {
    for (int tries = 0; tries < 50 && box->Box().GetTaskIndex() != task; ++tries) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(20);
    }
    return box->Box().GetTaskIndex();
  };
  ASSERT_EQ(waitFor(1), 1);
  // The buttons are found by their object names. "120" steps forward from task 1 to 2, and "122",
  // clicked twice, steps back from 2 to 0. No wait is needed: the box has to follow within the
  // click.
  box->findChild<QPushButton*>(QStringLiteral("120"))->click();
  EXPECT_EQ(box->Box().GetTaskIndex(), 2);
  box->findChild<QPushButton*>(QStringLiteral("122"))->click();
  box->findChild<QPushButton*>(QStringLiteral("122"))->click();
  EXPECT_EQ(box->Box().GetTaskIndex(), 0);
  // Writes to the record directly, which tells nobody; the view update on the next line is what
  // makes the box read the text again.
  plan.GetTask(0)->Description = "Pour slab";
  plan.UpdateViewBases(nullptr, kHintGeneral);
  QApplication::processEvents();
  EXPECT_EQ(box->findChild<QLineEdit*>(QStringLiteral("2017"))->text(), QStringLiteral("Pour slab"));
  // Closing the plan lets the box go of it.
  app->Router().Execute(cmd::kFileClose);
  QApplication::processEvents();
  // The box outlives the plan, being part of the main frame, so it must not go on referring to a
  // task of a closed plan.
  EXPECT_FALSE(box->Box().IsShowingTask());
}

// Compares each pane with its text from just before the call, so the test does not depend on how
// dates and costs are formatted.
TEST_F(PlanWindowsTest, APlansFinishAndCostsShowInTheStatusBarPanes) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // Puts the panes into a known state, so that the later difference comes from the two show calls
  // and not from text written when the plan was opened.
  app->MainFrame()->ResetStatusBar(true);
  const QString finishBefore = app->MainFrame()->StatusPaneText(kFinishPane);
  const QString costBefore = app->MainFrame()->StatusPaneText(kCostPane);
  plan.ShowPlanFinishInStatusBar(true);
  plan.ShowCostsInStatusBar(true);
  EXPECT_NE(app->MainFrame()->StatusPaneText(kFinishPane), finishBefore);
  // Trimmed first, since a pane filled with blanks differs from the text before but shows nothing.
  EXPECT_FALSE(app->MainFrame()->StatusPaneText(kFinishPane).trimmed().isEmpty());
  EXPECT_NE(app->MainFrame()->StatusPaneText(kCostPane), costBefore);
}

// Switching plan windows shows the finish and costs of the plan now
// active, not those of the plan left.
TEST_F(PlanWindowsTest, TheStatusBarFollowsThePlanWindowMadeActive) {
  ASSERT_TRUE(started);
  app->Context().SetPrompt(scripted);
  std::vector<QString> finishes;
  // Both plans have one task, of 5 and of 60 units, so their finishes differ and each text belongs
  // to one plan.
  for (const int duration : {5, 60}) {
    app->Router().Execute(cmd::kFileNewFromTemplate);
    // The plan made last has the last window. It must be active before ActivePlan is asked, and
    // before the status bar is filled for it.
    Area().setActiveSubWindow(Area().subWindowList().back());
    ASSERT_NE(app->GetPlanWindows()->ActivePlan(), nullptr);
    CBrenmoDoc& plan = *app->GetPlanWindows()->ActivePlan();
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = "A";
    task.RemainingDuration = duration;
    ASSERT_TRUE(plan.AppendTask(task, false));
    plan.RunTimeAnalysis(0, 0);
    plan.ShowPlanFinishInStatusBar(true);
    finishes.push_back(app->MainFrame()->StatusPaneText(kFinishPane));
  }
  // With equal texts the loop below would pass even if the pane never changed.
  ASSERT_NE(finishes[0], finishes[1]);
  const QList<QMdiSubWindow*> windows = Area().subWindowList();
  ASSERT_EQ(windows.size(), 2);
  app->MainFrame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app->MainFrame()));
  // The second window is active at the start, so each step is a real switch, and the third returns
  // to a plan already shown once.
  for (const int shown : {0, 1, 0}) {
    Area().setActiveSubWindow(windows[shown]);
    QApplication::processEvents();
    EXPECT_EQ(app->MainFrame()->StatusPaneText(kFinishPane).toStdString(),
              finishes[static_cast<std::size_t>(shown)].toStdString())
        << shown;
  }
}

// A saved plan's window is named by its path (its start, "... ", its last
// folder and the file when long) and the active sheet.
void ExpectPathCaption(QMdiArea& area, const fs::path& file) {
  const std::string title = area.subWindowList().front()->windowTitle().toStdString();
  const std::string path = file.string();
  // rfind with position 0 can match at the very start alone, so a result of 0 means the title
  // begins with this text. A path of up to 30 characters stands whole; a longer one such as
  // "/home/user/plans/site/Bridge.plan", with 33, starts as "/ho... ".
  EXPECT_EQ(title.rfind(path.size() > 30 ? path.substr(0, 3) + "... " : path, 0), 0u) << title;
  // The last folder and the file must follow in either case; for the path above that is
  // "site/Bridge.plan - ", with the sheet's title after the dash.
  EXPECT_NE(title.find(file.parent_path().filename().string() + "/Bridge.plan - "), std::string::npos) << title;
}

TEST_F(PlanWindowsTest, OpenedPlansEnterTheRecentFilesAndCloseWithTheirWindow) {
  ASSERT_TRUE(started);
  const fs::path file = folder.path() / "Bridge.plan";
  WritePlan(file);
  ASSERT_TRUE(app->OpenPlanFile(file.string(), "Bridge.plan"));
  ASSERT_EQ(Area().subWindowList().size(), 1);
  ExpectPathCaption(Area(), file);
  // The "&1 " marks the first recent entry, so the plan just opened has to head the list.
  EXPECT_TRUE(FileMenuTexts().contains(QString::fromStdString("&1 " + file.string())));

  Area().setActiveSubWindow(Area().subWindowList().front());
  app->Router().Execute(cmd::kFileClose);
  EXPECT_TRUE(Area().subWindowList().isEmpty());
  EXPECT_FALSE(app->IsAnyPlanOpen());
  // Checks that the File menu goes back to its form without a plan once the last one is closed.
  EXPECT_FALSE(FileMenuTexts().contains("&Save\tCtrl+S"));

  // Reopens through the list itself, which shows that the entry outlives the plan's window and
  // still leads to the file.
  app->Router().Execute(cmd::kFileRecentFirst);
  ASSERT_EQ(Area().subWindowList().size(), 1);
  ExpectPathCaption(Area(), file);
}

// A plan saved under a new name enters the File menu's recent files at
// once, as an opened plan does.
TEST_F(PlanWindowsTest, APlanSavedAsANewFileEntersTheRecentFiles) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  const fs::path file = folder.path() / "Saved As.plan";
  QTimer answer;
  // A repeating timer looks every 20 ms until the file dialog is the active modal widget, so the
  // test need not know how long the dialog takes to appear.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Stopped before the dialog is touched, so that no further tick acts on it while it is being
    // answered.
    answer.stop();
    // Sets the folder first; the name typed below has no path and is resolved against it.
    dialog->setDirectory(QString::fromStdString(folder.path().string()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file.filename().string()));
    // QFileDialog makes accept protected, while it is public in QDialog; the call through the base
    // still reaches the override.
    static_cast<QDialog*>(dialog)->accept();
  });
  answer.start(20);
  app->Router().Execute(cmd::kFileSaveAs);
  ASSERT_TRUE(fs::exists(file));
  // The plan itself has to take the new path, as later saves and the caption go by it.
  EXPECT_EQ(app->Plans()->Plans().front()->GetPathName(), file);
  EXPECT_TRUE(FileMenuTexts().contains(QString::fromStdString("&1 " + file.string())));
}

// Plan windows open maximised with a normal size of their own: when one
// closes, the others keep a usable size, maximised or restored.
TEST_F(PlanWindowsTest, APlanWindowKeepsAUsableSizeWhenAnotherCloses) {
  ASSERT_TRUE(started);
  app->MainFrame()->showNormal();
  // Fixes the size of the frame, so that the halves of the area used as bounds below are of a
  // sensible size.
  app->MainFrame()->resize(1000, 800);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  // The first window is the one kept; the second is made active and closed, as kFileClose acts on
  // the active window.
  QMdiSubWindow* kept = Area().subWindowList().front();
  Area().setActiveSubWindow(Area().subWindowList().back());
  app->Router().Execute(cmd::kFileClose);
  QApplication::processEvents();
  ASSERT_EQ(Area().subWindowList().size(), 1);
  ASSERT_EQ(Area().subWindowList().front(), kept);
  const QSize area = Area().viewport()->size();
  EXPECT_GE(kept->height(), area.height() / 2);
  // A maximised window fills the area whatever its normal size is, so it is restored and measured
  // a second time.
  kept->showNormal();
  QApplication::processEvents();
  EXPECT_GE(kept->height(), area.height() / 2) << "a restored plan window is more than its title bar";
  EXPECT_GE(kept->width(), area.width() / 2);
  EXPECT_TRUE(Area().viewport()->rect().contains(kept->geometry()));
}

// Changes one tab's title and the current tab, saves, closes and opens the file again. Both have
// to come back from the file, since the first window and its views are gone by then.
TEST_F(PlanWindowsTest, AReopenedPlanKeepsItsTabs) {
  ASSERT_TRUE(started);
  const fs::path file = folder.path() / "Tabs.plan";
  WritePlan(file);
  ASSERT_TRUE(app->OpenPlanFile(file.string(), "Tabs.plan"));
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CQuelTabView* window = GetPlanWorkspaces(plan)->Window(0);
  ASSERT_NE(window, nullptr);
  window->GetTabWnd(1)->SetSheetTitle("Costs");
  // Tab 1 is chosen because a fresh window shows tab 0; finding 1 after the reopen proves that the
  // saved value was read.
  window->SetActiveTab(1);
  auto* shown = qobject_cast<QTabWidget*>(Area().subWindowList().front()->widget());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->tabText(1), "Costs");
  // Saves through the document to its own path, so no file dialog has to be answered.
  ASSERT_TRUE(plan.OnSaveDocument(file));

  Area().setActiveSubWindow(Area().subWindowList().front());
  app->Router().Execute(cmd::kFileClose);
  ASSERT_TRUE(app->OpenPlanFile(file.string(), "Tabs.plan"));
  ASSERT_EQ(Area().subWindowList().size(), 1);
  // Looked up anew: `shown`, `window` and `plan` belong to the plan just closed and may not be
  // used from here on.
  auto* tabs = qobject_cast<QTabWidget*>(Area().subWindowList().front()->widget());
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Default Gantt");
  EXPECT_EQ(tabs->tabText(1), "Costs");
  EXPECT_EQ(tabs->currentIndex(), 1);
}

// The plan's Baseline and Planning Unit commands reach the active plan
// through the program's router; their dialogs are choice requests.
// Edit > Split Task works on the current row of the active Gantt chart, is
// offered only for one normal task, and Edit > Undo puts the task back.
TEST_F(PlanWindowsTest, SplitTaskSplitsTheCurrentTaskOfTheGanttChartAsOneUndoStep) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  app->Context().SetPrompt(prompt);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // Two tasks that differ in what matters here: A is a normal task of 4 units, M a start milestone
  // with no duration.
  for (const char* id : {"A", "M"}) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = id[0] == 'A' ? 4 : 0;
    if (id[0] == 'M') task.TaskType = kTaskStartMilestone;
    ASSERT_TRUE(plan.AppendTask(task, false));
  }
  plan.RunTimeAnalysis(0, 0);
  plan.UpdateViewBases(nullptr, kHintGeneral);
  auto* barchart = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(barchart, nullptr);
  constexpr int kSplitTask = 35910;

  // The row decides the outcome and the column is kept as it is: row 1 is the milestone M, row 0
  // the task A. The command's state is asked anew after each move.
  barchart->MoveToCell(0, 0, barchart->CurrentColumn(), 1, false, CellMove::New);
  EXPECT_FALSE(app->Router().QueryState(kSplitTask).enabled) << "a milestone cannot be split";
  barchart->MoveToCell(0, 0, barchart->CurrentColumn(), 0, false, CellMove::New);
  ASSERT_TRUE(app->Router().QueryState(kSplitTask).enabled);
  app->Router().Execute(kSplitTask);
  // The split is expected to take the plan from two tasks to four, all within the one step "Split
  // task A", so a single undo has to bring it back to two.
  EXPECT_EQ(plan.GetTaskCount(), 4);
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Split task A"}));
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(plan.GetTaskCount(), 2);
  EXPECT_EQ(plan.GetTask(0)->ID, "A");
}

// Format > Timescale runs on the resource graph that is the active view and
// is one undo step that Edit > Undo takes back.
TEST_F(PlanWindowsTest, FormatTimescaleOnTheActiveResourceGraphIsOneUndoStep) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  CQuelTabView* window = GetPlanWorkspaces(plan)->Window(0);
  CViewResGraph* graph = nullptr;
  // The graph is not the view a new plan starts in, so all sheets and panes are searched; both
  // loops stop at the first match.
  for (int tab = 0; tab < window->GetTabsNum() && graph == nullptr; ++tab)
    for (int pane = 0; pane < window->GetTabWnd(tab)->GetPaneCount() && graph == nullptr; ++pane)
      graph = dynamic_cast<CViewResGraph*>(window->GetTabWnd(tab)->GetPane(pane));
  ASSERT_NE(graph, nullptr);
  // The widget class has no meta object of its own: find it by its C++ type.
  std::vector<ResGraphWidget*> widgets;
  for (QWidget* shown : app->MainFrame()->findChildren<QWidget*>())
    if (auto* graphWidget = dynamic_cast<ResGraphWidget*>(shown)) widgets.push_back(graphWidget);
  ASSERT_FALSE(widgets.empty());
  constexpr int kTimescale = 33063;
  // The command goes to the active view, so without this the Gantt chart would get it.
  window->SetFrameActiveView(graph, false);
  ASSERT_TRUE(app->Router().QueryState(kTimescale).enabled);
  const int zoom = graph->Settings().zoomLevel;
  // The test does not work out which widget draws `graph`, so each graph widget gets the
  // replacement for the dialog's run.
  for (ResGraphWidget* shown : widgets)
    shown->SetTimescaleDialogExec([](CTimeScale& dialog) {
      // The replacement picks a zoom, accepts and returns the result without an event loop, so no
      // timer is needed here.
      dialog.findChild<QRadioButton*>("zoom5")->setChecked(true);
      dialog.accept();
      return dialog.result();
    });
  app->Router().Execute(kTimescale);
  EXPECT_EQ(graph->Settings().zoomLevel, 5);
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Timescale"}));
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(graph->Settings().zoomLevel, zoom);
}

// Format > Timescale on the active Gantt chart opens the Timescale dialog;
// its OK is one step "Timescale" that Edit > Undo takes back. The outline
// commands of Edit > Task each leave their own steps.
TEST_F(PlanWindowsTest, GanttTimescaleAndOutlineCommandsAreUndoSteps) {
  ASSERT_TRUE(started);
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  CBrenmoDoc& plan = *app->Plans()->Plans().front();
  // S is a summary at level 0, with A and B one level below it. S is appended first because the
  // links name it as the parent at index 0.
  for (const char* id : {"S", "A", "B"}) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = 4;
    task.TaskType = id[0] == 'S' ? kTaskSummary : kTaskNormal;
    task.SummaryLevel = id[0] == 'S' ? 0 : 1;
    ASSERT_TRUE(plan.AppendTask(task, false));
    if (id[0] != 'S') {
      ASSERT_TRUE(plan.AddParentChildLinks(0, plan.GetTaskIndexById(id)));
    }
  }
  plan.RunTimeAnalysis(0, 0);
  plan.UpdateViewBases(nullptr, kHintGeneral);
  auto* barchart = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(barchart, nullptr);
  // Building the outline may have recorded steps of its own; the exact lists compared below have
  // to start from nothing.
  plan.ClearUndoList();
  constexpr int kTimescale = 33063;
  constexpr int kContractSummary = 33041;
  constexpr int kContractToTopLevel = 33043;
  constexpr int kExpandOneLevel = 33042;

  ASSERT_TRUE(app->Router().QueryState(kTimescale).enabled);
  const int zoom = barchart->Settings().m_zoomLevel;
  bool dialogSeen = false;
  // The real dialog runs here, unlike in the resource graph's test, so it is answered from its
  // event loop. dialogSeen tells a dialog that did not open from one whose OK had no effect.
  QTimer::singleShot(0, [&dialogSeen] {
    auto* dialog = dynamic_cast<CTimeScale*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialogSeen = true;
    dialog->findChild<QRadioButton*>("zoom5")->setChecked(true);
    dialog->accept();
  });
  app->Router().Execute(kTimescale);
  ASSERT_TRUE(dialogSeen);
  EXPECT_EQ(barchart->Settings().m_zoomLevel, 5);
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Timescale"}));
  app->Router().Execute(cmd::kEditUndo);
  EXPECT_EQ(barchart->Settings().m_zoomLevel, zoom);

  // The outline commands act on the current row, so the cursor is put on S, which has children to
  // hide.
  barchart->MoveToCell(0, 0, barchart->CurrentColumn(), 0, false, CellMove::New);
  ASSERT_TRUE(app->Router().QueryState(kContractSummary).enabled);
  app->Router().Execute(kContractSummary);
  EXPECT_EQ(barchart->Rows().RowCount(), 1) << "S alone";
  app->Router().Execute(kExpandOneLevel);
  app->Router().Execute(kContractToTopLevel);
  // The newest step comes first: "contract task" was the first command and stands last. Timescale
  // is gone from the list, as it was undone before these steps were added.
  EXPECT_EQ(plan.GetUndoHistory().GetUndoDescriptions(),
            (std::vector<std::string>{"contract all", "expand all", "contract task"}));
  app->Router().Execute(cmd::kEditUndo);
  app->Router().Execute(cmd::kEditUndo);
  app->Router().Execute(cmd::kEditUndo);
  // After three undos S is open again and the rows are back to three: S, A and B.
  EXPECT_FALSE(barchart->GetTaskList()->IsTaskCollapsed(0));
  EXPECT_EQ(barchart->Rows().RowCount(), 3);
}

// Task Resources is offered for the current task of the active Gantt
// chart; Select Resource only while a resource graph is the active view.
TEST_F(PlanWindowsTest, TaskResourcesIsOfferedForTheGanttChartsCurrentTask) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlanWithOneTask(4);
  auto* barchart = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(barchart, nullptr);

  barchart->MoveToCell(0, 0, barchart->CurrentColumn(), 0, false, CellMove::New);
  EXPECT_TRUE(app->Router().QueryState(kTaskResourcesCommand).enabled);
  // Asked while the Gantt chart is the active view, so this covers the refusing side of Select
  // Resource.
  EXPECT_FALSE(app->Router().QueryState(kSelectResourceCommand).enabled);
}

// A right click on a task's bar in the Gantt chart offers Task Resources,
// which opens the task's resources dialog.
TEST_F(PlanWindowsTest, TheChartPopupOnABarOpensTheTaskResourcesDialog) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlanWithOneTask(4);
  QTabWidget* tabs = ActivateOnlyPlanWindow();
  ASSERT_NE(tabs, nullptr);
  BarchartWidget* chart = nullptr;
  for (QWidget* child : tabs->currentWidget()->findChildren<QWidget*>())
    if (chart == nullptr) chart = dynamic_cast<BarchartWidget*>(child);
  ASSERT_NE(chart, nullptr);
  // repaint draws at once, unlike update, so the chart has its layout before it is scrolled.
  chart->repaint();
  CViewBarchart& view = chart->View();
  // Brings the start of the bar into the visible span; the click position below is worked out from
  // that date.
  view.ScrollChartTo(plan.GetTask(0)->Start);
  chart->repaint();
  // The window may not have painted since the chart scrolled.
  BarchartGeometry geometry = view.Geometry();
  // The copied geometry may date from before the scroll, so its splitter and first visible time
  // are taken from the settings, which are current.
  geometry.m_leftSplitterX = view.Settings().m_leftSplitterX;
  geometry.m_firstVisibleTime = view.Settings().m_firstVisibleTime;
  // The height computed below is that of the first visible row, which is the task's row as long as
  // no row is scrolled away.
  ASSERT_EQ(geometry.m_firstVisibleRow, 0);
  // Two pixels inside the bar and halfway down row 0. With a header of 40 and rows of 20 pixels, y
  // is 40 + 1 + 10 = 51.
  const QPoint onBar(geometry.GetBarStartX(plan.GetTask(0)->Start) + 2,
                     geometry.m_headerHeight + 1 + geometry.m_rowHeight / 2);

  QStringList offered;
  QString dialogTitle;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (const QAction* action : menu->actions())
      if (action->isEnabled() && !action->isSeparator()) offered << action->text();
    // Armed before Return is sent to the menu: the dialog that opens blocks that call, and this
    // inner timer is what closes it.
    QTimer::singleShot(200, [&] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialogTitle = dialog->windowTitle();
        if (auto* shown = qobject_cast<QDialog*>(dialog)) shown->reject();
      }
    });
    // The first entry is Task Resources, as the expected list shows. It is made active so that
    // Return triggers it.
    if (!menu->actions().isEmpty()) menu->setActiveAction(menu->actions().front());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
  });
  QMouseEvent press(QEvent::MouseButtonPress, onBar, chart->mapToGlobal(onBar), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // The checks follow directly on this call, so handling the press has to include the popup and
  // the dialog it opens.
  QApplication::sendEvent(chart, &press);
  EXPECT_EQ(offered, (QStringList{"Task &Resources...", "Task &Details...", "Split T&ask", "Indi&vidual Task Style..."}));
  // The dialog's title begins with the ID of the task, which shows that the click hit the bar of
  // A.
  EXPECT_TRUE(dialogTitle.startsWith("A")) << dialogTitle.toStdString();
  // The right click has also made the task's row the current one.
  EXPECT_EQ(view.CurrentRow(), 0);
}

// Runs both commands on one plan, as the second needs the first: the baseline leaves a step that
// can be undone, and the change of unit has to empty that history.
TEST_F(PlanWindowsTest, BaselineAndPlanningUnitRunOnTheActivePlan) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlanWithOneTask(2);

  // Run from the Gantt chart, the active view, which hides baseline bars:
  // the bars are offered after the baseline is set, and Undo hides them.
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  auto* barchart = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(barchart, nullptr);
  // Turned off first, so that the question about the bars arises and the change to shown bars can
  // be seen.
  barchart->SetShowBaselineBars(false);
  app->Router().Execute(kBaselineCommand);
  ASSERT_EQ(scripted->Choices().size(), 1u);
  EXPECT_EQ(scripted->Choices().back().dialogId, kBaselineDialogId);
  // Setting the baseline copies the planned duration: the task has 2 units remaining, and its
  // original duration goes from 0 to 2.
  EXPECT_EQ(plan.GetTask(0)->OriginalDuration, 2);
  ASSERT_FALSE(scripted->Messages().empty());
  EXPECT_EQ(scripted->Messages().back().text, LoadResString(kStrShowBaselineBars));
  EXPECT_TRUE(barchart->GetShowBaselineBars());
  EXPECT_TRUE(plan.GetUndoHistory().CanUndo());
  plan.OnUndo();
  // The undo covers both effects of the command, the baseline values and the shown bars, and the
  // redo brings the bars back.
  EXPECT_FALSE(barchart->GetShowBaselineBars());
  EXPECT_EQ(plan.GetTask(0)->OriginalDuration, 0);
  plan.OnRedo();
  EXPECT_TRUE(barchart->GetShowBaselineBars());

  // The choice and the Yes are queued before the command, which asks for both while it runs.
  scripted->ScriptChoice({1});
  scripted->Script(PromptResult::Yes);
  app->Router().Execute(kPlanningUnitCommand);
  EXPECT_EQ(scripted->Choices().back().dialogId, kPlanningUnitDialog);
  EXPECT_EQ(plan.GetDates().GetUnitsPerDay(), 24);
  // The undo list held the redone baseline step until here, so the change of unit must have
  // cleared it.
  EXPECT_FALSE(plan.GetUndoHistory().CanUndo()) << "a change of unit cannot be undone";
}

// The two kinds of dialog need different handling: Find is modeless, so Execute returns with it
// open, while the options dialogs are modal and have to be cancelled from a timer.
TEST_F(PlanWindowsTest, FindPlanOptionsAndSystemOptionsRunFromTheMenus) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlanWithOneTask(2);
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  auto* barchart = dynamic_cast<CViewBarchart*>(GetPlanWorkspaces(plan)->Window(0)->GetFrameActiveView());
  ASSERT_NE(barchart, nullptr);
  ASSERT_TRUE(app->Router().QueryState(kFindInColumnsCommand).enabled);
  app->Router().Execute(kFindInColumnsCommand);
  CFindReplaceDlg* find = app->FindInColumns().Dialog();
  ASSERT_NE(find, nullptr);
  // Opened from the menu, the dialog has to search the active view and not some other chart of the
  // plan.
  EXPECT_EQ(find->Find().View(), barchart);
  EXPECT_FALSE(find->isModal());
  find->close();

  // Each options dialog opens over the main window; Cancel leaves both.
  QStringList titles;
  // Arms one timer for one dialog, so it is called again before each command. The title is noted
  // before the cancel, and the order of the titles shows which command opened which dialog.
  const auto cancelNextDialog = [&titles] {
    QTimer::singleShot(100, [&titles] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        titles << dialog->windowTitle();
        dialog->reject();
      }
    });
  };
  ASSERT_TRUE(app->Router().QueryState(kPlanOptionsCommand).enabled);
  cancelNextDialog();
  app->Router().Execute(kPlanOptionsCommand);
  cancelNextDialog();
  app->Router().Execute(kSystemOptionsCommand);
  EXPECT_EQ(titles, (QStringList{"Plan Options", "System Options"}));
}

// Covers an empty path and a path to no file; both must return false and leave no half-made window
// behind.
TEST_F(PlanWindowsTest, AFileThatFailsOpensNoWindow) {
  ASSERT_TRUE(started);
  EXPECT_FALSE(app->OpenPlanFile("", ""));
  EXPECT_FALSE(app->OpenPlanFile((folder.path() / "missing.plan").string(), "missing.plan"));
  EXPECT_TRUE(Area().subWindowList().isEmpty());
}

// The plan window's workspace saved to `path` with its first sheet titled
// `title` for the file only.
void SaveTitledWorkspace(CBrenmoDoc& plan, const fs::path& path, const std::string& title) {
  CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
  const std::string shown = window.GetTabWnd(0)->m_strTitle;
  // Written straight to the field and not through SetSheetTitle, so the open window keeps its tab
  // text; the shown title is put back after the save.
  window.GetTabWnd(0)->m_strTitle = title;
  EXPECT_TRUE(SaveArrangementFile(window, path, DocTypeWorkspace, false));
  window.GetTabWnd(0)->m_strTitle = shown;
}

// A "DefaultViews.views" (a saved workspace) beside the program gives every
// new plan window its sheets.
TEST_F(PlanWindowsTest, ANewPlanWindowShowsTheSheetsOfTheDefaultViewsFile) {
  CBrenmoDoc& first = NewPlanWithOneTask(3);
  // Saved after the first plan was opened, so that plan keeps the built-in sheets while the next
  // new one finds the file.
  SaveTitledWorkspace(first, app->Context().m_strProgramFolder / "DefaultViews.views", "Site plan");
  app->Router().Execute(cmd::kFileNewFromTemplate);
  ASSERT_EQ(Area().subWindowList().size(), 2);
  QMdiSubWindow* window = Area().subWindowList().back();
  auto* tabs = qobject_cast<QTabWidget*>(window->widget());
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Site plan");
  // The file renamed its first sheet alone, so the second still has the title it had in the saved
  // window.
  EXPECT_EQ(tabs->tabText(1), "Default Gantt 2");
  EXPECT_EQ(tabs->widget(0)->findChildren<BarchartWidget*>().size(), 1);
  EXPECT_EQ(tabs->widget(0)->findChildren<ResGraphWidget*>().size(), 1);
  EXPECT_EQ(window->windowTitle(), "Untitled Plan 2 - Site plan");
  // Taking the sheets from the file is part of making the plan and must neither count as a change
  // nor raise a message.
  EXPECT_FALSE(app->Plans()->Plans().back()->IsModified());
  EXPECT_TRUE(scripted->Messages().empty());
}

// Each rebuild of the sheets (a workspace loaded, undone, redone) replaces
// the views' windows: the plan window holds one window per shown view. The
// workspace, opened in a window of its own, takes the plan window's place.
TEST_F(PlanWindowsTest, RebuildingTheSheetsReplacesTheWindowsOfTheirViews) {
  CBrenmoDoc& plan = NewPlanWithOneTask(3);
  const fs::path workspace = folder.path() / "Loaded.WkSpc";
  SaveTitledWorkspace(plan, workspace, "Loaded");
  // Each round rebuilds the sheets three times, by load, undo and redo, which makes 30 rebuilds.
  // Windows left behind by any of them would add up and show in the counts below.
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(GetPlanWorkspaces(plan)->LoadWorkspaceFile(workspace, DocTypeWorkspace, true)) << round;
    plan.OnUndo();
    plan.OnRedo();
  }
  QApplication::processEvents();
  // However often the workspace was loaded, the plan must be left with a single sub-window.
  ASSERT_EQ(Area().subWindowList().size(), 1);
  QMdiSubWindow* shown = Area().subWindowList().front();
  const CQuelTabView& window = *GetPlanWorkspaces(plan)->Window(0);
  ASSERT_EQ(window.GetTabsNum(), 2);
  EXPECT_EQ(window.GetTabLabel(0), "Loaded");
  // Counted by their real type: a Gantt chart and a resource graph on the
  // first sheet, a Gantt chart on the second.
  int barcharts = 0;
  int graphs = 0;
  for (QWidget* child : shown->findChildren<QWidget*>()) {
    barcharts += dynamic_cast<BarchartWidget*>(child) != nullptr ? 1 : 0;
    graphs += dynamic_cast<ResGraphWidget*>(child) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(barcharts, 2);
  EXPECT_EQ(graphs, 1);
  // Counts again through Qt's own type lookup, which has to agree with the dynamic_cast count
  // above.
  EXPECT_EQ(shown->findChildren<BarchartWidget*>().size(), 2);
  // Each shown view draws in its own window.
  for (int tab = 0; tab < window.GetTabsNum(); ++tab) {
    const CQuelSplitterView& sheet = *window.GetTabWnd(tab);
    // A host is what a view draws through, so one without it would be left with no window after
    // the rebuilds.
    for (int row = 0; row < sheet.GetPaneCount(); ++row) EXPECT_NE(sheet.GetPane(row)->GetHost(), nullptr) << tab;
  }
}

}  // namespace
}  // namespace quel
