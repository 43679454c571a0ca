// The synchronisation of the stored import mappings with the database over
// the real bridge: field and code-type entries rebuilt with their escaped
// titles, earlier selections and mapping values kept, project code types
// in their project's section in import mode, and a failure half-way leaving
// the stored mappings as they were.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "exchange/enterprise/dialogs/field_synchronisation.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/import/string_array_variant.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

class FieldSynchronisationTest : public testing::EnterpriseEpsTest {
 protected:
  void SetUp() override {
    EnterpriseEpsTest::SetUp();
    std::ifstream in(SourceTreePath("tests/data/enterprise/field_types.sql"));
    std::stringstream sql;
    sql << in.rdbuf();
    OpenTargetDatabase(database_.string())->ExecuteScript(sql.str());
  }
  FieldSynchronisationResult Run(std::vector<int> projects = {}) {
    return SynchronizeEnterpriseFields(*profile_, *bridge_, "PMDB", {std::move(projects), Files()});
  }
  ImportMappingSettings Mappings() { return ImportMappingSettings(*profile_, "PMDB"); }
};

TEST(StringArrays, AreOneDimensionalArraysOfStringsFromZero) {
  const Variant value = StringArrayToVariant({"101", "102"});
  const SafeArray* array = value.ArrayValue();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->elementType, VT_BSTR);
  ASSERT_EQ(array->bounds.size(), 1u);
  EXPECT_EQ(array->bounds[0].count, 2u);
  EXPECT_EQ(array->bounds[0].lowerBound, 0);
  EXPECT_EQ(array->elements[1].TextValue(), "102");
}

TEST_F(FieldSynchronisationTest, SettingsModeRebuildsTheEntriesAndKeepsSelectionsAndMappings) {
  const std::string global = GlobalFieldsSectionOf("PMDB");
  profile_->WriteProfileString(global, "ActivityField1", FormatFieldEntry({"FT_TEXT", "user_field_1", "Old", "Old", "1", true}));
  profile_->WriteProfileString(global, "ActivityField99", FormatFieldEntry({"FT_TEXT", "gone", "Gone", "Gone", "99", true}));
  profile_->WriteProfileString(global, "DurMin", "ActivityField2");
  const FieldSynchronisationResult result = Run();
  ASSERT_FALSE(result.failed) << (result.messages.empty() ? "" : result.messages.front());
  const std::vector<FieldEntry> activity = Mappings().FieldEntries(kActivityFieldPrefix);
  ASSERT_EQ(activity.size(), 2u) << "the static field is never stored, the gone one goes";
  EXPECT_EQ(activity[0].objectId, "1");
  EXPECT_TRUE(activity[0].selected) << "kept from before";
  EXPECT_EQ(activity[1].title, "Min|Max #1") << "escaped and read back whole";
  EXPECT_FALSE(activity[1].selected);
  ASSERT_EQ(Mappings().FieldEntries(kProjectFieldPrefix).size(), 1u);
  const std::vector<CodeTypeEntry> codeTypes = Mappings().CodeTypeEntries();
  ASSERT_EQ(codeTypes.size(), 2u) << "settings mode lists the global code types only";
  EXPECT_EQ(profile_->GetProfileString(global, "DurMin", ""), "ActivityField2");
}

TEST_F(FieldSynchronisationTest, ImportModeStoresAProjectsCodeTypesInItsOwnSection) {
  ASSERT_FALSE(Run({101}).failed);
  const std::vector<CodeTypeEntry> own = Mappings().CodeTypeEntries(std::string_view("101"));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].name, "North Stage");
  EXPECT_EQ(Mappings().CodeTypeEntries().size(), 2u);
}

TEST_F(FieldSynchronisationTest, ABridgeGoneHalfWayLeavesTheStoredMappingsAsTheyWere) {
  const std::string global = GlobalFieldsSectionOf("PMDB");
  profile_->WriteProfileString(global, "ActivityField7", FormatFieldEntry({"FT_TEXT", "f", "Kept", "Kept", "7", true}));
  std::ifstream lock(DefaultBridgePlace().lockFile);
  long pid = 0;
  lock >> pid;
  ASSERT_GT(pid, 1);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  const FieldSynchronisationResult result = Run();
  EXPECT_TRUE(result.failed);
  EXPECT_FALSE(result.messages.empty());
  ASSERT_EQ(Mappings().FieldEntries(kActivityFieldPrefix).size(), 1u);
  EXPECT_EQ(Mappings().FieldEntries(kActivityFieldPrefix)[0].title, "Kept");
}

}  // namespace
}  // namespace quel::enterprise
