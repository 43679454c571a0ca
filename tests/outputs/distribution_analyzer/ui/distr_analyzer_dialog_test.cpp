// The analyzer window offscreen on a data file written by hand: tabs at the
// bottom, the grid's Show boxes, the menus, OK, Cancel, Enter and the close
// question.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "core/resource_strings.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "outputs/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/plot/plot_model.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds one Distribution element, splitting the values at commas and numbering the iterations
// from 0. After the loop, number holds the count, which fills the closing Iterations tag:
// "100,200,300" gives numbers 0, 1 and 2 and a count of 3.
std::string AnalyzerKept(const std::string& type, const std::string& id, const std::string& values) {
  std::string xml = "<Distribution ObjectId=\"{" + id + "}\"><Plan>Site</Plan><RawData><Iterations>";
  int number = 0;
  // The test is <= so that a text with nothing after its last comma still yields a final empty
  // value. Once the last piece is taken, comma equals the size and start becomes size + 1, which
  // ends the loop.
  for (std::size_t start = 0; start <= values.size();) {
    const std::size_t comma = std::min(values.find(',', start), values.size());
    xml += "<Iteration><number>" + std::to_string(number++) + "</number><value>" +
           values.substr(start, comma - start) + "</value></Iteration>";
    start = comma + 1;
  }
  return xml + "</Iterations></RawData><Type>" + type + "</Type><Iterations>" + std::to_string(number) +
         "</Iterations><ID>Entire Plan</ID><Description>Entire Plan</Description></Distribution>";
}

// Each test gets its own folder, data file and loaded model. The constructor body runs after all
// the members below are built, so the path and the prompt are ready when it writes and loads the
// file.
class DistrAnalyzerDialogTest : public ::testing::Test {
 protected:
  DistrAnalyzerDialogTest() {
    // Qt needs its application object before the first widget is created, so this comes ahead of
    // everything else.
    TestApp();
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before the model reads it.
    std::ofstream(file) << "<?xml version='1.0' encoding='UTF-8'?><Distribution_Analyzer><Distributions>"
                        << AnalyzerKept("Cost", "A", "100,200,300") << AnalyzerKept("Finish Date", "B", "2024-03-01,2024-03-04")
                        << "</Distributions></Distribution_Analyzer>";
    owned = std::make_unique<CDistrAnalyzerDlg>(nullptr, file, false);
    owned->Initialise();
  }
  // A failed read is recorded against the test but does not stop it; the caller then gets whatever
  // text was read.
  std::string FileText() const {
    std::string text, error;
    EXPECT_TRUE(ReadWholeFile(file, text, error));
    return text;
  }
  // Looks one level deep, through the entries of each menu on the bar. The text is compared
  // exactly, mnemonic ampersand included, and the callers trigger the result directly, so it has
  // to be written here just as the menu has it.
  QAction* MenuAction(DistrAnalyzerDialog& dialog, const QString& text) {
    for (QAction* menu : dialog.findChild<QMenuBar*>()->actions())
      for (QAction* action : menu->menu()->actions())
        if (action->text() == text) return action;
    return nullptr;
  }

  TempDir dir;
  // Built from dir, so dir must stay declared above it. That order also removes the folder only
  // after the model and the path are gone.
  std::filesystem::path file = dir.path() / "DistrAnalyzerData.xml";
  std::unique_ptr<CDistrAnalyzerDlg> owned;
  CDistrAnalyzerDlg& model() { return *owned; }
  ScriptedPrompt prompt;
};

TEST_F(DistrAnalyzerDialogTest, TabsGridAndShowBoxes) {
  DistrAnalyzerDialog dialog(model(), prompt, nullptr, {});
  // One tab for each of the two result types in the file, plus "All". Finish Date comes first
  // although the Cost distribution is written first.
  ASSERT_EQ(dialog.Tabs().count(), 3);
  EXPECT_EQ(dialog.Tabs().tabText(0), "Finish Date");
  EXPECT_EQ(dialog.Tabs().tabText(2), "All");
  EXPECT_EQ(dialog.Tabs().shape(), QTabBar::RoundedSouth);
  dialog.Tabs().setCurrentIndex(2);
  EXPECT_EQ(model().Plot().Channels().size(), 6u);
  // Two distribution rows and the switches row.
  ASSERT_EQ(dialog.Grid().rowCount(), 3);
  EXPECT_EQ(dialog.Grid().horizontalHeaderItem(1)->text(), "Show");
  // Column 1 is the Show column checked above. Changing the check state in code makes the table
  // emit the same itemChanged signal as a user's click, so the entry and its channel can follow.
  QTableWidgetItem* show = dialog.Grid().item(0, 1);
  ASSERT_EQ(show->checkState(), Qt::Checked);
  show->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(model().Entries()[0].visible);
  EXPECT_FALSE(model().Plot().Channels()[0].visible);
}

TEST_F(DistrAnalyzerDialogTest, CancelAndEnterChangeNothing) {
  // Taken before the dialog exists, to compare with the file once the cleared report has been
  // cancelled.
  const std::string before = FileText();
  DistrAnalyzerDialog dialog(model(), prompt, nullptr, {});
  dialog.show();
  MenuAction(dialog, "Clear Report")->trigger();
  EXPECT_EQ(dialog.Grid().rowCount(), 0);
  // Return in a dialog normally presses the default button; from the grid it must leave the window
  // open.
  QTest::keyClick(&dialog.Grid(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  // Cancelling drops the change without the question that closing the window would put.
  dialog.reject();
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_EQ(FileText(), before);
}

TEST_F(DistrAnalyzerDialogTest, OkWritesTheDataFile) {
  DistrAnalyzerDialog dialog(model(), prompt, nullptr, {});
  // The removal works on the current row, so a cell is made current first.
  dialog.Grid().setCurrentCell(0, 0);
  MenuAction(dialog, "Remove Distribution")->trigger();
  EXPECT_EQ(model().Entries().size(), 1u);
  dialog.OnOk();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The file is parsed afresh rather than the model asked, which shows that both the shortened
  // list and the dialog's settings reached the disk.
  CXmlDocumentWrapper written;
  ASSERT_TRUE(written.Load(file.string()));
  EXPECT_EQ(written.AsNode().SelectNodes("Distribution_Analyzer/Distributions/Distribution").GetCount(), 1);
  EXPECT_TRUE(written.GetRoot().FindNode("Dialog_Properties/Settings/Title").IsValid());
}

TEST_F(DistrAnalyzerDialogTest, CloseBoxAsksOnlyAfterAChange) {
  {
    // The inner scope destroys this unchanged dialog before a second one is built on the same
    // model.
    DistrAnalyzerDialog dialog(model(), prompt, nullptr, {});
    dialog.show();
    dialog.close();
    EXPECT_TRUE(prompt.Shown().empty());
    EXPECT_FALSE(dialog.isVisible());
  }
  DistrAnalyzerDialog dialog(model(), prompt, nullptr, {});
  dialog.show();
  // Ticking the box is the only change made, and it is enough to bring up the question.
  QTest::mouseClick(&dialog.RememberBox(), Qt::LeftButton);
  // The answer is queued before close() because the question is put during that call. Cancel keeps
  // the window open.
  prompt.Script(PromptResult::Cancel);
  dialog.close();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, LoadResString(kStrSaveAnalyzerChanges));
  EXPECT_TRUE(dialog.isVisible());
  // Yes takes the same way out as OK, so the result is Accepted.
  prompt.Script(PromptResult::Yes);
  dialog.close();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(DistrAnalyzerDialogTest, OpenOfABrokenFileReportsAndKeepsTheList) {
  const auto broken = dir.path() / "broken.disx";
  // The root element is never closed, so the text is not well-formed XML and cannot load.
  std::ofstream(broken) << "<Distribution_Analyzer>";
  DistrAnalyzerServices services;
  // The two callbacks stand in for the file choosers and return fixed paths. The paths are
  // captured by value, so the callbacks do not depend on the locals.
  services.promptOpen = [broken] { return broken; };
  std::filesystem::path savedTo = dir.path() / "kept.disx";
  services.promptSave = [savedTo] { return savedTo; };
  DistrAnalyzerDialog dialog(model(), prompt, nullptr, services);
  prompt.Script(PromptResult::Ok);
  MenuAction(dialog, "&Open...")->trigger();
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_NE(prompt.Shown()[0].text.find("broken.disx"), std::string::npos);
  // The two distributions loaded by the fixture are still there after the failed load.
  EXPECT_EQ(model().Entries().size(), 2u);
  // Save before any Save As asks for a name.
  MenuAction(dialog, "&Save")->trigger();
  EXPECT_TRUE(std::filesystem::exists(savedTo));
  // The chosen name becomes the model's current file.
  EXPECT_EQ(model().AnalyzerFilePath(), savedTo);
}

}  // namespace
}  // namespace quel
