"""Views, sheets and workspaces from a script: the Gantt chart's rows, cells
and selection, and sheet, view and workspace files, in the program shown as
`make run` shows it (offscreen) and in the program started for automation."""
import os
import shutil
import time
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")
VIEW_FILES = os.environ.get("QUEL_VIEW_FILES", "")
GANTT_FILE = os.path.join(VIEW_FILES, "Risk View.gantt")
GRAPH_FILE = os.path.join(VIEW_FILES, "Loading.resGraph")


def select_the_task(test, q, plan):
    """Find a task's row, select it and read it; gives the row."""
    gantt = plan.ActiveGanttChart
    test.assertEqual(gantt._type_info()[0]["name"], "_GanttChart")
    row = gantt.GetTaskRow("A1010")
    test.assertGreater(row, 0)
    gantt.SetSelection(row, 0, False)
    test.assertEqual(gantt.GetCellText(row, 1), "A1010", "the first column shows the ID")
    active_row, active_column = q.ByRef(0), q.ByRef(0)
    gantt.GetActiveCell(active_row, active_column)
    test.assertEqual((active_row.value, active_column.value), (row, 1))
    return row


def lay_out_windows(test, plan, folder):
    """Lay the plan's windows out from view, sheet and workspace files."""
    workspace = plan.Workspaces(1)
    sheets = workspace.Sheets
    before = sheets.Count
    gantt_copy = os.path.join(folder, "plans", "a.b", "Risk View.gantt")
    os.makedirs(os.path.dirname(gantt_copy))
    shutil.copyfile(GANTT_FILE, gantt_copy)
    sheet = sheets.Load(gantt_copy)
    test.assertEqual(sheet.Name, "Risk View")
    test.assertEqual(sheets.Count, before + 1)
    sheet.Name = "Risk review"
    sheet.MoveLeft()
    test.assertEqual(sheets(before).Name, "Risk review", "moved one tab to the left")
    saved = os.path.join(folder, "review")
    sheet.SaveAs(saved)
    test.assertTrue(os.path.isfile(saved), "exactly the name given")
    test.assertTrue(plan.IsModified)
    workspace_file = os.path.join(folder, "Review.WkSpc")
    workspace.SaveAs(workspace_file)
    workspaces = plan.Workspaces
    opened = workspaces.Load(workspace_file)
    test.assertEqual(workspaces.Count, 2)
    test.assertEqual(opened.Sheets.Count, sheets.Count)


def the_script(test, q, plan, folder):
    """The script of the issue, both halves."""
    row = select_the_task(test, q, plan)
    lay_out_windows(test, plan, folder)
    return row


@unittest.skipUnless(os.access(PROGRAM, os.X_OK) and os.path.isfile(GANTT_FILE), "the program is not built")
class ViewsOfTheShownProgram(ProgramSession, unittest.TestCase):
    """The program started with a plan, its windows shown, as `make run` starts
    it; the script attaches to it."""

    def setUp(self):
        self.start_session("quel_views_shown_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def test_the_script_moves_the_shown_selection_and_lays_out_windows(self):
        client, app = self.start_shown()
        heard = []

        class Sink:
            # Kept, and read once the event has ended: the program waits for
            # the handler's answer.
            def SelectedTaskChange(self, plan, task):
                heard.append(task)

        self.q.advise(app, Sink())
        plan = app.ActivePlan
        self.assertEqual(plan.Workspaces.Count, 1)
        row = select_the_task(self, self.q, plan)
        deadline = time.monotonic() + 10
        while not any(t is not None and t.ID == "A1010" for t in heard) and time.monotonic() < deadline:
            client.pump(0.1)
        self.assertIn("A1010", [t.ID for t in heard if t is not None], "the task details box showed the task")
        heard.clear()
        lay_out_windows(self, plan, self.folder.name)
        gantt = plan.Workspaces(1).Sheets(1).Views(1)
        self.assertEqual(gantt.GetTaskRow("A1010"), row)
        plan.Workspaces.Remove(2)
        self.assertEqual(plan.Workspaces.Count, 1)
        gantt = plan = app = None
        client.close()


@unittest.skipUnless(os.access(PROGRAM, os.X_OK) and os.path.isfile(GANTT_FILE), "the program is not built")
class ViewsOfTheProgramStartedForAutomation(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_views_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def test_the_script_and_the_refusals_without_a_user(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        the_script(self, self.q, plan, self.folder.name)
        gantt = plan.ActiveGanttChart
        self.assertEqual(self.refused(5001, lambda: gantt.GetCellText(0, 1)), "Error - Value is out of range.")
        self.assertGreater(len(gantt.GetCellText(1, 1)), 0, "a failed call leaves the next one alone")
        with self.assertRaises(self.q.AutomationError) as caught:
            gantt.GetCellText("three", 1)
        self.assertEqual(caught.exception.hresult & 0xFFFFFFFF, 0x80020005, "the dispatch layer's type mismatch")
        sheets = plan.Workspaces(1).Sheets
        count = sheets.Count
        # The document refuses a file of the wrong kind with a message that no
        # one answers here: the call returns.
        self.assertEqual(self.refused(6702, lambda: sheets(1).Views.Load(GRAPH_FILE)),
                         "Error - There is a problem loading the sheet.")
        self.refused(6702, lambda: sheets.Load(os.path.join(self.folder.name, "Review.WkSpc")))
        self.assertEqual(sheets.Count, count)
        self.refused(5000, lambda: plan.Workspaces("1"))
        workspaces = plan.Workspaces
        held = workspaces(2)
        workspaces.Remove(2)
        self.assertEqual(self.refused(6680, lambda: held.SaveAs(os.path.join(self.folder.name, "gone.WkSpc"))),
                         "Error - This object doesn't belong to a valid Workspace.")
        self.refused(6661, lambda: workspaces.Remove(1))
        workspaces.AutoRefresh = False
        self.assertFalse(plan.Workspaces.AutoRefresh)
        plan.Tasks("A1020").ParentTask = plan.Tasks("A2000")
        workspaces.AutoRefresh = True
        self.assertTrue(workspaces.AutoRefresh)
        self.assertEqual(plan.Tasks("A1020").ParentTask().ID, "A2000")
        plan.Close(False)
        gantt = sheets = workspaces = held = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
