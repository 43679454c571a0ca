// The state of "Link Categories and User Fields" over a plan with its Gantt
// chart: start-up, the fields shown and written, the category written at
// once, the tabs, the selected task's moves and the ends of the window.
#include <gtest/gtest.h>

#include "tests/modules/user_field_linker/link_window_fixture.h"

namespace quel::userfields {
namespace {

// A300 has two incoming links and one outgoing link, hence three rows. The incoming ones get
// category 3 and the outgoing one keeps 0, so a start that wrote the displayed 3 back to the wrong
// link would show in the last check.
TEST_F(LinkWindowTest, TheSelectedTasksLinksOpenWithTheFirstCurrentAndNoCategoryWrittenBack) {
  PutValue(*FindLinkById(*plan_, "A100[fs]A300"), "LinkCategory", {Variant::I4(3)});
  PutValue(*FindLinkById(*plan_, "A200[ss]A300"), "LinkCategory", {Variant::I4(3)});
  Start(3);
  ASSERT_TRUE(started_);
  EXPECT_EQ(form_->TaskText(), "A300 - Task A300");
  ASSERT_EQ(form_->List(0).Rows().size(), 3u);
  EXPECT_EQ(form_->List(1).Rows().size(), 3u);
  EXPECT_EQ(form_->CurrentLinkId(), form_->List(0).LinkId(0));
  EXPECT_EQ(form_->List(0).Rows()[2][0], "Succeeding");
  EXPECT_EQ(form_->CategoryIndex(), 3);
  EXPECT_TRUE(form_->FieldsEnabled());
  // An entry's index is its category number: 1 has a name after the number, while 4 has none and
  // shows the bare number.
  EXPECT_EQ(form_->CategoryEntries()[1], "1 - Physical");
  EXPECT_EQ(form_->CategoryEntries()[4], "4");
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, "A300[ff]A400"), "LinkCategory"), 0);
}

TEST_F(LinkWindowTest, BelowTheLastTaskThereIsNoSelectedTaskAndTheBoxesAreDisabled) {
  // A plan without tasks: the Gantt chart's active row is below its last.
  plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  // The form is made directly because the fixture's Start would first activate a row, and this
  // plan has no row to activate.
  form_ = std::make_unique<LinkUserFieldForm>(Ref<Dispatch>(app_));
  // Having no task selected is no reason to refuse the start; the window opens empty.
  ASSERT_TRUE(form_->Start());
  EXPECT_EQ(form_->TaskText(), "");
  EXPECT_TRUE(form_->List(0).Rows().empty());
  EXPECT_FALSE(form_->FieldsEnabled());
  EXPECT_FALSE(form_->NextEnabled());
}

// Typing changes the list cell at once, and the test reads the value from the data after the row
// change. Field 2 sits in list column 7, so field n is in column n + 5. Field 1 of the same link
// must stay empty.
TEST_F(LinkWindowTest, AFieldTypedIsWrittenAloneToItsLinkWhenAnotherRowIsChosen) {
  Start(3);
  const std::string first = form_->CurrentLinkId();
  form_->EditField(2, "crane");
  EXPECT_EQ(form_->List(0).Rows()[0][7], "crane");
  form_->ChooseRow(0, 1);
  EXPECT_EQ(form_->CurrentLinkId(), form_->List(0).LinkId(1));
  EXPECT_EQ(form_->FieldText(2), "");
  EXPECT_EQ(form_->Data().LinkUserField(first, 2), "crane");
  EXPECT_EQ(form_->Data().LinkUserField(first, 1), "");
  form_->ChooseRow(0, 0);
  EXPECT_EQ(form_->FieldText(2), "crane");
}

// Row 2 of tab 1 is A300[ff]A400. Leaving the tab must store "late" under that link, not under the
// link current on the tab that is returned to.
TEST_F(LinkWindowTest, TypingRightAfterATabChangeGoesToTheNewTabsLink) {
  Start(3);
  form_->ChangeTab(1);
  EXPECT_EQ(form_->CurrentTab(), 1);
  form_->ChooseRow(1, 2);
  form_->EditField(5, "late");
  form_->ChangeTab(0);
  EXPECT_EQ(form_->Data().LinkUserField("A300[ff]A400", 5), "late");
  EXPECT_EQ(form_->Data().LinkUserField("A100[fs]A300", 5), "");
}

// Unlike the typed fields, the category belongs to the link object in the plan, so it is readable
// there without a save, and the module's stored document stays empty.
TEST_F(LinkWindowTest, ACategoryChoiceIsWrittenToTheLinkAtOnceAndShowsInItsCell) {
  Start(3);
  const std::string current = form_->CurrentLinkId();
  form_->ChooseCategory(12);
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, current), "LinkCategory"), 12);
  EXPECT_EQ(form_->List(0).Rows()[0][4], "12");
  EXPECT_TRUE(Stored().empty()) << "nothing else is saved yet";
  // 256 is out of range and is ignored: the link keeps 12.
  form_->ChooseCategory(256);
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, current), "LinkCategory"), 12);
}

// From row 1 a step back stays on A100. Three steps forward reach A400, and a fourth stays there.
// The single list row is the link from A300, and ends_ at 0 shows that running into either end
// does not close the window.
TEST_F(LinkWindowTest, NextAndPreviousFollowTheGanttRowsAndStopAtTheEnds) {
  Start(1);
  EXPECT_EQ(form_->TaskText(), "A100 - Task A100");
  form_->PreviousTask();
  EXPECT_EQ(form_->TaskText(), "A100 - Task A100");
  form_->NextTask();
  EXPECT_EQ(form_->TaskText(), "A200 - Task A200");
  form_->NextTask();
  form_->NextTask();
  EXPECT_EQ(form_->TaskText(), "A400 - Task A400");
  form_->NextTask();
  EXPECT_EQ(form_->TaskText(), "A400 - Task A400");
  EXPECT_EQ(form_->List(0).Rows().size(), 1u);
  EXPECT_EQ(ends_, 0);
}

TEST_F(LinkWindowTest, CloseSavesTheDocumentIntoThePlanAndClearsTheRunningMark) {
  Start(3);
  // Set by hand, so that Close has a mark to clear.
  SetLinkWindowRunning(*app_, true);
  const std::string current = form_->CurrentLinkId();
  // No row or tab change follows, so Close itself has to pick up the pending text.
  form_->EditField(1, "first");
  form_->Close();
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(form_->Ended());
  EXPECT_FALSE(LinkWindowRunning(*app_));
  EXPECT_EQ(Lint(Stored()), 0);
  // A second LinkData reads the plan afresh, which proves that the value reached the stored
  // document and not just the form's memory.
  LinkData reopened;
  reopened.Open(*app_, *plan_);
  EXPECT_EQ(reopened.LinkUserField(current, 1), "first");
}

// The field is still pending when the other plan comes to the front. The save has to go to the
// plan the form was started on, so the other plan's custom data stays empty.
TEST_F(LinkWindowTest, AViewChangeToAnotherPlanAndAnyPlansClosingEndTheWindow) {
  Start(3);
  const std::string current = form_->CurrentLinkId();
  form_->EditField(3, "kept");
  // Its own plan's view change keeps it open.
  form_->SelectedViewChange(plan_);
  EXPECT_FALSE(form_->Ended());
  const Ref<Dispatch> other = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  form_->SelectedViewChange(other);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(CallMethod(*other, "GetCustomData", {Variant::Text("UserFieldLinker")}).TextValue().empty());
  LinkData saved;
  saved.Open(*app_, *plan_);
  EXPECT_EQ(saved.LinkUserField(current, 3), "kept");
}

// The notification carries no plan, so the form cannot tell which one is closing and ends in every
// case. The stored document has to be well-formed even though nothing was typed.
TEST_F(LinkWindowTest, AnyPlansClosingEndsTheWindow) {
  Start(3);
  form_->PlanBeforeClose();
  EXPECT_TRUE(form_->Ended());
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(Lint(Stored()), 0);
}

}  // namespace
}  // namespace quel::userfields

namespace quel::userfields {
namespace {

// Runs on the plain plan fixture, which installs no plan views, so there is no Gantt chart to
// start from. One message is shown and nothing is stored in the plan.
TEST_F(LinkPlanTest, OutsideTheGanttChartTheWindowSaysSoAndDoesNotStart) {
  ScriptedPrompt prompt;
  ModuleHost host;
  host.prompt = &prompt;
  SetModuleHost(&host);
  LinkUserFieldForm form{Ref<Dispatch>(app_)};
  EXPECT_FALSE(form.Start());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "You need to be in the BarChart view to use this macro.");
  EXPECT_EQ(prompt.Shown()[0].caption, "Link User Fields");
  EXPECT_EQ(prompt.Shown()[0].buttons, PromptButtons::Ok);
  EXPECT_TRUE(Stored().empty());
  SetModuleHost(nullptr);
}

}  // namespace
}  // namespace quel::userfields
