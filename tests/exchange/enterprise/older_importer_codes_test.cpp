// The older importer reads an activity's code values and user fields from
// the "Code" and "UDF" children the bridge writes into each activity of a
// 5.0 installation, while it builds the task; the newer one asks for them in
// batched queries afterwards. Both must give the same fields and values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

const char* const kChosenFieldNames[] = {"Phase", "Risk Owner", "Review Start", "Count"};

class EnterpriseOlderImporterCodesTest : public testing::EnterpriseImportTest {
 protected:
  std::string XerFixture() const override { return "tests/data/xer/resources_and_codes.xer"; }
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    // The older interface asks for user fields by the names the installation
    // gives them; the file filled in labels only.
    OpenTargetDatabase(database_.string())
        ->ExecuteScript("UPDATE UDFTYPE SET udf_type_name = 'user_field_' || udf_type_id;");
    const std::string global = GlobalFieldsSectionOf("PMDB");
    profile_->WriteProfileString(global, "ActivityCodeType1", FormatCodeTypeEntry({"Phase", "1", true}));
    profile_->WriteProfileString(global, "ActivityField1",
                                 FormatFieldEntry({"FT_TEXT", "user_field_1", "Risk Owner", "Risk Owner", "1", true}));
    profile_->WriteProfileString(
        global, "ActivityField2",
        FormatFieldEntry({"FT_START_DATE", "user_field_2", "Review Start", "Review Start", "2", true}));
    profile_->WriteProfileString(global, "ActivityField6",
                                 FormatFieldEntry({"FT_INT", "user_field_6", "Count", "Count", "6", true}));
  }
  // Project 101 through the importer of that version, on an installation of
  // the interface it was made for.
  CBrenmoDoc* ImportWith(ImporterVersion version) {
    const char* interface = version == ImporterVersion::V4 ? "5.0" : "7.0.1";
    SetInterfaceVersion(root_.path() / "vantry", interface);
    profile_->WriteProfileString("Varendel", "JavaAPIVersionNumber", interface);
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, "101");
    CVantryJImport importer(version, ImportSetup());
    if (importer.Import() != 1) return nullptr;
    return importer.NewPlan();
  }
  // Each task's text in each chosen field, by task ID.
  static std::map<std::string, std::map<std::string, std::string>> ChosenFieldTexts(CBrenmoDoc& plan) {
    std::map<std::string, std::map<std::string, std::string>> texts;
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& task = *plan.GetTask(t);
      if (task.ExternalUnique <= 0) continue;  // the project's summary
      for (const char* field : kChosenFieldNames) texts[task.ID][field] = plan.GetTaskUserFieldTextByName(task, field);
    }
    return texts;
  }
};

TEST_F(EnterpriseOlderImporterCodesTest, ReadsCodeValuesAndUserFieldsFromTheActivitysChildren) {
  CBrenmoDoc* plan = ImportWith(ImporterVersion::V4);
  ASSERT_NE(plan, nullptr);
  auto texts = ChosenFieldTexts(*plan);
  ASSERT_TRUE(texts.count("A1") && texts.count("A2") && texts.count("A3"));
  EXPECT_EQ(texts["A1"]["Phase"], "B.X");
  EXPECT_EQ(texts["A2"]["Phase"], "A");
  EXPECT_EQ(texts["A3"]["Phase"], "") << "its value belongs to another type's tree";
  const std::string owner = texts["A1"]["Risk Owner"];
  EXPECT_TRUE(owner == "Alice" || owner == "Bob") << owner;
  EXPECT_EQ(texts["A3"]["Count"], "7");
  EXPECT_EQ(texts["A2"]["Count"], "") << "its value \"abc\" is no number";
  int field = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "Phase"));
  EXPECT_EQ(plan->GetTaskFields().GetField(field).GetCodeValueCount(), 5);
  int weight = -1;
  EXPECT_FALSE(plan->GetTaskFields().FindUserFieldByName(weight, "Weight")) << "not chosen";
}

// Values of the two importers that may differ, with their causes.
struct OlderImporterDifference {
  const char* taskId;
  const char* field;
  const char* cause;
};
const OlderImporterDifference kOlderImporterDifferences[] = {
    {"A1", "Risk Owner",
     "the file gives A1 two values of the field: the older importer keeps the first child, the newer the last "
     "value record"},
};

TEST_F(EnterpriseOlderImporterCodesTest, GivesTheNewerImportersValues) {
  CBrenmoDoc* older = ImportWith(ImporterVersion::V4);
  ASSERT_NE(older, nullptr);
  CBrenmoDoc* newer = ImportWith(ImporterVersion::V6);
  ASSERT_NE(newer, nullptr);
  auto olderTexts = ChosenFieldTexts(*older);
  auto newerTexts = ChosenFieldTexts(*newer);
  EXPECT_EQ(newerTexts["A1"]["Review Start"], "03/03/2009");
  for (const OlderImporterDifference& difference : kOlderImporterDifferences) {
    olderTexts[difference.taskId].erase(difference.field);
    newerTexts[difference.taskId].erase(difference.field);
  }
  EXPECT_EQ(olderTexts, newerTexts);
  int olderPhase = -1;
  int newerPhase = -1;
  ASSERT_TRUE(older->GetTaskFields().FindUserFieldByName(olderPhase, "Phase"));
  ASSERT_TRUE(newer->GetTaskFields().FindUserFieldByName(newerPhase, "Phase"));
  EXPECT_EQ(older->GetTaskFields().GetField(olderPhase).CodeValues,
            newer->GetTaskFields().GetField(newerPhase).CodeValues);
}

}  // namespace
}  // namespace quel::enterprise
