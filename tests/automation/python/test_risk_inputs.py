"""Risk inputs entered from Python against the real program started for
automation (offscreen, private XDG folders): a duration risk with its text
form, a General distribution built point by point, an assignment's quantity
risk, a correlation and a calendar risk with two date ranges; the inputs are
saved with the plan, read back after it is opened again, and sampled by a
seeded run."""
import datetime
import importlib
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class RiskInputsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_risk_inputs_", SAMPLE)
        self.enums = importlib.import_module("quellarion8.enums")

    def tearDown(self):
        self.end_session()

    def add_tasks(self, plan):
        tasks = plan.Tasks
        for task_id, days in (("A100", 10), ("A200", 8), ("A300", 6)):
            t = tasks.Add()
            t.ID = task_id
            t.Description = "Step " + task_id
            t.RemainingDuration = days
        tasks.Item("A100").Links.Succeeding.Add("A200", 2, 0)
        tasks.Item("A200").Links.Succeeding.Add("A300", 2, 0)
        tasks.Item("A300").ResourceAssignments.Add("LAB").Amount = 4

    def test_a_script_enters_every_kind_of_input_and_the_run_samples_them(self):
        e = self.enums
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        self.add_tasks(plan)
        tasks = plan.Tasks

        a100 = tasks.Item("A100")
        self.assertIsNone(a100.RiskRemainingDuration())
        r1 = a100.RiskRemainingDuration(e.eroaCreateIfNotExist)
        r1.Min, r1.MostLikely, r1.Max = 8, 10, 15
        text = r1.RiskFunction
        self.assertTrue(text.startswith("Triangle("), text)
        r1.RiskFunction = text.replace("Triangle", "BetaPert")
        self.assertEqual(r1.DistributionType, e.edtBetaPert)
        self.assertEqual((r1.Min, r1.MostLikely, r1.Max), (8, 10, 15))
        self.assertEqual(self.refused(0, lambda: setattr(r1, "RiskFunction", "Xyz(1;2;3)")),
                         "Error - Unknown")
        self.assertEqual(r1.DistributionType, e.edtBetaPert, "a refused text changes nothing")
        self.assertEqual(r1.Description, "duration: A100 - Step A100")

        r2 = tasks.Item("A200").RiskRemainingDuration(-1)
        r2.DistributionType = e.edtGeneral
        r2.Min, r2.Max = 6, 14
        points = r2.Points
        while points.Count:
            points.Remove(1)
        for value, height in ((8, 50), (10, 100), (12, 40)):
            points.Add(value, height)
        self.assertEqual(r2.Points.Count, 3)
        self.assertEqual([p.Value for p in r2.Points], [8, 10, 12])

        assignment = tasks.Item("A300").ResourceAssignments.Item("LAB")
        r3 = assignment.RiskAmount(-1)
        r3.Min, r3.MostLikely, r3.Max = 3, 4, 6.5
        r3.Min = 1.23456789
        self.assertEqual(r3.Min, 1.2346)

        r1.SetCorrelation(r2, 0.6)
        self.assertEqual(r2.GetCorrelationCount(), 1)
        self.assertEqual(r1.GetCorrelationCoefficient(1), 0.6)
        self.assertEqual(r1.GetCorrelationRisk(1).RiskId, r2.RiskId)
        self.assertEqual(self.refused(5001, lambda: r1.GetCorrelationRisk(2)), "Error - Value is out of range.")

        standard = plan.Calendars.Item("Standard")
        risk = standard.Risk(-1)
        ranges = risk.RiskDateRanges
        self.assertEqual(ranges.Count, 12, "a month each from the data date's month")
        first = ranges.Item(1).FromDate
        self.assertEqual(first.day, 1)
        # The January and February within the twelve months.
        year = first.year + (1 if first.month > 1 else 0)
        while ranges.Count:
            ranges.Remove(1)
        ranges.Add(datetime.datetime(year, 1, 1), datetime.datetime(year, 1, 31), e.eatEveryYear, 1, 25)
        ranges.Add(datetime.datetime(year, 2, 1), datetime.datetime(year, 2, 28), e.eatCurrentYear, 7, 12.5)
        calendar_text = risk.RiskFunction
        self.assertIn(";A;1;25%};{", calendar_text)
        self.assertTrue(calendar_text.endswith(";C;7;12.5%}"), calendar_text)
        self.assertEqual(self.refused(0, lambda: setattr(risk, "RiskFunction", "{a;b;A;0;50%}")), "Error - ")
        self.assertEqual(risk.RiskFunction, calendar_text)
        self.assertEqual(risk.Description, "calendar: Standard")

        texts = (r1.RiskFunction, r2.RiskFunction, r3.RiskFunction)
        saved = os.path.join(self.folder.name, "with inputs.plan")
        plan.SaveAs(saved)
        analysis = plan.RiskAnalysis
        analysis.Options.Iterations = 200
        analysis.Options.UseRandomNumberSeed = True
        analysis.Options.RandomNumberSeed = 11
        analysis.Analyse()
        self.assertIs(analysis.RskFileIsValid(), True)
        durations = {analysis.RiskResult(n, e.errtDuration, "A100") for n in range(1, 201)}
        self.assertGreater(len(durations), 3, "the duration was sampled")
        self.assertTrue(all(8 <= d <= 15 for d in durations), durations)
        plan.Close(False)

        plan = app.Plans.OpenPlan(saved)
        tasks = plan.Tasks
        self.assertEqual(tasks.Item("A100").RiskRemainingDuration().RiskFunction, texts[0])
        self.assertEqual(tasks.Item("A200").RiskRemainingDuration().RiskFunction, texts[1])
        again = tasks.Item("A300").ResourceAssignments.Item("LAB").RiskAmount()
        self.assertEqual(again.RiskFunction, texts[2])
        self.assertEqual(plan.Calendars.Item("Standard").Risk().RiskFunction, calendar_text)
        self.assertEqual(tasks.Item("A100").RiskRemainingDuration().GetCorrelationCoefficient(1), 0.6)
        r1 = r2 = r3 = assignment = points = ranges = risk = standard = again = tasks = analysis = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
