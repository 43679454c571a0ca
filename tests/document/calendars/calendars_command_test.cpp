/*
 * Runs the Calendars command with a lambda in place of the dialog. The lambda gets the dialog's
 * model, may edit or cancel through it, and its return value tells the command whether the user
 * chose OK. The tests then look at what the command left in the plan: calendars, resource
 * calendars, undo list and modified flag.
 */
#include "document/calendars/calendars_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"

namespace quel {
namespace {

// Does nothing; it only gives the undo list a step that the command can clear.
class CalendarsCommandUndo final : public CUndo {
 public:
  CalendarsCommandUndo() : CUndo("edit") {}
  int GetSize() const override { return 1; }
  bool Undo() override { return true; }
  bool Redo() override { return true; }
};

class CalendarsCommandTest : public CalendarDialogPlanTest {};

// Cancelled or not, the command rebuilds resource calendars, reschedules
// and leaves no undo step.
TEST_F(CalendarsCommandTest, CancelledStillRebuildsAndClearsUndo) {
  auto plan = MakeCalendarPlan(1);
  ASSERT_TRUE(plan->AddResource("R1", "Crane", 0, 0.0, 2, false, true, false));
  plan->GetResource(0)->Calendar = 2;
  // A value that no rebuild would leave, so the 2 found afterwards must have been worked out again
  // from Calendar.
  plan->GetResource(0)->WorkCalendar = -1;
  plan->AddUndo(std::make_unique<CalendarsCommandUndo>());
  // Without this check, the count of 0 at the end could also mean that the step was never added.
  ASSERT_EQ(plan->GetUndoHistory().GetUndoCount(), 1);
  const bool accepted = RunCalendarsCommand(*plan, [](CalendarDialogModel& model) {
    model.AddNewCalendar("Site", 0);
    model.Cancel();
    return false;
  });
  EXPECT_FALSE(accepted);
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), 3);
  EXPECT_EQ(plan->GetResource(0)->WorkCalendar, 2);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 0);
}

// Cancel leaves an unmodified plan unmodified; OK marks it modified.
TEST_F(CalendarsCommandTest, CancelLeavesTheModifiedFlagAsItWas) {
  auto plan = MakeCalendarPlan(1);
  for (const bool ok : {false, true}) {
    // Reset in each pass, so the flag seen afterwards comes from this run alone.
    plan->SetModifiedFlag(false);
    RunCalendarsCommand(*plan, [ok](CalendarDialogModel& model) {
      if (!ok) model.Cancel();
      return ok;
    });
    EXPECT_EQ(plan->IsModified(), ok) << ok;
  }
  // Now the flag is set beforehand: Cancel has to restore the old state, not simply clear the
  // flag.
  plan->SetModifiedFlag(true);
  RunCalendarsCommand(*plan, [](CalendarDialogModel& model) {
    model.Cancel();
    return false;
  });
  EXPECT_TRUE(plan->IsModified()) << "a change made before stays";
}

TEST_F(CalendarsCommandTest, OkKeepsTheChanges) {
  auto plan = MakeCalendarPlan(1);
  EXPECT_TRUE(RunCalendarsCommand(*plan, [](CalendarDialogModel& model) { return model.AddNewCalendar("Site", 1); }));
  // The plan starts with calendars 0 to 2, so the added one gets index 3.
  EXPECT_EQ(plan->FindCalendar("Site"), 3);
}

}  // namespace
}  // namespace quel
