// The XER import options command of the started program: the code page
// chosen in its dialog is what the next XER import reads texts in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/import_options_command_table.h"
#include "core/app/choice_prompt.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/xer/xer_code_pages.h"
#include "exchange/xer/xer_profile.h"
#include "platform/profile/profile.h"
#include "tests/app/started_program_test.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

using ImportOptionsCommandTest = StartedProgramTest;

TEST_F(ImportOptionsCommandTest, TheChosenCodePageIsStoredForTheXerImport) {
  ASSERT_TRUE(started);
  // The test and the context share the prompt, so the test can script answers and later read which
  // dialogs were shown.
  auto prompt = std::make_shared<ScriptedChoicePrompt>();
  app->Context().SetPrompt(prompt);
  std::vector<int> numbers;
  // The request is built here just to fill numbers with the code page of each row. The position of
  // 932 is then the answer to script: if it stood fifth, the choice would be 4. This keeps the
  // test free of a fixed row number.
  MakeXerCodePageRequest(app->Context(), numbers);
  const auto japanese = std::find(numbers.begin(), numbers.end(), 932);
  ASSERT_NE(japanese, numbers.end());
  prompt->ScriptChoice({static_cast<int>(japanese - numbers.begin())});

  app->Router().Execute(kXerImportOptionsCommand);
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(ReadXerImportCodePage(app->Context()), 932);

  // The second dialog is shown and cancelled. Reading with a default of 0 tells a kept 932 from a
  // value that was removed.
  prompt->ScriptCancel();
  app->Router().Execute(kXerImportOptionsCommand);
  EXPECT_EQ(prompt->Choices().size(), 2u);
  EXPECT_EQ(app->GetProfile().GetProfileInt(kXerSection, kXerCodePageKey, 0), 932) << "Cancel keeps it";
}

TEST_F(ImportOptionsCommandTest, EditingTheDefaultMappingsCanHideTheirDialogFromImports) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<XerScriptedPrompt>();
  app->Context().SetPrompt(prompt);
  // The program folder is moved to the source tree's resources before the command runs, so that it
  // works with the mapping files kept there.
  app->Context().m_strProgramFolder = SourceTreePath("resources");
  prompt->ScriptChoice({}, {true, false, false, false, false});
  app->Router().Execute(kEditMspMappingsCommand);
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices()[0].dialogId, kMspMappingsDialogId);
  // The default here is 1, so a 0 can come only from a stored value.
  EXPECT_EQ(app->GetProfile().GetProfileInt(kMspMappingsSection, "ShowMappingDlg", 1), 0);
}

TEST_F(ImportOptionsCommandTest, TheServerMappingsCommandEditsTheServerSectionOverTheServerMap) {
  ASSERT_TRUE(started);
  auto prompt = std::make_shared<XerScriptedPrompt>();
  app->Context().SetPrompt(prompt);
  app->Context().m_strProgramFolder = SourceTreePath("resources");
  // All five boxes are cleared, and the zeros must land in the server's own section. They are read
  // with a default of 1, so a missing value would fail.
  prompt->ScriptChoice({}, {false, false, false, false, false});
  app->Router().Execute(kEditMspServerMappingsCommand);
  ASSERT_EQ(prompt->Choices().size(), 1u);
  EXPECT_EQ(prompt->Choices()[0].dialogId, kMspMappingsDialogId);
  EXPECT_EQ(prompt->Choices()[0].groups[0].options.size(), 10u) << "the server map's duration rows";
  EXPECT_EQ(app->GetProfile().GetProfileInt("MicrosoftServer", "DurDistribution", 1), 0);
  EXPECT_EQ(app->GetProfile().GetProfileInt("MicrosoftServer", "ShowMappingDlg", 1), 0);
  // GetProfileValue() can tell an absent value from a stored 0, which GetProfileInt() with a
  // default of 0 could not. The section for files must not have been touched.
  EXPECT_FALSE(app->GetProfile().GetProfileValue("Microsoft", "DurDistribution")) << "the file settings stay";
}

}  // namespace
}  // namespace quel
