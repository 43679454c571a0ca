// Plan > Calendars... in a plan window's command table: enabled on an idle
// plan, and the dialog closed with its close box still rebuilds and clears
// the undo list.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "document/calendars/calendars_command.h"
#include "document/calendars/ui/calendar_command_table.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// A step with no effect, there to be cleared from the undo list.
class CalendarTableUndo final : public CUndo {
 public:
  CalendarTableUndo() : CUndo("edit") {}
  int GetSize() const override { return 1; }
  bool Undo() override { return true; }
  bool Redo() override { return true; }
};

class CalendarCommandTableTest : public CalendarDialogPlanTest {
 protected:
  // Qt needs its application object before any widget is created, so the fixture gets it before
  // the test body runs.
  QApplication& app = TestApp();
};

TEST_F(CalendarCommandTableTest, CalendarsOpensTheDialogAndClosingItClearsUndo) {
  auto plan = MakeCalendarPlan(1);
  CommandTarget target;
  RegisterCalendarCommands(target, *plan, [] { return nullptr; });
  CommandState state(kCalendarsCommand);
  ASSERT_TRUE(target.RunUpdate(state));
  EXPECT_TRUE(state.enabled);
  plan->AddUndo(std::make_unique<CalendarTableUndo>());
  bool sawDialog = false;
  // Queued before the command runs, because RunCommand does not return while the modal dialog is
  // open. The timer fires inside the dialog's own event loop and closes it from there.
  QTimer::singleShot(0, [&sawDialog] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      sawDialog = dialog->windowTitle() == "Calendars";
      // QDialog treats close() as a rejection, just like the window's close box.
      dialog->close();
    }
  });
  EXPECT_TRUE(target.RunCommand(kCalendarsCommand));
  // Shows that the timer found the right dialog; otherwise the checks below could pass without one
  // having opened.
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoCount(), 0);
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), 3);
}

}  // namespace
}  // namespace quel
