"""Calendar exceptions from Python against the real program: seeded random
exceptions of every kind, each on a calendar of its own that works every
day, lay out exactly the days off that dateutil's recurrence rules give for
them (a month-day past the month's end falls on its last day), their GUIDs
are GUIDs, and the plan saved and opened by the program started again holds
the same exceptions and days (under new GUIDs: the file holds none)."""
import datetime
import os
import random
import unittest
import uuid

from dateutil import rrule

from automation_test_support import PROGRAM, ProgramSession

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "automation",
                       "Building Plan with user fields.plan")
DAY = datetime.timedelta(days=1)
MINUTE = datetime.timedelta(minutes=1)
SPAN_DAYS = 800
CASES_PER_KIND = 3
WEEKDAYS = (rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA, rrule.SU)


def month_day_rule(day):
    """dateutil's month days for the model's day: the day itself, or the
    month's last when the month is shorter."""
    return {"bymonthday": tuple(range(min(day, 28), day + 1)), "bysetpos": -1}


def position_rule(position, weekday):
    """The first to fourth weekday of the month, or its last (position 4)."""
    return {"byweekday": WEEKDAYS[weekday](-1 if position == 4 else position + 1)}


def random_case(kind, chosen):
    """The Add member, its own arguments and the matching rule."""
    if kind == "AddDaily":
        period = chosen.choice((1, chosen.randint(2, 12)))
        return [period], {"freq": rrule.DAILY, "interval": period}
    if kind == "AddWeekly":
        period, weekday = chosen.randint(1, 4), chosen.randint(0, 6)
        return [period, weekday], {"freq": rrule.WEEKLY, "interval": period, "wkst": rrule.SU,
                                   "byweekday": WEEKDAYS[weekday]}
    if kind == "AddMonthlyDay":
        day, period = chosen.choice((chosen.randint(1, 28), 29, 30, 31)), chosen.randint(1, 4)
        return [day, period], {"freq": rrule.MONTHLY, "interval": period, **month_day_rule(day)}
    if kind == "AddMonthlyPosition":
        position, weekday, period = chosen.randint(0, 4), chosen.randint(0, 6), chosen.randint(1, 3)
        return [position, weekday, period], {"freq": rrule.MONTHLY, "interval": period,
                                             **position_rule(position, weekday)}
    if kind == "AddYearlyDay":
        day, month = chosen.choice((chosen.randint(1, 28), 29, 30, 31)), chosen.randint(1, 12)
        return [day, month], {"freq": rrule.YEARLY, "bymonth": month, **month_day_rule(day)}
    position, weekday, month = chosen.randint(0, 4), chosen.randint(0, 6), chosen.randint(1, 12)
    return [position, weekday, month], {"freq": rrule.YEARLY, "bymonth": month, **position_rule(position, weekday)}


KINDS = ("AddDaily", "AddWeekly", "AddMonthlyDay", "AddMonthlyPosition", "AddYearlyDay", "AddYearlyPosition")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class CalendarExceptionsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_calendar_exceptions_", FIXTURE)

    def tearDown(self):
        self.end_session()

    def days_off(self, calendar, first, days):
        """The days from `first` on that have no working time."""
        return {first + n * DAY for n in range(days)
                if calendar.GetWorkingTime(first + n * DAY, first + (n + 1) * DAY, 0) == 0}

    def test_every_kind_of_exception_lays_out_the_days_its_rule_gives(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        start = plan.Tasks.Item(1).Dates.Start
        first = datetime.datetime(start.year, start.month, start.day)
        calendars = plan.Calendars
        chosen = random.Random(184)
        expected = {}
        for kind in KINDS:
            for n in range(CASES_PER_KIND):
                name = f"{kind} {n}"
                calendar = calendars.Add(name)
                begin = first + chosen.randint(0, 60) * DAY
                end = begin + chosen.randint(200, SPAN_DAYS - 100) * DAY
                arguments, rule = random_case(kind, chosen)
                # The finish read in finish sense: the last minute of its day.
                added = getattr(calendar.CalendarExceptions, kind)(begin, end + DAY - MINUTE, False, *arguments,
                                                                   name)
                self.assertEqual(str(uuid.UUID(added.Guid)).upper(), added.Guid.strip("{}").upper())
                want = {day for day in rrule.rrule(dtstart=begin, until=end, **rule)}
                self.assertTrue(want, f"{name} {arguments}: the rule gives days")
                got = self.days_off(calendar, first, SPAN_DAYS)
                self.assertEqual(sorted(got), sorted(want), f"{name} {arguments} from {begin} to {end}")
                expected[name] = (got, added.Type, added.Period)
        self.assertTrue(plan.IsModified)
        saved = os.path.join(self.folder.name, "exceptions.plan")
        plan.SaveAs(saved)
        plan.Close(False)
        added = calendar = calendars = plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(saved)
        for name, (days, kind, period) in expected.items():
            calendar = plan.Calendars.Item(name)
            exceptions = calendar.CalendarExceptions
            self.assertEqual(exceptions.Count, 1, name)
            # The plan file holds no GUIDs: a loaded exception gets a new one.
            exception = exceptions.Item(1)
            self.assertEqual(exceptions.Item(exception.Guid).Name, name)
            self.assertEqual((exception.Name, exception.Type, exception.Period), (name, kind, period))
            self.assertEqual(self.days_off(calendar, first, SPAN_DAYS), days, name)
        plan.Close(False)
        exception = exceptions = calendar = plan = app = None
        self.stop(client)

    def test_a_working_saturday_and_christmas_off_on_a_task_calendar(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        t = plan.Tasks.Item(1)
        start = t.Dates.Start
        monday = datetime.datetime(start.year, start.month, start.day) + DAY * (7 - start.weekday())
        c = plan.Calendars.Add("Site")
        for weekday in (5, 6):
            c.SetTemplateWorkingTime(0, weekday, 1)
        self.assertEqual(c.GetTemplateWorkingTime(5), 0)
        yearly = c.CalendarExceptions.AddYearlyDay(monday, monday + 1000 * DAY, False, 25, 12, "Christmas")
        self.assertEqual((yearly.Name, yearly.MonthDay, yearly.MonthName), ("Christmas", 25, 12))
        christmas = datetime.datetime(monday.year, 12, 25)
        if christmas < monday:
            christmas = christmas.replace(year=christmas.year + 1)
        if christmas.weekday() < 5:
            self.assertEqual(c.GetWorkingTime(christmas, christmas + DAY, 0), 0)
        saturday = monday + 5 * DAY
        self.assertEqual(c.GetWorkingTime(saturday, saturday + DAY, 0), 0)
        c.CalendarExceptions.AddWeekly(saturday, saturday + 6 * DAY, True, 1, 5, "Working Saturday")
        self.assertGreater(c.GetWorkingTime(saturday, saturday + DAY, 0), 0)
        self.assertEqual(c.CalendarExceptions.Count, 2)
        with self.assertRaises(self.q.AutomationError) as caught:
            c.CalendarExceptions.AddYearlyDay(monday, monday + DAY, False, 25, 13, "")
        self.assertEqual(caught.exception.number, 5001)
        self.assertEqual(c.CalendarExceptions.Count, 2)
        t.Calendar = c
        self.assertEqual(t.Calendar.CalendarExceptions.Item(yearly.Guid).Name, "Christmas")
        c.CalendarExceptions.Remove(yearly.Guid)
        self.assertEqual(c.CalendarExceptions.Count, 1)
        with self.assertRaises(self.q.AutomationError) as caught:
            yearly.Name
        self.assertEqual(caught.exception.number, 6020)
        plan.Close(False)
        yearly = t = c = plan = app = None
        self.stop(client)

    def test_the_schedule_follows_an_exception_added_and_removed_from_a_script(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.AutoTimeAnalyse = True
        c = plan.Calendars.Add("Site")
        tasks = plan.Tasks
        t = next(tasks.Item(n) for n in range(1, tasks.Count + 1)
                 if tasks.Item(n).TaskType == 0 and tasks.Item(n).RemainingDuration > 0)
        t.Calendar = c
        plan.TimeAnalyse()
        start = t.Dates.Start
        day = datetime.datetime(start.year, start.month, start.day)
        c.CalendarExceptions.AddDaily(day, day + DAY - MINUTE, False, 1, "Stoppage")
        self.assertGreaterEqual(t.Dates.Start, day + DAY, "scheduled again off the stoppage")
        c.CalendarExceptions.Remove(1)
        self.assertEqual(t.Dates.Start, start)
        plan.Close(False)
        t = tasks = c = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
