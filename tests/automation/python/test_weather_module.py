"""The weather calendars module in the real program started for automation:
a script builds weather data in ordinary plan objects (a weather event
calendar with its resource, the summary task "WEATHER" and a period under
it), the program's resident weather module hears the risk run of the
reopened plan, and every iteration's finish, read back with RiskResult,
carries the weather; after the run the schedule is the deterministic one.
The hand-worked case: a certain event over 1-31 March whose amount is 5
days in every iteration delays a 40-day task from 20 February by exactly 5
days; a 1-day task on or after 10 March is delayed in 5/31 of the
iterations, by two days or more in 2/93 (fractions)."""
import datetime
import math
import os
import unittest
from fractions import Fraction

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")
OLE_EPOCH = datetime.datetime(1899, 12, 30)


def day_of(value):
    """The whole day of a date the client hands back (a datetime or a number)."""
    if isinstance(value, datetime.datetime):
        return (value - OLE_EPOCH).days
    return math.floor(value)


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class WeatherModuleInTheProgram(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_weather_module_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def every_day(self, calendar):
        for weekday in range(7):
            calendar.SetTemplateWorkingTime(1, weekday, 1)

    def build_plan(self, app):
        plan = app.Plans.Add()
        plan.AutoTimeAnalyse = True
        site = plan.Calendars.Add("SITE")
        storms = plan.Calendars.Add("STORMS")
        self.every_day(site)
        self.every_day(storms)
        resource = plan.Resources.Add("STORMS")
        resource.Calendar = storms
        resource.Description = "Weather calendar"
        plan.SaveCustomSetting("WEATHERMOD", "Options", "IsWeatherPlan", "TRUE")
        fields = plan.TaskUserFieldDefinitions
        fields.Add("Weather-start", 2)
        fields.Add("Weather-end", 3)
        tasks = plan.Tasks
        summary = tasks.Add()
        summary.ID = "WEATHER"
        summary.UserFields.SaveCustomSetting(2, "weather", "tasktype", "10")
        period = tasks.Add()
        period.ID = "MARCH"
        period.ParentTask = summary
        period.Calendar = storms
        period.UserFields.SaveCustomSetting(2, "weather", "tasktype", "1")
        period.UserFields.UserField["Weather-start"] = datetime.datetime(2027, 3, 1)
        period.UserFields.UserField["Weather-end"] = datetime.datetime(2027, 3, 31)
        period.RemainingDuration = 5
        for task_id, days, start in (("LONG", 40, datetime.datetime(2027, 2, 20)),
                                     ("SHORT", 1, datetime.datetime(2027, 3, 10))):
            work = tasks.Add()
            work.ID = task_id
            work.RemainingDuration = days
            work.Calendar = site
            work.Dates.Constraint = 3
            work.Dates.ConstraintDate = start
            work.ResourceAssignments.Add("STORMS").Amount = 0
        # Some uncertainty of the run's own, off to the side.
        side = tasks.Add()
        side.ID = "SIDE"
        side.RemainingDuration = 1
        risk = side.RiskRemainingDuration(-1)
        risk.Max = 2
        risk.MostLikely = 1
        risk.Min = 1
        path = os.path.join(self.folder.name, "weather.plan")
        plan.SaveAs(path)
        plan.Close(False)
        # Opening binds the resident weather module to the weather plan.
        return app.Plans.OpenPlan(path)

    def test_a_certain_event_delays_by_its_amount_and_a_one_day_task_as_often_as_its_day_is_drawn(self):
        client, app = self.start()
        plan = self.build_plan(app)
        tasks = plan.Tasks
        long_finish = day_of(tasks.Item("LONG").Dates.Finish)
        short_finish = day_of(tasks.Item("SHORT").Dates.Finish)
        iterations = 3000
        analysis = plan.RiskAnalysis
        options = analysis.Options
        options.Iterations = iterations
        options.UseRandomNumberSeed = True
        options.RandomNumberSeed = 17
        analysis.Analyse()
        delays = []
        for n in range(1, iterations + 1):
            self.assertEqual(day_of(analysis.RiskResult(n, 3, "LONG")) - long_finish, 5, f"iteration {n}")
            delays.append(day_of(analysis.RiskResult(n, 3, "SHORT")) - short_finish)
        # Each of the 31 days is among the 5 taken with 5/31; the task moves
        # two days or more when 10 and 11 March are both taken: 5*4/(31*30).
        for fraction, count in ((Fraction(5, 31), sum(1 for d in delays if d > 0)),
                                (Fraction(2, 93), sum(1 for d in delays if d >= 2))):
            p = float(fraction)
            sigma = math.sqrt(p * (1 - p) / iterations)
            self.assertLess(abs(count / iterations - p), 3 * sigma, f"{count} of {iterations} against {fraction}")
        self.assertEqual(day_of(tasks.Item("LONG").Dates.Finish), long_finish, "the deterministic schedule is back")
        self.assertEqual(plan.Calendars.Item("STORMS").GetWorkingTime(datetime.datetime(2027, 3, 1),
                                                                       datetime.datetime(2027, 3, 31), 1), 31)
        plan.Close(False)
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
