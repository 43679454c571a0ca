// The question a retrieval of a stored version-7 view asks: the options
// file beside the file read fills the dialog, OK writes the choice back,
// Cancel leaves the view out, and a dialog hidden for the view is skipped
// unless the program's override is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/retrieve_view_request.h"
#include "views/common/version7/view_load7.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so the plan goes before the prompt, the context it was
// made from and the folder its files lie in. Keep plan_ last when adding members.
class ViewRetrievalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.Context().SetPrompt(prompt_);
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), EveryViewKind()));
  }
  CQuelTabView& Window() { return *GetPlanWorkspaces(*plan_)->Window(0); }
  // The stream is a temporary, so it is flushed and closed at the end of its own statement, and a
  // reader can open the file as soon as the path is returned. Binary mode keeps the "\r\n" of an
  // options text as it stands, which the comparisons by length and content rely on.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  CArchive Over(const fs::path& file) {
    CFileException error;
    std::optional<CArchive> archive = CArchive::OpenForLoading(file, error);
    EXPECT_TRUE(archive.has_value());
    // The context goes in before the archive is handed out, so whatever loads from it works with
    // the prompt and options of this test.
    archive->SetContext(&context_.Context());
    return std::move(*archive);
  }
  // The check boxes as the reader's defaults open them, one switch changed.
  static std::vector<bool> ChecksWith(const char* key, bool value) {
    std::vector<bool> checks;
    const RetrieveViewOptions defaults = RetrieveViewOptions::ReaderDefaults();
    // The result follows the order of kRetrieveViewSwitches, the same order by which
    // RetrieveViewSwitchIndex finds a box in the dialog. ChecksWith("TITLES", false) is thus the
    // default set with one box cleared; a key not in the table would change nothing.
    for (const RetrieveViewSwitch& entry : kRetrieveViewSwitches)
      checks.push_back(std::string(entry.key) == key ? value : defaults.Get(entry.key) != 0);
    return checks;
  }

  TempDir folder_;
  DocumentTestContext context_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  std::unique_ptr<CBrenmoDoc> plan_;
};

TEST_F(ViewRetrievalDialogTest, TheDialogOpensOnTheFilesSwitchesAndOkWritesAllFifteenBack) {
  const std::string block = WriteView7Block({});
  const fs::path file = Write("Bridge.pln", block);
  // The options file is named by adding ".vro" to the whole file name, extension included. The key
  // is in lower case on purpose: the FILTER box must still open unchecked, so keys are matched
  // without regard to case.
  Write("Bridge.pln.vro", "filter=0\r\n");
  prompt_->ScriptChoice({}, ChecksWith("TITLES", false));
  CArchive archive = Over(file);
  // Taken before the load, this count is also the index of the sheet the load appends, and
  // GetTabLabel uses it so below.
  const int sheets = Window().GetTabsNum();
  CViewLoad7 reader(*plan_);
  ASSERT_TRUE(reader.Load(archive, Window(), -1, false)) << reader.Refusal();

  ASSERT_EQ(prompt_->Choices().size(), 1u);
  const ChoicePromptRequest& asked = prompt_->Choices()[0];
  EXPECT_EQ(asked.dialogId, kRetrieveViewOptionsDialog);
  EXPECT_EQ(asked.text, "View Name: Stored Gantt");
  ASSERT_EQ(asked.checks.size(), kRetrieveViewSwitches.size());
  EXPECT_FALSE(asked.checks[static_cast<std::size_t>(RetrieveViewSwitchIndex("FILTER"))].checked);
  EXPECT_TRUE(asked.checks[static_cast<std::size_t>(RetrieveViewSwitchIndex("TITLES"))].checked);
  EXPECT_FALSE(asked.checks[static_cast<std::size_t>(RetrieveViewSwitchIndex("DELETETEXTPICS"))].checked);

  // The choice is what the view took: without titles the sheet has its kind's name.
  ASSERT_EQ(Window().GetTabsNum(), sheets + 1);
  EXPECT_NE(Window().GetTabLabel(sheets), "Stored Gantt");
  const std::string written = ReadText(folder_.path() / "Bridge.pln.vro");
  // A find position of 0 makes this a test of the beginning of the file. FILTER is 1 here although
  // the file said 0, because the scripted answer ticks the default boxes: the answer wins over
  // what was read.
  EXPECT_EQ(written.rfind("COLUMNS=1\r\nFILTER=1\r\nSORT=1\r\n", 0), 0u) << written;
  // The line break before the key makes the match start at the beginning of a line, so a longer
  // key that ends in the same letters does not pass.
  EXPECT_NE(written.find("\r\nTITLES=0\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nHIDEDIALOG=0\r\n"), std::string::npos);
  // The distance from this line to the end of the text equals the line's own 15 characters, so it
  // is the last line and nothing follows it.
  EXPECT_EQ(written.size() - written.find("OUTLINECOLS=1\r\n"), std::string("OUTLINECOLS=1\r\n").size());
}

TEST_F(ViewRetrievalDialogTest, AHiddenDialogIsSkippedUnlessTheOverrideIsSetAndCancelLeavesTheViewOut) {
  // "asked" is the number of questions the load may put and "added" whether a sheet appears. The
  // two are independent: a hidden dialog gives 0 questions and still a view, a cancelled one 1
  // question and no view.
  const struct {
    const char* what;
    const char* options;
    int override;
    bool cancel;
    std::size_t asked;
    bool added;
  } cases[] = {
      {"no options file", nullptr, 0, false, 1, true},
      {"hidden", "HIDEDIALOG=1\r\n", 0, false, 0, true},
      {"hidden, override", "HIDEDIALOG=1\r\n", 1, false, 1, true},
      {"cancelled", nullptr, 0, true, 1, false},
      {"hidden, override, cancelled", "HIDEDIALOG=1\r\n", 1, true, 1, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case keeps the options file written by one case from being found beside
    // the file of the next.
    const std::string name = "view" + std::to_string(++n) + ".pln";
    const std::string block = WriteView7Block({});
    const fs::path file = Write(name, block + "next");
    if (c.options != nullptr) Write(name + ".vro", c.options);
    context_.Context().options.viewOptionsOverride = c.override;
    const std::size_t askedBefore = prompt_->Choices().size();
    // An answer is scripted only where a question is expected. One left over from the hidden case
    // would be taken by the following case and answer the wrong question.
    if (c.cancel) prompt_->ScriptCancel();
    else if (c.asked != 0) prompt_->ScriptChoice({});
    CArchive archive = Over(file);
    const int sheets = Window().GetTabsNum();
    CViewLoad7 reader(*plan_);
    // Load is false for a cancelled view, just as it may be for an unreadable one. Callers tell
    // them apart by Cancelled() and by the refusal text, which stays empty here.
    EXPECT_EQ(reader.Load(archive, Window(), -1, false), c.added);
    EXPECT_EQ(prompt_->Choices().size() - askedBefore, c.asked);
    EXPECT_EQ(Window().GetTabsNum(), sheets + (c.added ? 1 : 0));
    EXPECT_EQ(reader.Cancelled(), c.cancel);
    EXPECT_EQ(reader.Refusal(), "");
    EXPECT_EQ(reader.NewView() == nullptr, !c.added);
    // The block is read over either way: the stream goes on after it.
    EXPECT_EQ(archive.ReadBytes(4), "next");
    fs::path beside = file;
    beside += ".vro";
    if (c.cancel) {
      // Cancel neither creates an options file nor touches one that is there.
      EXPECT_EQ(fs::exists(beside), c.options != nullptr);
      if (c.options != nullptr) {
        EXPECT_EQ(ReadText(beside), c.options);
      }
    } else if (c.asked == 0) {
      EXPECT_EQ(ReadText(beside), c.options);
    } else {
      // The answered dialog replaces the single line "HIDEDIALOG=1" with the full set of switches.
      // Comparing lengths leaves the chosen values open, since 0 and 1 take the same room.
      EXPECT_EQ(ReadText(beside).size(), RetrieveViewOptions().ToText().size());
    }
  }
}

TEST_F(ViewRetrievalDialogTest, ACancelledStoredViewOfAPlanIsLeftOutAndTheNextOneStillComes) {
  View7BlockSample network;
  network.kind = 'p';
  // Inside a plan a view block is followed by its row data, here two zero 32-bit integers. These
  // must be read over for a cancelled view too, or the second block would be read from the wrong
  // place.
  CArchive noRows = CArchive::ForStoring();
  noRows.WriteInt32(0);
  noRows.WriteInt32(0);
  const std::string rows = noRows.TakeBuffer();
  const fs::path file = Write("Two.pln", WriteView7Block({}) + rows + WriteView7Block(network) + rows);
  // The scripted answers are taken in order: Cancel for the first stored view, OK for the second.
  prompt_->ScriptCancel();
  prompt_->ScriptChoice({});
  CArchive archive = Over(file);
  const std::vector<std::string> before = Titles(Window());
  ASSERT_TRUE(GetPlanWorkspaces(*plan_)->LoadVersion7Views(archive, 2, 0));
  EXPECT_EQ(prompt_->Choices().size(), 2u);
  std::vector<std::string> expected = before;
  expected.push_back("Stored Network");
  EXPECT_EQ(Titles(Window()), expected);
}

TEST_F(ViewRetrievalDialogTest, ACancelledVersion7ViewFileOpensNothingAndTellsNothing) {
  CArchive archive = CArchive::ForStoring();
  // A view file of its own starts with the native header, whose version 7 leads to the same block
  // reader and the same question.
  NativeFileHeader header{1, DocTypeGanttView, 7};
  SerializeFileHeader(header, archive);
  archive.WriteBytes(WriteView7Block({}));
  ArrangementLoadRequest request;
  request.path = Write("Old.gantt", archive.TakeBuffer());
  prompt_->ScriptCancel();
  const std::vector<std::string> before = Titles(Window());
  // The load reports false, yet no message may appear: the user chose Cancel and need not be told
  // of it.
  EXPECT_FALSE(LoadArrangementFile(Window(), request));
  EXPECT_EQ(prompt_->Choices().size(), 1u);
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_EQ(GetPlanWorkspaces(*plan_)->CountWindows(), 1);
  EXPECT_EQ(Titles(Window()), before);
  EXPECT_FALSE(plan_->IsModified());
}

}  // namespace
}  // namespace quel
