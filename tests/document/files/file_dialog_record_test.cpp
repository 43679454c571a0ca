// The record behind the open and save file dialogs.
#include "document/files/file_dialog_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "platform/profile/profile.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// A system dialog that answers with several files.
class MultiFileSystem final : public IFileDialogSystem {
 public:
  // Gives the same prepared answer to every request until the test changes it, and keeps the
  // requests so that the start folder can be checked.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    return answer;
  }
  FileDialogAnswer answer;
  std::vector<FileDialogRequest> requests;
};

// Sets up two existing folders, one of them entered in the options as the plans folder, so a test
// can tell from the start folder of a request which source the dialog took it from. The remembered
// folders live in a separate object that is handed to each dialog.
class FileDialogRecord : public ::testing::Test {
 protected:
  FileDialogRecord() : plan(context.MakeNewPlan()) {
    // The folders must really exist, because a path that is missing on disk is normalised
    // differently from an existing folder.
    fs::create_directories(Plans());
    fs::create_directories(Other());
    context.GetProfile().WriteProfileString("Options", "PlanPath", Plans().string());
  }
  fs::path Plans() const { return root.path() / "plans"; }
  fs::path Other() const { return root.path() / "other"; }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  TempDir root;
  FakeDocumentShell system;
  FileDialogFolders folders;
};

TEST_F(FileDialogRecord, FoldersAreNormalised) {
  const fs::path file = Plans() / "a.plan";
  std::ofstream(file) << "x";
  EXPECT_EQ(NormaliseDialogFolder(""), "");
  // A path that does not exist comes back unchanged, without a slash. An existing folder ends in
  // exactly one slash, whether or not it was given with one, and an existing file is reduced to
  // its folder: "plans/a.plan" becomes "plans/".
  EXPECT_EQ(NormaliseDialogFolder((root.path() / "gone").string()), (root.path() / "gone").string());
  EXPECT_EQ(NormaliseDialogFolder(Plans().string()), Plans().string() + "/");
  EXPECT_EQ(NormaliseDialogFolder(Plans().string() + "/"), Plans().string() + "/");
  EXPECT_EQ(NormaliseDialogFolder(file.string()), Plans().string() + "/");
}

TEST_F(FileDialogRecord, TypesShareTheirRememberedFolder) {
  struct Case {
    int type;
    int normalised;
  };
  for (const Case c : {Case{DocTypePlan, DocTypePlanImport}, Case{DocTypePlanExport, DocTypePlanImport},
                       Case{DocTypeImport, DocTypePlanImport}, Case{DocTypePlanImport, DocTypePlanImport},
                       Case{DocTypeRiskRegisterSave, DocTypeRiskRegisterLoad}, Case{DocTypeCalendar, DocTypeCalendar}})
    EXPECT_EQ(FileDialogFolders::NormaliseType(c.type), c.normalised) << c.type;
  // Stored under DocTypePlan and found under DocTypeImport, because both normalise to
  // DocTypePlanImport. DocTypeCalendar stands for itself and so finds nothing.
  folders.Remember(DocTypePlan, "/x");
  ASSERT_NE(folders.Find(DocTypeImport), nullptr);
  EXPECT_EQ(*folders.Find(DocTypeImport), "/x");
  EXPECT_EQ(folders.Find(DocTypeCalendar), nullptr);
}

TEST_F(FileDialogRecord, SaveStartsWhereThePlanWasLastSavedElseTheRunsFolderElseTheDefault) {
  CFileOpenSaveDlg dialog(context.Context(), system, folders, plan.get());
  // Works in both directions: it goes in as the proposed file name and, after an accepted dialog,
  // holds the full chosen path.
  std::string name = "Plan";
  // Nothing remembered: the plans folder of the options.
  system.ScriptDialog((Other() / "Plan.plan").string());
  ASSERT_NE(dialog.Save(DocTypePlan, "Plan (*.plan)|*.plan||", "plan", "Save As", "/ignored", name, 0), 0);
  // The start folder comes from the options, not from the "/ignored" argument of the call.
  EXPECT_EQ(system.requests.back().initialFolder, Plans().string() + "/");
  EXPECT_EQ(system.requests.back().fileName, "Plan");
  EXPECT_EQ(name, (Other() / "Plan.plan").string());
  EXPECT_EQ(dialog.GetFileName(), name);
  // The folder is kept in the plan without a closing slash; the next request shows it with one,
  // after normalising.
  EXPECT_EQ(plan->GetPlanDataValue("PLAN", "Paths", "LastSavedPath", ""), Other().string());

  // The plan's own folder next.
  system.ScriptDialog("");
  EXPECT_EQ(dialog.Save(DocTypePlan, "", "plan", "", "", name, 0), 0);
  EXPECT_EQ(system.requests.back().initialFolder, Other().string() + "/");

  // That folder deleted: the folder last used for plans in this run.
  plan->SetPlanDataValue("PLAN", "Paths", "LastSavedPath", (root.path() / "deleted").string());
  // The file has to exist, since what is remembered next is a file path, and only an existing file
  // is reduced to its folder.
  std::ofstream(Plans() / "x.plan") << "x";
  folders.Remember(DocTypePlanImport, (Plans() / "x.plan").string());
  system.ScriptDialog("");
  dialog.Save(DocTypePlan, "", "plan", "", "", name, 0);
  EXPECT_EQ(system.requests.back().initialFolder, Plans().string() + "/");
}

TEST_F(FileDialogRecord, OpenRemembersTheFolderAndReturnsEachFileOnce) {
  MultiFileSystem multi;
  // Built without a plan, so the start folder can only come from the remembered folders or the
  // options.
  CFileOpenSaveDlg dialog(context.Context(), multi, folders);
  multi.answer.accepted = true;
  multi.answer.paths = {(Other() / "a.plan").string(), (Other() / "b.plan").string(), (Other() / "c.plan").string()};
  ASSERT_NE(dialog.Open(DocTypePlan, "", "plan", "Open", "", true, 0), 0);
  EXPECT_TRUE(multi.requests.back().multipleSelection);
  EXPECT_EQ(multi.requests.back().initialFolder, Plans().string() + "/");
  for (const char* name : {"a.plan", "b.plan", "c.plan"}) {
    const std::optional<std::string> next = dialog.GetNextPathName();
    ASSERT_TRUE(next.has_value()) << name;
    EXPECT_EQ(*next, Other().string() + "/" + name);
  }
  // The empty result marks the end of the pass and also rewinds: the calls return a, b, c,
  // nothing, and then a again.
  EXPECT_FALSE(dialog.GetNextPathName().has_value());
  // A new pass starts from the first file.
  EXPECT_EQ(dialog.GetNextPathName(), Other().string() + "/a.plan");
  ASSERT_NE(folders.Find(DocTypePlan), nullptr);
  EXPECT_EQ(*folders.Find(DocTypePlan), Other().string());

  // Once a folder is remembered the dialog starts there.
  multi.answer.paths = {(Plans() / "single.plan").string()};
  ASSERT_NE(dialog.Open(DocTypePlan, "", "plan", "Open", "", false, 0), 0);
  // The dialog starts in the folder of the previous answer. Accepting this one then replaces the
  // remembered folder with the plans folder.
  EXPECT_EQ(multi.requests.back().initialFolder, Other().string() + "/");
  EXPECT_EQ(dialog.GetNextPathName(), (Plans() / "single.plan").string());
  EXPECT_FALSE(dialog.GetNextPathName().has_value());

  // A given folder is used and nothing is remembered.
  multi.answer.paths = {"/elsewhere/z.plan"};
  ASSERT_NE(dialog.Open(DocTypePlan, "", "plan", "Open", "/given/", false, 0), 0);
  EXPECT_EQ(multi.requests.back().initialFolder, "/given/");
  // Still the folder of "single.plan": the answer from "/elsewhere" was not remembered, because
  // the call named its own folder.
  EXPECT_EQ(*folders.Find(DocTypePlan), Plans().string());

  multi.answer.accepted = false;
  // The answer still carries a path from before, but accepted alone decides, so the result is 0.
  EXPECT_EQ(dialog.Open(DocTypePlan, "", "plan", "Open", "", false, 0), 0);
}

}  // namespace

}  // namespace quel
