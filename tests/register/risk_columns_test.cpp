// Register column sets, their XML form and their files, the two shipped
// sets among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/risk_columns.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Checks how a column set decides what is shown and how it survives XML and files. A state is kept
// under a key of column number and title, and a column without a state is shown. Writing therefore
// leaves shown columns out, and reading first empties the set, so that an absent key means shown
// again. Loading reports its failures through the prompt, which the tests also inspect to see that
// success stays silent.
TEST(RiskColumnSet, KeysAndShownColumns) {
  CRiskColumns columns;
  EXPECT_EQ(columns.SetName, "untitled");
  EXPECT_EQ(columns.ColumnMode, kRiskColumnsCustom);
  EXPECT_EQ(CRiskColumns::ColumnKey(3, "Owner"), "3-Owner");
  columns.ColumnStates["3-Owner"] = "hide";
  columns.ColumnStates["4-Owner"] = "show";
  // Only the exact text "show" shows a column that has a state; the capital letter here hides it.
  // Columns 3 and 4 share a title, so the number in the key has to tell them apart.
  columns.ColumnStates["5-Cause"] = "Show";
  const struct {
    int column;
    const char* title;
    bool shown;
  } cases[] = {{3, "Owner", false}, {4, "Owner", true}, {5, "Cause", false}, {6, "Effect", true}};
  for (const auto& c : cases) EXPECT_EQ(columns.IsColumnShown(c.column, c.title), c.shown) << c.column;
}

// The states are replaced and not merged, so "9-Gone" disappears. The mode stays that of the
// target: the source is simple, the target remains custom.
TEST(RiskColumnSet, AssignmentKeepsTheMode) {
  CRiskColumns source;
  source.SetName = "Mine";
  source.ColumnStates["1-ID"] = "hide";
  source.ColumnMode = kRiskColumnsSimple;
  CRiskColumns target;
  target.ColumnStates["9-Gone"] = "hide";
  target = source;
  EXPECT_EQ(target.SetName, "Mine");
  EXPECT_EQ(target.ColumnStates, source.ColumnStates);
  EXPECT_EQ(target.ColumnMode, kRiskColumnsCustom);
}

TEST(RiskColumnSet, HiddenColumnsStandSecondAndShownOnesAreLeftOut) {
  CRiskColumns columns;
  columns.SetName = "Set";
  columns.ColumnStates["1-ID"] = "show";
  columns.ColumnStates["2-Title"] = "show";
  CXmlDocumentWrapper document;
  CXmlNodeWrapper options;
  document.CreateRoot("Options", options);
  // Two options stand there beforehand, so that second place differs from last place: the new
  // element has to go between them.
  options.SetChildText("IncludeRisksWithScore", "0");
  options.SetChildText("Later", "1");
  columns.WriteXml(options);
  ASSERT_EQ(options.GetChildCount(), 3);
  const CXmlNodeWrapper hidden = options.GetChildAt(1);
  EXPECT_EQ(hidden.GetBaseName(), "HiddenColumns");
  EXPECT_EQ(hidden.GetAttribute("Name"), "Set");
  // Both columns are shown, so the element has no children, yet it is written because it carries
  // the set's name.
  EXPECT_EQ(hidden.GetChildCount(), 0);
  CRiskColumns read;
  // A state left from before must not survive the reading, or a column would stay hidden that the
  // element does not mention.
  read.ColumnStates["7-Old"] = "hide";
  read.ReadXml(options);
  EXPECT_TRUE(read.ColumnStates.empty());
  EXPECT_EQ(read.SetName, "Set");
}

TEST(RiskColumnSet, FileRoundTrip) {
  TempDir dir;
  ScriptedPrompt prompt;
  CRiskColumns columns;
  columns.SetName = "Review";
  columns.ColumnStates["2-Title"] = "hide";
  // The key "2-Title" is the tail of "12-Title", so a lookup by part of the key would mix up the
  // two columns.
  columns.ColumnStates["12-Title"] = "hide";
  columns.ColumnStates["4-Owner"] = "show";
  const std::filesystem::path file = dir.path() / "review.xml";
  ASSERT_TRUE(columns.SaveToFile(file, prompt));
  CRiskColumns read;
  ASSERT_TRUE(read.LoadFromFile(file, prompt));
  EXPECT_EQ(read.SetName, "Review");
  EXPECT_FALSE(read.IsColumnShown(2, "Title"));
  EXPECT_FALSE(read.IsColumnShown(12, "Title"));
  EXPECT_TRUE(read.IsColumnShown(4, "Owner"));
  // The shown column is not in the file, so two of the three states come back.
  EXPECT_EQ(read.ColumnStates.size(), 2u);
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST(RiskColumnSet, FileWithoutHiddenColumnsShowsEverything) {
  TempDir dir;
  ScriptedPrompt prompt;
  const std::filesystem::path file = dir.path() / "bare.xml";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the load.
  std::ofstream(file) << "<?xml version='1.0'?><Quellarion><RiskRegister><Options/></RiskRegister></Quellarion>";
  CRiskColumns columns;
  columns.ColumnStates["1-ID"] = "hide";
  EXPECT_TRUE(columns.LoadFromFile(file, prompt));
  // The name becomes empty here, not the "untitled" of a new set, and the load still counts as a
  // success.
  EXPECT_EQ(columns.SetName, "");
  EXPECT_TRUE(columns.ColumnStates.empty());
  EXPECT_TRUE(prompt.Shown().empty());
}

// The three cases are XML cut off in the middle, well-formed XML with another root, and no file at
// all. A failed load does not restore the earlier set: its name and states are gone, and all
// columns are shown.
TEST(RiskColumnSet, UnreadableFilesGiveAnEmptySetAndTheMessage) {
  TempDir dir;
  const struct {
    const char* name;
    const char* text;
  } cases[] = {{"broken", "<Quellarion><RiskRegister>"}, {"other", "<?xml version='1.0'?><Plan/>"}, {"missing", nullptr}};
  for (const auto& c : cases) {
    // A new prompt for each case keeps the count of messages at one.
    ScriptedPrompt prompt;
    const std::filesystem::path file = dir.path() / (std::string(c.name) + ".xml");
    if (c.text) std::ofstream(file) << c.text;
    CRiskColumns columns;
    columns.SetName = "Before";
    columns.ColumnStates["1-ID"] = "hide";
    EXPECT_FALSE(columns.LoadFromFile(file, prompt)) << c.name;
    EXPECT_EQ(columns.SetName, "") << c.name;
    EXPECT_TRUE(columns.IsColumnShown(1, "ID")) << c.name;
    ASSERT_EQ(prompt.Shown().size(), 1u) << c.name;
    EXPECT_EQ(prompt.Shown().front().text, "Failed to load columns.");
  }
}

TEST(RiskColumnSet, FailedSaveNamesThePath) {
  TempDir dir;
  ScriptedPrompt prompt;
  // The folder "absent" is not created first, and saving does not create it either, so the write
  // has to fail.
  const std::filesystem::path file = dir.path() / "absent" / "set.xml";
  CRiskColumns columns;
  EXPECT_FALSE(columns.SaveToFile(file, prompt));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown().front().text,
            "Failed to save file.  Please check file permissions on the path " + file.string() + ".");
}

TEST(RiskColumnSet, ShippedSetsLoadFromTheProgramFolder) {
  ScriptedPrompt prompt;
  const std::filesystem::path folder = BuildProgramFolder() / "RiskRegister";
  CRiskColumns simple;
  ASSERT_TRUE(simple.LoadFromFile(folder / "SimpleColumns.xml", prompt));
  CRiskColumns advanced;
  ASSERT_TRUE(advanced.LoadFromFile(folder / "AdvancedColumns.xml", prompt));
  EXPECT_EQ(simple.SetName, "Simple");
  EXPECT_EQ(advanced.SetName, "Advanced");
  // Loaded sets hold only hidden columns, so the larger map belongs to the set that shows less.
  EXPECT_GT(simple.ColumnStates.size(), advanced.ColumnStates.size());
  // What the advanced set hides, the simple set hides too.
  for (const auto& [key, state] : advanced.ColumnStates) EXPECT_EQ(simple.ColumnStates.count(key), 1u) << key;
  EXPECT_TRUE(prompt.Shown().empty());
}

}  // namespace
}  // namespace quel
