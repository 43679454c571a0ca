// The stored import mappings in a profile file of a temporary folder, read
// back through the profile and as the file's own text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "exchange/enterprise/settings/import_mappings.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

class ImportMappingsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  Profile profile_{dir_.path() / "profile.ini"};
  ImportMappingSettings settings_{profile_, "PMDB"};
};

TEST(ImportMappingEntries, TokensWithBarsHashesAndPercentsReadBackWhole) {
  const FieldEntry entry{"FT_TEXT", "user|field", "Cost # 1 | 50%", "Cost # 1 | 50%", "4711", true};
  const std::string stored = FormatFieldEntry(entry);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), '|'), 5);
  EXPECT_EQ(stored.find('#'), std::string::npos);
  const auto back = ParseFieldEntry(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, "Cost # 1 | 50%");
  EXPECT_EQ(back->fieldName, "user|field");
  EXPECT_EQ(back->objectId, "4711");
  EXPECT_TRUE(back->selected);
  const auto code = ParseCodeTypeEntry(FormatCodeTypeEntry({"Phase|A", "12", false}));
  ASSERT_TRUE(code);
  EXPECT_EQ(code->name, "Phase|A");
  EXPECT_FALSE(code->selected);
  for (const char* bad : {"FT_TEXT|f|t|t|12", "FT_TEXT|f|t|t|abc|1", "FT_TEXT|f|t|t|12|yes", ""})
    EXPECT_FALSE(ParseFieldEntry(bad)) << bad;
  EXPECT_FALSE(ParseCodeTypeEntry("Phase|x12|1"));
}

TEST_F(ImportMappingsTest, AbsentOrMistypedValuesGiveTheirDefaults) {
  const MappingValues fresh = settings_.ReadMappingValues();
  EXPECT_EQ(fresh.at("DurDistribution").number, 1);
  EXPECT_EQ(fresh.at("MaterialsCostType").number, 1);
  EXPECT_EQ(fresh.at("DefProjConfidence").number, 9000);
  EXPECT_EQ(fresh.at("JavaVantryTaskMappings").text, "0");
  profile_.WriteProfileString(GlobalFieldsSectionOf("PMDB"), "ResourceCosts", "two");
  EXPECT_EQ(settings_.ReadMappingValues().at("ResourceCosts").number, 0);
  profile_.WriteProfileString(kVantrySection, "HoursPerDay", "7.5");
  EXPECT_FALSE(settings_.ReadGeneralChoices().hoursPerDay);
}

TEST_F(ImportMappingsTest, HoursPerDayIsAnEightByteLittleEndianDouble) {
  GeneralImportChoices choices;
  choices.hoursPerDay = 7.5;
  choices.planningUnit = 2;
  choices.importWbs = false;
  settings_.WriteGeneralChoices(choices);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(profile_.GetProfileBinary(kVantrySection, "HoursPerDay", bytes));
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0x1E, 0x40}));
  const GeneralImportChoices back = settings_.ReadGeneralChoices();
  EXPECT_EQ(back.hoursPerDay, 7.5);
  EXPECT_EQ(back.planningUnit, 2);
  EXPECT_FALSE(back.importWbs);
  EXPECT_TRUE(back.showImportDialog);
}

TEST_F(ImportMappingsTest, SynchronisingRebuildsEntriesAndKeepsMappingsAndSelections) {
  MappingValues values = settings_.ReadMappingValues();
  values.at("DurMin").text = "ActivityField11";
  values.at("ExpenseCostType").number = 2;
  settings_.WriteMappingValues(values);
  const std::string global = GlobalFieldsSectionOf("PMDB");
  profile_.DeleteValue(global, "DurDistribution");
  profile_.WriteProfileString(global, "ActivityField11", "FT_FLOAT_2_DECIMALS|Min|Min|Min|11|1");
  profile_.WriteProfileString(global, "ActivityField99", "FT_TEXT|Gone|Gone|Gone|99|1");
  profile_.WriteProfileString(ScopeSectionOf("PMDB", "201"), "ActivityCodeType5", "Old|5|1");

  settings_.Synchronise({{"FT_FLOAT_2_DECIMALS", "Min", "Minimum", "Minimum", "11", false},
                         {"FT_STATICTYPE", "Flag", "Flag", "Flag", "12", false},
                         {"FT_TEXT", "Func", "Function", "Function", "13", false}},
                        {{"FT_TEXT", "Owner", "Owner", "Owner", "21", false}}, {{"Global", "7", false}},
                        {{"201", {{"Phase", "5", false}, {"Area", "6", false}}}});

  const MappingValues kept = settings_.ReadMappingValues();
  EXPECT_EQ(kept.at("DurMin").text, "ActivityField11");
  EXPECT_EQ(kept.at("ExpenseCostType").number, 2);
  // Absent before: the synchronisation's defaults, then stored.
  EXPECT_EQ(kept.at("DurDistribution").number, 0);
  EXPECT_EQ(kept.at("MaterialsCostType").number, 1);
  const std::vector<FieldEntry> fields = settings_.FieldEntries(kActivityFieldPrefix);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].title, "Minimum");
  EXPECT_TRUE(fields[0].selected);
  EXPECT_FALSE(fields[1].selected);
  EXPECT_FALSE(settings_.FindFieldEntry("ActivityField99"));
  EXPECT_FALSE(settings_.FindFieldEntry("ActivityField12"));
  EXPECT_EQ(settings_.FieldEntries(kProjectFieldPrefix).size(), 1u);
  EXPECT_EQ(profile_.GetProfileString(global, "QLRemDurField"), "QLCONSTANT||Remaining Duration");
  const std::vector<CodeTypeEntry> scoped = settings_.CodeTypeEntries("201");
  ASSERT_EQ(scoped.size(), 2u);
  EXPECT_TRUE(scoped[0].selected);
  EXPECT_EQ(scoped[0].name, "Phase");
  EXPECT_EQ(settings_.CodeTypeEntries().size(), 1u);
  // Another database keeps its own mappings.
  EXPECT_EQ(ImportMappingSettings(profile_, "Other").ReadMappingValues().at("DurMin").text, "");
}

}  // namespace
}  // namespace quel::enterprise
