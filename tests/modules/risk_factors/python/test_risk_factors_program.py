"""The risk factors module in the real program started for automation: a
script's Analyse of a plan holding risk factors applies them (the module's
resources appear, the stored sensitivities change, the durations and amounts
are back afterwards), and two runs of one seed give byte-identical results
files."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "automation", "python"))
from automation_test_support import PROGRAM, ProgramSession  # noqa: E402

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")
FACTORS = ("<RiskFactors Version=\"RiskFactors1.00\"><RiskFactor><Name>Ground</Name><Minimum>90</Minimum>"
           "<MostLikely>100</MostLikely><Maximum>130</Maximum><Probability>100</Probability></RiskFactor>"
           "</RiskFactors>")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class RiskFactorsInAScriptsRun(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_risk_factors_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def run_seeded(self, plan):
        analysis = plan.RiskAnalysis
        o = analysis.Options
        o.Iterations = 200
        o.UseRandomNumberSeed = True
        o.RandomNumberSeed = 11
        o.SimulationType = 2
        analysis.Analyse()
        with open(os.path.splitext(plan.Path)[0] + ".rsk", "rb") as results:
            return results.read()

    def test_analyse_applies_the_plans_factors(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.TaskUserFieldDefinitions.Add("RiskFactors", 1)
        first = plan.Tasks.Item(1)
        first.UserFields.UserField["RiskFactors"] = "1"
        before = first.RemainingDuration
        plan.SaveCustomData("RiskFactors", FACTORS)
        plan.Save()
        one = self.run_seeded(plan)
        self.assertIsNotNone(plan.Resources.Item("RISKFACTORTASKS"))
        data = plan.GetCustomData("RiskFactors")
        self.assertIn("<DurSens>", data)
        self.assertNotIn("<DurSens>100</DurSens>", data)
        self.assertEqual(first.RemainingDuration, before)
        self.assertEqual(first.UserFields.UserField["Risk Factors Iterations"], "")
        self.assertEqual(self.run_seeded(plan), one, "one seed, one results file")
        plan = None
        first = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
