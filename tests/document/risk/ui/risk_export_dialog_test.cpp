// The data export dialog offscreen over a real results file: its lists,
// Select All, a refused empty choice, and the export it feeds.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/risk/ui/risk_export_dialog.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Checks the data export dialog against the results of a real run of three iterations over a plan
// of two tasks. The fixture makes the run in its constructor, and each test then calls CheckStatus
// on the results file, which must be current before the dialog is built on it. Two tests work the
// dialog directly; the third lets RunRiskDataExport open it and answers it from a timer. Resource
// results are switched off before the run, so the resource list has nothing to offer.
class RiskExportDialog : public RiskRunFixture {
 protected:
  RiskExportDialog() {
    TestApp();
    doc->Settings().risk.m_bSaveResInfo = false;
    BuildSeries(2);
    Task(0).Description = "Design";
    // An ASSERT_ macro returns from the function it stands in, which a constructor does not allow,
    // so a failed run is recorded with EXPECT_.
    EXPECT_TRUE(Run(3));
  }
  std::size_t Messages() { return context.Prompt().Shown().size(); }
};

TEST_F(RiskExportDialog, ListsAndAnEmptyChoiceRefused) {
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  CRiskExportDlg dialog(context.Context(), file);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Select Data to export");
  ASSERT_EQ(dialog.TaskList()->count(), 3);
  EXPECT_EQ(dialog.TaskList()->item(0)->text(), " <Entire Plan>");
  EXPECT_FALSE(dialog.ResourceList()->isEnabled());
  EXPECT_EQ(dialog.ResourceList()->item(0)->text(), "There are no resources");

  const std::size_t before = Messages();
  dialog.accept();
  // The result of a dialog is Rejected before any accept too, so it is the one new message that
  // shows the choice was refused.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(Messages(), before + 1);
  EXPECT_EQ(context.Prompt().Shown().back().text, "You must select at least one item from the list boxes");

  dialog.TaskList()->item(0)->setSelected(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The two tasks have indexes 0 and 1, and the whole plan comes after them as 2, although the
  // list shows it in the first row.
  EXPECT_EQ(dialog.Selection().tasks, std::vector<int>{2}) << "the plan entry alone";
  EXPECT_TRUE(dialog.Selection().resources.empty());
}

TEST_F(RiskExportDialog, SelectAllChoosesEveryTaskRow) {
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  CRiskExportDlg dialog(context.Context(), file);
  dialog.SelectAllButton()->click();
  dialog.accept();
  // The selection follows the rows of the list, so the plan's index 2 comes before tasks 0 and 1.
  EXPECT_EQ(dialog.Selection().tasks, (std::vector<int>{2, 0, 1}));
}

TEST_F(RiskExportDialog, TheChosenItemsAreWrittenAndAMissingFolderIsReported) {
  CRiskFile file(&services);
  ASSERT_EQ(file.CheckStatus(), CRiskFile::kStatusCurrent);
  const auto chooseFirstTask = [] {
    // The export call does not return while its dialog is open, so the answer is queued beforehand
    // and runs in the dialog's own event loop. Row 0 is the plan, which makes row 1 the first
    // task.
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<CRiskExportDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      dialog->TaskList()->item(1)->setSelected(true);
      dialog->accept();
    });
  };
  std::string proposed;
  std::string title;
  const std::filesystem::path written = folder.path() / "data.csv";
  chooseFirstTask();
  EXPECT_TRUE(RunRiskDataExport(*doc, file, [&](const std::string& name, const std::string& caption) {
    proposed = name;
    title = caption;
    return written.string();
  }));
  EXPECT_EQ(proposed, "RiskData");
  EXPECT_EQ(title, "Export Task Risk Data");
  std::ifstream in(written);
  std::string first;
  std::string second;
  std::getline(in, first);
  std::getline(in, second);
  // Both header lines have six columns: the task's name stands over Start, and the Iteration
  // column above it is left empty.
  EXPECT_EQ(first, ",\"S0 - Design\",,,,");
  EXPECT_EQ(second, "Iteration,Start,Finish,Duration,Float,Cost");

  const std::filesystem::path missing = folder.path() / "missing" / "data.csv";
  const std::size_t before = Messages();
  // The timer fires once, so the second export needs its own queued answer.
  chooseFirstTask();
  EXPECT_FALSE(RunRiskDataExport(*doc, file, [&](const std::string&, const std::string&) { return missing.string(); }));
  ASSERT_EQ(Messages(), before + 1);
  EXPECT_EQ(context.Prompt().Shown().back().text, "Could not create " + missing.string());
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace quel
