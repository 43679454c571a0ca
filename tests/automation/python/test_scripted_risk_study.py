"""A risk study as an analyst scripts it, against the real program started
for automation: a task's duration distribution entered through its
RiskDistribution object, the run's options set, the analysis run, every
task's P80 finish read; the same seed run again gives the same dates, and
the results open in the distribution graph as after a run from the menu."""
import datetime
import importlib
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class ScriptedRiskStudy(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_risk_study_", SAMPLE)
        self.enums = importlib.import_module("quellarion8.enums")

    def tearDown(self):
        self.end_session()

    def p80_finishes(self, plan):
        analysis = plan.RiskAnalysis
        o = analysis.Options
        o.Iterations = 500
        o.UseRandomNumberSeed = True
        o.RandomNumberSeed = 1
        analysis.Analyse()
        self.assertIs(analysis.RskFileIsValid(), True)
        return {task.ID: analysis.GetTaskPercentile(task.ID, self.enums.erptFinishDate, 80) for task in plan.Tasks}

    def test_the_study_runs_and_the_same_seed_gives_the_same_p80_finishes(self):
        e = self.enums
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        t = plan.Tasks.Add()
        t.ID = "STUDY"
        t.Description = "Scripted study"
        t.RemainingDuration = 10

        d = t.RiskRemainingDuration(-1)
        d.DistributionType = 0
        d.Min, d.MostLikely, d.Max = 8, 10, 15
        self.assertEqual((d.DistributionType, d.Min, d.MostLikely, d.Max), (e.edtTriangle, 8, 10, 15))

        first = self.p80_finishes(plan)
        self.assertTrue(all(isinstance(v, datetime.datetime) for v in first.values()), first)
        durations = [plan.RiskAnalysis.RiskResult(i, e.errtDuration, "STUDY") for i in (1, 250, 500)]
        self.assertTrue(all(8 <= v <= 15 for v in durations), durations)
        p80 = plan.RiskAnalysis.GetTaskPercentile("STUDY", e.erptDuration, 80)
        self.assertTrue(10 < p80 <= 15, p80)

        self.assertEqual(self.p80_finishes(plan), first, "the same seed gives the same dates")

        graph = plan.RiskAnalysis.DistributionGraph
        graph.SelectViewType(e.errtFinish, "STUDY")
        self.assertIn("Distribution", graph.GetSnapShot())
        plan.Close(False)


if __name__ == "__main__":
    unittest.main()
