/*
 * Checks how a prompt with a "don't tell me again" box is answered either from the profile or by
 * asking. AskWithDontTellMe takes the key in the request, looks in the dont_tell_me section, and
 * shows the prompt if nothing there settles the answer; what a tick then writes depends on the
 * key's rule. The scripted prompt hands out its queued answers in order and records what it
 * showed, so the count of shown prompts tells a stored answer from an asked one.
 */
#include "platform/dont_tell_me.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

class DontTellMeTest : public ::testing::Test {
 protected:
  // The body runs after the members below are initialised, so the prompt and the profile already
  // exist when they are handed to the context.
  DontTellMeTest() {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    request_.text = "Delete the selected tasks?";
    request_.buttons = PromptButtons::YesNo;
    request_.defaultResult = PromptResult::No;
    request_.dontTellMeKey = "DeleteTasks";
  }

  // Declared first so that it is in place before the profile is created and is destroyed after it.
  ScopedConfigHome home_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  std::shared_ptr<Profile> profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "Test");
  PromptRequest request_;
};

TEST_F(DontTellMeTest, ATickedAnswerIsStoredAndGivenWithoutAskingAgain) {
  // The second argument is the state of the box when the dialog closes.
  prompt_->Script(PromptResult::Yes, true);
  const PromptAnswer first = AskWithDontTellMe(context_, request_);
  EXPECT_EQ(first.result, PromptResult::Yes);
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "DeleteTasks", 0), 6);  // the PromptResult value

  prompt_->Script(PromptResult::No);  // would be the answer if asked
  const PromptAnswer second = AskWithDontTellMe(context_, request_);
  EXPECT_EQ(second.result, PromptResult::Yes);
  EXPECT_TRUE(second.dontTellMeAgain);
  // Still one: the second answer came from the profile, and the scripted No was left in the queue.
  EXPECT_EQ(prompt_->Shown().size(), 1u);

  // The choice lasts: another program object on the same profile sees it.
  ApplicationContext later;
  // Nothing is scripted for this prompt, because it must not be shown.
  auto laterPrompt = std::make_shared<ScriptedPrompt>();
  later.SetPrompt(laterPrompt);
  later.SetProfile(std::make_shared<Profile>(profile_->File()));
  // The key was stored as DeleteTasks; the lower-case spelling must find the same entry.
  request_.dontTellMeKey = "deletetasks";
  EXPECT_EQ(AskWithDontTellMe(later, request_).result, PromptResult::Yes);
  EXPECT_TRUE(laterPrompt->Shown().empty());
}

TEST_F(DontTellMeTest, AnUntickedAnswerIsNotStored) {
  // Two different answers are queued, so the second call can return Yes only by asking again.
  prompt_->Script(PromptResult::No, false);
  prompt_->Script(PromptResult::Yes, false);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Yes);
  EXPECT_EQ(prompt_->Shown().size(), 2u);
  // Not even an empty section may be left behind by an unticked answer.
  EXPECT_FALSE(profile_->SectionExists("dont_tell_me"));
}

TEST_F(DontTellMeTest, WithoutAKeyOrAProfileItAlwaysAsks) {
  // Without a key a ticked box has no entry to be stored under, so the tick is dropped and the
  // answer is still returned.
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
  // One prompt from the part without a key and two from the part without a profile.
  EXPECT_EQ(prompt_->Shown().size(), 3u);
}

TEST_F(DontTellMeTest, AStoredValueThatIsNoAnswerStillAsks) {
  // Each of these numbers is stored under the key yet matches no answer, so the prompt has to
  // appear instead of the number being returned as a result.
  for (const int stored : {0, -1, 9, 1000}) {
    ASSERT_TRUE(profile_->WriteProfileInt("dont_tell_me", "DeleteTasks", stored));
    prompt_->Script(PromptResult::No);
    EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No) << stored;
  }
  // A text that is no number is no answer (the text of one, "6", is read as it).
  ASSERT_TRUE(profile_->WriteProfileString("dont_tell_me", "DeleteTasks", "Yes"));
  prompt_->Script(PromptResult::No);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::No);
  // Four numbers and one text, each of which led to a prompt.
  EXPECT_EQ(prompt_->Shown().size(), 5u);
}

TEST_F(DontTellMeTest, EachKeyKeepsItsOwnAnswer) {
  // Under this rule a ticked Cancel is remembered like the other answers, unlike the shared dialog
  // keys below.
  prompt_->Script(PromptResult::Cancel, true);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Cancel);
  PromptRequest other = request_;
  other.dontTellMeKey = "OverwriteFile";
  prompt_->Script(PromptResult::Ok, true);
  EXPECT_EQ(AskWithDontTellMe(context_, other).result, PromptResult::Ok);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Cancel);
  EXPECT_EQ(AskWithDontTellMe(context_, other).result, PromptResult::Ok);
  // Four calls but two prompts: the last two were answered from the profile, each from its own
  // key.
  EXPECT_EQ(prompt_->Shown().size(), 2u);
}

// The keys of the shared message dialogs: a ticked box saves 1 (except with
// Cancel), and a saved key answers Cancel unseen whatever the buttons.
TEST_F(DontTellMeTest, SharedDialogKeysSaveOneAndAnswerCancelUnseen) {
  struct Case {
    PromptButtons buttons;
    PromptResult pressed;
    bool saved;
  };
  for (const Case& c : {Case{PromptButtons::OkCancel, PromptResult::Cancel, false},
                        Case{PromptButtons::OkCancel, PromptResult::Ok, true},
                        Case{PromptButtons::YesNo, PromptResult::No, true},
                        Case{PromptButtons::Ok, PromptResult::Ok, true}}) {
    // Each case has to start unsaved. The 1 left by the Ok case would otherwise answer Cancel
    // before the YesNo case was shown.
    profile_->DeleteSection("dont_tell_me");
    request_.dontTellMeKey = "VantryUpdateWarning";
    request_.buttons = c.buttons;
    prompt_->Script(c.pressed, true);
    EXPECT_EQ(AskWithDontTellMe(context_, request_).result, c.pressed);
    EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "VantryUpdateWarning", 0), c.saved ? 1 : 0);
    // The prompt's list grows across the cases, so the check below is relative to this count.
    const std::size_t shown = prompt_->Shown().size();
    // A further answer is queued just where a second dialog is expected. For Cancel with a tick
    // nothing is saved, so the next call asks and gets Yes; for No with a tick 1 is saved, and the
    // next call gives Cancel although the dialog has no such button.
    if (!c.saved) prompt_->Script(PromptResult::Yes);
    const PromptAnswer next = AskWithDontTellMe(context_, request_);
    EXPECT_EQ(next.result, c.saved ? PromptResult::Cancel : PromptResult::Yes);
    EXPECT_EQ(prompt_->Shown().size(), shown + (c.saved ? 0u : 1u));
  }
}

TEST_F(DontTellMeTest, TheNoActualStartWarningHasTheReverseSense) {
  request_.dontTellMeKey = "Warn_No_AS";
  request_.buttons = PromptButtons::Ok;
  // An unticked box writes nothing here, so the missing entry still means that the warning is
  // shown.
  prompt_->Script(PromptResult::Ok, false);
  AskWithDontTellMe(context_, request_);
  EXPECT_FALSE(profile_->SectionExists("dont_tell_me"));
  prompt_->Script(PromptResult::Ok, true);
  AskWithDontTellMe(context_, request_);
  // Reads with a default of 1, so a missing entry cannot pass for the stored 0 that silences the
  // warning.
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "Warn_No_AS", 1), 0);
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Ok);
  EXPECT_EQ(prompt_->Shown().size(), 2u);
  // Writing 1 by hand turns the warning on again, which raises the count from two to three.
  ASSERT_TRUE(profile_->WriteProfileInt("dont_tell_me", "Warn_No_AS", 1));
  prompt_->Script(PromptResult::Ok);
  AskWithDontTellMe(context_, request_);
  EXPECT_EQ(prompt_->Shown().size(), 3u);
}

TEST_F(DontTellMeTest, GoOrCompleteKeepsTheBoxStateAndIsNeverShownWhileSet) {
  request_.dontTellMeKey = "GoOrCancel";
  request_.buttons = PromptButtons::Ok;
  prompt_->Script(PromptResult::Ok, false);
  AskWithDontTellMe(context_, request_);
  // Under this rule an unticked box is written too, as 0. The default of 9 shows that the 0 was
  // really stored and is not a missing entry.
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "GoOrCancel", 9), 0);
  prompt_->Script(PromptResult::Ok, true);
  AskWithDontTellMe(context_, request_);
  EXPECT_EQ(profile_->GetProfileInt("dont_tell_me", "GoOrCancel", 9), 1);
  // With 1 stored the answer is Ok, not the Cancel that the shared dialog keys give, and the count
  // stays at two.
  EXPECT_EQ(AskWithDontTellMe(context_, request_).result, PromptResult::Ok);
  EXPECT_EQ(prompt_->Shown().size(), 2u);
}

TEST(DontTellMeRules, EachKeyHasOneRule) {
  EXPECT_EQ(DontTellMeRuleOf("Blankplan"), DontTellMeRule::SuppressAnswersCancel);
  EXPECT_EQ(DontTellMeRuleOf("templateblankplan"), DontTellMeRule::SuppressAnswersCancel);
  EXPECT_EQ(DontTellMeRuleOf("AcceptMitigationResponse"), DontTellMeRule::SuppressAnswersCancel);
  EXPECT_EQ(DontTellMeRuleOf("Warn_No_AS"), DontTellMeRule::ReverseSense);
  EXPECT_EQ(DontTellMeRuleOf("GoOrCancel"), DontTellMeRule::RememberBoxState);
  // The plain rule: the PromptResult value itself is stored, as in the DeleteTasks tests above.
  EXPECT_EQ(DontTellMeRuleOf("DeleteTasks"), DontTellMeRule::RememberAnswer);
}

}  // namespace

}  // namespace quel
