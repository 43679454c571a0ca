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

// A missing list and an empty one both count as 0, which lets the table below express "no list" as
// a plain number.
std::size_t CountOf(const std::optional<Names>& names) { return names ? names->size() : 0; }

TEST(ExportFieldNames, ListsByExportAndInterfaceVersion) {
  const Names extras = {"UserText1", "UserNumber1"};
  // Additional names are added to the list's own: activities at 4.0 have 34 fields, or 36 with the
  // two extras. Where there is no list, extras do not create one, as 7.0.1 shows. Method names are
  // matched with their case, so "ExportActivities" finds nothing, and "4.10" is not taken for
  // "4.1".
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
  // The extras close the list in the order they were given. The activity export below relies on
  // this when it compares the written fields with the list.
  const Names five = *ExportFieldNames("exportActivities", "5.0", extras);
  EXPECT_EQ(Names(five.end() - 2, five.end()), extras);
  EXPECT_EQ(ExportFieldNames("exportResources", "3.5.1")->back(), "IsLabor");
  EXPECT_EQ(ExportFieldNames("exportResources", "5.0")->back(), "ResourceType");
  // The drop from nine project fields at 4.0 to eight at 4.1 goes with the absence of
  // SequenceNumber, which the 3.5.1 list still asks for.
  const Names projects = *ExportFieldNames("exportProjects", "4.1");
  EXPECT_EQ(std::count(projects.begin(), projects.end(), "SequenceNumber"), 0);
}

// A part that is absent or not a number reads as "0" without shifting the others: "6.x.2" gives 6,
// 0, 2, 0. MajorVersion is stricter and returns no value for "v5", so callers can tell an
// unreadable version from version 0.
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

// Each test starts from a new database filled from one XER file, changes it where needed, and
// exports to a file that is read back into objects. The checks thus cover the written XML and not
// only the queries behind it.
class VersionedExportTest : public testing::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    // The base class may skip or fail the test; without this check a database would be opened for
    // it all the same.
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
    LoadXerIntoDatabase(SourceTreePath("tests/exchange/enterprise/data/every_field.xer"), *db_);
  }
  testing::ExportedFile Export(const ExportPart& part) {
    // Every export writes to the same path, so the file is read back at once, before a later call
    // replaces it.
    ExportBusinessObjects(*db_, {part}, out_);
    return testing::ReadExportedFile(out_);
  }
  // The names keep the order of the file, so comparing them with a field list checks the order as
  // well as the presence of each field.
  static Names FieldNames(const testing::ExportedObject& object) {
    Names names;
    for (const auto& [name, value] : object.fields) names.push_back(name);
    return names;
  }

  // The order of these members matters: out_ is built from dir_, and db_, declared last, is
  // destroyed first, so the database is closed before the folder's own destructor runs.
  TempDir dir_;
  std::filesystem::path out_ = dir_.path() / "out.xml";
  std::unique_ptr<SqlConnection> db_;
};

TEST_P(VersionedExportTest, ActivitiesCarryTheListInItsOrderThenTheirCodeAndUserFieldChildren) {
  // The seven names fall into three groups. The numbered user fields become ordinary fields,
  // "CostEst" becomes a UDF child although it is named twice, and the two names for code 12 share
  // one Code child. "NoSuchField" is dropped without an error.
  const AdditionalFields sorted =
      SortAdditionalFields(*db_, {"UserText1", "CostEst", CodeValueObjectIdFieldName("12"), "UserNumber1",
                                  CodeValueFieldName("12"), "CostEst", "NoSuchField"});
  EXPECT_EQ(sorted.fields, (Names{"UserText1", "UserNumber1"}));
  // The size is asserted because the next lines index the vector; a shorter one would be read past
  // its end.
  ASSERT_EQ(sorted.children.size(), 2u);
  EXPECT_EQ(sorted.children[0], (ExtraChild{ExtraChild::Kind::kUdf, "101"}));
  EXPECT_EQ(sorted.children[1], (ExtraChild{ExtraChild::Kind::kCode, "12"}));

  const Names list = *ExportFieldNames("exportActivities", "5.0", sorted.fields);
  ExportPart part{BusinessObject::kActivity, IdOfText("201"), {}, list, {}, sorted.children};
  const testing::ExportedFile file = Export(part);
  ASSERT_TRUE(file.parsed);
  ASSERT_EQ(file.objects.size(), 2u);
  const testing::ExportedObject& full = file.objects[0];
  // A field without a value is left out of the file, so this equality also demands that the first
  // activity has a value for every name in the list.
  EXPECT_EQ(FieldNames(full), list);
  EXPECT_EQ(*full.Field("RemainingLaborCost"), "850");
  EXPECT_EQ(*full.Field("RemainingExpenseCost"), "15.5");
  EXPECT_EQ(*full.Field("ActualMaterialCost"), "50");
  EXPECT_EQ(*full.Field("PlannedTotalCost"), "1660.5");
  EXPECT_EQ(*full.Field("DurationPercentComplete"), "40");
  EXPECT_EQ(*full.Field("UserText1"), "Text 1");
  EXPECT_EQ(*full.Field("DurationType"), "DT_FixedDUR2");
  ASSERT_EQ(full.nested.size(), 2u);
  // The child names its type by id and carries the value under an element that fits the type: 101
  // is a money field, hence CostValue.
  EXPECT_EQ(full.nested[0].element, "UDF");
  EXPECT_EQ(full.nested[0].fields, (std::vector<std::pair<std::string, std::string>>{
                                       {"TypeObjectId", "101"}, {"CostValue", "1234.5"}}));
  EXPECT_EQ(full.nested[1].element, "Code");
  EXPECT_EQ(full.nested[1].fields, (std::vector<std::pair<std::string, std::string>>{
                                       {"TypeObjectId", "12"}, {"ValueObjectId", "1201"}}));
  // The activity with neither a code value nor the user field gets no child.
  EXPECT_TRUE(file.objects[1].nested.empty());
  // Field gives a null pointer for an element that was not written. The filter further down relies
  // on this same activity having no remaining labor cost.
  EXPECT_EQ(file.objects[1].Field("RemainingLaborCost"), nullptr);
}

// Since empty values are not written, comparing the names with the whole list proves that no field
// of it is left without a source.
TEST_P(VersionedExportTest, TheOldestInterfacesListFindsEveryOneOfItsFieldsFilled) {
  const Names list = *ExportFieldNames("exportActivities", "3.5.1");
  const testing::ExportedFile activities = Export({BusinessObject::kActivity, IdOfText("201"), {}, list, {}, {}});
  ASSERT_FALSE(activities.objects.empty());
  EXPECT_EQ(FieldNames(activities.objects[0]), list);
  const Names projectList = *ExportFieldNames("exportProjects", "3.5.1");
  // Without a project id the export takes in every project, and the loaded file holds just one.
  const testing::ExportedFile projects = Export({BusinessObject::kProject, std::nullopt, {}, projectList, {}, {}});
  ASSERT_EQ(projects.objects.size(), 1u);
  EXPECT_EQ(FieldNames(projects.objects[0]), projectList);
  EXPECT_EQ(*projects.objects[0].Field("UserText2"), "Phase 2");
  EXPECT_EQ(*projects.objects[0].Field("SequenceNumber"), "3");
}

// The values an export works out once for all its objects (cost sums, the
// numbered user fields read apart) are what each value's own sub-select
// gives for the object alone: sums in the same order, the lowest type id of
// a shared name, nothing from the values of objects outside the export.
TEST_P(VersionedExportTest, ValuesWorkedOutForAllObjectsAtOnceAreEachObjectsOwn) {
  // Activity 303 gets the awkward cases: NULL costs, a cost written as "1e3", a resource that does
  // not exist, one without a type, and two field types both named UserText1. Activity 401 in
  // project 202 has large costs of its own that would show at once if they leaked into 303. Fields
  // of type 201 belong to projects, so the value stored under 303 must not appear there.
  db_->ExecuteScript(
      "INSERT INTO PROJECT (proj_id, proj_short_name) VALUES ('202', 'OTHER');"
      "INSERT INTO TASK (task_id, proj_id, task_code) VALUES ('303', '201', 'F300'), ('401', '202', 'O100');"
      "INSERT INTO RSRC (rsrc_id, rsrc_type) VALUES ('4', 'RT_Labor'), ('5', NULL);"
      "INSERT INTO TASKRSRC (taskrsrc_id, task_id, proj_id, rsrc_id, act_cost, remain_cost, target_cost) VALUES "
      "('11', '303', '201', '1', '0.1', '0.25', '0.5'), ('12', '303', '201', '4', NULL, '0.5', '0.25'),"
      "('13', '303', '201', '2', '3', NULL, '1e3'), ('14', '303', '201', '9', '5', '5', '5'),"
      "('15', '303', '201', '5', '7', '7', '7'), ('16', '401', '202', '1', '900', '900', '900');"
      "INSERT INTO PROJCOST (cost_item_id, task_id, proj_id, act_cost, remain_cost, target_cost) VALUES "
      "('21', '303', '201', '0.1', '0.5', NULL), ('22', '303', '201', '0.2', '0.25', NULL),"
      "('23', '401', '202', '50', '50', '50');"
      "INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, logical_data_type) VALUES "
      "('40', 'TASK', 'UserText1', 'FT_TEXT'), ('41', 'TASK', 'UserNumber2', 'FT_FLOAT_2_DECIMALS');"
      "INSERT INTO UDFVALUE (udf_type_id, fk_id, proj_id, udf_text, udf_number) VALUES "
      "('40', '303', '201', 'Second type', NULL), ('11', '303', '201', 'First type', NULL),"
      "('41', '303', '201', NULL, '2.5'), ('201', '303', '201', 'A project value', NULL),"
      "('11', '401', '202', 'Other project', NULL), ('201', '202', '202', 'Other site', NULL);");
  const ObjectMapping& activities = MappingOf(BusinessObject::kActivity);
  const ObjectMapping& projects = MappingOf(BusinessObject::kProject);
  // The mapping's own SQL for a field is run for one object at a time and compared with what the
  // export worked out for all of them together. An ASSERT in here leaves only the lambda, so the
  // later exports are still checked.
  const auto expectEachOwn = [&](const ObjectMapping& mapping, const testing::ExportedFile& file) {
    ASSERT_TRUE(file.parsed);
    for (const testing::ExportedObject& object : file.objects) {
      const std::string id = *object.Field("ObjectId");
      for (const FieldMapping& field : mapping.fields) {
        // Fields with neither a join nor a named user field come straight from the object's row
        // and have nothing worked out in advance to compare.
        if (field.joins[0] == nullptr && field.named == nullptr) continue;
        const std::optional<SqlValue> own =
            db_->QueryValue("SELECT " + std::string(field.sql) + " FROM " + std::string(mapping.table) + " WHERE " +
                                std::string(mapping.idColumn) + " = $1",
                            {id});
        // There are two levels here: the outer value tells whether the object's row was found, the
        // inner one whether the field is NULL. NULL must match an absent element.
        ASSERT_TRUE(own.has_value()) << id;
        const std::string* exported = object.Field(std::string(field.element));
        if (!*own) {
          // The message reads *exported only when the check fails, and then the pointer is not
          // null.
          EXPECT_EQ(exported, nullptr) << id << " " << field.element << " " << *exported;
          continue;
        }
        ASSERT_NE(exported, nullptr) << id << " " << field.element;
        EXPECT_EQ(*exported, TranslateStored(**own, field.translation)) << id << " " << field.element;
      }
    }
  };
  const testing::ExportedFile project = Export({BusinessObject::kActivity, IdOfText("201"), {}, {}, {}, {}});
  ASSERT_EQ(project.objects.size(), 3u);
  expectEachOwn(activities, project);
  const testing::ExportedObject& third = project.objects[2];
  // Resources 1 and 4 are labor, so 0.25 + 0.5 gives 0.75. Resource 2 has an actual cost but a
  // NULL remaining one, so the non-labor sum is absent rather than 0.
  EXPECT_EQ(*third.Field("RemainingLaborCost"), "0.75");
  EXPECT_EQ(third.Field("RemainingNonLaborCost"), nullptr);
  EXPECT_EQ(*third.Field("ActualNonLaborCost"), "3");
  EXPECT_EQ(*third.Field("RemainingExpenseCost"), "0.75");
  // Both planned expenses are NULL and add nothing to the total below, which is 0.5 + 0.25 + 1000
  // + 5 + 7 = 1012.75.
  EXPECT_EQ(third.Field("BaselinePlannedExpenseCost"), nullptr);
  // Every assignment counts in the total, of a resource of no type or none.
  EXPECT_EQ(*third.Field("PlannedTotalCost"), "1012.75");
  // Types 11 and 40 share this name and both have a value for activity 303; the lower id wins.
  EXPECT_EQ(*third.Field("UserText1"), "First type");
  EXPECT_EQ(*third.Field("UserNumber2"), "2.5");

  ExportPart byIds{BusinessObject::kActivity, std::nullopt, {}, {}, {}, {}};
  // The ids are given in falling order and span two projects, yet the file lists 303 before 401.
  // The second object is therefore 401, with 900 + 50 = 950 as its total.
  byIds.objectIds = std::vector<std::string>{"401", "303"};
  const testing::ExportedFile listed = Export(byIds);
  ASSERT_EQ(listed.objects.size(), 2u);
  expectEachOwn(activities, listed);
  EXPECT_EQ(*listed.objects[1].Field("UserText1"), "Other project");
  EXPECT_EQ(*listed.objects[1].Field("PlannedTotalCost"), "950");

  // The filter names a value that is worked out and not stored. It removes the activity without a
  // remaining labor cost, leaving two of the three, and the values of those two must not change
  // because of it.
  const testing::ExportedFile filtered =
      Export({BusinessObject::kActivity, IdOfText("201"), "RemainingLaborCost IS NOT NULL", {}, {}, {}});
  ASSERT_EQ(filtered.objects.size(), 2u);
  expectEachOwn(activities, filtered);
  expectEachOwn(projects, Export({BusinessObject::kProject, std::nullopt, {}, {}, {}, {}}));
}

TEST_P(VersionedExportTest, GlobalPreferencesAreReadAsSetAndDefaultUntilThen) {
  const GlobalPreferences untouched = ReadGlobalPreferences(*db_);
  EXPECT_EQ(untouched.hoursPerDay, 8);
  EXPECT_EQ(untouched.hoursPerWeek, 40);
  EXPECT_FALSE(untouched.useCalendarTimePeriods);
  WriteGlobalPreferences(*db_, {.hoursPerDay = 7.5, .hoursPerWeek = 37.5, .useCalendarTimePeriods = true});
  // Only the hours per week are set here. The day's 7.5 hours and the calendar switch, left unset,
  // must keep what the write before stored.
  GlobalPreferenceChanges weekOnly;
  weekOnly.hoursPerWeek = 36.0;
  WriteGlobalPreferences(*db_, weekOnly);
  const GlobalPreferences set = ReadGlobalPreferences(*db_);
  EXPECT_EQ(set.hoursPerDay, 7.5);
  EXPECT_EQ(set.hoursPerWeek, 36.0);
  EXPECT_TRUE(set.useCalendarTimePeriods);
  // This comes last because it removes the table the preferences live in. A missing table is an
  // error and does not fall back to the defaults of 8 and 40 hours.
  db_->Execute("DROP TABLE DB_INFO");
  EXPECT_THROW(ReadGlobalPreferences(*db_), MissingDataError);
}

TEST_P(VersionedExportTest, TheUserFieldCatalogueOfASubjectAreaInIdOrder) {
  const std::vector<UserFieldType> activity = ListUserFieldTypes(*db_, "TASK");
  ASSERT_EQ(activity.size(), 35u);
  EXPECT_EQ(activity[0].objectId, "1");
  EXPECT_EQ(activity[0].fieldName, "UserStartDate1");
  EXPECT_EQ(activity[0].dataType, "FT_START_DATE");
  // Ids are ordered as numbers: sorted as text, "101" would stand before "11" and not at the end.
  EXPECT_EQ(activity.back().objectId, "101");
  EXPECT_EQ(activity.back().title, "Cost estimate");
  EXPECT_EQ(activity.back().dataType, "FT_MONEY");
  const std::vector<UserFieldType> project = ListUserFieldTypes(*db_, "PROJECT");
  ASSERT_EQ(project.size(), 2u);
  EXPECT_EQ(project[1].fieldName, "UserText2");
  // One type without a title makes the whole listing fail instead of being passed over. The
  // exception is caught by hand because its message has to name the type, here 202.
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
  // The id is read up to the first character that is not a digit, with leading blanks passed over,
  // so " 201x" finds project 201. The row stores the cleaned "201", as the last check shows.
  EXPECT_TRUE(CreateDocument(*db_, " 201x", "Plan", "/srv/docs/p.html"));
  EXPECT_FALSE(CreateDocument(*db_, "999", "Lost", "/srv/docs/l.html"));
  std::vector<SqlRow> rows;
  db_->Query("SELECT doc_id, obj_id, doc_title, private_loc FROM DOCUMENT ORDER BY doc_id", {},
             [&](const SqlRow& row) { rows.push_back(row); });
  // Three calls but two rows: the refused document for 999 left nothing behind.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (SqlRow{"1", "301", "Risk report", "/srv/docs/r.html"}));
  EXPECT_EQ(rows[1][1], "201");
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(VersionedExportTest);

}  // namespace
}  // namespace quel::enterprise
