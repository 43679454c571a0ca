// The mappings a project file import asks before it reads: without the
// dialog the stored choices stand and nothing is written, a missing or
// empty data map cancels with its message, and OK after a refused answer
// gives each chosen field once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

constexpr long kText3 = 188743737;
constexpr long kCost1 = 188743786;

// The scripted prompt takes the place of the dialog: it hands out the queued answers in order and
// records the choices and messages it was given. The program folder points at the shipped
// resources, because the data map is looked up there.
class MspFileImportAskTest : public ::testing::Test {
 protected:
  MspFileImportAskTest() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    test_.Context().m_strProgramFolder = SourceTreePath("resources");
  }
  // Gives false when the import is cancelled. Null is passed for the project, so no field is
  // renamed and the hours per day fall back to eight.
  bool Ask(MspFileImportMappings& mappings) {
    return AskMspFileImportMappings(test_.Context(), nullptr, false, mappings);
  }
  Profile& GetProfile() { return test_.GetProfile(); }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
};

TEST_F(MspFileImportAskTest, WithoutTheDialogTheStoredChoicesStandAndNothingIsWritten) {
  Profile& profile = GetProfile();
  profile.WriteProfileInt("Microsoft", "ShowMappingDlg", 0);
  // A row of the data map counted from 0, not a field constant; the import turns it into one.
  profile.WriteProfileInt("Microsoft", "DurMin", 3);
  profile.WriteProfileString("Microsoft", "ElapsedChar", "x");
  profile.WriteProfileInt("Microsoft\\UDF", std::to_string(kText3), static_cast<int>(kText3));
  profile.WriteProfileInt("Microsoft\\UDF", "7", 7);  // no longer offered
  MspFileImportMappings mappings;
  ASSERT_TRUE(Ask(mappings));
  EXPECT_TRUE(prompt_->Choices().empty());
  EXPECT_EQ(mappings.chosenUserFields, (std::vector<long>{kText3}));
  EXPECT_EQ(mappings.customFields.at(kText3).label, "Text3");
  EXPECT_EQ(mappings.settings.elapsedChar, "x");
  std::vector<std::string> rows;
  ASSERT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  long constant = 0;
  // The expected constant is read from row 3 of the shipped map, the row stored as DurMin above.
  ASSERT_TRUE(GetRowFieldId(rows, 3, constant));
  EXPECT_EQ(mappings.fields.durMin, constant);
  EXPECT_EQ(mappings.hoursPerDayText, "8.0") << "no project: eight hours";
  EXPECT_FALSE(profile.GetProfileValue("Microsoft", "ProjectPrefix"));
  EXPECT_FALSE(profile.GetProfileValue("Microsoft", "DurMax"));
  // Key 7 is left out of the chosen fields but is not deleted: two keys were written and two
  // remain.
  EXPECT_EQ(profile.ListKeys("Microsoft\\UDF").size(), 2u);
}

TEST_F(MspFileImportAskTest, AMissingOrEmptyDataMapCancelsWithItsMessage) {
  struct Case {
    bool writeFile;
    std::string message;
  };
  for (const Case& c : {Case{false, "ERROR:\n\nCannot find file "}, Case{true, "ERROR:\n\nThere are no valid entries in the file "}}) {
    const std::filesystem::path folder = test_.Files() / (c.writeFile ? "empty" : "missing");
    std::filesystem::create_directories(folder);
    // The file has its start and end marks, but the line between them has no fields, so it counts
    // as no entry.
    if (c.writeFile) test_.WriteFile("empty/MSPdatamap_v2008.dat", "<start>\nno row here\n<end>\n");
    test_.Context().m_strProgramFolder = folder;
    // Both cases share one prompt and its messages pile up, so the count is taken anew for each
    // case.
    const std::size_t before = prompt_->Messages().size();
    MspFileImportMappings mappings;
    EXPECT_FALSE(Ask(mappings));
    ASSERT_EQ(prompt_->Messages().size(), before + 1);
    const std::string shown = prompt_->Messages().back().text;
    // rfind from position 0 matches at the start of the text only, so this is a test of the
    // prefix.
    EXPECT_EQ(shown.rfind(c.message, 0), 0u) << shown;
    EXPECT_NE(shown.find((folder / "MSPdatamap_v2008.dat").string()), std::string::npos) << shown;
    // A cancelled import leaves -1, meaning no row, in place of the default rows.
    EXPECT_EQ(mappings.settings.durMin, -1);
    EXPECT_EQ(mappings.settings.costRes, -1);
    EXPECT_TRUE(prompt_->Choices().empty());
  }
}

TEST_F(MspFileImportAskTest, OkAfterARefusedAnswerGivesEachChosenFieldOnce) {
  GetProfile().WriteProfileInt("Microsoft\\UDF", std::to_string(kCost1), static_cast<int>(kCost1));
  // First OK: a day of 0 hours is refused; second OK: Text1 and Cost1 chosen,
  // Cost1 named twice.
  MspMappingsChoice probe;
  probe.candidates = CollectMspUserFieldCandidates(nullptr);
  // Built with the same candidates the dialog will offer, since the text depends on their order.
  const std::string chosen = MspChosenFieldsText({188743731, kCost1, kCost1}, probe.candidates);
  prompt_->ScriptChoice({}, {}, {"0", "", "e", "0"});
  prompt_->ScriptChoice({}, {true, false, false, false, true, false}, {"8", "", "e", chosen});
  MspFileImportMappings mappings;
  ASSERT_TRUE(Ask(mappings));
  // The refused answer brings the dialog up a second time, which uses up the second scripted
  // answer.
  ASSERT_EQ(prompt_->Choices().size(), 2u);
  EXPECT_EQ(prompt_->Messages().back().text, "Please enter a number between 1 and 24 for hours per day.");
  // With no field renamed, Cost1 heads the candidates, so the text for it is position 0.
  EXPECT_EQ(prompt_->Choices()[0].edits[kMspEditUserFields].text, "0") << "the stored field opens chosen";
  // The order of the answer is kept, and the second Cost1 is dropped.
  EXPECT_EQ(mappings.chosenUserFields, (std::vector<long>{188743731, kCost1}));
  // "Remember these settings" was ticked: the choice is stored.
  EXPECT_EQ(ReadMspStoredUserFields(&GetProfile(), {false, true}), (std::vector<long>{188743731, kCost1}));
}

}  // namespace
}  // namespace quel
