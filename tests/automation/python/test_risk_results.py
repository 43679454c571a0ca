"""A risk analysis' results taken out of a plan from Python against the real
program started for automation: P80 finish dates into a task user field,
the plan's mean cost into a plan user value, every iteration's values as
comma-separated text (read back with csv and checked with statistics),
distributions as XML (checked with xmllint) and into the distribution
analyzer's data file, and each task's risk statistics."""
import csv
import datetime
import importlib
import math
import os
import shutil
import statistics
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan with Risks.plan")
ITERATIONS = 200
DISP_E_TYPEMISMATCH = 0x80020005
# The result code of a risk object's failure that carries a text and no
# number of its own: the bare interface code.
NO_NUMBER = 0x80040000


def nearest_rank(values, percent):
    """The smallest value with at least percent of the values at or below it."""
    ordered = sorted(values)
    if percent <= 0:
        return ordered[0]
    rank = math.ceil(percent / 100 * len(ordered) - 1e-9)
    return ordered[max(rank, 1) - 1]


def number(text):
    return float(text) if text else 0.0


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class RiskResultsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_risk_results_", SAMPLE)
        self.e = importlib.import_module("quellarion8.enums")

    def tearDown(self):
        self.end_session()

    def analysed_plan(self, app):
        plan = app.Plans.OpenPlan(self.sample)
        fields = plan.TaskUserFieldDefinitions
        # The sample shows its "P80 Finish" field in its Gantt chart.
        self.assertEqual(fields.Item("P80 Finish").FieldType, self.e.etftFinishDate)
        fields.Add("Cost P50", self.e.etftDecimal)
        fields.Add("Float Days", self.e.etftDuration)
        fields.Add("Duration Mean", self.e.etftText)
        analysis = plan.RiskAnalysis
        options = analysis.Options
        options.Iterations = ITERATIONS
        options.UseRandomNumberSeed = True
        options.RandomNumberSeed = 11
        analysis.Analyse()
        self.assertIs(analysis.RskFileIsValid(), True)
        return plan, analysis

    def test_percentiles_statistics_and_exports_agree_with_the_iterations(self):
        e = self.e
        client, app = self.start()
        plan, analysis = self.analysed_plan(app)
        tasks = [plan.Tasks.Item(i) for i in range(1, plan.Tasks.Count + 1)]
        ids = [t.ID for t in tasks]
        first = ids[0]

        # The script.
        analysis.SetTaskPercentiles(e.erptFinishDate, "P80 Finish", 80, False)
        analysis.SetPlanStatistics(e.erppCost, e.eufUserDecimal, 1, e.ersMean)
        self.assertIs(plan.IsModified, True)
        csv_path = os.path.join(self.folder.name, "risk.csv")
        analysis.ExportRiskData(csv_path, "<ENTIRE PLAN>," + first.lower(), "", "npv")
        xml_path = os.path.join(self.folder.name, "finish.xml")
        analysis.ExportToXML(e.errtFinish, "", xml_path)
        analysis.AddToDistributionAnalyzer(e.errtFinish, "")
        indexes = [t.RiskStatistics.CriticalityIndex for t in tasks]
        self.assertTrue(all(0 <= c <= 100 for c in indexes), indexes)
        self.assertTrue(any(c > 0 for c in indexes), indexes)

        # Every task's field holds its own P80 finish.
        for task in tasks:
            p80 = analysis.GetTaskPercentile(task.ID, e.erptFinishDate, 80)
            self.assertIsInstance(p80, datetime.datetime)
            self.assertEqual(task.UserFields.UserField("P80 Finish"), p80, task.ID)

        with open(csv_path, newline="", encoding="utf-8") as handle:
            rows = list(csv.reader(handle))
        self.assertEqual(len(rows), ITERATIONS + 2)
        self.assertEqual(rows[0][1], "Entire Plan - " + os.path.basename(self.sample))
        self.assertEqual(rows[0][6], first + " - " + tasks[0].Description)
        self.assertEqual(rows[0][2:6], ["", "", "", ""])
        self.assertEqual(rows[1], ["Iteration"] + ["Start", "Finish", "Duration", "Float", "Cost"] * 2 + ["Value"])
        self.assertTrue(all(len(r) == 12 for r in rows), "1 + 5 x 2 tasks + NPV")
        body = rows[2:]
        self.assertEqual([int(r[0]) for r in body], list(range(1, ITERATIONS + 1)))
        self.assertTrue(all(r[11] == "" for r in body), "no cash-flow values were kept")

        # The plan's mean cost, and the task's statistics recomputed from its columns.
        plan_costs = [number(r[5]) for r in body]
        self.assertAlmostEqual(plan.UserFields.Decimals(1), statistics.mean(plan_costs), delta=0.01)
        costs = [number(r[10]) for r in body]
        durations = [number(r[8]) for r in body]
        self.assertAlmostEqual(analysis.GetTaskStatistic(first, e.erptCost, e.ersMean), statistics.mean(costs),
                               delta=0.01)
        self.assertAlmostEqual(analysis.GetTaskStatistic(first, e.erptDuration, e.ersVariance),
                               statistics.pvariance(durations), delta=0.01)
        self.assertAlmostEqual(analysis.GetTaskStatistic(first, e.erptDuration, e.ersMode),
                               max(statistics.multimode(durations)), delta=0.01)
        for percent in (0, 10, 50, 51, 80, 100):
            self.assertEqual(analysis.GetTaskPercentile(first, e.erptDuration, percent),
                             round(nearest_rank(durations, percent)), percent)
            self.assertAlmostEqual(analysis.GetTaskPercentile(first, e.erptCost, percent),
                                   nearest_rank(costs, percent), delta=0.005)
        self.assertEqual(analysis.GetTaskStatistic(first, e.erptDuration, e.ersIterations), ITERATIONS)
        p50 = analysis.GetTaskPercentile(first, e.erptFinishDate, 50)
        at = analysis.GetCumulativePercentageAtTaskValue(first, e.erptFinishDate, p50)
        self.assertGreaterEqual(at, 50)
        self.assertEqual(analysis.GetCumulativePercentageAtTaskValue(first, e.erptFinishDate,
                                                                     p50 - datetime.timedelta(days=3650)), 0)

        # XML: one list, the latest first, each with its own id; the analyzer's file too.
        analysis.ExportToXML(e.errtCost, first, xml_path)
        subprocess.run(["xmllint", "--noout", xml_path], check=True)
        root = ElementTree.parse(xml_path).getroot()
        self.assertEqual(root.tag, "Distributions")
        exported = root.findall("Distribution")
        self.assertEqual([d.findtext("Type") for d in exported], ["Cost", "Finish Date"])
        self.assertNotEqual(exported[0].get("ObjectId"), exported[1].get("ObjectId"))
        analyzer = os.path.join(self.env["XDG_DATA_HOME"], "Quellarion8", "DistrAnalyzerData.xml")
        analysis.AddToDistributionAnalyzer2([1.0, 2.0, 2.0, 3.0, 10.0], "Five values", e.errtCost)
        subprocess.run(["xmllint", "--noout", analyzer], check=True)
        added = ElementTree.parse(analyzer).getroot().find("Distributions").findall("Distribution")
        self.assertEqual(len(added), 2)
        statistics_of = added[0].find("Statistics")
        self.assertEqual(added[0].findtext("CustomName"), "Five values")
        self.assertEqual(statistics_of.findtext("Iterations"), "5")
        currency = added[0].findtext("Currency")

        def amount(name):
            return float(statistics_of.findtext(name).replace(currency, "").replace(",", ""))
        self.assertEqual((amount("Minimum"), amount("Maximum"), amount("Mode")), (1, 10, 2))
        with open(analyzer, "rb") as handle:
            before = handle.read()
        for values in ([1, 2, 3], [[1.0, 2.0], [3.0, 4.0]], "1,2,3"):
            self.refused_code(DISP_E_TYPEMISMATCH,
                              lambda: analysis.AddToDistributionAnalyzer2(values, "No", e.errtCost))
        with open(analyzer, "rb") as handle:
            self.assertEqual(handle.read(), before, "nothing added")
        plan.Save()
        plan.Close(False)
        analysis = plan = app = tasks = None
        self.stop(client)

    def test_wrong_requests_fail_with_their_numbers_and_change_nothing(self):
        e = self.e
        client, app = self.start()
        plan, analysis = self.analysed_plan(app)
        task = plan.Tasks.Item(1)
        first = task.ID
        self.assertEqual(self.refused(5652, lambda: analysis.GetTaskPercentile("NO SUCH", e.erptDuration, 50)),
                         "Error - Task does not exist.")
        self.assertIsNone(analysis.GetPlanPercentile(e.erppStart, 50))
        self.assertEqual(analysis.GetCumulativePercentageAtPlanValue(e.erppStart, 1.0), 0)
        self.refused(5001, lambda: analysis.SetPlanPercentiles(e.erppDuration, e.eufUserFlag, 1, 50))
        self.refused(5001, lambda: analysis.SetPlanPercentiles(e.erppDuration, e.eufUserInteger, 16, 50))
        analysis.SetPlanPercentiles(e.erppDuration, e.eufUserText, 30, 50)
        self.assertNotEqual(plan.UserFields.Text(30), "")
        analysis.SetTaskPercentiles(e.erptCost, "Cost P50", 50, False)
        self.assertAlmostEqual(task.UserFields.UserField("Cost P50"),
                               analysis.GetTaskPercentile(first, e.erptCost, 50), delta=0.005)
        self.assertEqual(self.refused(5653, lambda: analysis.SetTaskPercentiles(e.erptFloat, "Float Days", 50)),
                         "Error - This percentile cannot be assigned to this field.")
        self.refused(5653, lambda: analysis.SetTaskPercentiles(e.erptFloat, "No Such Field", 50))
        self.refused(5001, lambda: analysis.SetTaskStatistics(e.erptDuration, "Duration Mean", e.ersIterations))
        self.refused(5001, lambda: analysis.SetTaskPercentiles(e.erptDuration, "Duration Mean", 100.5))
        analysis.SetTaskStatistics(e.erptDuration, "Duration Mean", e.ersMean, False)
        self.assertNotEqual(task.UserFields.UserField("Duration Mean"), "")
        self.assertEqual(self.refused_code(NO_NUMBER, lambda: analysis.GetPlanStatistic(e.erppNPV, e.ersMean)),
                         "Error - NPV Data not stored in the rsk file")

        # The export refuses what names nothing and writes no file.
        out = os.path.join(self.folder.name, "refused.csv")
        for tasks, resources, cash, text in ((" " + first, "", "", "Error - Task not found"),
                                             ("", "NO SUCH", "", "Error - Resource not found"),
                                             ("", "", "XYZ", "Error - Invalid Discounted Cash flow data parameter")):
            self.assertEqual(self.refused_code(NO_NUMBER,
                                               lambda: analysis.ExportRiskData(out, tasks, resources, cash)), text)
            self.assertFalse(os.path.exists(out))
        analysis.ExportRiskData(out, first + ",," + plan.Tasks.Item(2).ID, "", "NPV,IRR")
        with open(out, newline="", encoding="utf-8") as handle:
            point_rows = list(csv.reader(handle))
        heads = point_rows[1]
        self.assertEqual(heads[-2:], ["Value", "Percent"])
        self.assertEqual(len(heads), 1 + 5 * 2 + 2)
        # A plan that writes its decimals with a comma keeps each number in its own field.
        options = plan.Options
        options.ThousandsSeparator = " "
        options.DecimalSymbol = ","
        options.ThousandsSeparator = "."
        analysis.ExportRiskData(out, first, "", "")
        with open(out, newline="", encoding="utf-8") as handle:
            rows = list(csv.reader(handle))
        self.assertTrue(all(len(r) == 6 for r in rows), rows[:3])
        self.assertIn(",", rows[2][5], "the cost's decimals")
        self.assertEqual(rows[2][5].replace(",", "."), point_rows[2][5])
        # A file of the script's that is not XML stays as it was.
        notes = os.path.join(self.folder.name, "notes.xml")
        with open(notes, "w", encoding="utf-8") as handle:
            handle.write("not xml at all")
        self.assertIn(notes, self.refused_code(NO_NUMBER, lambda: analysis.ExportToXML(e.errtFinish, "", notes)))
        with open(notes, encoding="utf-8") as handle:
            self.assertEqual(handle.read(), "not xml at all")

        # Task risk statistics: two decimals stored, the rest refused after storing.
        stats = task.RiskStatistics
        stats.CriticalityIndex = 12.5
        self.assertEqual(stats.CriticalityIndex, 12.5)
        self.assertEqual(self.refused(5200, lambda: setattr(stats, "CriticalityIndex", 12.3456)),
                         "Error - Value is invalid.")
        self.assertEqual(task.RiskStatistics.CriticalityIndex, 12.35)
        existed = stats.PercentageTaskExisted
        self.assertTrue(0 <= existed <= 100)
        self.assertIsInstance(stats.MeanFinish, datetime.datetime)
        last = plan.Tasks.Item(plan.Tasks.Count)
        doomed = last.RiskStatistics
        plan.Tasks.Remove(last.ID)
        self.refused(6180, lambda: doomed.MeanDuration)
        self.refused(6180, lambda: setattr(doomed, "MeanCost", 1.0))
        plan.Close(False)
        stats = doomed = task = last = analysis = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
