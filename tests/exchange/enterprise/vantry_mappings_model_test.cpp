// "Varendel Mappings" without its window: the choices of a database's
// synchronised fields, adding and removing lines, the defaults and the
// mapping files.
#include <gtest/gtest.h>

#include <fstream>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"

namespace quel::enterprise {
namespace {

// Checks VantryMappingsModel against a profile holding the synchronised fields of "PMDB" and a
// newly made plan. A test builds a model, calls Load() to fill the choices, and then adds,
// removes, saves or reads mappings. Each mapping exists twice, as the stored text and as the line
// shown to the planner, and the tests compare both because they have to stay in step. Load()
// returns an empty text on success and otherwise the message to show.
class VantryMappingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two activity fields and one project field are stored. "Risk | Note" comes first and contains
    // the separator of the stored entries, so it also tests the escaping.
    ImportMappingSettings(Settings(), "PMDB")
        .Synchronise({{"FT_TEXT", "note", "Risk | Note", "Risk | Note", "900", false},
                      {"FT_END_DATE", "p80", "P80 Finish", "P80 Finish", "903", false}},
                     {{"FT_MONEY", "cost", "Plan Cost P80", "Plan Cost P80", "911", false}}, {}, {});
  }
  Profile& Settings() { return test_.GetProfile(); }
  VantryMappingsModel Model(std::vector<std::string> tasks = {}, std::vector<std::string> project = {},
                            bool multiple = false) {
    return VantryMappingsModel(Settings(), "PMDB", std::move(tasks), std::move(project), multiple, *plan_);
  }
  // A missing text is reported without ending the test, which goes on with -1.
  static int ValueOf(const std::vector<MappingChoice>& choices, const std::string& text) {
    for (const MappingChoice& c : choices)
      if (c.text == text) return c.value;
    ADD_FAILURE() << "no choice " << text;
    return -1;
  }

  DocumentTestContext test_;
  // Made through test_, so it has to be declared after it; members are initialised in order of
  // declaration and destroyed in reverse.
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
};

TEST_F(VantryMappingsTest, ChoicesAreSortedAndCarryTheirValues) {
  VantryMappingsModel model = Model();
  EXPECT_EQ(model.Load(), "");
  ASSERT_EQ(model.ResultCodes().size(), 423u);
  EXPECT_EQ(model.ResultCodes().front().text, "Plan Cost (001%)");
  // A text that is not found gives the size of the list, which counts as behind every entry.
  const auto position = [&](const std::string& text) {
    for (std::size_t i = 0; i < model.ResultCodes().size(); ++i)
      if (model.ResultCodes()[i].text == text) return i;
    return model.ResultCodes().size();
  };
  EXPECT_LT(position("Plan Cost (001%)"), position("Plan Duration (001%)"));
  EXPECT_LT(position("Plan Duration (001%)"), position("Plan Finish Date (001%)"));
  EXPECT_EQ(ValueOf(model.ResultCodes(), "Plan Finish Date (080%)"), 237);
  ASSERT_EQ(model.ActivityFields().size(), 2u);
  // "P80 Finish" was synchronised second but sorts first. Position and value therefore differ, and
  // callers must pass the choice's value, not its place in the list.
  EXPECT_EQ(model.ActivityFields()[0].text, "P80 Finish");
  EXPECT_EQ(model.ProjectFields().front().value, 911);
  EXPECT_FALSE(model.PlanFields().empty());
  for (std::size_t i = 1; i < model.PlanFields().size(); ++i)
    EXPECT_LE(CompareNoCase(model.PlanFields()[i - 1].text, model.PlanFields()[i].text), 0);
  for (const MappingChoice& field : model.PlanFields()) EXPECT_NE(field.value, 41) << "the calculated value";
}

TEST_F(VantryMappingsTest, AddAndRemoveKeepLinesAndEntriesInStep) {
  VantryMappingsModel model = Model();
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, ValueOf(model.ActivityFields(), "Risk | Note"));
  // One plan field may feed several user fields, so the second mapping is added beside the first
  // and does not replace it.
  model.AddTaskMapping(task_field::kDescription, ValueOf(model.ActivityFields(), "P80 Finish"));
  model.AddProjectMapping(238, 911);
  ASSERT_EQ(model.TaskMappings().size(), 2u);
  // The plan field's reference, then the field entry as the section keeps it.
  EXPECT_EQ(model.TaskMappings()[0], "^^   2^^|FT_TEXT|note|Risk %7C Note|Risk %7C Note|900|0");
  EXPECT_EQ(model.TaskLines()[0], plan_->GetTaskFields().GetField(task_field::kDescription).LongName +
                                      "\t-->              Risk | Note");
  EXPECT_EQ(model.ProjectMappings(), std::vector<std::string>{"238|911"});
  EXPECT_EQ(model.ProjectLines(), std::vector<std::string>{"Plan Cost (080%)\t-->              Plan Cost P80"});
  model.AddTaskMapping(task_field::kDescription, 7);  // no such field entry
  EXPECT_EQ(model.TaskMappings().size(), 2u);
  EXPECT_EQ(model.RemoveTaskMapping(1), 0) << "the new last line";
  EXPECT_EQ(model.RemoveTaskMapping(0), -1) << "no line after removing the first";
  EXPECT_TRUE(model.TaskLines().empty());
  EXPECT_EQ(model.RemoveTaskMapping(0), -1);
}

TEST_F(VantryMappingsTest, AUserFieldIsFoundByNameAfterRenumbering) {
  const int trade = plan_->GetTaskFields().FindOrAddUserField("Trade", kFieldTypeText);
  VantryMappingsModel model = Model();
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(trade, 0);
  const std::vector<std::string> stored = model.TaskMappings();
  // "Trade" is removed and added again behind "Before", so its old number can no longer be relied
  // on. The stored mapping has to find it by name.
  plan_->GetTaskFields().FindOrAddUserField("Before", kFieldTypeText);
  plan_->GetTaskFields().RemoveField(trade);
  plan_->GetTaskFields().FindOrAddUserField("Trade", kFieldTypeText);
  VantryMappingsModel again = Model(stored);
  ASSERT_EQ(again.Load(), "");
  // The tab is part of the comparison, so a longer name that merely begins with "Trade" would not
  // pass.
  EXPECT_EQ(again.TaskLines()[0].substr(0, 6), "Trade\t");
}

TEST_F(VantryMappingsTest, DefaultsOnlyWhenAskedAndZeroForEmptyLists) {
  VantryMappingsModel model = Model();
  ASSERT_EQ(model.Load(), "");
  model.AddProjectMapping(237, 911);
  model.SaveDefaults(false);
  const std::string section = GlobalFieldsSectionOf("PMDB");
  // The fallback "none" tells a missing key from the stored "0" of an empty list.
  EXPECT_EQ(Settings().GetProfileString(section, "JavaVantryProjMappings", "none"), "0") << "left as synchronised";
  model.SaveDefaults(true);
  // The number of mappings comes first, then "#", then the mapping itself: one mapping of result
  // 237 to field 911.
  EXPECT_EQ(Settings().GetProfileString(section, "JavaVantryProjMappings", ""), "1#237|911");
  EXPECT_EQ(Settings().GetProfileString(section, "JavaVantryTaskMappings", ""), "0");
}

TEST_F(VantryMappingsTest, MappingFilesRoundTripAndACutFileChangesNothing) {
  VantryMappingsModel model = Model();
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, 0);
  model.AddTaskMapping(task_field::kDescription, 1);
  model.AddProjectMapping(239, 911);
  const std::filesystem::path file = test_.GetProfile().File().parent_path() / "a.mfVantry";
  ASSERT_TRUE(model.SaveMappingFile(file));
  // Starts with a mapping that is not in the file, so the comparisons below also show that loading
  // replaces the list and does not add to it.
  VantryMappingsModel other = Model({"x|FT_TEXT|n|t|t|1|0"});
  ASSERT_EQ(other.Load(), "");
  ASSERT_TRUE(other.LoadMappingFile(file));
  EXPECT_EQ(other.TaskMappings(), model.TaskMappings());
  EXPECT_EQ(other.ProjectMappings(), model.ProjectMappings());
  EXPECT_EQ(other.TaskLines(), model.TaskLines());
  std::ifstream in(file, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cuts lose the last byte, the last five, everything from the first line break on,
  // everything after it, and all but three bytes.
  for (std::size_t cut : {whole.size() - 1, whole.size() - 5, whole.find('\n'), whole.find('\n') + 1, std::size_t{3}}) {
    // Each round writes from the whole text again. The stream is a temporary, so it is closed at
    // the end of this statement and the file is complete before it is loaded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
    // Both lists start filled, so a load that failed after changing only one of them would be
    // noticed.
    VantryMappingsModel keep = Model({"x|FT_TEXT|n|t|t|1|0"}, {"1|2"});
    ASSERT_EQ(keep.Load(), "");
    EXPECT_FALSE(keep.LoadMappingFile(file)) << cut;
    EXPECT_EQ(keep.TaskMappings(), std::vector<std::string>{"x|FT_TEXT|n|t|t|1|0"}) << cut;
    EXPECT_EQ(keep.ProjectMappings(), std::vector<std::string>{"1|2"}) << cut;
  }
  VantryMappingsModel missing = Model();
  EXPECT_FALSE(missing.LoadMappingFile(file.parent_path() / "none.mfVantry"));
}

TEST_F(VantryMappingsTest, SeveralProjectsOrNoFields) {
  VantryMappingsModel several = Model({}, {"237|911"}, true);
  ASSERT_EQ(several.Load(), "");
  EXPECT_FALSE(several.ProjectPartEnabled());
  EXPECT_EQ(several.ProjectLines(), std::vector<std::string>{"Updates to multiple projects is currently not supported"});
  EXPECT_TRUE(several.ResultCodes().empty());
  // With several projects the addition is ignored, while the mapping handed in at the start is
  // kept although the lines show only the notice.
  several.AddProjectMapping(238, 911);
  EXPECT_EQ(several.ProjectMappings(), std::vector<std::string>{"237|911"});
  VantryMappingsModel unknown(Settings(), "OTHER", {}, {}, false, *plan_);
  EXPECT_EQ(unknown.Load(), "There are no valid mapping for Varendel DB OTHER");
  EXPECT_TRUE(unknown.PlanFields().empty());
}

}  // namespace
}  // namespace quel::enterprise
