// The update of the Microsoft Project file a plan came from: the mapping
// text and its list lines, each plan value written into the task of the
// same unique ID through the stand-in, refusals logged by kind, and the
// runs that write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/framework/import_reader_table.h"
#include "exchange/msproject/export/msp_update_model.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "exchange/msproject/msp_plan_values.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/plan_texts.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/exchange/msproject/msp_stand_in_run.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Positions in the offered custom field list: Cost1 first, Text1 at 90.
constexpr int kCost1Position = 0;
constexpr int kStart1Position = 80;
constexpr int kText1Position = 90;

class MspUpdateTest : public MspStandInRun {
 protected:
  // The small project read through Microsoft Project from "source.xml".
  CBrenmoDoc& ImportedPlan() {
    source_ = test_.WriteFile("source.xml", WriteMspProjectXml(MakeSmallMspProject()));
    EXPECT_NE(ImportFile(source_), 0);
    return Plan();
  }
  // The value of a custom field of the source file's task of that name.
  std::string SourceValue(const std::string& name, const std::string& fieldId) {
    MspProjectFile file;
    std::string error;
    EXPECT_TRUE(file.Load(source_, error)) << error;
    for (const XmlElement& task : file.Collection("Tasks")->children) {
      if (ChildText(task, "Name") != name) continue;
      for (const XmlElement& value : task.children)
        if (value.name == "ExtendedAttribute" && ChildText(value, "FieldID") == fieldId)
          return std::string(ChildText(value, "Value"));
      return "";
    }
    return "<no task>";
  }

  fs::path source_;
};

TEST_F(MspUpdateTest, TheMappingTextReadsBackAsTheListsLines) {
  CBrenmoDoc& plan = ImportedPlan();
  MspUpdateModel model(plan);
  model.Load();
  EXPECT_EQ(model.Source(), source_.string());
  ASSERT_GT(model.MspFields().size(), static_cast<std::size_t>(kText1Position));
  model.LoadMappings("2#^^   2^^|90#MSP Outline Number|0");
  ASSERT_EQ(model.Lines().size(), 2u);
  EXPECT_EQ(model.Lines()[0], "Description\t->            Text1");
  EXPECT_EQ(model.Lines()[1], "MSP Outline Number\t->            Cost1");
  EXPECT_EQ(model.GetMappingsText(), "2#^^   2^^|90#MSP Outline Number|0");
  // A file round trip keeps the text.
  const fs::path file = test_.Files() / "mine.mfMSP";
  ASSERT_TRUE(model.SaveMappingFile(file));
  MspUpdateModel other(plan);
  other.Load();
  ASSERT_TRUE(other.LoadMappingFile(file));
  EXPECT_EQ(other.Lines(), model.Lines());
  EXPECT_FALSE(other.LoadMappingFile(test_.Files() / "missing.mfMSP"));
  EXPECT_EQ(other.Lines(), model.Lines()) << "a file that cannot be read changes nothing";
}

TEST_F(MspUpdateTest, ThePlansOwnMappingsComeBackAndTheProfilesServeOnlyPlansWithout) {
  CBrenmoDoc& plan = ImportedPlan();
  test_.GetProfile().WriteProfileString("Microsoft", "Mappings", "1#^^   2^^|91");
  {
    MspUpdateModel model(plan);
    model.Load();
    ASSERT_EQ(model.Lines().size(), 1u);
    EXPECT_EQ(model.Lines()[0], "Description\t->            Text2");
  }
  plan.GetPlanTexts().SetPlanData(kMspMppMappingsData, "1#^^   2^^|90");
  MspUpdateModel model(plan);
  model.Load();
  ASSERT_EQ(model.Lines().size(), 1u);
  EXPECT_EQ(model.Lines()[0], "Description\t->            Text1");
}

TEST_F(MspUpdateTest, AFieldWhoseNameWouldBreakTheTextIsRefused) {
  CBrenmoDoc& plan = ImportedPlan();
  const int field = plan.GetTaskFields().FindOrAddUserField("Zone#1", 1);
  MspUpdateModel model(plan);
  model.Load();
  EXPECT_FALSE(model.AddMapping(field, kText1Position));
  EXPECT_TRUE(model.Items().empty());
  EXPECT_TRUE(model.AddMapping(task_field::kDescription, kText1Position));
  EXPECT_EQ(model.Items().size(), 1u);
}

TEST_F(MspUpdateTest, UpdateNowWritesEachValueIntoTheTaskOfTheSameUniqueId) {
  CBrenmoDoc& plan = ImportedPlan();
  // A task the file never had: no "MSP Unique ID".
  CTask extra = plan.GetRecords().GetDefaultTask();
  extra.ID = "NEW";
  extra.Description = "New";
  ASSERT_TRUE(plan.AppendTask(extra, false));
  MspUpdateModel model(plan);
  model.Load();
  ASSERT_TRUE(model.AddMapping(task_field::kDescription, kText1Position));
  ASSERT_TRUE(model.AddMapping(task_field::kRemainingCost, kCost1Position));
  ASSERT_TRUE(model.AddMapping(task_field::kNudgedDate, kStart1Position));
  MallorProgressLog log;
  ASSERT_EQ(model.UpdateMSPFile(log, false), 1);

  EXPECT_EQ(SourceValue("Dig", "188743731"), "Dig");
  EXPECT_EQ(SourceValue("Sign", "188743731"), "Sign");
  const std::string& details = log.Details();
  EXPECT_NE(details.find("Updating...Text1\r\n"), std::string::npos) << details;
  // The task without a unique ID is refused once for the text row; the
  // cost row adds no line; empty dates write nothing.
  std::size_t refusals = 0;
  for (std::size_t at = details.find("Could not set text format"); at != std::string::npos;
       at = details.find("Could not set text format", at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 1u) << details;
  EXPECT_EQ(details.find("Could not set date format"), std::string::npos) << details;
  EXPECT_EQ(log.StatusLine(), "Update complete");
  EXPECT_EQ(log.Position(), 3 * plan.GetTaskCount() + 1);
}

// A data map row of kind "DATE" takes a plan date only where the project's
// field is one of the ten start fields.
TEST_F(MspUpdateTest, DateRowsWriteOnlyIntoStartFields) {
  CBrenmoDoc& plan = ImportedPlan();
  const fs::path folder = test_.Files() / "program";
  fs::create_directories(folder);
  std::ofstream(folder / "MSPdatamap_v2008.dat")
      << "<start>\n188743732|Start1|DATE|Start1|0\n188743945|Date1|DATE|Date1|0\n<end>\n";
  test_.Context().m_strProgramFolder = folder;
  constexpr int kDate1Position = 10;
  MspUpdateModel model(plan);
  model.Load();
  ASSERT_TRUE(model.AddMapping(task_field::kEarlyStart, kStart1Position));
  ASSERT_TRUE(model.AddMapping(task_field::kStart, kDate1Position));
  MallorProgressLog log;
  ASSERT_EQ(model.UpdateMSPFile(log, false), 1);
  EXPECT_EQ(SourceValue("Dig", "188743732").rfind("20", 0), 0u) << SourceValue("Dig", "188743732");
  EXPECT_EQ(SourceValue("Dig", "188743945"), "") << "Date1 is no start field";
  EXPECT_NE(log.Details().find("Updating...Date1"), std::string::npos) << log.Details();
}

TEST_F(MspUpdateTest, RunsThatHaveNothingToWriteEndWithoutWriting) {
  CBrenmoDoc& plan = ImportedPlan();
  MspUpdateModel empty(plan);
  empty.Load();
  MallorProgressLog log;
  EXPECT_EQ(empty.UpdateMSPFile(log, false), 0);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().back().text, "There is nothing to update.");

  // The source is gone: Microsoft Project's message, nothing written, a
  // normal end.
  MspUpdateModel model(plan);
  model.Load();
  ASSERT_TRUE(model.AddMapping(task_field::kDescription, kText1Position));
  fs::remove(source_);
  EXPECT_EQ(model.UpdateMSPFile(log, false), 1);
  EXPECT_FALSE(fs::exists(source_));
  EXPECT_EQ(log.StatusLine(), "Update complete");
}

}  // namespace
}  // namespace quel
