// "Varendel Mappings" offscreen on a plan from an older planner's project
// written to a temporary folder: the lists, Add and Remove, and Update Now
// with a stand-in batch program, which it waits for until the program ends
// or the user presses Escape.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/olderplanner/mallor_items.h"
#include "exchange/ui/mallor_progress_window.h"
#include "exchange/ui/mallor_update_dialog.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/ini_file.h"
#include "tests/document/document_test_context.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The calculated value's text is always empty: no row may map it.
constexpr int kCalculatedValue = 41;

// Binary reading keeps CR LF visible to the comparisons. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Project ABCD with the codes RESP and AREA and the data item NOTE (4
// long); the plan's task 1000 "Foundations" has its description mapped to
// NOTE, so the update cuts it.
class MallorUpdateDialogTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder, and
  // what an earlier run with the same id left behind is removed first.
  MallorUpdateDialogTest() : folder_(fs::temp_directory_path() / ("mallor-update-ui-" + std::to_string(::getpid()))) {
    TestApp();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    MallorTestProject project;
    project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Update");
    project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
    project.CodeLengths({4, 3});
    project.Title(1, "RESP", "Responsible");
    project.Title(2, "AREA", "Area");
    project.Items(true, {{"NOTE", 'C', 4, "Note"}});
    project.Activity({.id = "1000", .description = "Foundations", .planned = 2, .remaining = 2});
    project.Write(folder_);

    plan_ = test_.MakeNewPlan();
    // The task starts from the plan's default record, so the fields not set here have their usual
    // values. Its ID is that of the activity in the project on disk.
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = "1000";
    task.Description = "Foundations";
    EXPECT_TRUE(plan_->AppendTask(task, false));
    MallorCDIList mapping(1);
    mapping[0].code = "NOTE";
    mapping[0].field = CFieldName(plan_->GetTaskFields(), task_field::kDescription);
    // These values tell the dialog which project to open and which rows to show. It gets nothing
    // but the plan, so they must be in place before a test creates it.
    Values().olderPlannerSource = folder_.string();
    Values().olderPlannerText = "ABCD";
    Values().olderPlannerUpdateFields = MallorCDIListToText(mapping);

    // Points the folder of mallor.ini at the temporary one, so that Update Now writes its settings
    // there.
    test_.GetProfile().WriteProfileString("Varendel", "MallorIniFolder", folder_.string());
    // Answers for a single key, the user name, and hands back the fallback for the others. The
    // name is given in small letters; the batch file has it in capitals.
    test_.Context().iniStringReader = [](std::string_view section, std::string_view key, std::string_view fallback) {
      return section == "Mallor" && key == "MallorUserName" ? std::string("planner") : std::string(fallback);
    };
  }
  ~MallorUpdateDialogTest() override {
    // The warnings window outlives the dialog that opened it. Left alone, it could be found by the
    // next test looking for such a window. The list of windows is a copy, so deleting while going
    // through it is allowed.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (dynamic_cast<CMallorImport*>(window) != nullptr) delete window;
    // With an error code the removal reports a failure instead of throwing it; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Gives a reference into the plan, so an assignment through it changes the plan itself and a
  // later read sees what the dialog stored.
  PlanFileValues& Values() { return plan_->GetFileCompanion().values; }
  // The stand-in batch program: a shell script, made executable.
  fs::path BatchProgram(const std::string& body) {
    // The name ends in .exe, but the first line makes the system run the file with the shell. The
    // stream is a temporary that closes at the end of its statement; Linux refuses to start a
    // program that is still open for writing.
    const fs::path program = folder_ / "TRVBATCH.exe";
    std::ofstream(program) << "#!/bin/sh\n" << body;
    ::chmod(program.c_str(), 0700);
    test_.GetProfile().WriteProfileString("Varendel", "TRVBATCH", program.string());
    return program;
  }
  static std::vector<std::string> Texts(const QComboBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i).toStdString());
    return texts;
  }
  // Passes over windows that exist but are hidden, and gives null when none is showing.
  static CMallorImport* WarningsWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* warnings = dynamic_cast<CMallorImport*>(window); warnings != nullptr && warnings->isVisible())
        return warnings;
    return nullptr;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test_.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  // Clicks the button while `answer` deals with the dialog it opens.
  template <typename Dialog>
  static void ClickAnswering(QPushButton& button, const std::function<void(Dialog&)>& answer) {
    // The click does not return while the modal dialog is open, so the answer has to come from a
    // timer that fires inside that dialog's own event loop. Until a dialog of the expected type is
    // active, the timer simply tries again every 20 ms. If none opens, the answer is not called at
    // all, so callers check its effect.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
        // Stopped before answering, because the answer may run events itself and the timer would
        // then answer the same dialog twice.
        timer.stop();
        answer(*dialog);
      }
    });
    timer.start(20);
    QTest::mouseClick(&button, Qt::LeftButton);
  }
  // Rows count from 0, and the first definition file is at row 1. A real click selects the row
  // before OK is pressed.
  static void Choose(CDocFileSelectorDlg& selector, int row) {
    const QRect cell = selector.List().visualRect(selector.List().model()->index(row, 1));
    QTest::mouseClick(selector.List().viewport(), Qt::LeftButton, {}, cell.center());
    selector.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }

  fs::path folder_;
  DocumentTestContext test_;
  // Declared after the context that made it, so it is destroyed before that context.
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(MallorUpdateDialogTest, ListsTheFieldsWithoutTheCalculatedValueTheItemsAndThePlansRows) {
  CMallorUpdateDlg dialog(*plan_);
  EXPECT_EQ(dialog.windowTitle(), "Varendel Mappings");
  EXPECT_EQ(dialog.Fields().findData(kCalculatedValue), -1);
  EXPECT_NE(dialog.Fields().findData(task_field::kDescription), -1);
  // The list must offer exactly the model's choices, neither dropping nor adding a field.
  EXPECT_EQ(dialog.Fields().count(), static_cast<int>(dialog.Model().FieldChoices().size()));
  const std::vector<std::string> fields = Texts(dialog.Fields());
  // The comparison is by bytes, so capitals come before small letters.
  EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end()));
  // Codes and data items share one list, ordered by their code and not by their kind.
  EXPECT_EQ(Texts(dialog.Items()), (std::vector<std::string>{"AREA - Area", "NOTE - Note", "RESP - Responsible"}));
  // The name is taken from the plan's own fields, so the check holds whatever the field is called.
  const std::string description = plan_->GetTaskFields().GetField(task_field::kDescription).LongName;
  ASSERT_EQ(dialog.Rows().count(), 1);
  EXPECT_EQ(dialog.Rows().item(0)->text().toStdString(), description + "\t-->              NOTE - Note");
  EXPECT_EQ(dialog.PathEdit().text().toStdString(), folder_.string());
  EXPECT_EQ(dialog.ProjectEdit().text(), "ABCD");
  EXPECT_TRUE(dialog.PathEdit().isReadOnly());
  EXPECT_FALSE(dialog.ApplyToNewPlans().isChecked());
  EXPECT_TRUE(dialog.UpdateNowButton().isDefault());
}

TEST_F(MallorUpdateDialogTest, AddAndRemoveRowsThenOkGivesThePlanTheRows) {
  CMallorUpdateDlg dialog(*plan_);
  dialog.show();
  // Nothing is added while either list has no choice.
  QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.Rows().count(), 1);
  // Description is already mapped to NOTE. Mapping it to AREA as well is allowed and gives a
  // second row.
  dialog.Fields().setCurrentIndex(dialog.Fields().findData(task_field::kDescription));
  dialog.Items().setCurrentIndex(dialog.Items().findText("AREA - Area"));
  QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.Rows().count(), 2);
  EXPECT_EQ(dialog.Rows().currentRow(), 1);
  EXPECT_TRUE(dialog.Rows().item(1)->text().endsWith("AREA - Area"));

  dialog.Rows().setCurrentRow(0);
  QTest::mouseClick(&dialog.RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.Rows().count(), 1);
  EXPECT_TRUE(dialog.Rows().item(0)->text().endsWith("AREA - Area"));
  // After a removal no row is current, so the row that moves up is not selected in its place.
  EXPECT_EQ(dialog.Rows().currentRow(), -1);

  dialog.ApplyToNewPlans().setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The stored text is the number of rows, a bar, and then the mapping text of the row, here "1|"
  // for the one that is left.
  EXPECT_EQ(Values().olderPlannerUpdateFields, "1|" + dialog.Model().Rows()[0].GetMappingText());
  // With the box for new plans ticked, the profile receives the same text as the plan.
  EXPECT_EQ(test_.GetProfile().GetProfileString("Varendel", "MallorMappings", ""), Values().olderPlannerUpdateFields);
}

// Save writes the rows' mapping text into a named definition file, Load
// brings them back; a file that does not read is told and keeps the rows.
TEST_F(MallorUpdateDialogTest, MappingFilesSaveAndLoadTheRows) {
  // Both definition folders lie in the temporary one, so the selector lists just the files this
  // test makes.
  const fs::path definitions = folder_ / "definitions";
  fs::create_directories(definitions);
  fs::create_directories(folder_ / "shared");
  test_.Context().options.otherPath = definitions.string();
  test_.Context().options.globalOthersPath = (folder_ / "shared").string();
  CMallorUpdateDlg dialog(*plan_);
  dialog.show();
  // Taken before any change, as the text that the saved file is compared with.
  const std::string mapping = Values().olderPlannerUpdateFields;
  ClickAnswering<CDocFileDlg>(dialog.SaveButton(), [](CDocFileDlg& save) {
    save.NameEdit().setText("Mine");
    save.SaveButton().click();
  });
  EXPECT_EQ(ReadWhole(definitions / "Mine.mfmallor"), mapping + "\n");

  dialog.Rows().setCurrentRow(0);
  QTest::mouseClick(&dialog.RemoveButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.Rows().count(), 0);
  // The only file there is "Mine", so row 1 is that one.
  ClickAnswering<CDocFileSelectorDlg>(dialog.LoadButton(), [](CDocFileSelectorDlg& load) { Choose(load, 1); });
  ASSERT_EQ(dialog.Rows().count(), 1);
  EXPECT_TRUE(dialog.Rows().item(0)->text().endsWith("NOTE - Note"));
  EXPECT_TRUE(Messages().empty());

  // "Empty" lists before "Mine".
  std::ofstream(definitions / "Empty.mfmallor") << "";
  ClickAnswering<CDocFileSelectorDlg>(dialog.LoadButton(), [](CDocFileSelectorDlg& load) { Choose(load, 1); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"There was an error processing this file."});
  // The row loaded before is still there: a file that cannot be read must not empty the list.
  EXPECT_EQ(dialog.Rows().count(), 1);
  dialog.reject();
}

TEST_F(MallorUpdateDialogTest, UpdateNowStartsTheBatchProgramAndClosesWhenItEnds) {
  const fs::path record = folder_ / "arguments.txt";
  // The script writes its arguments one to a line, so the record shows both their number and their
  // order.
  BatchProgram("printf '%s\\n' \"$@\" > '" + record.string() + "'\n");
  CMallorUpdateDlg dialog(*plan_);
  dialog.show();
  // Returns after the program has ended, so the files can be read straight away.
  QTest::mouseClick(&dialog.UpdateNowButton(), Qt::LeftButton);

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const fs::path batchFile = folder_ / "ABCD_bat.txt";
  EXPECT_EQ(ReadWhole(record), "REPORTS\n" + batchFile.string() + "\n");
  const std::string batch = ReadWhole(batchFile);
  // The columns are fixed: "PROJ ABCD EXECUTE" has 17 characters, and with 33 blanks the user name
  // follows after 50.
  EXPECT_NE(batch.find("PROJ ABCD EXECUTE" + std::string(33, ' ') + "PLANNER\r\n"), std::string::npos) << batch;
  // "CDI", seven blanks and "1000" make 14 characters, and 22 blanks bring the item's code to
  // character 37. NOTE holds four characters, so "Foundations" is written as "Foun".
  EXPECT_NE(batch.find("CDI       1000" + std::string(22, ' ') + "NOTE   Foun\r\n"), std::string::npos) << batch;
  const std::string ini = (folder_ / "mallor.ini").string();
  for (const char* key : {"BatchProjLoc", "BatchLoc", "PROJ"})
    EXPECT_EQ(ReadIniValue(true, ini, "Directories", key, ""), folder_.string()) << key;
  // A cut value is no failure, so it raises no message box.
  EXPECT_TRUE(Messages().empty());

  // The cut description is listed in a window of its own.
  CMallorImport* warnings = WarningsWindow();
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(warnings->windowTitle(), "Mallor Update Warnings");
  EXPECT_FALSE(warnings->Bar().isVisible());
  EXPECT_TRUE(warnings->Details().toPlainText().contains("truncated from 'Foundations' to 'Foun'"));
}

// The program and the test signal each other through files: the script creates "started", waits
// for "release" to appear, and then creates "ended".
TEST_F(MallorUpdateDialogTest, EscapeEndsTheWaitAndLeavesTheProgramRunning) {
  const fs::path started = folder_ / "started";
  const fs::path release = folder_ / "release";
  const fs::path ended = folder_ / "ended";
  BatchProgram("touch '" + started.string() + "'\nwhile [ ! -f '" + release.string() + "' ]; do sleep 0.05; done\ntouch '" +
               ended.string() + "'\n");
  CMallorUpdateDlg dialog(*plan_);
  dialog.show();
  // Proves that the timer really met the dialog while it was waiting; otherwise the test could
  // pass without pressing Escape.
  bool sawWait = false;
  QTimer escape;
  QObject::connect(&escape, &QTimer::timeout, [&] {
    // Both conditions matter. Waiting alone may begin before the script has run its first line,
    // and Escape would then come too early to show that a running program is left alone.
    if (!dialog.IsWaiting() || !fs::exists(started)) return;
    sawWait = true;
    // Buttons do nothing while the program runs.
    QTest::mouseClick(&dialog.UpdateNowButton(), Qt::LeftButton);
    // Keys go to the widget with the focus, as they would from a keyboard, or to the dialog itself
    // if none has it.
    QWidget* focus = dialog.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &dialog, Qt::Key_Escape);
    escape.stop();
  });
  escape.start(20);
  // The timer above fires inside this call, which ends when Escape stops the wait.
  QTest::mouseClick(&dialog.UpdateNowButton(), Qt::LeftButton);
  EXPECT_TRUE(sawWait);
  EXPECT_FALSE(dialog.isVisible());
  // Escape during the wait gives up the waiting, not the update, so the result is the same as
  // after a normal end.
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // Still running: it ends once released.
  EXPECT_FALSE(fs::exists(ended));
  // Without this file the script would go on looping after the test, because the folder it watches
  // is removed.
  std::ofstream(release) << "";
  // Waits at most 200 times 25 ms, five seconds, and stops as soon as the script has finished.
  for (int tries = 0; tries < 200 && !fs::exists(ended); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(fs::exists(ended));
}

TEST_F(MallorUpdateDialogTest, AProgramThatDoesNotStartIsToldAndTheDialogCloses) {
  // The script itself is valid. Taking away its execute permission is what makes the start fail,
  // even for a user with full rights.
  const fs::path program = BatchProgram("exit 0\n");
  ::chmod(program.c_str(), 0600);
  CMallorUpdateDlg dialog(*plan_);
  dialog.show();
  QTest::mouseClick(&dialog.UpdateNowButton(), Qt::LeftButton);
  ASSERT_EQ(Messages().size(), 1u);
  // Finding the text at position 0 means the message begins with it. The number after it comes
  // from the system and is left unchecked.
  EXPECT_EQ(Messages()[0].rfind("Failed to update the project.\n\nError code ", 0), 0u) << Messages()[0];
  EXPECT_FALSE(dialog.isVisible());
  // The file was written all the same.
  EXPECT_TRUE(fs::exists(folder_ / "ABCD_bat.txt"));
}

}  // namespace
}  // namespace quel
