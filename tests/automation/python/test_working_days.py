"""Working days of tasks on 200 seeded random calendars, asked of the real
program through each Task object and its Calendar object, against numpy's
business-day count over the calendars' plain description (working weekdays,
days off, extra working days): the working days from the first date up to,
not including, the second, and minus the count the other way when the
second date comes first."""
import datetime
import json
import os
import random
import unittest

import numpy

from automation_test_support import PROGRAM, ProgramSession

DESCRIPTION = os.environ.get("QUEL_RANDOM_CALENDARS", "")
PAIRS_PER_TASK = 12


class Calendar:
    """One calendar from its description. numpy counts the working weekdays
    less the days off; the extra working days fall on weekdays that do not
    work, so they are added to its count."""

    def __init__(self, entry):
        self.weekdays = frozenset(entry["weekdays"])
        self.off = {datetime.date.fromisoformat(day) for day in entry["holidays"]}
        self.extra = {datetime.date.fromisoformat(day) for day in entry["working"]}
        self.weekmask = [1 if w in self.weekdays else 0 for w in range(7)]
        self.holidays = numpy.array(sorted(self.off), dtype="datetime64[D]")

    def works(self, day):
        return day in self.extra or (day.weekday() in self.weekdays and day not in self.off)

    def count(self, begin, end):
        """Working days in [begin, end), negative for end before begin."""
        days = int(numpy.busday_count(numpy.datetime64(begin), numpy.datetime64(end), weekmask=self.weekmask,
                                      holidays=self.holidays))
        low, high = min(begin, end), max(begin, end)
        extra = sum(1 for day in self.extra if low <= day < high)
        return days + (extra if begin <= end else -extra)

    def between(self, first, second, difference):
        """Working days between the dates, the first a finish date for
        differences 2 and 3 (counting from the day after it), the second a
        finish date for 1 and 3 (counting its own day); the other way round
        minus the count from the second, 1 and 2 exchanged."""
        if second < first:
            return -self.between(second, first, {1: 2, 2: 1}.get(difference, difference))
        one_day = datetime.timedelta(days=1)
        begin = first + one_day if difference in (2, 3) else first
        end = second + one_day if difference in (1, 3) else second
        return self.count(begin, end)

    def next_working_day(self, day, n):
        """The n-th working day after the day; for 0 the first at or after it,
        for a negative n the |n|-th before it."""
        step = 1 if n >= 0 else -1
        left = abs(n)
        if n == 0:
            while not self.works(day):
                day += datetime.timedelta(days=1)
            return day
        while left:
            day += datetime.timedelta(days=step)
            if self.works(day):
                left -= 1
        return day


def as_date_time(day):
    return datetime.datetime(day.year, day.month, day.day)


@unittest.skipUnless(os.access(PROGRAM, os.X_OK) and os.path.exists(DESCRIPTION),
                     "the program or the random calendars plan is not built")
class WorkingDaysOnRandomCalendars(ProgramSession, unittest.TestCase):
    def setUp(self):
        with open(DESCRIPTION, encoding="utf-8") as source:
            self.description = json.load(source)
        self.start_session("quel_working_days_", os.path.join(os.path.dirname(DESCRIPTION), "random_calendars.plan"))

    def tearDown(self):
        self.end_session()

    def test_working_days_and_next_working_dates_match_an_independent_count(self):
        self.assertEqual(self.description["units_per_day"], 1, "a plan of whole days")
        first_day = datetime.date.fromisoformat(self.description["first_day"])
        span = self.description["span_days"]
        chosen = random.Random(181)
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        tasks = plan.Tasks
        for entry in self.description["tasks"]:
            calendar = Calendar(entry)
            task = tasks.Item(entry["id"])
            # The same calendar asked as a Calendar object.
            own = task.Calendar
            for _ in range(PAIRS_PER_TASK):
                # Dates well inside the described span, in either order, now
                # and then the same date twice.
                one = first_day + datetime.timedelta(days=chosen.randrange(40, span - 40))
                other = one if chosen.random() < 0.05 else \
                    first_day + datetime.timedelta(days=chosen.randrange(40, span - 40))
                # Start to start is the business-day count; all four
                # differences on the task's calendars, not clamped to the
                # task's own dates.
                self.assertEqual(task.GetWorkingTime(as_date_time(one), as_date_time(other), 0, 1),
                                 calendar.count(one, other),
                                 f"{entry['id']} working days from {one} to {other}")
                self.assertEqual(own.GetWorkingTime(as_date_time(one), as_date_time(other), 0),
                                 calendar.count(one, other),
                                 f"{entry['id']}'s calendar: working days from {one} to {other}")
                difference = chosen.randint(1, 3)
                self.assertEqual(task.GetWorkingTime(as_date_time(one), as_date_time(other), difference, 1),
                                 calendar.between(one, other, difference),
                                 f"{entry['id']} working days from {one} to {other}, difference {difference}")
                self.assertEqual(own.GetWorkingTime(as_date_time(one), as_date_time(other), difference),
                                 calendar.between(one, other, difference),
                                 f"{entry['id']}'s calendar: from {one} to {other}, difference {difference}")
                n = chosen.randint(-8, 8)
                unit = chosen.choice((0, 1))
                reached = task.GetNextWorkingDate(as_date_time(one), n, unit)
                self.assertEqual(reached.date(), calendar.next_working_day(one, n),
                                 f"{entry['id']}: {n} working days from {one}")
                self.assertEqual(own.GetNextWorkingDate(as_date_time(one), n, unit).date(),
                                 calendar.next_working_day(one, n),
                                 f"{entry['id']}'s calendar: {n} working days from {one}")
        plan.Close(False)
        own = task = tasks = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
