"""Calendars from Python against the real program started for automation
(offscreen, private XDG folders): a calendar is added, its work week and
one day changed, a task given it, and the saved plan, opened by the program
started again, reads every change back."""
import datetime
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "automation",
                       "Building Plan with user fields.plan")
DAY = datetime.timedelta(days=1)
SATURDAY, SUNDAY = 5, 6


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class CalendarsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_calendars_", FIXTURE)

    def tearDown(self):
        self.end_session()

    def days_off(self, calendar, weekday):
        """Makes every sub-unit of the weekday non-working; gives the plan's
        sub-units per day, the first one refused being one past them."""
        sub_unit = 1
        while True:
            try:
                calendar.SetTemplateWorkingTime(0, weekday, sub_unit)
            except self.q.AutomationError as error:
                self.assertEqual(error.number, 5001)
                return sub_unit - 1
            sub_unit += 1

    def test_a_calendar_made_and_used_from_a_script_is_saved_and_read_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        calendars = plan.Calendars
        count = calendars.Count
        c = calendars.Add("Site")
        self.assertEqual(calendars.Count, count + 1)
        self.assertEqual(self.refused(6061, lambda: calendars.Add("Site")), "Error - Problem adding a new calendar.")
        per_day = self.days_off(c, SATURDAY)
        self.assertEqual(self.days_off(c, SUNDAY), per_day)
        self.assertEqual((c.GetTemplateWorkingTime(SATURDAY), c.GetTemplateWorkingTime(4)), (0, 1))

        t = plan.Tasks.Item(1)
        start = t.Dates.Start
        monday = datetime.datetime(start.year, start.month, start.day) + DAY * (7 - start.weekday())
        next_monday = monday + 7 * DAY
        self.assertEqual(c.GetWorkingTime(monday, next_monday, 0), 5 * per_day)
        self.assertEqual(c.GetWorkingTime(next_monday, monday, 0), -5 * per_day)
        wednesday = monday + 2 * DAY
        c.SetWorkingTimeEx(0, wednesday, wednesday + DAY - datetime.timedelta(minutes=1))
        self.assertEqual(c.GetWorkingTime(monday, next_monday, 0), 4 * per_day)
        self.assertEqual(c.GetNextWorkingDate(wednesday, 0, 1).date(), (wednesday + DAY).date())
        self.refused(5001, lambda: c.SetWorkingTimeEx(0, wednesday, monday))

        t.Calendar = c
        self.assertEqual(t.Calendar.Name, "Site")
        self.assertEqual(self.refused(6062, lambda: calendars.Remove("Site")), "Error - Problem deleting the calendar.")
        self.assertTrue(plan.IsModified)
        task_id = t.ID
        saved = os.path.join(self.folder.name, "calendars.plan")
        plan.SaveAs(saved)
        plan.Close(False)
        t = c = calendars = plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(saved)
        c = plan.Calendars.Item("Site")
        self.assertEqual(c.GetWorkingTime(monday, next_monday, 0), 4 * per_day)
        self.assertEqual(c.GetTemplateWorkingTime(SUNDAY), 0)
        self.assertEqual(plan.Tasks.Item(task_id).Calendar.Name, "Site")
        plan.Close(False)
        c = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
