// The exports by interface version: the field lists, the additional fields
// of activities with their Code and UDF children, and the small queries
// (global preferences, the user field catalogue, documents), on SQLite and
// on the throwaway PostgreSQL cluster.
#include <gtest/gtest.h>

#include "exchange/enterprise/export/activity_extras.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/documents.h"
#include "exchange/enterprise/export/field_lists.h"
#include "exchange/enterprise/export/global_preferences.h"
#include "exchange/enterprise/export/user_field_types.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/enterprise/session/interface_version.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/exchange/enterprise/exported_objects.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

using Names = std::vector<std::string>;

std::size_t CountOf(const std::optional<Names>& names) { return names ? names->size() : 0; }

TEST(ExportFieldNames, ListsByExportAndInterfaceVersion) {
  const Names extras = {"UserText1", "UserNumber1"};
  const struct {
    const char* method;
    const char* version;
    bool withExtras;
    std::size_t count;  // 0: no list, every mapped field
  } cases[] = {
      {"exportActivities", "3.5.1", true, 59},  {"exportActivities", "4.0", false, 34},
      {"exportActivities", "4.0", true, 36},    {"exportActivities", "5.0", true, 41},
      {"exportActivities", "6.2", false, 39},   {"exportActivities", "7.0.1", true, 0},
      // The leading number decides: "30.1" is no version 3.
      {"exportActivities", "30.1", false, 0},   {"exportActivities", "abc", true, 0},
      {"exportProjects", "3.5.1", false, 11},   {"exportProjects", "4.0", false, 9},
      {"exportProjects", "4.1", false, 8},      {"exportProjects", "4.10", false, 0},
      {"exportProjects", "5.0", false, 0},      {"exportResources", "abc", false, 6},
      {"exportResourceAssignments", "3.5.1", false, 6}, {"exportResourceAssignments", "5.0", false, 18},
      {"exportRelationships", "7.0.1", false, 6}, {"exportProjectRisks", "4.0", false, 7},
      {"loadUDFTypes", "5.0", false, 4},        {"exportActivityCodeAssignments", "6.2", false, 3},
      {"exportUDFValues", "3.5.1", false, 8},   {"exportEPS", "5.0", false, 0},
      {"ExportActivities", "5.0", false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountOf(ExportFieldNames(c.method, c.version, c.withExtras ? extras : Names())), c.count)
        << c.method << " " << c.version;
  const Names five = *ExportFieldNames("exportActivities", "5.0", extras);
  EXPECT_EQ(Names(five.end() - 2, five.end()), extras);
  EXPECT_EQ(ExportFieldNames("exportResources", "3.5.1")->back(), "IsLabor");
  EXPECT_EQ(ExportFieldNames("exportResources", "5.0")->back(), "ResourceType");
  const Names projects = *ExportFieldNames("exportProjects", "4.1");
  EXPECT_EQ(std::count(projects.begin(), projects.end(), "SequenceNumber"), 0);
}

TEST(InterfaceVersion, PartsOfTheVersionText) {
  const struct {
    const char* version;
    const char* parts[4];
  } cases[] = {
      {"7.0.1", {"7", "0", "1", "0"}}, {"10.2.3.4", {"10", "2", "3", "4"}}, {"5", {"5", "0", "0", "0"}},
      {"abc", {"0", "0", "0", "0"}},   {"6.x.2", {"6", "0", "2", "0"}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(VersionNumberPart(c.version, i), c.parts[i]) << c.version << " " << i;
  EXPECT_EQ(MajorVersion("10.2"), 10);
  EXPECT_EQ(MajorVersion("v5"), std::nullopt);
}

class VersionedExportTest : public testing::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
    LoadXerIntoDatabase(SourceTreePath("tests/exchange/enterprise/data/every_field.xer"), *db_);
  }
  testing::ExportedFile Export(const ExportPart& part) {
    ExportBusinessObjects(*db_, {part}, out_);
    return testing::ReadExportedFile(out_);
  }
  static Names FieldNames(const testing::ExportedObject& object) {
    Names names;
    for (const auto& [name, value] : object.fields) names.push_back(name);
    return names;
  }

  TempDir dir_;
  std::filesystem::path out_ = dir_.path() / "out.xml";
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(VersionedExportTest, ActivitiesCarryTheListInItsOrderThenTheirCodeAndUserFieldChildren) {
  const AdditionalFields sorted =
      SortAdditionalFields(*db_, {"UserText1", "CostEst", CodeValueObjectIdFieldName("12"), "UserNumber1",
                                  CodeValueFieldName("12"), "CostEst", "NoSuchField"});
  EXPECT_EQ(sorted.fields, (Names{"UserText1", "UserNumber1"}));
  ASSERT_EQ(sorted.children.size(), 2u);
  EXPECT_EQ(sorted.children[0], (ExtraChild{ExtraChild::Kind::kUdf, "101"}));
  EXPECT_EQ(sorted.children[1], (ExtraChild{ExtraChild::Kind::kCode, "12"}));

  const Names list = *ExportFieldNames("exportActivities", "5.0", sorted.fields);
  ExportPart part{BusinessObject::kActivity, IdOfText("201"), {}, list, {}, sorted.children};
  const testing::ExportedFile file = Export(part);
  ASSERT_TRUE(file.parsed);
  ASSERT_EQ(file.objects.size(), 2u);
  const testing::ExportedObject& full = file.objects[0];
  EXPECT_EQ(FieldNames(full), list);
  EXPECT_EQ(*full.Field("RemainingLaborCost"), "850");
  EXPECT_EQ(*full.Field("RemainingExpenseCost"), "15.5");
  EXPECT_EQ(*full.Field("ActualMaterialCost"), "50");
  EXPECT_EQ(*full.Field("PlannedTotalCost"), "1660.5");
  EXPECT_EQ(*full.Field("DurationPercentComplete"), "40");
  EXPECT_EQ(*full.Field("UserText1"), "Text 1");
  EXPECT_EQ(*full.Field("DurationType"), "DT_FixedDUR2");
  ASSERT_EQ(full.nested.size(), 2u);
  EXPECT_EQ(full.nested[0].element, "UDF");
  EXPECT_EQ(full.nested[0].fields, (std::vector<std::pair<std::string, std::string>>{
                                       {"TypeObjectId", "101"}, {"CostValue", "1234.5"}}));
  EXPECT_EQ(full.nested[1].element, "Code");
  EXPECT_EQ(full.nested[1].fields, (std::vector<std::pair<std::string, std::string>>{
                                       {"TypeObjectId", "12"}, {"ValueObjectId", "1201"}}));
  // The activity with neither a code value nor the user field gets no child.
  EXPECT_TRUE(file.objects[1].nested.empty());
  EXPECT_EQ(file.objects[1].Field("RemainingLaborCost"), nullptr);
}

TEST_P(VersionedExportTest, TheOldestInterfacesListFindsEveryOneOfItsFieldsFilled) {
  const Names list = *ExportFieldNames("exportActivities", "3.5.1");
  const testing::ExportedFile activities = Export({BusinessObject::kActivity, IdOfText("201"), {}, list, {}, {}});
  ASSERT_FALSE(activities.objects.empty());
  EXPECT_EQ(FieldNames(activities.objects[0]), list);
  const Names projectList = *ExportFieldNames("exportProjects", "3.5.1");
  const testing::ExportedFile projects = Export({BusinessObject::kProject, std::nullopt, {}, projectList, {}, {}});
  ASSERT_EQ(projects.objects.size(), 1u);
  EXPECT_EQ(FieldNames(projects.objects[0]), projectList);
  EXPECT_EQ(*projects.objects[0].Field("UserText2"), "Phase 2");
  EXPECT_EQ(*projects.objects[0].Field("SequenceNumber"), "3");
}

TEST_P(VersionedExportTest, GlobalPreferencesAreReadAsSetAndDefaultUntilThen) {
  const GlobalPreferences untouched = ReadGlobalPreferences(*db_);
  EXPECT_EQ(untouched.hoursPerDay, 8);
  EXPECT_EQ(untouched.hoursPerWeek, 40);
  EXPECT_FALSE(untouched.useCalendarTimePeriods);
  WriteGlobalPreferences(*db_, {.hoursPerDay = 7.5, .hoursPerWeek = 37.5, .useCalendarTimePeriods = true});
  GlobalPreferenceChanges weekOnly;
  weekOnly.hoursPerWeek = 36.0;
  WriteGlobalPreferences(*db_, weekOnly);
  const GlobalPreferences set = ReadGlobalPreferences(*db_);
  EXPECT_EQ(set.hoursPerDay, 7.5);
  EXPECT_EQ(set.hoursPerWeek, 36.0);
  EXPECT_TRUE(set.useCalendarTimePeriods);
  db_->Execute("DROP TABLE DB_INFO");
  EXPECT_THROW(ReadGlobalPreferences(*db_), MissingDataError);
}

TEST_P(VersionedExportTest, TheUserFieldCatalogueOfASubjectAreaInIdOrder) {
  const std::vector<UserFieldType> activity = ListUserFieldTypes(*db_, "TASK");
  ASSERT_EQ(activity.size(), 35u);
  EXPECT_EQ(activity[0].objectId, "1");
  EXPECT_EQ(activity[0].fieldName, "UserStartDate1");
  EXPECT_EQ(activity[0].dataType, "FT_START_DATE");
  EXPECT_EQ(activity.back().objectId, "101");
  EXPECT_EQ(activity.back().title, "Cost estimate");
  EXPECT_EQ(activity.back().dataType, "FT_MONEY");
  const std::vector<UserFieldType> project = ListUserFieldTypes(*db_, "PROJECT");
  ASSERT_EQ(project.size(), 2u);
  EXPECT_EQ(project[1].fieldName, "UserText2");
  db_->Execute("UPDATE UDFTYPE SET udf_type_label = NULL WHERE udf_type_id = '202'");
  try {
    ListUserFieldTypes(*db_, "PROJECT");
    ADD_FAILURE() << "a type without a title was listed";
  } catch (const UserFieldTitleMissing& error) {
    EXPECT_NE(std::string(error.what()).find("202"), std::string::npos) << error.what();
  }
}

TEST_P(VersionedExportTest, DocumentsAttachOnlyToObjectsThatExist) {
  EXPECT_TRUE(CreateDocument(*db_, "301", "Risk report", "/srv/docs/r.html"));
  EXPECT_TRUE(CreateDocument(*db_, " 201x", "Plan", "/srv/docs/p.html"));
  EXPECT_FALSE(CreateDocument(*db_, "999", "Lost", "/srv/docs/l.html"));
  std::vector<SqlRow> rows;
  db_->Query("SELECT doc_id, obj_id, doc_title, private_loc FROM DOCUMENT ORDER BY doc_id", {},
             [&](const SqlRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (SqlRow{"1", "301", "Risk report", "/srv/docs/r.html"}));
  EXPECT_EQ(rows[1][1], "201");
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(VersionedExportTest);

}  // namespace
}  // namespace quel::enterprise
