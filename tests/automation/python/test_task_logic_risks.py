"""A task's existence, branch and links risks from Python against the real
program started for automation (offscreen, private XDG folders): existence
tied to another task's, a branch and a links risk written as text, the
active branch cutting the other alternative out of the plan and the active
link switching the other link off, both kept when the plan is saved and
opened again, and a seeded risk run that still gives every alternative its
share."""
import math
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")
ITERATIONS = 400


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class TaskLogicRisksFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_task_logic_risks_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def build_plan(self, app):
        """R branches into B, C and D; T follows A (FS) and B (SS)."""
        plan = app.Plans.Add()
        plan.AutoTimeAnalyse = True
        tasks = plan.Tasks
        made = {}
        for task_id in ("A", "B", "C", "D", "R", "T"):
            t = tasks.Add()
            t.ID = task_id
            t.RemainingDuration = 5
            made[task_id] = t
        # A new link goes to the front of its task's block: added last,
        # listed first.
        for target in ("D", "C", "B"):
            made["R"].Links.Succeeding.Add(target, 2)
        made["B"].Links.Succeeding.Add("T", 0)
        made["A"].Links.Succeeding.Add("T", 2)
        path = os.path.join(self.folder.name, "logic risks.plan")
        plan.SaveAs(path)
        return plan, made, path

    def test_the_script_cuts_the_branch_switches_the_link_and_a_run_samples_both(self):
        client, app = self.start()
        plan, t, path = self.build_plan(app)
        a, b, c, r, tt = t["A"], t["B"], t["C"], t["R"], t["T"]

        a.RiskExistence(-1).CorrelationParentRisk = b.RiskExistence(-1)
        b.RiskExistence(0).Probability = 80
        self.assertEqual(a.RiskExistence(0).Probability, 80.0, "A reads its parent's")
        self.assertEqual(a.RiskExistence(0).CorrelationParentRisk.Description, b.RiskExistence(0).Description)

        branch = r.RiskBranch(-1)
        self.assertEqual(branch.RiskTasks.Count, 3)
        self.assertEqual(branch.RiskFunction, "", "every entry at 100")
        self.assertEqual(self.refused(6321, lambda: branch.ActiveBranch), "Error - There were no active branches.")
        branch.RiskFunction = "B[60];C[40]"
        self.assertEqual(branch.RiskFunction, "B[60%];C[40%]")
        self.assertEqual([branch.RiskTasks.Item(i).ProbabilityOfExistence for i in (1, 2, 3)], [60.0, 40.0, 100.0])

        links = tt.RiskLinks(-1)
        links.RiskFunction = "A[70]fs;B[30]ss"
        self.assertEqual(links.RiskFunction, "A[70%]fs;B[30%]ss")
        self.assertEqual(links.RiskLinks.Item("A,fs").ProbabilityOfExistence, 70.0)
        self.refused(5000, lambda: links.RiskLinks.Item("A,FS"))

        branch.ActiveBranch = c
        self.assertEqual(branch.ActiveBranch.ID, "C")
        self.assertEqual(branch.RiskFunction, "C[40%]", "B's link from R is switched off")
        self.assertEqual(b.RemainingDuration, 0)
        self.assertIs(b.IgnoreTask, False, "the planner's Ignore Task is not the cut")
        from_b = next(link for link in (links.RiskLinks.Item(i).Link for i in (1, 2)) if link.Task.ID == "B")
        links.ActiveLink = from_b
        self.assertEqual(links.ActiveLink.Task.ID, "B")
        self.assertIs(from_b.Ignore, False)
        # T now starts with the zero-length B, right after R.
        self.assertEqual(tt.Dates.Start, b.Dates.Start)
        finish = tt.Dates.Finish
        print("time analysis finish:", finish)
        self.assertTrue(plan.IsModified)
        plan.Save()

        o = plan.RiskAnalysis.Options
        o.Iterations = ITERATIONS
        o.UseRandomNumberSeed = True
        o.RandomNumberSeed = 11
        plan.RiskAnalysis.Analyse()
        analysis = plan.RiskAnalysis
        with_b = sum(1 for i in range(1, ITERATIONS + 1) if analysis.RiskResult(i, 1, "B") > 0)
        with_c = sum(1 for i in range(1, ITERATIONS + 1) if analysis.RiskResult(i, 1, "C") > 0)
        # B exists when its branch (60 %) and its existence (80 %) say so, C in 40 % of the iterations.
        for count, p in ((with_b, 0.6 * 0.8), (with_c, 0.4)):
            spread = 4 * math.sqrt(ITERATIONS * p * (1 - p))
            self.assertLess(abs(count - ITERATIONS * p), spread, (count, p))
        self.assertEqual(b.RemainingDuration, 0, "the run leaves the plan's cut as it was")
        self.assertEqual(branch.ActiveBranch.ID, "C")
        self.assertEqual(links.ActiveLink.Task.ID, "B")
        self.assertEqual(tt.Dates.Finish, finish)
        plan.Save()
        a = b = c = r = tt = t = branch = links = from_b = o = analysis = plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(path)
        tasks = plan.Tasks
        self.assertEqual(tasks.Item("B").RemainingDuration, 0, "the cut is kept with the plan")
        self.assertEqual(tasks.Item("R").RiskBranch().ActiveBranch.ID, "C")
        self.assertEqual(tasks.Item("T").RiskLinks().ActiveLink.Task.ID, "B")
        self.assertEqual(tasks.Item("A").RiskExistence().Probability, 80.0)
        branch = tasks.Item("R").RiskBranch()
        branch.ActiveBranch = tasks.Item("B")
        self.assertEqual(tasks.Item("B").RemainingDuration, 5, "the kept duration comes back")
        self.assertEqual(tasks.Item("C").RemainingDuration, 0)
        plan.Close(False)
        branch = tasks = plan = app = None
        self.stop(client)

    def test_refusals_of_the_three_risks(self):
        client, app = self.start()
        plan, t, _ = self.build_plan(app)
        a, b, r, tt = t["A"], t["B"], t["R"], t["T"]

        e = a.RiskExistence(-1)
        self.assertEqual(e.RiskFunction, "100%;1")
        e.Probability = 100
        e.Probability = 0
        plan.Save()
        self.assertEqual(self.refused(5001, lambda: setattr(e, "Probability", 100.0001)),
                         "Error - Value is out of range.")
        self.assertIs(plan.IsModified, False, "a refused value leaves the plan unchanged")
        e.Probability = 35.1234567
        self.assertEqual(e.Probability, 35.1235)
        self.assertEqual(e.RiskFunction, "35.123457%;1")
        e.ProbabilityType = 5
        self.assertEqual(e.ProbabilityType, 0)
        e.RiskOn = False
        self.refused(0, lambda: setattr(e, "RiskFunction", "1;2;3;4"))
        self.assertIs(e.RiskOn, True, "the text switched the risk on before it was refused")
        eb = b.RiskExistence(-1)
        e.CorrelationParentRisk = eb
        self.assertEqual(self.refused(6221, lambda: setattr(eb, "CorrelationParentRisk", e)),
                         "Error - Correlation loop detected.")
        self.refused(6221, lambda: setattr(e, "CorrelationParentRisk", e))
        e.Probability = 40
        self.assertIsNone(e.CorrelationParentRisk, "a probability of its own unties the risk")
        a.RiskExistence(1)
        self.assertEqual(self.refused(6201, lambda: e.Probability), "Error - This task does not have an existence risk.")

        branch = r.RiskBranch(-1)
        entries = branch.RiskTasks
        for bad in (100.5, -1):
            self.refused(5001, lambda: setattr(entries.Item(1), "ProbabilityOfExistence", bad))
        entries.Item(1).ProbabilityOfExistence = 0
        self.assertEqual(entries.Item("C").Task.ID, "C")
        self.refused(5000, lambda: entries.Item(0))
        self.refused(5000, lambda: entries.Item(entries.Count + 1))
        self.assertEqual(self.refused(6320, lambda: setattr(branch, "ActiveBranch", tt)),
                         "Error - Cannot branch to this task because it is not linked to it.")
        branch.RiskOn = False
        self.assertEqual(self.refused(6322, lambda: branch.ActiveBranch), "Error - This risk branch is switched off")
        branch.RiskFunction = "B[60];NOSUCH[10];T[20]"
        self.assertEqual(branch.RiskFunction, "B[60%]", "T is no successor of R: its entry is not listed")
        self.assertEqual(branch.RiskTasks.Count, 4)
        for broken in ("B[60;C[40]", "B[sixty];C[40]"):
            branch.RiskFunction = "B[60];C[40]"
            self.assertEqual(self.refused(0, lambda: setattr(branch, "RiskFunction", broken)), "Error - ")
            self.assertEqual(branch.RiskFunction, "", "every probability back at 100")
        r.RiskBranch(1)
        self.refused(6301, lambda: branch.RiskId)
        self.refused(6360, lambda: entries.Item(1).ProbabilityOfExistence)

        links = tt.RiskLinks(-1)
        self.assertEqual(self.refused(6401, lambda: links.ActiveLink), "Error - There were no active links.")
        self.refused(0, lambda: setattr(links, "RiskFunction", "A[50]fs;B[40]fs"))
        self.assertEqual(links.RiskFunction, "A[50%]fs", "the groups before the refusal stay")
        seen_from_a = a.Links.Succeeding.Item(1)
        self.assertEqual(self.refused(6400, lambda: setattr(links, "ActiveLink", seen_from_a)),
                         "Error - The link does not exist to this task.")
        tt.RiskLinks(1)
        self.assertEqual(links.RiskId, 0)
        self.assertEqual(self.refused(6381, lambda: links.RiskFunction),
                         "Error - This task does not have a links risk.")
        plan.Close(False)
        e = eb = entries = branch = links = seen_from_a = a = b = r = tt = t = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
