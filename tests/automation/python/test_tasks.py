"""Tasks, Task and Dates from Python against the real program started for
automation (offscreen, private XDG folders): a task's remaining duration
lengthened by five working days moves its finish after scheduling, and the
plan saved, the program ended and started again reads back as written."""
import datetime
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLES = os.path.join(os.path.dirname(PROGRAM), "Samples")
NO_DATE = datetime.datetime(1899, 12, 30)


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class TasksFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_tasks_", os.path.join(SAMPLES, "Building Plan.plan"))

    def tearDown(self):
        self.end_session()

    def test_a_longer_remaining_duration_is_scheduled_saved_and_read_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.TimeAnalyse()
        tasks = plan.Tasks
        task = next(t for t in (tasks.Item(i) for i in range(1, tasks.Count + 1))
                    if t.TaskType == 0 and t.Dates.ActualStart == NO_DATE)
        task_id = task.ID
        self.assertEqual(tasks.Item(task_id)._handle, task._handle, "one object per task")
        dates = task.Dates
        start, finish = dates.Start, dates.Finish
        five_days = task.GetWorkingTime(start, task.GetNextWorkingDate(start, 5, 0), 0)
        self.assertGreater(five_days, 0)
        task.RemainingDuration = task.RemainingDuration + five_days
        plan.TimeAnalyse()
        moved = dates.Finish
        self.assertEqual(task.GetWorkingTime(finish, moved, 3), five_days,
                         "the finish moved by five working days of the task")
        # Its calendar works Monday to Friday.
        weekdays = sum(1 for n in range(1, (moved - finish).days + 1)
                       if (finish + datetime.timedelta(days=n)).weekday() < 5)
        self.assertEqual(weekdays, 5)
        with self.assertRaises(self.q.AutomationError) as caught:
            task.Priority = 101
        self.assertEqual((caught.exception.number, caught.exception.description),
                         (5001, "Error - Value is out of range."))
        written = (task.RemainingDuration, dates.Start, moved)
        copy = os.path.join(self.folder.name, "lengthened.plan")
        plan.SaveAs(copy)
        task = dates = tasks = plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(copy)
        task = plan.Tasks.Item(task_id)
        self.assertEqual((task.RemainingDuration, task.Dates.Start, task.Dates.Finish), written)
        plan.Close(False)
        task = plan = app = None
        self.stop(client)

    def test_the_client_guide_script_and_the_summary_hierarchy(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.TimeAnalyse()
        t = plan.Tasks("A1020")
        remaining = t.RemainingDuration
        t.RemainingDuration = t.RemainingDuration + 5
        plan.TimeAnalyse()
        rows = plan.Tasks.read(["ID", "RemainingDuration", "Dates.Finish"])
        self.assertEqual(len(rows), plan.Tasks.Count)
        self.assertIn(["A1020", remaining + 5, t.Dates.Finish], rows)
        self.assertIn(t.Critical, (True, False))

        # A property with optional parameters is read by calling it.
        self.assertEqual(t.ParentTask().ID, "A1000")
        self.assertEqual(plan.Tasks("A1000").SubTasks.Count, 3)
        t.ParentTask = plan.Tasks("A2000")
        self.assertEqual([task.ID for task in plan.Tasks("A2000").SubTasks], ["A2010", "A2020", "A1020"])
        self.assertEqual(plan.Tasks("A1000").SubTasks.Count, 2)
        with self.assertRaises(self.q.AutomationError) as caught:
            plan.Tasks("A2000").SubTasks.Attach("A1020")
        self.assertEqual((caught.exception.number, caught.exception.description),
                         (1000, "Error - Task is already attached."))
        t.ParentTask = None
        self.assertIsNone(t.ParentTask())
        self.assertEqual(t.SummaryLevel, 0)
        plan.Close(False)
        t = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
