// The plan export through the Save As dialog of the export types: the name
// proposed, the type chosen first, each writer, and what is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/prompt.h"
#include "document/files/native/native_file_header.h"
#include "exchange/export/doc_port.h"
#include "exchange/framework/import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "platform/file_dialog_system.h"
#include "tests/exchange/export/export_test_support.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

constexpr const char* kExported = "Plan successfully exported.";

// Matches whole texts only. Since Messages() covers the whole test, callers compare with a running
// total.
int Count(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Each forbidden character turns into one blank and nothing is trimmed or merged: the colon and
// the blank after it give two blanks, and the closing angle bracket leaves one at the end. A title
// without a point is kept whole.
TEST(ProposedExportFileName, KeepsThePartBeforeTheLastPointWithForbiddenCharactersBlanked) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Site/North: phase 2.plan", "Site North  phase 2"},
      {"No point? <here>", "No point   here "},
      {"a.b.c", "a.b"},
      {"back\\slash|pipe*star\"quote", "back slash pipe star quote"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposedExportFileName(c.title), c.name) << c.title;
}

// Uses the first title of the file name cases, so the dialog test can expect the same proposed
// name. The two durations differ so that a read-back value can be tied to its task.
class PlanExport : public ExportTest {
 protected:
  PlanExport() {
    plan_->SetTitle("Site/North: phase 2.plan");
    AddTask("A100", 3);
    AddTask("B200", 5);
  }
  // The description of the type the last dialog opened with.
  std::string ChosenFirst() const {
    // Needs at least one dialog to have run, because back() on an empty vector is undefined.
    const FileDialogRequest& request = shell_.requests.back();
    const std::vector<FileDialogFilterEntry> entries = ParseFileDialogFilter(request.filter);
    // The filter index counts from 1. An index of 0 wraps to the largest size_t, fails the bound
    // check and gives an empty description.
    const auto index = static_cast<std::size_t>(request.filterIndex - 1);
    return index < entries.size() ? entries[index].description : std::string();
  }
};

TEST_F(PlanExport, TheDialogProposesTheTitleAndOpensWithTheCommandsType) {
  const struct {
    int type;
    const char* description;
  } cases[] = {{kExportTypeXer5, "Varendel XER v5 (*.xer)"},
               {kExportTypeXer6, "Varendel XER v6 (*.xer)"},
               {kExportTypePlanXml, "Plan xml (*.plnx) "},
               {kExportTypeForeign, "Microsoft Project (*.mpp)"},
               {kExportTypeMspXml, "Microsoft Project XML (*.xml) "}};
  for (const auto& c : cases) {
    // The empty path cancels, but the shell records the request before it looks at the answer, so
    // the opening type can still be checked.
    shell_.Script("");
    EXPECT_FALSE(CDocPort(*plan_).ExportPlan(c.type));
    EXPECT_EQ(ChosenFirst(), c.description);
  }
  // The loop left five requests; the checks below look at the last one, which differs from the
  // others in its chosen type.
  const FileDialogRequest& request = shell_.requests.back();
  EXPECT_TRUE(request.save);
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_EQ(request.title, "Export Plan");
  EXPECT_EQ(request.defaultExtension, "");
  EXPECT_EQ(request.fileName, "Site North  phase 2");
  EXPECT_EQ(request.filter, GetDocTypeFilter(DocTypePlanExport));
  EXPECT_EQ(ParseFileDialogFilter(request.filter).size(), 7U) << "no entry for all files";
  // Cancel: nothing written, nothing shown, no wait cursor.
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(waitCursors_.empty());
  EXPECT_TRUE(fs::is_empty(test_.Files()));
}

TEST_F(PlanExport, EachXerVersionWritesAFileThatImportsAgain) {
  const struct {
    int type;
    const char* header;
  } cases[] = {{kExportTypeXer5, "ERMHDR\t5.0.0\t"}, {kExportTypeXer6, "ERMHDR\t6.0.0\t"},
               {kExportTypeXer7, "ERMHDR\t7.0.0\t"}};
  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  // One registration serves all three rounds, since each CImport is given the same reader
  // registry.
  RegisterXerReader(test_.Readers(), options);
  int exported = 0;
  for (const auto& c : cases) {
    const fs::path file = test_.Files() / ("v" + std::to_string(c.type) + ".xer");
    // The user picks the version in the dialog; the command chose v5.
    shell_.Script(file.string(), c.type);
    // The recording is emptied each round so that one export must give exactly one true and one
    // false. Messages are not emptied, hence the running count in exported.
    waitCursors_.clear();
    // The command passes v5 in every round, so a writer that followed the command and not the
    // dialog would fail the header check for v6 and v7.
    ASSERT_TRUE(CDocPort(*plan_).ExportPlan(kExportTypeXer5));
    EXPECT_EQ(waitCursors_, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ReadImportTestFile(file).starts_with(c.header)) << file;
    EXPECT_EQ(Count(Messages(), kExported), ++exported);
    EXPECT_EQ(test_.Prompt().Shown().back().icon, PromptIcon::Information);

    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions importOptions;
    // Each version gets its own target name, so no round meets the plan file of an earlier one.
    importOptions.saveAsTarget = test_.Files() / ("imported" + std::to_string(c.type) + ".plan");
    ASSERT_EQ(run.Import(file, false, importOptions), 1) << file;
    CBrenmoDoc& read = *test_.Host().plans.back();
    ASSERT_EQ(read.GetTaskCount(), 2);
    int found = -1;
    // Looked up by ID, so the check does not depend on the order in which the tasks were read.
    ASSERT_TRUE(read.FindTaskIndexById("B200", found));
    EXPECT_EQ(read.GetTask(found)->RemainingDuration, 5);
  }
}

TEST_F(PlanExport, ThePlanXmlFileOpensAgain) {
  const fs::path file = test_.Files() / "plan.plnx";
  // No type is scripted, so the one the dialog opened with stays chosen and the command's type
  // decides the writer.
  shell_.Script(file.string());
  ASSERT_TRUE(CDocPort(*plan_).ExportPlan(kExportTypePlanXml));
  EXPECT_EQ(Messages(), std::vector<std::string>{kExported});
  // Reads into a second plan, so the values checked below come from the file and not from plan_.
  const auto read = test_.MakeNewPlan();
  CImport run(test_.Context(), *read);
  ASSERT_EQ(run.ReadXmlPlan(*read, file), 1);
  ASSERT_EQ(read->GetTaskCount(), 2);
  EXPECT_EQ(read->GetTask(0)->ID, "A100");
}

TEST_F(PlanExport, CustomXmlAsksForAStyleSheetAndCancellingWritesNothing) {
  const fs::path file = test_.Files() / "custom.xml";
  // Answers are taken in the order they were queued: the first accepts the save dialog and
  // switches to custom XML, the second cancels the style sheet dialog.
  shell_.Script(file.string(), kExportTypeCustomXml);
  shell_.Script("");  // the style sheet
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypePlanXml));
  ASSERT_EQ(shell_.requests.size(), 2U);
  EXPECT_EQ(shell_.requests[1].documentType, DocTypeStyleSheet);
  // The target was already accepted in the first dialog, so this shows that the file is not
  // created before the style sheet is known.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Count(Messages(), kExported), 0);
}

TEST_F(PlanExport, TheForeignFormatSaysItIsNotAvailableAndIsNoSuccess) {
  const fs::path file = test_.Files() / "plan.mpp";
  shell_.Script(file.string());
  // The prompt's answer has to be queued before the export runs, because the question comes up
  // inside ExportPlan.
  test_.Prompt().Script(PromptResult::Yes);  // features may be lost
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypeForeign));
  // The question counts as a message as well: index 0 is the question, index 1 the notice.
  ASSERT_EQ(Messages().size(), 2U);
  EXPECT_NE(Messages()[1].find("not available"), std::string::npos) << Messages()[1];
  EXPECT_FALSE(fs::exists(file));

  // Declining the question: no success either.
  shell_.Script(file.string());
  test_.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypeForeign));
  // Two messages from the first attempt plus the question alone; after No the notice does not
  // follow.
  EXPECT_EQ(Messages().size(), 3U);
  EXPECT_EQ(Count(Messages(), kExported), 0);
}

TEST_F(PlanExport, AnUnwritableTargetIsShownNamingTheFileAndKeepsWhatWasThere) {
  const fs::path missing = test_.Files() / "no such folder" / "out.xer";
  shell_.Script(missing.string());
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypeXer6));
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_NE(Messages()[0].find("out.xer"), std::string::npos) << Messages()[0];
  EXPECT_FALSE(fs::exists(missing));

  // An existing file whose replacement cannot be made stays whole.
  const fs::path existing = test_.WriteFile(std::string(246, 'x') + ".xer", "old content");
  // The name is 250 characters long (246 + 4). Where a file system allows 255 bytes for a name, a
  // sibling file whose name adds more than five cannot be created.
  shell_.Script(existing.string());
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypeXer6));
  EXPECT_EQ(ReadImportTestFile(existing), "old content");
  ASSERT_EQ(Messages().size(), 2U);
  EXPECT_NE(Messages()[1].find(existing.filename().string()), std::string::npos);

  const fs::path xml = test_.Files() / "gone" / "out.plnx";
  shell_.Script(xml.string());
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypePlanXml));
  EXPECT_EQ(Count(Messages(), kExported), 0);
  // Two messages came from the attempts above, so at least one more must name this failure; how
  // many the XML writer shows is left open.
  EXPECT_GE(Messages().size(), 3U);
}

TEST_F(PlanExport, APlanWithoutDialogsExportsNothing) {
  // Undoes what the fixture's constructor set up. Without a shell there is no dialog system to
  // ask, and the export must return false without a message.
  plan_->SetDocumentShell(nullptr);
  EXPECT_FALSE(CDocPort(*plan_).ExportPlan(kExportTypeXer5));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace quel
