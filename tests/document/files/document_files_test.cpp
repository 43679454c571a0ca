// Opening, saving and closing plans through the document.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/files/plan_file_lock.h"
#include "document/files/plan_file_open.h"
#include "document/files/plan_passwords.h"
#include "document/files/plan_save_format.h"
#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "tests/document/document_shell_fake.h"
#include "tests/document/files/plan_load_test_support.h"
#include "tests/support/archive_test_support.h"
#include "tests/support/scripted_text_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The tests compare these texts with the recorded messages by exact equality, so every space, line
// break and full stop counts. Adjacent literals join without a separator, which is why a piece
// that continues a sentence ends in a space.
constexpr const char* kReadOnlyOpened =
    "This plan has been opened as read-only\n\nYou may modify this plan but not save changes.\n\nNote: You can enter "
    "a valid password after the plan is opened to enable the plan to be saved.";
constexpr const char* kNoPermission = "You do not have permission to save to this file!";
constexpr const char* kReadOnlyNotSaved =
    "This file is marked as read only - the file was not saved.\n\nPlease use a different filename or remove the "
    "read only flag on this file.";
constexpr const char* kNotValid = "This file is not a valid Varendel Risk Analysis file.";
constexpr const char* kNewerVersion =
    "This plan was saved by a newer version of Varendel Risk Analysis and cannot be opened by this version.";
constexpr const char* kInUseQuestion = "The file appears to be being used by somebody else.\n\nDo you wish to open a copy?";

// EXPECT_TRUE records a failed read and carries on, because an ASSERT macro cannot be used in a
// function that returns a value. After a failure the caller compares whatever ended up in bytes,
// so look at the read error first when both are reported.
std::string FileBytes(const fs::path& file) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(file, bytes, error)) << error;
  return bytes;
}

// The whole plan as its native file holds it.
std::string PlanBytes(CBrenmoDoc& plan) {
  // Stores into memory through the same document, so the result can be compared byte for byte with
  // FileBytes of a saved file. The buffer is taken only after StorePlan has filled it.
  CArchive archive = CArchive::ForStoring("plan");
  EXPECT_TRUE(plan.StorePlan(archive));
  return archive.TakeBuffer();
}

// Mode 0444 leaves read permission for owner, group and others and write permission for none. The
// result of chmod is not checked here.
void MakeReadOnly(const fs::path& file) { ::chmod(file.c_str(), 0444); }

// Records the save and close events; may cancel one of them.
class RecordingFileEvents final : public IPlanFileEvents {
 public:
  void BeforeSave(CBrenmoDoc&, bool& cancel) override { Note("BeforeSave", cancel); }
  void PlanBeforeSave(CBrenmoDoc&, bool& cancel) override { Note("PlanBeforeSave", cancel); }
  void AfterSave(CBrenmoDoc&) override { calls.push_back("AfterSave"); }
  void PlanAfterSave(CBrenmoDoc&) override { calls.push_back("PlanAfterSave"); }
  void PlanBeforeClose(CBrenmoDoc&, bool& cancel) override { Note("PlanBeforeClose", cancel); }
  // The flag is copied after Note has run, so it is true if an earlier event had already set
  // cancel or if cancelIn names this event. Setting cancelIn to "PlanBeforeClose" isolates the
  // first case.
  void BeforeClose(CBrenmoDoc&, bool& cancel) override {
    Note("BeforeClose", cancel);
    closeSawCancel = cancel;
  }

  std::vector<std::string> calls;
  // Holds the exact name of the one event that cancels; while it is empty, no event matches and
  // everything goes through.
  std::string cancelIn;
  bool closeSawCancel = false;

 private:
  // The name is recorded before the cancel is decided, so a cancelled event still shows up in
  // calls. The flag is only ever raised: a cancel set by an earlier event is passed on unchanged.
  void Note(const std::string& name, bool& cancel) {
    calls.push_back(name);
    if (name == cancelIn) cancel = true;
  }
};

// Gives each test its own document context, scripted prompt, fake shell and temporary folder. A
// test queues answers on prompt and shell first, then calls the document, which consumes them
// while it runs, and afterwards reads the recorded messages and dialog requests together with the
// bytes on disk.
class DocumentFiles : public ::testing::Test {
 protected:
  // The members are built before this body runs, so prompt already exists. Documents made from
  // this context then put their questions to the script instead of to a user.
  DocumentFiles() { context.Context().SetPrompt(prompt); }

  // A populated, scheduled plan of the harness, attached to the shell.
  CBrenmoDoc& Populated(int tasks) {
    // The document belongs to source, so the reference stays valid for the whole test, and there
    // is just one such document per test. Tests that need a second one use Open or
    // context.MakeDocument.
    PopulatePlan(source, tasks);
    source.Doc().RunTimeAnalysis(0, 0);
    source.Doc().SetDocumentShell(&shell);
    return source.Doc();
  }

  // Returns null when the opening fails, and the failed document is destroyed with it. A test that
  // wants to inspect the load result afterwards has to make its document itself. The shell is
  // attached before opening, as it is for the other documents here.
  std::unique_ptr<CBrenmoDoc> Open(const fs::path& file) {
    auto plan = context.MakeDocument();
    plan->SetDocumentShell(&shell);
    if (!plan->OnOpenDocument(file)) return nullptr;
    return plan;
  }

  // Only composes a path inside the temporary folder; nothing is created, so tests can also use it
  // for files that must not exist.
  fs::path File(const std::string& name) const { return folder.path() / name; }

  // Declared before source, which is built from it. Members are destroyed in reverse order, so the
  // document in source goes before the shell it points to and before this context.
  DocumentTestContext context;
  std::shared_ptr<ScriptedTextPrompt> prompt = std::make_shared<ScriptedTextPrompt>();
  FakeDocumentShell shell;
  PlanFileHarness source{context};
  TempDir folder;
};

TEST_F(DocumentFiles, APasswordPlanOpenedReadOnlyCannotBeSaved) {
  CBrenmoDoc& plan = Populated(30);
  plan.GetFileCompanion().values.password = "secret";
  plan.GetFileCompanion().values.readOnlyPermission = 1;
  const fs::path file = File("Protected.plan");
  ASSERT_TRUE(plan.OnSaveDocument(file));
  // Closing gives up the lock that the save took. With the lock still held, opening the file again
  // would bring up the in-use question.
  plan.OnCloseDocument();
  const std::string saved = FileBytes(file);

  // The answer has to be queued before Open, since the password is asked for while OnOpenDocument
  // is running.
  prompt->ScriptText(kPasswordOpenReadOnly);
  std::unique_ptr<CBrenmoDoc> opened = Open(file);
  ASSERT_NE(opened, nullptr) << context.Context().m_strLastError;
  EXPECT_FALSE(opened->IsSavePermitted());
  EXPECT_FALSE(opened->IsSaveEnabled());
  EXPECT_EQ(opened->GetTaskCount(), 30);
  // Exactly one message is expected: the password question is answered from the text script and
  // does not appear among the message texts.
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kReadOnlyOpened}));

  // Save and Save As are refused, and nothing is written.
  opened->SetModifiedFlag(true);
  // The plan has just been marked as modified, so these refusals cannot be explained by there
  // being nothing to save.
  EXPECT_FALSE(opened->OnFileSave());
  EXPECT_FALSE(opened->OnFileSaveAs());
  EXPECT_FALSE(opened->SavePlan());
  // No dialog request was recorded, so Save As is turned down before a file name is even asked
  // for.
  EXPECT_TRUE(shell.requests.empty());
  EXPECT_EQ(prompt->MessageTexts().back(), kNoPermission);
  EXPECT_EQ(FileBytes(file), saved);
  // Closing it asks nothing: a plan that may not be saved is not saved.
  const std::size_t messages = prompt->MessageTexts().size();
  // True lets the close go ahead, even though the plan is still marked as modified.
  EXPECT_TRUE(opened->SaveModified());
  EXPECT_EQ(prompt->MessageTexts().size(), messages);

  // Save As over the file it was opened from is refused as well.
  shell.ScriptDialog(file.string());
  // Called directly because OnFileSaveAs already refuses before showing the dialog. Here the
  // dialog does answer, with the path of the opened file, so it is the chosen target that gets
  // refused.
  EXPECT_FALSE(opened->SaveAsPrompt(file));
  EXPECT_EQ(prompt->MessageTexts().back(), kNoPermission);
  EXPECT_EQ(FileBytes(file), saved);
}

TEST_F(DocumentFiles, APopulatedPlanRoundTripsWithEqualRecords) {
  CBrenmoDoc& plan = Populated(40);
  const fs::path file = File("RoundTrip.plan");
  plan.SetModifiedFlag(true);
  ASSERT_TRUE(plan.OnSaveDocument(file));
  EXPECT_FALSE(plan.IsModified());
  // Closing frees the file for the next opening but leaves the records in memory; the comparisons
  // below still read them from plan.
  plan.OnCloseDocument();

  std::unique_ptr<CBrenmoDoc> opened = Open(file);
  ASSERT_NE(opened, nullptr) << context.Context().m_strLastError;
  EXPECT_FALSE(opened->IsModified());
  EXPECT_EQ(opened->GetPathName(), file);
  // The counts are asserted, not just expected, because the loops below index both plans with the
  // counts of the first. A shorter second plan would otherwise be read past its end.
  ASSERT_EQ(opened->GetTaskCount(), plan.GetTaskCount());
  ASSERT_EQ(opened->GetRecords().GetLinkCount(), plan.GetRecords().GetLinkCount());
  ASSERT_EQ(opened->GetRecords().GetResourceCount(), plan.GetRecords().GetResourceCount());
  ASSERT_EQ(opened->GetRecords().GetAssignmentCount(), plan.GetRecords().GetAssignmentCount());
  // Tasks are compared field by field, including the calculated Start and Finish, so a failure
  // names the field and the task index. Links, resources and assignments are compared as whole
  // records with their own equality.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& a = *plan.GetTask(t);
    const CTask& b = *opened->GetTask(t);
    EXPECT_EQ(a.ID, b.ID) << t;
    EXPECT_EQ(a.Description, b.Description) << t;
    EXPECT_EQ(a.Calendar, b.Calendar) << t;
    EXPECT_EQ(a.RemainingDuration, b.RemainingDuration) << t;
    EXPECT_EQ(a.ActualStart, b.ActualStart) << t;
    EXPECT_EQ(a.Start, b.Start) << t;
    EXPECT_EQ(a.Finish, b.Finish) << t;
  }
  for (int l = 0; l < plan.GetRecords().GetLinkCount(); ++l) EXPECT_EQ(*plan.GetLink(l), *opened->GetLink(l)) << l;
  for (int r = 0; r < plan.GetRecords().GetResourceCount(); ++r) EXPECT_EQ(*plan.GetResource(r), *opened->GetResource(r)) << r;
  for (int a = 0; a < plan.GetRecords().GetAssignmentCount(); ++a)
    EXPECT_EQ(*plan.GetAssignment(a), *opened->GetAssignment(a)) << a;
  // Saved again, the plan gives the same file.
  EXPECT_EQ(PlanBytes(*opened), FileBytes(file));
}

TEST_F(DocumentFiles, AVersion7PathProposesTheNativeNameAndLeavesTheOldFile) {
  CBrenmoDoc& plan = Populated(5);
  const fs::path old = File("Legacy.PLN");
  std::string error;
  // The content is only a marker, not a real plan. It is compared again after the save and after
  // the close, so any write to the old file would show.
  ASSERT_TRUE(WriteFileAtomically(old, "version 7 bytes", error)) << error;
  // Passing false adds nothing to the recent files: the list checked after the save holds the
  // chosen file alone.
  plan.SetPathName(old, false);

  const fs::path chosen = File("Legacy.plan");
  shell.ScriptDialog(chosen.string());
  ASSERT_TRUE(plan.OnFileSave());
  ASSERT_EQ(shell.requests.size(), 1u);
  const FileDialogRequest& request = shell.requests[0];
  EXPECT_TRUE(request.save);
  // The proposal is the old name without its ending, "Legacy.PLN" giving "Legacy"; the native
  // ending travels separately in defaultExtension. The upper-case ending is recognised too.
  EXPECT_EQ(request.fileName, "Legacy");
  EXPECT_EQ(request.defaultExtension, "plan");
  EXPECT_EQ(request.filter, "Plan (*.plan)|*.plan||");
  EXPECT_EQ(request.title, "Save As");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_EQ(FileBytes(old), "version 7 bytes");
  EXPECT_EQ(plan.GetPathName(), chosen);
  EXPECT_EQ(PlanBytes(plan), FileBytes(chosen));
  EXPECT_EQ(shell.recentFiles, (std::vector<std::string>{chosen.string()}));
  // The plan remembers where it was saved.
  EXPECT_EQ(plan.GetPlanDataValue("PLAN", "Paths", "LastSavedPath", ""), folder.path().string());

  // Closing a ".pln" plan renames its path only.
  plan.SetPathName(old, false);
  // With the flag cleared there is nothing to ask or save, so SaveModified changes the path from
  // "Legacy.PLN" to "Legacy.plan" and leaves the old file's bytes alone.
  plan.SetModifiedFlag(false);
  EXPECT_TRUE(plan.SaveModified());
  EXPECT_EQ(plan.GetPathName(), File("Legacy.plan"));
  EXPECT_EQ(FileBytes(old), "version 7 bytes");
}

TEST_F(DocumentFiles, AReadOnlyTargetIsNotSaved) {
  CBrenmoDoc& plan = Populated(5);
  const fs::path file = File("Locked.plan");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "old content", error)) << error;
  MakeReadOnly(file);
  RecordingFileEvents events;
  plan.SetPlanFileEvents(&events);
  plan.SetModifiedFlag(true);

  EXPECT_FALSE(plan.OnSaveDocument(file));
  EXPECT_EQ(prompt->MessageTexts(), (std::vector<std::string>{kReadOnlyNotSaved}));
  EXPECT_EQ(FileBytes(file), "old content");
  EXPECT_TRUE(plan.IsModified());
  // Both events before the save have already run when the read-only target is refused, and neither
  // of the events after it follows. A handler therefore cannot take a Before event as a promise
  // that an After event will come.
  EXPECT_EQ(events.calls, (std::vector<std::string>{"BeforeSave", "PlanBeforeSave"}));

  // Save on a read-only file asks for another name instead.
  plan.SetPathName(file, false);
  // An empty answer stands for a cancelled dialog, so OnFileSave returns false after asking once.
  // The single request also shows that the direct OnSaveDocument above never opened a dialog.
  shell.ScriptDialog("");
  EXPECT_FALSE(plan.OnFileSave());
  EXPECT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(FileBytes(file), "old content");
}

TEST_F(DocumentFiles, FormatsWithoutAWriterAreRefusedNeverReportedSaved) {
  CBrenmoDoc& plan = Populated(3);
  plan.SetModifiedFlag(true);
  struct Case {
    const char* name;
    PlanSaveFormat format;
    std::string message;
  };
  // No foreign writer is attached in this test. The upper-case and mixed-case names check that the
  // ending is matched regardless of case, and "Export.MPP" shows that the message names it in
  // lower case. Mpx has a message of its own.
  const std::vector<Case> cases = {
      {"Export.xer", PlanSaveFormat::Xer,
       "Saving to \"xer\" files is not available in this version of Varendel Risk Analysis - the file was not "
       "saved."},
      {"Export.plnx", PlanSaveFormat::XmlPlan,
       "Saving to \"plnx\" files is not available in this version of Varendel Risk Analysis - the file was not "
       "saved."},
      {"Export.MPP", PlanSaveFormat::Mpp,
       "Saving to \"mpp\" files is not available in this version of Varendel Risk Analysis - the file was not "
       "saved."},
      {"Export.mpd", PlanSaveFormat::Mpd,
       "Saving to \"mpd\" files is not available in this version of Varendel Risk Analysis - the file was not "
       "saved."},
      {"Export.Mpx", PlanSaveFormat::Mpx, "MPX is not support anymore."},
  };
  for (const Case& c : cases) {
    const fs::path file = File(c.name);
    // The whole ending has to match: "Export.xer" is Xer, while "a.xerx" and "a.b.mppx" below fall
    // back to Native, as does "amppp", which has no dot.
    EXPECT_EQ(ChoosePlanSaveFormat(file), c.format) << c.name;
    EXPECT_FALSE(plan.OnSaveDocument(file)) << c.name;
    EXPECT_EQ(prompt->MessageTexts().back(), c.message) << c.name;
    EXPECT_FALSE(fs::exists(file)) << c.name;
    EXPECT_TRUE(plan.IsModified()) << c.name;
  }
  // Other endings are the native file.
  for (const char* name : {"a.plan", "a.pl", "plan", "a.xerx", "a.b.mppx", "amppp"})
    EXPECT_EQ(ChoosePlanSaveFormat(name), PlanSaveFormat::Native) << name;
}

TEST_F(DocumentFiles, AWriterForAFormatIsUsed) {
  class XerWriter final : public IPlanForeignWriter {
   public:
    // CanWrite decides for each format separately. With this writer attached, "x.xer" is written,
    // but "x.mpp" at the end of the test is still refused.
    bool CanWrite(PlanSaveFormat format) const override { return format == PlanSaveFormat::Xer; }
    bool Write(CBrenmoDoc&, PlanSaveFormat, const fs::path& path) override {
      written.push_back(path.string());
      return true;
    }
    std::vector<std::string> written;
  } writer;
  CBrenmoDoc& plan = Populated(3);
  plan.SetForeignWriter(&writer);
  plan.SetModifiedFlag(true);
  EXPECT_TRUE(plan.OnSaveDocument(File("x.xer")));
  EXPECT_EQ(writer.written, (std::vector<std::string>{File("x.xer").string()}));
  // An export is not the plan's file: the plan stays modified.
  EXPECT_TRUE(plan.IsModified());
  EXPECT_FALSE(plan.OnSaveDocument(File("x.mpp")));
}

// Records what a foreign writer was asked to write.
class RecordingForeignWriter final : public IPlanForeignWriter {
 public:
  bool CanWrite(PlanSaveFormat format) const override {
    return format == PlanSaveFormat::Xer || format == PlanSaveFormat::XmlPlan;
  }
  // Only notes the path and creates no file. Returning true is enough for the document to treat
  // the export as done.
  bool Write(CBrenmoDoc&, PlanSaveFormat, const fs::path& path) override {
    written.push_back(path.string());
    return true;
  }
  std::vector<std::string> written;
};

TEST_F(DocumentFiles, SaveAsXerExportsAndTheLaterSaveStillWritesThePlan) {
  RecordingForeignWriter writer;
  CBrenmoDoc& plan = Populated(4);
  plan.SetForeignWriter(&writer);
  const fs::path own = File("Own.plan");
  ASSERT_TRUE(plan.OnSaveDocument(own));
  // Path and title get known values here, so the checks after the export can tell whether it
  // replaced either of them.
  plan.SetPathName(own, false);
  plan.SetTitle("Own.plan");
  plan.SetModifiedFlag(true);

  shell.ScriptDialog(File("Exported.xer").string());
  ASSERT_TRUE(plan.OnFileSaveAs());
  EXPECT_EQ(writer.written, (std::vector<std::string>{File("Exported.xer").string()}));
  // The plan's own file, title and unsaved changes are untouched.
  EXPECT_EQ(plan.GetPathName(), own);
  EXPECT_EQ(plan.GetTitle(), "Own.plan");
  EXPECT_TRUE(plan.IsModified());

  // Save writes the native plan, not another XER file.
  ASSERT_TRUE(plan.OnFileSave());
  // The count is still the one from the export, so this save did not go through the foreign
  // writer.
  EXPECT_EQ(writer.written.size(), 1u);
  EXPECT_EQ(FileBytes(own), PlanBytes(plan));
  EXPECT_FALSE(plan.IsModified());

  // The close prompt's save goes to the plan's file too.
  plan.SetModifiedFlag(true);
  // Even though an .xer name is handed in, the plan keeps "Own.plan" as its path.
  EXPECT_TRUE(plan.DoSave(File("Again.xer"), true));
  EXPECT_EQ(plan.GetPathName(), own);
}

TEST_F(DocumentFiles, SaveAsXmlPlanOfAPasswordPlanAsksFirst) {
  constexpr const char* kDropsPassword =
      "This plan is protected by a password, and an XML plan file keeps no password: anyone will be able to open "
      "the saved file.\n\nSave it as an XML plan file anyway?";
  RecordingForeignWriter writer;
  CBrenmoDoc& plan = Populated(3);
  plan.SetForeignWriter(&writer);
  plan.GetFileCompanion().values.password = "secret";
  const fs::path target = File("Open.plnx");

  // Both answers are queued up front because OnFileSaveAs asks for the name and for the
  // confirmation within one call. After a No, the writer is not called and the path stays empty.
  prompt->Script(PromptResult::No);
  shell.ScriptDialog(target.string());
  EXPECT_FALSE(plan.OnFileSaveAs());
  EXPECT_EQ(prompt->MessageTexts().back(), kDropsPassword);
  EXPECT_TRUE(writer.written.empty());
  EXPECT_TRUE(plan.GetPathName().empty());

  prompt->Script(PromptResult::Yes);
  shell.ScriptDialog(target.string());
  EXPECT_TRUE(plan.OnFileSaveAs());
  EXPECT_EQ(writer.written, (std::vector<std::string>{target.string()}));
  // Unlike an XER export, which leaves the path alone, saving as an XML plan makes the target the
  // plan's own path.
  EXPECT_EQ(plan.GetPathName(), target);

  // Without a password nothing is asked.
  plan.GetFileCompanion().values.password.clear();
  const std::size_t messages = prompt->MessageTexts().size();
  shell.ScriptDialog(File("Second.plnx").string());
  EXPECT_TRUE(plan.OnFileSaveAs());
  EXPECT_EQ(prompt->MessageTexts().size(), messages);
}

TEST_F(DocumentFiles, VersionsOtherThanEightAreRefusedOnOpen) {
  PlanFileHarness plain(context);
  // Drops the first 73 bytes of a stored plan and keeps the rest. Each case then puts its own
  // beginning in front, so the files differ from a stored plan only at the start.
  const std::string body = StorePlanBytes(plain).substr(73);
  // The version goes in as text, as the third entry of the list, so header("9") differs from other
  // headers built here only in that entry.
  const auto header = [](const std::string& version) {
    return Bytes({0x05, 0x00}) + "QLAW8.00" + Bytes({0x00, 0xE7, 0x03, 0x00, 0x00}) +
           ArchiveList({"File Header", "1", version, "5", "ABCD"});
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"v0.plan", Bytes({0x05, 0x00}) + "QLAW4.00" + Bytes({0x00, 0x02, 0x00, 0x00, 0x00}) + body, kNotValid},
      {"v9.plan", header("9") + body, kNewerVersion},
  };
  for (const Case& c : cases) {
    const fs::path file = File(c.name);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, c.bytes, error)) << error;
    EXPECT_EQ(Open(file), nullptr) << c.name;
    EXPECT_EQ(prompt->MessageTexts().back(), c.message) << c.name;
    // A refused file must stay byte for byte as it was; opening never rewrites or converts it.
    EXPECT_EQ(FileBytes(file), c.bytes) << c.name;
  }
  // A missing file is refused without a message; the reason is kept.
  const std::size_t messages = prompt->MessageTexts().size();
  // Made by hand instead of through Open, which would destroy the failed document along with its
  // load result.
  auto plan = context.MakeDocument();
  EXPECT_FALSE(plan->OnOpenDocument(File("missing.plan")));
  EXPECT_TRUE(plan->IsLoadFailed());
  EXPECT_FALSE(plan->GetLastLoadResult().failure.empty());
  EXPECT_EQ(prompt->MessageTexts().size(), messages);
}

TEST_F(DocumentFiles, AnOpenPlanIsLockedAndASecondOpeningOffersACopy) {
  CBrenmoDoc& plan = Populated(4);
  const fs::path file = File("Shared.plan");
  ASSERT_TRUE(plan.OnSaveDocument(file));
  // The save itself takes the lock; the plan was never opened from this file.
  EXPECT_TRUE(plan.IsFileLocked());
  EXPECT_TRUE(IsPlanFileInUse(file));

  // No refuses, Yes opens a copy that takes no lock.
  prompt->Script(PromptResult::No);
  // The second opening happens in the same process and still finds the file in use, so the lock
  // also separates two documents of one program.
  EXPECT_EQ(Open(file), nullptr);
  EXPECT_EQ(prompt->MessageTexts().back(), kInUseQuestion);
  prompt->Script(PromptResult::Yes);
  std::unique_ptr<CBrenmoDoc> copy = Open(file);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsOpenedAsCopy());
  EXPECT_FALSE(copy->IsFileLocked());
  EXPECT_EQ(copy->GetTaskCount(), 4);

  // The copy may not replace the plan someone has open.
  const std::string before = FileBytes(file);
  copy->SetModifiedFlag(true);
  // The copy holds no lock, and the first document still has the file. The refusal leaves the
  // bytes unchanged.
  EXPECT_FALSE(copy->OnSaveDocument(file));
  EXPECT_EQ(FileBytes(file), before);

  // Once the plan is closed the file is free.
  plan.OnCloseDocument();
  EXPECT_FALSE(IsPlanFileInUse(file));
  EXPECT_TRUE(copy->OnSaveDocument(file));
  // A copy starts without a lock, but after a successful save to the free file it holds the lock
  // like any other plan.
  EXPECT_TRUE(copy->IsFileLocked());
}

TEST_F(DocumentFiles, AFailedSaveKeepsTheFileThePathAndTheLock) {
  CBrenmoDoc& plan = Populated(4);
  const fs::path file = File("Kept.plan");
  ASSERT_TRUE(plan.OnSaveDocument(file));
  plan.SetPathName(file, false);
  const std::string before = FileBytes(file);

  // While this target is set, the save fails, and "Other.plan" must not be left behind. It is set
  // back to -1 so that the next failure comes from the missing folder alone.
  plan.SetDemergeTarget(0);
  plan.SetModifiedFlag(true);
  const fs::path other = File("Other.plan");
  EXPECT_FALSE(plan.OnSaveDocument(other));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_TRUE(plan.IsModified());
  // The lock on "Kept.plan" has to survive the attempt to save elsewhere; giving it up early would
  // let somebody else take the file while this plan still belongs to it.
  EXPECT_TRUE(plan.IsFileLocked());
  plan.SetDemergeTarget(-1);

  // A folder that is not there: the error names the file, nothing changes.
  EXPECT_FALSE(plan.OnSaveDocument(File("missing/x.plan")));
  // Only the fixed opening of the message is checked.
  EXPECT_NE(prompt->MessageTexts().back().find("The following error occurred:"), std::string::npos);
  EXPECT_EQ(plan.GetPathName(), file);
  EXPECT_TRUE(plan.IsFileLocked());
  EXPECT_EQ(FileBytes(file), before);
}

// A plan larger than the bytes a save holds at once goes to its file as it
// is made: the file is the plan's whole stream. A write failing part way (a
// file-size limit, as a full disk) is reported and keeps the old file.
TEST_F(DocumentFiles, ALargePlanSavedPieceByPieceIsItsWholeStream) {
  CBrenmoDoc& plan = Populated(5000);
  const fs::path file = File("Large.plan");
  ASSERT_TRUE(plan.OnSaveDocument(file));
  const std::string saved = FileBytes(file);
  // Makes sure the plan really exceeds the window more than twice. A smaller plan could be held in
  // memory in full, and the test would no longer cover writing in pieces.
  EXPECT_GT(saved.size(), 2 * CArchive::kStoreToFileWindow);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two very large binary strings.
  EXPECT_TRUE(saved == PlanBytes(plan));

  plan.SetModifiedFlag(true);
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const struct rlimit before = limit;
  // Half the size of the saved file guarantees a failure part way: a file of 3,000,000 bytes would
  // be stopped at 1,500,000. Only the soft limit is lowered, so an ordinary process may raise it
  // again.
  limit.rlim_cur = saved.size() / 2;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // The result is stored and checked only after limit and handler are restored. Otherwise the
  // limit would also apply to other files this process writes, such as redirected test output.
  const bool savedAgain = plan.OnSaveDocument(file);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(savedAgain);
  EXPECT_NE(prompt->MessageTexts().back().find("Large.plan"), std::string::npos) << prompt->MessageTexts().back();
  EXPECT_NE(prompt->MessageTexts().back().find("writing failed"), std::string::npos) << prompt->MessageTexts().back();
  EXPECT_TRUE(plan.IsModified());
  EXPECT_TRUE(FileBytes(file) == saved);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
  // The folder may hold nothing but the old plan, so a partly written temporary file left there
  // would fail the test.
  EXPECT_EQ(names, std::vector<std::string>{"Large.plan"});
}

TEST_F(DocumentFiles, SaveEventsSurroundTheSaveAndCanCancelIt) {
  CBrenmoDoc& plan = Populated(2);
  RecordingFileEvents events;
  plan.SetPlanFileEvents(&events);
  const fs::path file = File("Events.plan");
  // The cancel comes from the second of the two Before events, so both are recorded, while no
  // After event follows and no file appears.
  events.cancelIn = "PlanBeforeSave";
  EXPECT_FALSE(plan.OnSaveDocument(file));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(events.calls, (std::vector<std::string>{"BeforeSave", "PlanBeforeSave"}));

  events.calls.clear();
  events.cancelIn.clear();
  EXPECT_TRUE(plan.OnSaveDocument(file));
  EXPECT_EQ(events.calls, (std::vector<std::string>{"BeforeSave", "PlanBeforeSave", "AfterSave", "PlanAfterSave"}));
}

TEST_F(DocumentFiles, SaveAsOfAnUntitledPlanThroughTheClosePromptWritesOnce) {
  auto plan = context.MakeDocument();
  plan->SetTitle("Plan1");
  plan->OnNewDocument();
  plan->SetDocumentShell(&shell);
  // OnNewDocument puts "Untitled " in front of the title set before it, and that full title is
  // later used in the close question and as the proposed file name.
  EXPECT_EQ(plan->GetTitle(), "Untitled Plan1");
  RecordingFileEvents events;
  plan->SetPlanFileEvents(&events);
  plan->SetModifiedFlag(true);

  prompt->Script(PromptResult::Yes);
  const fs::path chosen = File("First.plan");
  shell.ScriptDialog(chosen.string());
  EXPECT_TRUE(plan->CanCloseFrame());
  EXPECT_EQ(prompt->MessageTexts().back(), "Save changes to Untitled Plan1?");
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_EQ(shell.requests[0].fileName, "Untitled Plan1");
  // The close events come before the question and the save. Each save event appears once, so
  // answering Yes and choosing a name leads to a single save.
  EXPECT_EQ(events.calls, (std::vector<std::string>{"PlanBeforeClose", "BeforeClose", "BeforeSave", "PlanBeforeSave",
                                                    "AfterSave", "PlanAfterSave"}));
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_EQ(plan->GetPathName(), chosen);
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(DocumentFiles, ClosingAsksOnlyForTheLastWindowAndACancelKeepsThePlan) {
  CBrenmoDoc& plan = Populated(2);
  RecordingFileEvents events;
  plan.SetPlanFileEvents(&events);
  plan.SetModifiedFlag(true);

  shell.mainViews = 2;
  // With a second main view open, closing one window does not close the plan, so it is allowed
  // without events or questions even though the plan is modified.
  EXPECT_TRUE(plan.CanCloseFrame());
  EXPECT_TRUE(events.calls.empty());
  shell.closingForbidden = true;
  shell.mainViews = 1;
  // With one view left, the shell's ban alone is enough to refuse the close.
  EXPECT_FALSE(plan.CanCloseFrame());
  shell.closingForbidden = false;

  // A Cancel of the application's event still reaches the plan's own.
  events.cancelIn = "PlanBeforeClose";
  EXPECT_FALSE(plan.CanCloseFrame());
  EXPECT_TRUE(events.closeSawCancel);
  // A close cancelled by an event ends before the user is asked whether to save.
  EXPECT_TRUE(prompt->MessageTexts().empty());

  events.cancelIn.clear();
  prompt->Script(PromptResult::Cancel);
  EXPECT_FALSE(plan.CanCloseFrame());
  prompt->Script(PromptResult::No);
  EXPECT_TRUE(plan.CanCloseFrame());
  // No allows the close without saving, so the plan is still marked as modified.
  EXPECT_TRUE(plan.IsModified());

  plan.OnCloseDocument();
  EXPECT_EQ(shell.lastPlanClosed, 1);
  EXPECT_EQ(shell.modulesStopped, 1);
}

TEST_F(DocumentFiles, MakeUntitledDropsTheFile) {
  CBrenmoDoc& plan = Populated(2);
  const fs::path file = File("Template.plan");
  ASSERT_TRUE(plan.OnSaveDocument(file));
  plan.SetPathName(file, false);
  shell.untitledCounter = 2;
  plan.MakeUntitled();
  // The number is the shell's counter plus one: 2 gives "Untitled Plan 3".
  EXPECT_EQ(plan.GetTitle(), "Untitled Plan 3");
  EXPECT_TRUE(plan.GetPathName().empty());
  EXPECT_FALSE(plan.IsFileLocked());
  // Besides clearing the path, making the plan untitled releases the lock, so others can open the
  // template.
  EXPECT_FALSE(IsPlanFileInUse(file));
}

}  // namespace

}  // namespace quel
