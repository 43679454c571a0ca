/*
 * Tests what a module gets from its surroundings: message prompts, the log, the wait pointer, and
 * number text with the user's decimal symbol. The host tests run on the shared fixture and watch
 * its prompt_, log_ and host_, taking parts of the host away to see the fallbacks. The number
 * tests need only the locale value and so have a small fixture of their own.
 */
#include <stdexcept>
#include <string>

#include "companions/common/locale_values.h"
#include "modules/common/automation_calls.h"
#include "modules/common/locale_numbers.h"
#include "modules/common/module_message.h"
#include "modules/common/wait_pointer_scope.h"
#include "tests/modules/common/module_common_fixture.h"

namespace quel {
namespace {

using ModuleHostTest = ModuleCommonTest;

TEST_F(ModuleHostTest, AMessageGoesThroughTheProgramsPromptTitledWithTheModule) {
  // Cancel is scripted because Ok is also the answer when there is no prompt; only Cancel proves
  // that the reply came from the prompt.
  prompt_->Script(PromptResult::Cancel);
  EXPECT_EQ(ShowModuleMessage("PlanComparer", "Pick a plan", PromptButtons::OkCancel, PromptIcon::Information),
            PromptResult::Cancel);
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  const PromptRequest& shown = prompt_->Shown().front();
  EXPECT_EQ(shown.caption, "PlanComparer");
  EXPECT_EQ(shown.text, "Pick a plan");
  EXPECT_EQ(shown.buttons, PromptButtons::OkCancel);
  EXPECT_EQ(shown.icon, PromptIcon::Information);
}

TEST_F(ModuleHostTest, WithoutAPromptAMessageIsLoggedAndAnsweredOk) {
  moduleHost_.prompt = nullptr;
  // Ok comes back although only Yes and No were offered, so a caller that asks a question must
  // cope with an answer outside its buttons.
  EXPECT_EQ(ShowModuleMessage("PlanComparer", "Pick a plan", PromptButtons::YesNo, PromptIcon::Question),
            PromptResult::Ok);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_.front(), "PlanComparer: Pick a plan");
  // With no host at all nothing is shown and nothing breaks.
  SetModuleHost(nullptr);
  EXPECT_EQ(ShowModuleMessage("PlanComparer", "again", PromptButtons::Ok, PromptIcon::None), PromptResult::Ok);
  WriteModuleLog("dropped");
  ProcessModuleMessages();
  // Still the one entry from before the host was removed: neither "again" nor "dropped" reached
  // the log.
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ModuleHostTest, TheWaitPointerIsOnForTheScopeAndOffOnEveryPath) {
  Ref<Dispatch> kept;
  Dispatch& application = ProgramApplication(kept);
  {
    const MouseWaitPointerScope wait(application);
    EXPECT_TRUE(host_.WaitPointer());
  }
  EXPECT_FALSE(host_.WaitPointer());
  try {
    const MouseWaitPointerScope wait(application);
    // Unwinding destroys the scope before the handler is entered, so the pointer is already off
    // when the check below runs.
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(host_.WaitPointer());
}

class LocaleNumbersTest : public ::testing::Test {
 protected:
  // The symbol outlives a single test, so it is put back to a point; otherwise a comma from the
  // last case would leak into later tests.
  void TearDown() override { SetLocaleValue(kLocaleDecimalSymbol, "."); }
};

TEST_F(LocaleNumbersTest, NumbersAreWrittenInTheGeneralFormWithTheUsersSymbol) {
  struct Case {
    double value;
    const char* symbol;
    const char* text;
  };
  // Whole numbers get no decimal symbol, and 1234567.25 gets neither grouping nor an exponent.
  // 100.00000000000001 is a double distinct from 100, yet it is written "100", so the text keeps
  // fewer digits than the double can tell apart.
  const Case cases[] = {
      {66.67, ".", "66.67"},      {66.67, ",", "66,67"},  {25, ",", "25"},
      {100.00000000000001, ".", "100"}, {-1.5, ",", "-1,5"}, {1234567.25, ".", "1234567.25"},
      {0, ".", "0"},
  };
  for (const Case& c : cases) {
    SetLocaleValue(kLocaleDecimalSymbol, c.symbol);
    EXPECT_EQ(LocaleDecimalSymbol(), c.symbol);
    EXPECT_EQ(LocaleNumberText(c.value), c.text) << c.value << " with " << c.symbol;
  }
}

// The halves used here are exact in binary, so they are true ties: 0.5 goes down to 0, 1.5 up to
// 2, and -2.5 to -2. The second argument is the number of decimals kept; 66.666666 is no tie at
// two decimals and simply goes to the nearest, 66.67.
TEST_F(LocaleNumbersTest, RoundingTakesHalvesToTheEvenNeighbour) {
  EXPECT_DOUBLE_EQ(RoundHalfEvenTo(0.5, 0), 0);
  EXPECT_DOUBLE_EQ(RoundHalfEvenTo(1.5, 0), 2);
  EXPECT_DOUBLE_EQ(RoundHalfEvenTo(10.5, 0), 10);
  EXPECT_DOUBLE_EQ(RoundHalfEvenTo(66.666666, 2), 66.67);
  EXPECT_DOUBLE_EQ(RoundHalfEvenTo(-2.5, 0), -2);
}

}  // namespace
}  // namespace quel
