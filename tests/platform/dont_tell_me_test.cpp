#include "platform/dont_tell_me.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "platform/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

class DontTellMeTest : public ::testing::Test {
 protected:
  DontTellMeTest() {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    request_.text = "Delete the selected tasks?";
    request_.buttons = PromptButtons::YesNo;
    request_.defaultResult = PromptResult::No;
    request_.dontTellMeKey = "DeleteTasks";
  }

  ScopedConfigHome home_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  std::shared_ptr<Profile> profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "Test");
  PromptRequest request_;
};

TEST_F(DontTellMeTest, ATickedAnswerIsStoredAndGivenWithoutAskingAgain) {
  prompt_->Script(PromptResult::Yes, true);
  const PromptAnswer first = AskWithDontTellMe(context_, request_);
  EXPECT_EQ(first.result, PromptResult::Yes);
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "DeleteTasks", 0), 6);  // the PromptResult value

  prompt_->Script(PromptResult::No);  // would be the answer if asked
  const PromptAnswer second = AskWithDontTellMe(context_, request_);
  EXPECT_EQ(second.result, PromptResult::Yes);
  EXPECT_TRUE(second.dontTellMeAgain);
  EXPECT_EQ(prompt_->Shown().size(), 1u);

  // The choice lasts: another program object on the same profile sees it.
  ApplicationContext later;
  auto laterPrompt = std::make_shared<ScriptedPrompt>();
  later.SetPrompt(laterPrompt);
  later.SetProfile(std::make_shared<Profile>(profile_->File()));
  request_.dontTellMeKey = "deletetasks";
  EXPECT_EQ(AskWithDontTellMe(later, request_).result, PromptResult::Yes);
  EXPECT_TRUE(laterPrompt->Shown().empty());
}

TEST_F(DontTellMeTest, AnUntickedAnswerIsNotStored) {
  prompt_->Script(PromptResult::No, false);
  prompt_->Script(PromptResult::Yes, false);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Yes);
  EXPECT_EQ(prompt_->Shown().size(), 2u);
  EXPECT_FALSE(profile_->SectionExists("dont_tell_me"));
}

TEST_F(DontTellMeTest, WithoutAKeyOrAProfileItAlwaysAsks) {
  request_.dontTellMeKey.clear();
  prompt_->Script(PromptResult::Yes, true);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Yes);
  EXPECT_FALSE(profile_->SectionExists("dont_tell_me"));

  request_.dontTellMeKey = "DeleteTasks";
  context_.SetProfile(nullptr);
  prompt_->Script(PromptResult::Yes, true);
  prompt_->Script(PromptResult::No, true);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Yes);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No);
  EXPECT_EQ(prompt_->Shown().size(), 3u);
}

TEST_F(DontTellMeTest, AStoredValueThatIsNoAnswerStillAsks) {
  for (const int stored : {0, -1, 9, 1000}) {
    ASSERT_TRUE(profile_->WriteProfileInt("dont_tell_me", "DeleteTasks", stored));
    prompt_->Script(PromptResult::No);
    EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No) << stored;
  }
  ASSERT_TRUE(profile_->WriteProfileString("dont_tell_me", "DeleteTasks", "6"));
  prompt_->Script(PromptResult::No);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No);
  EXPECT_EQ(prompt_->Shown().size(), 5u);
}

TEST_F(DontTellMeTest, EachKeyKeepsItsOwnAnswer) {
  prompt_->Script(PromptResult::Cancel, true);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Cancel);
  PromptRequest other = request_;
  other.dontTellMeKey = "OverwriteFile";
  prompt_->Script(PromptResult::Ok, true);
  EXPECT_EQ(AskWithDontTellMe(context_, other).result, PromptResult::Ok);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Cancel);
  EXPECT_EQ(AskWithDontTellMe(context_, other).result, PromptResult::Ok);
  EXPECT_EQ(prompt_->Shown().size(), 2u);
}

}  // namespace

}  // namespace quel
