"""A task's splits, split options, user fields, notes and links from Python
against the real program started for automation (offscreen, private XDG
folders): each kind of change is saved in a plan of its own, and the
program started again reads every plan back as written."""
import datetime
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "automation",
                       "Building Plan with user fields.plan")
DAY = datetime.timedelta(days=1)


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class TaskPartsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_task_parts_", FIXTURE)

    def tearDown(self):
        self.end_session()

    def saved(self, plan, name):
        path = os.path.join(self.folder.name, name)
        plan.SaveAs(path)
        return path

    def test_splits_user_fields_notes_and_links_are_changed_saved_and_read_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.TimeAnalyse()
        tasks = plan.Tasks
        t = next(t for t in (tasks.Item(i) for i in range(1, tasks.Count + 1))
                 if t.TaskType == 0 and t.Links.Succeeding.Count > 0)
        task_id = t.ID
        start = t.Dates.Start

        pause, resume = start + DAY, start + 3 * DAY
        split = t.SplitDates.Add(pause, resume)
        self.assertEqual(self.refused(5001, lambda: t.SplitDates.Add(resume, pause)),
                         "Error - Value is out of range.")
        t.SplitOptions.MaxSplitsAllowed = 3
        self.refused(5001, lambda: setattr(t.SplitOptions, "SplitMode", 2))
        split_dates = (split.PauseDate, split.ResumeDate)
        after_splits = self.saved(plan, "splits.plan")

        fields = t.UserFields
        self.assertEqual(fields.UserField("cost code"), "CC-" + task_id)
        self.assertEqual(fields.UserField("Weight"), 12.5)
        self.assertEqual(self.refused(5155, lambda: fields.UserField("Nothing")), "Error - Task field does not exist.")
        fields.UserField["Cost Code"] = "CC-77"
        fields.SaveCustomSetting(1, "MyModule", "Weight", "7")
        self.assertEqual(fields.GetCustomSetting(1, "mymodule", "weight", "d"), "7")
        fields.Notes[2] = "second notes"
        self.refused(5001, lambda: fields.Notes(3))
        after_fields = self.saved(plan, "fields.plan")

        added = tasks.Add()
        added.ID = "N1030"
        link = t.Links.Succeeding.Add("N1030", 2, 5)
        self.assertEqual((link.LinkType, link.Lag, link.LinkCategory), (2, 5, 0))
        link.LagPercent = 50
        self.assertEqual((link.LagType, link.LagPercent), (1, 50.0))
        self.assertEqual(self.refused(5702, lambda: setattr(link, "Calendar", "<default>")),
                         "Error - The calendar does not exist.")
        self.assertEqual(link.Task.ID, "N1030")
        self.refused(5153, lambda: t.Links.Succeeding.Add("N1030", 2))
        after_links = self.saved(plan, "links.plan")
        t = split = fields = link = added = tasks = plan = app = None
        self.stop(client)

        client, app = self.start()
        first = app.Plans.OpenPlan(after_splits)
        t = first.Tasks.Item(task_id)
        self.assertEqual(t.SplitDates.Count, 1)
        kept = t.SplitDates.Item(1)
        self.assertEqual((kept.PauseDate, kept.ResumeDate), split_dates)
        self.assertEqual(t.SplitOptions.MaxSplitsAllowed, 3)
        self.assertEqual(t.UserFields.UserField("Cost Code"), "CC-" + task_id, "saved before the field changed")

        second = app.Plans.OpenPlan(after_fields)
        fields = second.Tasks.Item(task_id).UserFields
        self.assertEqual(fields.UserField("Cost Code"), "CC-77")
        self.assertEqual(fields.GetCustomSetting(1, "MyModule", "Weight", "d"), "7")
        self.assertEqual(fields.Notes(2), "second notes")
        self.assertEqual(second.Tasks.Item(task_id).SplitDates.Count, 1)

        third = app.Plans.OpenPlan(after_links)
        succeeding = third.Tasks.Item(task_id).Links.Succeeding
        link = succeeding.Item("N1030,fs")
        self.assertEqual((link.LagType, link.LagPercent, link.LinkCategory), (1, 50.0, 0))
        self.refused(5000, lambda: succeeding.Item("N1030,FS"))
        for plan in (first, second, third):
            plan.Close(False)
        t = kept = fields = succeeding = link = first = second = third = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
