"""A plan's risk analysis from Python against the real program started for
automation (offscreen, private XDG folders): the options set, a seeded Latin
hypercube run, one iteration's values, the plan's random generator checked
against the minimal standard generator recomputed here, and the same numbers
from the same seed when the run is repeated."""
import datetime
import importlib
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan with Risks.plan")
MODULUS = 2147483647


def next_state(state):
    return state * 16807 % MODULUS


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class RiskAnalysisFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_risk_analysis_", SAMPLE)
        self.enums = importlib.import_module("quellarion8.enums")

    def tearDown(self):
        self.end_session()

    def seeded_run(self, plan):
        """Sets the options, runs, and gives what the script reads."""
        e = self.enums
        analysis = plan.RiskAnalysis
        o = analysis.Options
        o.Iterations = 500
        o.UseRandomNumberSeed = True
        o.RandomNumberSeed = 7
        o.SimulationType = e.esmLatinHypercube
        analysis.Analyse()
        valid = analysis.RskFileIsValid()
        first = analysis.RiskResult(1, e.errtDuration, "")
        last_finish = analysis.RiskResult(500, e.errtFinish, "")
        cost = analysis.RiskResult(1, e.errtCost, "")
        draws = [analysis.GetRand() for _ in range(3)]
        return valid, first, last_finish, cost, draws

    def test_a_seeded_run_gives_the_same_numbers_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        analysis = plan.RiskAnalysis
        self.assertIs(analysis.RskFileIsValid(), False, "never analysed")
        o = analysis.Options
        self.assertEqual(self.refused(5001, lambda: setattr(o, "Iterations", 1000001)),
                         "Error - Value is out of range.")
        self.refused(5001, lambda: setattr(o, "RandomNumberSeed", 1000000000))
        self.refused(5001, lambda: setattr(o, "RandomNumberSeed", 0))
        o.UseRandomNumberSeed = 5
        self.assertIs(o.UseRandomNumberSeed, True)
        o.SimulationType = self.enums.esmConvergence
        o.SimulationType = self.enums.esmLatinHypercube
        self.assertEqual(analysis.Options.SimulationType, 2, "every Options object reads the plan's")
        c = o.ConvergenceOptions
        c.MeanPlanCostChange = 0.0001
        self.refused(5001, lambda: setattr(c, "MeanPlanCostChange", 0.00009))
        self.refused(5001, lambda: setattr(c, "ConvergedWhen", 4))

        valid, first, last_finish, cost, draws = self.seeded_run(plan)
        self.assertIs(valid, True)
        self.assertIsInstance(first, int)
        self.assertIsInstance(last_finish, datetime.datetime)
        self.assertIsInstance(cost, float)
        # The draws continue the minimal standard generator where the run left it.
        states = [round(d * MODULUS) for d in draws]
        self.assertEqual(states[1], next_state(states[0]))
        self.assertEqual(states[2], next_state(states[1]))
        self.assertEqual(self.refused(5640, lambda: analysis.RiskResult(501, self.enums.errtDuration, "")),
                         "Error - Non-existing iteration")
        self.assertEqual(self.refused(5640, lambda: analysis.RiskResult(1, self.enums.errtDuration, "NO SUCH")),
                         "Error - Task does not exist in the plan")
        self.refused(5001, lambda: analysis.SampleFromDistribution(0, 0.5))
        samples = []
        for risk_id in range(1, 30):
            try:
                samples.append(analysis.SampleFromDistribution(risk_id, 0.5))
            except self.q.AutomationError as error:
                self.assertIn(error.number, (5646, 5001), risk_id)
        self.assertTrue(samples and all(round(v, 4) == v for v in samples), samples)

        self.assertEqual(self.seeded_run(plan), (valid, first, last_finish, cost, draws))

        s = analysis.SensitivitySettings
        s.DurationSettings(None, self.enums.edsaDuration, self.enums.esoAllTasks, False)
        self.assertIsNone(s.DurationMeasureOfTask)
        self.refused(5650, lambda: s.DurationSettings(None, self.enums.edsaFinish, self.enums.esoAllTasks))
        task = plan.Tasks.Item(1)
        s.CostSettings(task, self.enums.esoAllTasks, True)
        self.assertEqual(s.CostMeasureOfTask.ID, task.ID)
        plan.Close(False)
        s = c = o = analysis = task = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
