// The XER writer reached through the document's save, and a plan written
// and read back through the XER import.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include "document/brenmo_doc.h"
#include "document/files/plan_file_lock.h"
#include "exchange/exchange_formats.h"
#include "exchange/framework/import.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xer/xer_export_test_support.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/child_process.h"

namespace quel {
namespace {

// Exports plans to XER files, through OnSaveDocument or by constructing CXERExport directly, and
// checks the result as tables, as raw bytes or as a plan imported again. The fixture gives the
// plan its foreign writers, through which a save to an .xer path reaches the XER writer, and a
// scripted prompt whose recorded messages the failure tests read. Constructing CXERExport does the
// whole write; Written(), Bytes() and ChangedValues() then report on it. A failed export must
// leave both the target and the plan's modified state as they were.
class XerExportSave : public XerExportTest {
 protected:
  XerExportSave() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    plan_->SetForeignWriter(&PlanForeignWriters());
  }
  std::shared_ptr<XerScriptedPrompt> prompt_;
};

TEST_F(XerExportSave, SavingToAnXerPathWritesTheFile) {
  AddTask("A", 2);
  plan_->SetModifiedFlag(true);
  // The extension is in capitals on purpose: the writer has to be chosen whatever its case.
  const std::filesystem::path file = test_.Files() / "Export.XER";
  ASSERT_TRUE(plan_->OnSaveDocument(file));
  const XerFileTables tables = ReadXerTables(file);
  ASSERT_EQ(tables.Rows("TASK").size(), 1u);
  EXPECT_EQ(tables.Rows("TASK")[0].at("task_code"), "A");
  EXPECT_TRUE(ReadImportTestFile(file).starts_with("ERMHDR\t5.0.0\t"));
  // An export is not the plan's own file.
  EXPECT_TRUE(plan_->IsModified());
}

TEST_F(XerExportSave, AnExportKeepsTheLockOnThePlansOwnFile) {
  AddTask("A");
  const std::filesystem::path own = test_.Files() / "Own.plan";
  ASSERT_TRUE(plan_->OnSaveDocument(own));
  // Saving and then naming the file makes it the plan's own, and the next line makes sure the lock
  // is held before the export is tried.
  plan_->SetPathName(own, false);
  ASSERT_TRUE(plan_->IsFileLocked());
  ASSERT_TRUE(plan_->OnSaveDocument(test_.Files() / "Export.xer"));
  EXPECT_TRUE(plan_->IsFileLocked());
  // Asks about the file as well as the plan, so a plan that merely believed it held the lock would
  // not pass.
  EXPECT_TRUE(IsPlanFileInUse(own));
}

TEST_F(XerExportSave, AnUnwritableTargetFailsTheSaveAndKeepsWhatWasThere) {
  AddTask("A");
  plan_->SetModifiedFlag(true);
  const std::filesystem::path missing = test_.Files() / "no such folder" / "x.xer";
  EXPECT_FALSE(plan_->OnSaveDocument(missing));
  ASSERT_FALSE(prompt_->Messages().empty());
  // The message must name the file, so that the user knows which save failed.
  EXPECT_NE(prompt_->Messages().back().text.find("x.xer"), std::string::npos) << prompt_->Messages().back().text;
  EXPECT_TRUE(plan_->IsModified());
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A folder in the target's place is left as it was.
  const std::filesystem::path folder = test_.Files() / "taken.xer";
  std::filesystem::create_directory(folder);
  // The inner folder reveals whether the target was emptied or replaced by a new folder of the
  // same name.
  std::filesystem::create_directory(folder / "inside");
  EXPECT_FALSE(plan_->OnSaveDocument(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  EXPECT_TRUE(plan_->IsModified());
}

// Larger than the writer's chunks: every chunk goes out converted and the
// characters outside ASCII survive the chunk ends.
TEST_F(XerExportSave, AFileOfManyChunksHoldsEveryRowInTheCodePage) {
  constexpr int kTasks = 4000;
  // Each description holds two characters outside ASCII, which take two bytes each in UTF-8 and
  // one in the code page. With 4000 rows, some text is likely to fall across the end of a chunk.
  for (int t = 0; t < kTasks; ++t) plan_->GetTask(AddTask("T" + std::to_string(t)))->Description = "T\u00e2che \u00e9";
  const std::filesystem::path file = test_.Files() / "large.xer";
  const CXERExport writer(*plan_, file, kXerExportVersion6);
  ASSERT_TRUE(writer.Written());
  const std::string bytes = ReadImportTestFile(file);
  EXPECT_GT(bytes.size(), 600000u);  // several chunks
  EXPECT_EQ(writer.Bytes(), bytes.size());
  // One \xE9 byte per task means that no accented letter was lost or written twice. The data has
  // no question mark of its own, so a '?' in the file would be a failed conversion.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\xE9'), kTasks);
  EXPECT_EQ(bytes.find('?'), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\r\n%E\r\n"));
  const XerFileTables tables = ReadXerTables(file);
  ASSERT_EQ(tables.Rows("TASK").size(), static_cast<std::size_t>(kTasks));
  // The literal is split because the "c" after \xE2 is a hexadecimal digit and would be read as
  // part of the escape.
  EXPECT_EQ(tables.Rows("TASK").back().at("task_name"), "T\xE2" "che \xE9");
}

// A value outside the code page is written with '?' and then named, after
// the file is whole.
TEST_F(XerExportSave, ValuesOutsideTheCodePageAreListedOnceTheFileIsWritten) {
  plan_->GetTask(AddTask("A"))->Description = "Br\u00fccke \u0141\u00f3d\u017a";
  plan_->GetTask(AddTask("B"))->Description = "Plain";
  const std::filesystem::path file = test_.Files() / "lossy.xer";
  const CXERExport writer(*plan_, file, kXerExportVersion6);
  ASSERT_TRUE(writer.Written());
  const XerFileTables tables = ReadXerTables(file);
  ASSERT_EQ(tables.Rows("TASK").size(), 2u);
  // The code page holds the u and o with their accents but not the first and last letters of the
  // second word, which become '?'.
  EXPECT_EQ(tables.Rows("TASK")[0].at("task_name"), "Br\xFC" "cke ?\xF3" "d?");
  const std::string taskId = tables.Rows("TASK")[0].at("task_id");
  // Values are listed, not characters: two letters were replaced in this description, yet it
  // appears once, and the plain task not at all.
  ASSERT_EQ(writer.ChangedValues().size(), 1u);
  EXPECT_EQ(writer.ChangedValues()[0].table, "TASK");
  EXPECT_EQ(writer.ChangedValues()[0].field, "task_name");
  EXPECT_EQ(writer.ChangedValues()[0].id, taskId);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text,
            "The XER file was written, but these values have characters that its code page cannot hold; they were "
            "written with \"?\" in their place:\nTASK task_name, ID " + taskId);
}

// A write that fails half-way (here: the process's file size limit)
// fails the export, names the file and leaves the old file as it was.
TEST_F(XerExportSave, AWriteFailingHalfWayKeepsTheOldFile) {
  // The plan must produce more than the 300000 bytes allowed below, or the write would succeed and
  // the child return 3.
  for (int t = 0; t < 2000; ++t) AddTask("T" + std::to_string(t));
  const std::filesystem::path file = test_.Files() / "kept.xer";
  std::ofstream(file, std::ios::binary) << "old";
  // The limit holds for a whole process, and once the hard limit is lowered an ordinary process
  // cannot raise it again, so the export runs in a child. The return value tells the outcome: 2
  // means the limit was not set, 3 the write succeeded, 4 no message named the file.
  const int code = RunInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error to the writer; by default the
    // signal would end the process.
    const rlimit limit{300000, 300000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    const CXERExport writer(*plan_, file, kXerExportVersion6);
    if (writer.Written()) return 3;
    if (prompt_->Messages().empty() || prompt_->Messages().back().text.find("kept.xer") == std::string::npos) return 4;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadImportTestFile(file), "old");
  std::vector<std::string> entries;
  // Looks for names that merely contain the target's name, so a partly written companion file left
  // in the folder would be found too.
  for (const auto& entry : std::filesystem::directory_iterator(test_.Files()))
    if (entry.path().filename().string().find("kept.xer") != std::string::npos)
      entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"kept.xer"});
}

TEST_F(XerExportSave, APlanReadsBackEqualExceptForTheListedDifferences) {
  const int a = AddTask("A100", 3);
  const int b = AddTask("B200", 5);
  const int c = AddTask("C300", 2);
  plan_->GetTask(a)->Description = "Dig \"deep\"";
  plan_->GetTask(b)->Calendar = 1;
  // The third argument is the lag and the fourth the kind: (b, c, -1, 3) is expected back as the
  // pair {3, -1}. This first link ends at B200 and so is not among those compared for C300.
  ASSERT_TRUE(plan_->AddLink(a, b, 2, 2, false));
  ASSERT_TRUE(plan_->AddLink(a, c, 0, 0, false));
  ASSERT_TRUE(plan_->AddLink(b, c, -1, 3, false));
  const std::filesystem::path file = Write("round.xer", 2);

  XerReaderOptions options;
  options.tableReaders = XerTableReaders();
  RegisterXerReader(test_.Readers(), options);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ImportOptions importOptions;
  importOptions.saveAsTarget = test_.Files() / "imported.plan";
  ASSERT_EQ(run.Import(file, false, importOptions), 1);
  ASSERT_FALSE(test_.Host().plans.empty());
  CBrenmoDoc& read = *test_.Host().plans.back();
  ASSERT_EQ(read.GetTaskCount(), 3);
  for (int t = 0; t < 3; ++t) {
    const CTask& original = *plan_->GetTask(t);
    int found = -1;
    // Tasks are matched by ID, so the comparison does not depend on the order in which the import
    // adds them.
    ASSERT_TRUE(read.FindTaskIndexById(original.ID, found)) << original.ID;
    const CTask& back = *read.GetTask(found);
    EXPECT_EQ(back.Description, original.Description) << original.ID;
    EXPECT_EQ(back.RemainingDuration, original.RemainingDuration) << original.ID;
  }
  // Links and lags.
  int target = -1;
  ASSERT_TRUE(read.FindTaskIndexById("C300", target));
  const CTask& last = *read.GetTask(target);
  std::vector<std::pair<int, int>> kindsAndLags;
  // A task's predecessor links lie side by side in the link table, starting at FirstLink.
  for (int l = last.FirstLink; l < last.FirstLink + last.PredecessorCount; ++l) {
    const CLink* link = read.GetLink(l);
    // Links that express the hierarchy can lie in the same range. They are left out because the
    // comparison is about the links added above.
    if (link != nullptr && !IsHierarchyLinkKind(link->Kind)) kindsAndLags.emplace_back(link->Kind, link->Lag);
  }
  // Sorted by kind and then lag, so the order of the links in the file does not matter.
  std::sort(kindsAndLags.begin(), kindsAndLags.end());
  EXPECT_EQ(kindsAndLags, (std::vector<std::pair<int, int>>{{0, 0}, {3, -1}}));
  // Calendars come back by name.
  EXPECT_GE(read.GetCalendars().FindCalendar(plan_->GetCalendars().GetCalendar(1)->Name), 0);
}

}  // namespace
}  // namespace quel
