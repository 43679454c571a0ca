// The report browser's window without the window: tabs from command lines,
// the progress window around a display, the missing file and Crystal
// paths, and the Word export as RTF.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "companions/common/application_settings.h"
#include "companions/common/progress_window_client.h"
#include "companions/report_browser/report_viewer.h"
#include "companions/report_browser/temp_pages.h"
#include "platform/file_dialog_system.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel::reportbrowser {
namespace {

namespace fs = std::filesystem;

// Drives ReportViewer through command lines and records what it asks of its surroundings. The
// recording host keeps captions, the page shown, files opened and the progress settings, while the
// scripted prompt gives the answers a user would. Viewer, host and fixture share one settings
// store, which is how the host can read the progress values at the moment the frame is disabled.
// Tab numbers count from 1, so the host subtracts one before it touches its caption list. Calls
// that enable the frame record nothing, so a display leaves one progress entry.
class RecordingViewerHost final : public ViewerHost {
 public:
  explicit RecordingViewerHost(ApplicationSettings& store) : store_(store) {}
  void AddTab(const ViewerTab& tab) override { captions.push_back(tab.caption); }
  void RemoveTab(int number) override { captions.erase(captions.begin() + (number - 1)); }
  void SelectTab(int number) override { selected = number; }
  int SelectedTab() const override { return selected; }
  void ShowPage(const std::string&, const std::string& html, const fs::path&) override { shown = html; }
  void ShowBookmarkChecks(const std::vector<bool>& boxes) override { checks = boxes; }
  void SetClearBookmarksAvailable(bool available) override { clearBookmarks = available; }
  std::string ChooseSaveFile(const std::string& proposed) override {
    proposedSaves.push_back(proposed);
    return saveAnswer;
  }
  void SetMenusEnabled(bool enabled) override { menus = enabled; }
  void SetFrameEnabled(bool enabled) override {
    if (enabled) return;
    // What the progress window is told while the page takes no input.
    progress.push_back(store_.GetSetting(kProgressApplication, kProgressSection, "Running", "") + " " +
                       store_.GetSetting(kProgressApplication, kProgressSection, "Label", "") + " " +
                       store_.GetSetting(kProgressApplication, kProgressSection, "ParentHwnd", ""));
  }
  std::int64_t WindowHandle() const override { return 77; }
  void OpenInDesktop(const fs::path& file) override { opened.push_back(file); }

  std::vector<std::string> captions;
  int selected = 0;
  std::string shown;
  bool menus = false;
  std::vector<std::string> progress;
  std::vector<fs::path> opened;
  std::vector<bool> checks;
  bool clearBookmarks = true;
  std::vector<std::string> proposedSaves;
  std::string saveAnswer;

 private:
  ApplicationSettings& store_;
};

// Fills the file dialog port with an answer that holds default values, so no real dialog opens
// during these tests.
class NoViewerDialogs final : public IFileDialogSystem {
 public:
  FileDialogAnswer Run(const FileDialogRequest&) override { return {}; }
};

// Builds a reports folder with one real page and a fresh set of ports for each test. The viewer is
// handed objects the fixture owns, and these outlive it because it is a local of the test body.
class ReportViewerTest : public ::testing::Test {
 protected:
  ReportViewerTest() : host_(store_), temp_(reports_.path() / "private") {
    std::ofstream(reports_.path() / "Risk.html") << "<html><head><title>Risk</title></head><body><table>"
                                                    "<tr><th>ID</th><th>Name</th></tr><tr><td>7</td><td>Pour slab</td></tr>"
                                                    "</table></body></html>";
  }
  ReportViewer MakeViewer() {
    return ReportViewer(ViewerPorts{host_, prompt_, dialogs_, store_, temp_, reports_.path(), {}, nullptr});
  }
  std::string Report(const char* name) const { return (reports_.path() / name).string(); }

  // Members are built in this order: the configuration folder is redirected before the settings
  // store exists, and the store and reports folder exist before the host and temporary pages that
  // are built from them.
  ScopedConfigHome home_;
  TempDir reports_;
  ApplicationSettings store_;
  RecordingViewerHost host_;
  ScriptedPrompt prompt_;
  NoViewerDialogs dialogs_;
  TempPages temp_;
};

TEST_F(ReportViewerTest, ADisplayRunsUnderTheProgressWindowOfThisProcess) {
  ReportViewer viewer = MakeViewer();
  // The fields are parted by semicolons: the path, two flags, an empty field and the plan text.
  ASSERT_TRUE(viewer.OpenReportFromCommandLine(true, Report("Risk.html") + ";true;false;;Plan A"));
  // The caption is the name without its ending, followed by five spaces.
  EXPECT_EQ(host_.captions, std::vector<std::string>{"Risk     "});
  ASSERT_EQ(host_.progress.size(), 1u);
  // ParentHwnd holds this process's id and not the 77 that the host gives as its window handle.
  EXPECT_EQ(host_.progress[0], "1 Loading html report... " + std::to_string(::getpid()));
  // Read after the call has returned: the display has set Running back from 1 to 0.
  EXPECT_EQ(store_.GetSetting(kProgressApplication, kProgressSection, "Running", ""), "0");
  EXPECT_NE(host_.shown.find("Pour slab"), std::string::npos);
  EXPECT_EQ(viewer.CurrentFile(), Report("Risk.html"));
  EXPECT_TRUE(host_.menus);
}

TEST_F(ReportViewerTest, AMissingFileSaysSoAndLeavesNoCurrentFile) {
  ReportViewer viewer = MakeViewer();
  viewer.OpenReportFromCommandLine(true, Report("Gone.html"));
  // The missing file still gets a tab and a page of its own with the message, but it does not
  // become the current file.
  EXPECT_NE(host_.shown.find("<body>Report file does not exist.</body>"), std::string::npos) << host_.shown;
  EXPECT_EQ(viewer.CurrentFile(), "");
  EXPECT_EQ(host_.captions.size(), 1u);
}

TEST_F(ReportViewerTest, LaterReportsAddSelectedTabsAndOtherKindsShowNothing) {
  ReportViewer viewer = MakeViewer();
  viewer.OpenReportFromCommandLine(true, Report("Risk.html"));
  // Kept to compare with later, since a text file adds a tab but must leave the page as it was.
  const std::string shown = host_.shown;
  viewer.OpenReportFromCommandLine(false, Report("notes.txt"));
  EXPECT_EQ(host_.selected, 2);
  EXPECT_EQ(host_.shown, shown);
  // Without an ending the kind shown before stays.
  viewer.OpenReportFromCommandLine(false, reports_.path().string() + "/NoEnding");
  EXPECT_EQ(viewer.Kind().GetDocumentType(), "TXT");
  EXPECT_EQ(host_.captions.size(), 3u);
  // Three tabs are open at this point. Closing the selected one leaves two, with the second
  // selected.
  viewer.CloseSelectedTab();
  EXPECT_EQ(host_.captions.size(), 2u);
  EXPECT_EQ(host_.selected, 2);
}

TEST_F(ReportViewerTest, CrystalReportsNeedTheirComponents) {
  ReportViewer viewer = MakeViewer();
  // As the first report of a viewer this fails the start: the result is false, the prompt warns
  // and no tab is added.
  EXPECT_FALSE(viewer.OpenReportFromCommandLine(true, Report("Costs.rpt")));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text,
            "This report requires Crystal Reports Developer Edition.\nPlease try again once this product has been installed.");
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(host_.captions.empty());
  // A second viewer on the same host gets a tab first. The Crystal report then returns true
  // although it adds no tab, and the capital ending is recognised as well.
  ReportViewer running = MakeViewer();
  running.OpenReportFromCommandLine(true, Report("Risk.html"));
  EXPECT_TRUE(running.OpenReportFromCommandLine(false, Report("Costs.RPT")));
  EXPECT_EQ(host_.captions.size(), 1u);
}

TEST_F(ReportViewerTest, WordExportWritesRtfBesideTheReportAndAsksBeforeReplacing) {
  ReportViewer viewer = MakeViewer();
  viewer.OpenReportFromCommandLine(true, Report("Risk.html"));
  // With this option off the export tells where the file was saved and does not open it.
  viewer.options.wordExport = false;
  viewer.ExportToWord();
  ASSERT_TRUE(fs::exists(Report("Risk.rtf")));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text,
            "A Microsoft Word doc file has been saved to the following location.\n\n" + Report("Risk.rtf"));
  // Puts known content in the file, so that a refused replacement can be told from a repeated
  // export.
  std::ofstream(Report("Risk.rtf")) << "keep";
  // The answer has to be scripted before the export, which asks its question during the call.
  prompt_.Script(PromptResult::No);
  viewer.ExportToWord();
  EXPECT_EQ(prompt_.Shown().back().text, Report("Risk.rtf") + " already exists.  Do you want to replace it?");
  std::ifstream kept(Report("Risk.rtf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  viewer.options.wordExport = true;
  prompt_.Script(PromptResult::Yes);
  viewer.ExportToWord();
  // Three exports have run by now, but one file was opened: the first had the option off and the
  // second was refused.
  ASSERT_EQ(host_.opened.size(), 1u);
  EXPECT_EQ(host_.opened[0], Report("Risk.rtf"));
}

TEST_F(ReportViewerTest, TheBrowserCopyGoesToThePrivateFolderAndIsRemovedAtTheEnd) {
  // Declared outside the block so that the path can still be checked after the viewer and its
  // pages are gone.
  fs::path copy;
  {
    // Declared before the viewer and therefore destroyed after it, so the viewer never holds a
    // folder that is already gone.
    TempPages pages(reports_.path() / "own");
    ReportViewer viewer(ViewerPorts{host_, prompt_, dialogs_, store_, pages, reports_.path(), {}, nullptr});
    viewer.OpenReportFromCommandLine(true, Report("Risk.html"));
    viewer.options.nicePrint = true;
    viewer.OpenInDefaultBrowser();
    ASSERT_EQ(host_.opened.size(), 1u);
    copy = host_.opened[0];
    EXPECT_EQ(copy.filename(), "Risk.html");
    EXPECT_NE(copy.parent_path(), reports_.path());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(Report("Risk.html")));
    // The mask keeps the permission bits for other users, and none of them may be set on the
    // folder.
    EXPECT_EQ(fs::status(reports_.path() / "own").permissions() & fs::perms::others_all, fs::perms::none);
  }
  // Leaving the block destroyed the temporary pages, and the copy went with them.
  EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
}  // namespace quel::reportbrowser
