// Damaged MPX files: records of numbers the format does not have are
// counted and named, a file of nothing else is refused saying why, and a
// plan that can take no more tasks stops the import with a message.
#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/string_ids.h"
#include "model/records/plan_records.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/mpx/mpx_test_support.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

TEST(MpxRecordNumbers, TheFormatsNumbersAreKnownOthersAreNot) {
  // The numbers are matched as text: "011" is known but "070" is not, so a leading zero is not
  // simply dropped. "7O" ends in a letter O.
  for (const char* known : {"0", "10", "11", "011", "12", "30", "51", "70", "72", "75", "76", "81"})
    EXPECT_TRUE(IsKnownMpxRecordNumber(known)) << known;
  for (const char* unknown : {"99", "070", "7O", "", "13", "-70"}) EXPECT_FALSE(IsKnownMpxRecordNumber(unknown)) << unknown;
}

TEST(MpxDamagedFiles, RecordsOfUnknownNumbersAreCountedAndNamed) {
  MpxImportRun run;
  ASSERT_EQ(run.ImportText("MPX,x\r\n61,90,1,40\r\n70,1,A,2d\r\n99,what\r\n070,2,B,1d\r\n70,3,C,1d\r\n"), 1)
      << run.AllWarnings();
  EXPECT_EQ(run.Plan().GetTaskCount(), 2);
  const std::string warnings = run.AllWarnings();
  EXPECT_NE(warnings.find(Format("WARNING: 2 %s passed over; the first: line 4: 99; line 5: 070",
                                 LoadResString(kStrPassedMpxUnknownRecord))),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find(Format(LoadResString(kStrPassedOverSummary), 2)), std::string::npos) << warnings;
}

TEST(MpxDamagedFiles, AFileOfUnknownRecordsOnlyIsRefusedSayingWhy) {
  MpxImportRun run;
  // The letter O in "7O" makes the only task line an unknown record. The file is written here
  // first because the message must quote its path.
  const std::filesystem::path file = run.Test().WriteFile("nothing.mpx", "MPX,x\r\n61,90,1,40\r\n7O,1,A,2d\r\n");
  EXPECT_EQ(run.Import(file), 0);
  ASSERT_FALSE(run.Prompt().Messages().empty());
  EXPECT_EQ(run.Prompt().Messages().back().text,
            Format(LoadResString(kStrNothingImportable), file.string(), LoadResString(kStrPassedMpxUnknownRecord)));
}

TEST(MpxDamagedFiles, APlanThatTakesNoMoreTasksStopsTheImportWithAMessage) {
  ImportTestContext test;
  auto plan = test.MakeNewPlan();
  const CTask filler = plan->GetRecords().GetDefaultTask();
  // Starting at 1 appends one task fewer than the limit. The file's first task takes the last
  // place, and the second, 00002, is the one refused.
  for (int t = 1; t < PlanRecords::kMaxTasks; ++t) ASSERT_TRUE(plan->AppendTask(filler, false));
  CImport run(test.Context(), *plan);
  CMPXImport mpx(run, "full.mpx");
  // Units and text must be set before ReadMpxFile, which is given nothing but the reader.
  mpx.SetSubUnitsPerDay(1);
  mpx.SetText("MPX,x\r\n61,90,1,40\r\n70,1,A,2d\r\n70,2,B,2d\r\n");
  EXPECT_EQ(ReadMpxFile(mpx), 0);
  ASSERT_FALSE(test.Prompt().Shown().empty());
  EXPECT_EQ(test.Prompt().Shown().back().text, Format(LoadResString(kStrTaskRefused), "00002"));
}

}  // namespace
}  // namespace quel
