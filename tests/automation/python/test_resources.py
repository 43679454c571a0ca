"""Resources from Python against the real program started for automation
(offscreen, private XDG folders): a resource made of a member resource,
with a constant supply, assigned to a task with a quantity; its cost per
unit, the assignment's costs and the supply over the task's dates read
back, and the saved plan, opened by the program started again, still holds
every change."""
import datetime
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "automation",
                       "Building Plan with user fields.plan")
# In the sample plan: A2010 carries LAB (220 per unit) and BRK.
TASK = "A2010"
LABOUR_COST = 220.0


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class ResourcesFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_resources_", FIXTURE)

    def tearDown(self):
        self.end_session()

    def test_a_resource_built_and_assigned_from_a_script_is_costed_saved_and_read_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        resources = plan.Resources
        r = resources.Add("steel")
        self.assertEqual(r.Name, "STEEL")
        self.assertEqual(self.refused(5762, lambda: resources.Add("steel")),
                         "Error - A resource with this name already exists.")
        self.refused(5000, lambda: resources.Item("steel"))
        r.SupplyType = 1
        r.SupplyAmount = 40
        self.refused(5001, lambda: setattr(r, "SupplyType", 2))
        r.UnitOfMeasure = " tonnes + metric "
        self.assertEqual(r.UnitOfMeasure, "metric tonnes")
        r.SubResources.Add("LAB").Amount = 2
        self.assertEqual(r.Cost, 2 * LABOUR_COST)
        self.assertEqual(self.refused(5765, lambda: r.SubResources.Add("STEEL")), "Error - Resource loop detected.")

        t = plan.Tasks.Item(TASK)
        count = t.ResourceAssignments.Count
        a = t.ResourceAssignments.Add("STEEL")
        self.assertEqual(a.Loading, r.DefaultLoading)
        self.refused(5882, lambda: t.ResourceAssignments.Add("steel"))
        a.Amount = 12
        a.Budget = 100
        self.assertEqual(a.BudgetCost, 100 * 2 * LABOUR_COST)
        self.assertGreater(a.Remaining, 0)
        self.assertAlmostEqual(a.RemainingCost, a.Remaining * 2 * LABOUR_COST)
        self.refused(5001, lambda: setattr(a, "Loading", -1))

        start, finish = t.Dates.Start, t.Dates.Finish
        self.assertEqual(r.GetSupply(start, start), 40)
        days = (finish.date() - start.date()).days + 1
        self.assertEqual(r.GetSupply(start, finish), 40 * days)
        self.assertEqual(r.GetSupply(finish, start), 40 * days)
        self.assertEqual(r.GetSupply(datetime.datetime(2300, 1, 1), start), 0)
        self.assertTrue(plan.IsModified)

        saved = os.path.join(self.folder.name, "resources.plan")
        plan.SaveAs(saved)
        plan.Close(False)
        a = t = r = resources = plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(saved)
        r = plan.Resources.Item("STEEL")
        self.assertEqual((r.SupplyType, r.SupplyAmount, r.UnitOfMeasure), (1, 40, "metric tonnes"))
        self.assertEqual(r.SubResources.Item("LAB").Amount, 2)
        self.assertEqual(r.Cost, 2 * LABOUR_COST)
        t = plan.Tasks.Item(TASK)
        a = t.ResourceAssignments.Item("STEEL")
        self.assertEqual((a.Amount, a.Budget), (12, 100))
        self.assertEqual(a.BudgetCost, 100 * 2 * LABOUR_COST)

        plan.Resources.Remove("STEEL")
        self.assertEqual(self.refused(5920, lambda: a.Amount), "Error - This object doesn't belong to a valid task.")
        self.assertEqual(t.ResourceAssignments.Count, count)
        plan.Close(False)
        a = t = r = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
