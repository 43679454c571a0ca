"""Plans and the Plan object from Python against the real program started
for automation (offscreen, private XDG folders): the open-schedule-save-close
example, the collection, refusals and a BeforeSave sink that cancels."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = os.environ.get("QUEL_PROGRAM", "")
PACKAGE = os.environ.get("PYTHONPATH", "")
SAMPLES = os.path.join(os.path.dirname(PROGRAM), "Samples")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class PlansFromPython(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="quel_plans_")
        base = cls.folder.name
        runtime = os.path.join(base, "run")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ)
        env.update({"XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(base, "config"),
                    "XDG_DATA_HOME": os.path.join(base, "data"), "QT_QPA_PLATFORM": "offscreen",
                    "QUELLARION8_SOCKET": ""})
        cls.socket = os.path.join(runtime, "quellarion", "QUELLARION8.7.0012.socket")
        cls.program = subprocess.Popen([PROGRAM, "-Automation"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(cls.socket) and time.monotonic() < deadline:
            time.sleep(0.05)
        sys.path.insert(0, PACKAGE)
        import quellarion8
        cls.q = quellarion8
        cls.client = quellarion8.Client(cls.socket)
        cls.app = cls.client.Application()
        cls.tmp = os.path.join(base, "plans")
        os.makedirs(cls.tmp)
        cls.sample = os.path.join(cls.tmp, "Building Plan.plan")
        shutil.copyfile(os.path.join(SAMPLES, "Building Plan.plan"), cls.sample)

    @classmethod
    def tearDownClass(cls):
        cls.app = None
        cls.client.close()
        try:
            cls.program.wait(timeout=10)
        finally:
            if cls.program.poll() is None:
                cls.program.kill()
                cls.program.wait()
            cls.folder.cleanup()

    def tearDown(self):
        plans = self.app.Plans
        while plans.Count:
            plans.Item(1).Close(False)

    def test_the_example_opens_schedules_saves_and_closes(self):
        plan = self.app.Plans.OpenPlan(self.sample)
        plan.TimeAnalyse()
        copy = os.path.join(self.tmp, "copy.plan")
        plan.SaveAs(copy)
        self.assertEqual((plan.Path, plan.IsModified), (copy, False))
        self.assertTrue(os.path.getsize(copy) > 0)
        plan.Close(False)
        self.assertEqual(self.app.Plans.Count, 0)
        with self.assertRaises(self.q.AutomationError) as caught:
            plan.Path
        self.assertEqual(caught.exception.number, 6880, "a plan held after it closed")
        self.assertEqual(caught.exception.description, "Error - This object doesn't belong to a valid plan.")

    def test_the_collection_hands_out_one_object_per_plan(self):
        plans = self.app.Plans
        self.assertEqual(plans.Count, 0)
        with self.assertRaises(self.q.AutomationError) as caught:
            plans.Item(1)
        self.assertEqual(caught.exception.number, 5000)
        first = plans.OpenPlan(self.sample)
        second = plans.Add()
        self.assertEqual(plans.Count, 2, "a Plans taken before counts the new plans")
        self.assertEqual(plans.Item(2)._handle, second._handle)
        self.assertEqual(self.app.ActivePlan._handle, second._handle)
        self.assertEqual(plans.Item(1)._handle, first._handle)
        with self.assertRaises(self.q.AutomationError) as caught:
            plans.Item(os.path.basename(self.sample))
        self.assertEqual(caught.exception.number, 5000)
        with self.assertRaises(self.q.AutomationError) as caught:
            second.Save()
        self.assertEqual((caught.exception.number, caught.exception.description),
                         (5621, "Error - The plan needs a name."))

    def test_refusals_leave_no_plan_and_no_file(self):
        damaged = os.path.join(self.tmp, "damaged.plan")
        with open(damaged, "wb") as f:
            f.write(b"\x00" * 64)
        for path in (damaged, self.tmp):
            with self.assertRaises(self.q.AutomationError) as caught:
                self.app.Plans.OpenPlan(path)
            self.assertEqual(caught.exception.number, 5622, path)
        self.assertEqual(self.app.Plans.Count, 0)
        plan = self.app.Plans.OpenPlan(self.sample)
        self.assertEqual(plan.Command("SETLINKCOLOR", "3", "255"), "")
        self.assertEqual(plan.Command("GETLINKCOLOR", "3"), "255")
        with self.assertRaises(self.q.AutomationError) as caught:
            plan.Command("SETLINKCOLOR", "256", "1")
        self.assertEqual(caught.exception.number, 5001)
        with self.assertRaises(self.q.AutomationError) as caught:
            plan.GetWorkingTime("soon", 46000.0)
        self.assertEqual(caught.exception.hresult & 0xFFFFFFFF, 0x80020005)

    def test_a_before_save_sink_cancels_save_as(self):
        plan = self.app.Plans.OpenPlan(self.sample)
        heard = []

        class Sink:
            def BeforeSave(self):
                heard.append("BeforeSave")
                return True

            def AfterTimeAnalysis(self):
                heard.append("AfterTimeAnalysis")

        cookie = self.q.advise(plan, Sink())
        target = os.path.join(self.tmp, "cancelled.plan")
        with self.assertRaises(self.q.AutomationError) as caught:
            plan.SaveAs(target)
        self.assertEqual((caught.exception.number, caught.exception.description),
                         (5623, "Error - The plan wasn't saved."))
        self.assertFalse(os.path.exists(target))
        self.assertEqual(plan.Path, self.sample)
        plan.TimeAnalyse()
        self.assertEqual(heard, ["BeforeSave", "AfterTimeAnalysis"])
        self.q.unadvise(plan, cookie)

    def test_a_before_save_handler_reads_the_plan_and_application_and_may_raise(self):
        plan = self.app.Plans.OpenPlan(self.sample)
        app = self.app
        inside = []

        class Reading:
            def BeforeSave(self):
                inside.append((plan.Tasks.Count, os.path.basename(plan.Path), app.VersionMajor))
                raise RuntimeError("the handler failed")

        cookie = self.q.advise(plan, Reading())
        started = time.monotonic()
        with self.assertRaisesRegex(RuntimeError, "the handler failed"):
            plan.Save()
        self.assertLess(time.monotonic() - started, 10, "the program did not wait for the sink timeout")
        self.assertEqual(inside, [(plan.Tasks.Count, os.path.basename(self.sample), 8)])
        self.assertEqual(self.app.VersionMajor, 8)
        self.q.unadvise(plan, cookie)


if __name__ == "__main__":
    unittest.main()
