// View > Filter... of the register window: the boxes of the statuses and
// the risks the register then lists and stores as visible.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "register/window/register_menu.h"
#include "register/window/register_status_filter.h"
#include "tests/register/window/register_window_fixture.h"

namespace quel {
namespace {

// Answers the status filter prompt with scripted ticks and checks the filter value, the risks the
// grid then lists and how they are stored. The filter is a set of bits, one for each box in the
// order of the prompt, and both the grid and the IsVisible mark follow it. Answers have to be
// scripted before the command is sent, because the prompt is answered while OnCommand runs.
struct StatusFilterCase {
  const char* name;
  std::vector<bool> ticks;
  int filter;
  std::vector<std::string> listed;
};

class RegisterStatusFilterTest : public RegisterWindowTest, public ::testing::WithParamInterface<StatusFilterCase> {};

TEST_P(RegisterStatusFilterTest, OkSetsTheFilterFromTheTickedBoxes) {
  SkipLoadOptions();
  const StatusFilterCase& c = GetParam();
  auto dlg = OpenRegister();
  dlg->AddRisk("P");
  dlg->AddRisk("O").Status = kRiskOpen;
  dlg->AddRisk("D").Status = kRiskDeleted;
  // Adding the risks may have marked the window, so the mark is cleared here; the last check then
  // shows that changing the filter alone leaves nothing to save.
  dlg->SetModified(false);
  prompt_->ScriptChoice({}, c.ticks);
  EXPECT_TRUE(dlg->OnCommand(register_cmd::kStatusFilter));
  ASSERT_EQ(prompt_->Choices().size(), 1u);
  const ChoicePromptRequest& asked = prompt_->Choices()[0];
  EXPECT_EQ(asked.caption, "Filter Risks by Status");
  ASSERT_EQ(asked.checks.size(), 6u);
  EXPECT_EQ(asked.checks[2].label, "Rejected (Closed)");
  // The default filter ticks every box but Deleted.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(asked.checks[i].checked, i != 5) << i;
  // Box i adds 1 << i: the first two boxes give 1 + 2 = 3, Deleted at index 5 gives 32, and six
  // ticks give 63.
  EXPECT_EQ(dlg->m_nStatusFilter, c.filter);
  std::vector<std::string> listed;
  for (const CQualitativeRisk* risk : dlg->GridRisks()) listed.push_back(risk->ID);
  EXPECT_EQ(listed, c.listed);
  EXPECT_FALSE(dlg->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterStatusFilterTest,
    ::testing::Values(StatusFilterCase{"NoBox", {false, false, false, false, false, false}, 0, {}},
                      StatusFilterCase{"OnlyDeleted", {false, false, false, false, false, true}, 32, {"D"}},
                      StatusFilterCase{"ProposedAndOpen", {true, true, false, false, false, false}, 3, {"P", "O"}},
                      StatusFilterCase{"Every", {true, true, true, true, true, true}, 63, {"P", "O", "D"}}),
    [](const ::testing::TestParamInfo<StatusFilterCase>& param) { return std::string(param.param.name); });

TEST_F(RegisterWindowTest, CancelAtTheStatusFilterLeavesIt) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  prompt_->ScriptCancel();
  dlg->OnCommand(register_cmd::kStatusFilter);
  // 31 is 1 + 2 + 4 + 8 + 16, the default with Deleted left out.
  EXPECT_EQ(dlg->m_nStatusFilter, 31);
}

TEST_F(RegisterWindowTest, OnlyDeletedListedStoresTheOthersAsHidden) {
  SkipLoadOptions();
  auto dlg = OpenRegister();
  dlg->AddRisk("P");
  dlg->AddRisk("D").Status = kRiskDeleted;
  // Visibility follows the filter, not deletion: P is not deleted but is stored as hidden, while
  // the deleted D is stored as visible and comes first.
  dlg->m_nStatusFilter = StatusFilterFromChecks({false, false, false, false, false, true});
  ASSERT_TRUE(dlg->SaveRegister());
  const std::string text = PlanText(kRiskRegisterPlanData);
  EXPECT_LT(text.find("IsVisible=\"true\" ID=\"D\""), text.find("IsVisible=\"false\" ID=\"P\""));
  // A failed find gives npos, the largest value, so the comparison above would also pass if P were
  // missing; this check rules that out.
  EXPECT_NE(text.find("IsVisible=\"false\" ID=\"P\""), std::string::npos);
}

}  // namespace
}  // namespace quel
