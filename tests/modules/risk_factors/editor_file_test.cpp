// The editor's risk factors file: what Save To File writes, read back
// independently, and what Load From File takes, refuses and keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "modules/risk_factors/whole_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/modules/risk_factors/editor_fixture.h"

namespace quel::riskfactors {
namespace {

class EditorFileTest : public EditorTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  void LoadFile(const std::filesystem::path& path) {
    ui_->paths = {path.string()};
    editor_->LoadFromFile();
  }
  static std::string Factor(const std::string& name, const std::string& body = "") {
    return "<RiskFactor><Name>" + name +
           "</Name><Minimum>90%</Minimum><MostLikely>100%</MostLikely><Maximum>120%</Maximum>" + body +
           "<Probability>50%</Probability></RiskFactor>";
  }
};

TEST_F(EditorFileTest, SavingWritesOneElementOfNineChildrenPerFactorAndTheVersion) {
  Open();
  AddFactors({"Ground", "Design", "Weather"});
  grid_.SetText(2, 3, "120.00%");
  const std::filesystem::path path = folder_ / "saved.xml";
  ui_->paths = {path.string()};
  editor_->SaveToFile();
  EXPECT_EQ(ui_->dialogs, std::vector<std::string>{"Risk Factors Template File"});
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0);
  const std::string text = ReadWholeFile(path).value_or("");
  EXPECT_EQ(text.rfind("<RiskFactors Version=\"RiskFactors1.00\">", 0), 0u) << text;
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(text));
  const CXmlNodeListWrapper factors = document.AsNode().SelectNodes("/RiskFactors/RiskFactor");
  ASSERT_EQ(factors.GetCount(), 3);
  const std::vector<std::string> names{"Name",           "Minimum",     "MostLikely",  "Maximum",     "CostMinimum",
                                       "CostMostLikely", "CostMaximum", "Probability", "CorrelatedTo"};
  const CXmlNodeWrapper second = factors.GetItem(1);
  ASSERT_EQ(second.GetChildCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(second.GetChildAt(i).GetBaseName(), names[static_cast<std::size_t>(i)]);
  EXPECT_EQ(second.GetChildText("Maximum"), "120.00%");
  EXPECT_EQ(second.GetChildText("CorrelatedTo"), "0");
  // The grid is never changed by saving.
  EXPECT_EQ(grid_.Rows(), 5);
}

TEST_F(EditorFileTest, ACancelledSaveSaysThereIsNoFileName) {
  Open();
  AddFactors({"Ground"});
  editor_->SaveToFile();
  EXPECT_EQ(ui_->Texts(), std::vector<std::string>{"Cannot create File as no File Name exists"});
  EXPECT_EQ(ui_->shown.back().title, "Warning No File Name Assigned");
}

TEST_F(EditorFileTest, FilesUpToVersionOnePointOneLoadWithNestedFactorsAndNeutralCosts) {
  Open();
  LoadFile(Write("older.xml", "<RiskFactors Version=\"RiskFactors1.1\"><Group>" + Factor("Ground") + "</Group>" +
                                  Factor("Design", "<CostMinimum>80%</CostMinimum>") + "</RiskFactors>"));
  EXPECT_TRUE(ui_->shown.empty()) << ui_->Texts().front();
  ASSERT_EQ(grid_.Rows(), 4);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1.", "Ground", "90.00%", "100.00%", "120.00%", "100.00%", "100.00%",
                                              "100.00%", "50.00%", "0"}));
  EXPECT_EQ(grid_.Text(2, 4), "80.00%");
  EXPECT_EQ(grid_.Text(3, -1), "3.");
}

TEST_F(EditorFileTest, ANewerOrUnversionedOrBrokenFileIsRefusedAndTheGridKept) {
  Open();
  AddFactors({"Kept"});
  const struct {
    const char* name;
    std::string text;
    std::string ending;
  } cases[] = {
      {"newer.xml", "<RiskFactors Version=\"RiskFactors2.0\">" + Factor("New") + "</RiskFactors>",
       "corrupted and cannot be loaded into Varendel Risk Analysis"},
      {"newest.xml", "<RiskFactors Version=\"RiskFactors1.2\"/>", "corrupted and cannot be loaded into Varendel Risk Analysis"},
      {"none.xml", "<RiskFactors>" + Factor("New") + "</RiskFactors>", "' is not a valid Risk Factors file."},
      {"broken.xml", "<RiskFactors Version=", "' is not a valid Risk Factors file."}};
  for (const auto& c : cases) {
    ui_->shown.clear();
    LoadFile(Write(c.name, c.text));
    ASSERT_EQ(ui_->shown.size(), 1u) << c.name;
    const std::string& text = ui_->shown.front().text;
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << c.name;
    EXPECT_EQ(grid_.Text(1, 0), "Kept") << c.name;
    EXPECT_EQ(grid_.Rows(), 3) << c.name;
  }
}

TEST_F(EditorFileTest, AFactorAssignedToATaskKeepsTheGridFromBeingReplaced) {
  StoreFactors(2);
  SetTaskText(3, "(1)");
  Open();
  LoadFile(Write("other.xml", "<RiskFactors Version=\"RiskFactors1.00\">" + Factor("Other") + "</RiskFactors>"));
  EXPECT_EQ(ui_->Texts(), std::vector<std::string>{"This file cannot be used to replace the existing risk Risk Factors "
                                                   "as some of the existing risk Risk Factors have been assigned to tasks"});
  EXPECT_TRUE(ui_->dialogs.empty());
  EXPECT_EQ(grid_.Text(1, 0), "F1");
}

TEST_F(EditorFileTest, TheDefaultFileOpensAPlanWithoutFactorsAndAMissingOneAsksForAnother) {
  const std::filesystem::path file =
      Write("default.xml", "<RiskFactors Version=\"RiskFactors1.00\">" + Factor("Default") + "</RiskFactors>");
  settings_->SaveOptionSetting("1");
  settings_->SaveFileLocation((folder_ / "missing.xml").string());
  ui_->paths = {file.string()};
  Open();
  EXPECT_EQ(ui_->dialogs, std::vector<std::string>{"Risk Factors"});
  EXPECT_EQ(grid_.Text(1, 0), "Default");
  EXPECT_EQ(settings_->GetFileLocation(), file.string());
}

}  // namespace
}  // namespace quel::riskfactors
