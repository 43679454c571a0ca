"""A task's individual style from Python against the real program started
for automation (offscreen, private XDG folders): the planner's marks set
through Task.Style and its part objects, the refusals, and every value kept
when the plan is saved, closed and opened again."""
import os
import subprocess
import time
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class TaskStylesFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_task_styles_", SAMPLE)

    def tearDown(self):
        self.end_session()

    def test_the_planners_marks_are_set_refused_saved_and_read_again(self):
        q = self.q
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        tasks = plan.Tasks
        task = tasks.Add()
        task.ID = "A100"
        summary = tasks.Add()
        summary.ID = "S100"
        child = tasks.Add()
        child.ID = "S110"
        summary.SubTasks.Attach("S110")
        plan.TimeAnalyse()

        style = task.Style
        self.assertEqual((style.BarStyle.Color, style.Symbol1Field, style.MultipleBars, style.AboveLine.Style),
                         (-1, -1, 0, 0))
        style.BarStyle.Color = 255
        style.BarStyle.FillStyle = q.efsSolid2GradientHoriz
        style.BarStyle.Color2 = 65535
        style.Symbol1Field = q.edfEarlyStart
        style.Symbol1.Shape = q.eshStar6
        style.BarText.Right = q.etfDescription
        style.AboveLine.Style = q.elsThick
        style.TextAttributes.Bold = q.eboTrue
        summary.Style.MultipleBars = q.embChildStyles

        self.assertEqual(self.refused(5002, lambda: setattr(style, "MultipleBars", q.embChildStyles)),
                         "Error - Value is not suitable for this type of task.")
        self.assertEqual(self.refused(5001, lambda: setattr(style, "Symbol1Field", q.edfImposedStart)),
                         "Error - Value is out of range.")
        self.refused(5001, lambda: setattr(style.BarStyle, "FillStyle", 58))
        self.refused(5001, lambda: setattr(style.TextAttributes, "Bold", 3))
        self.assertEqual(style.Symbol1Field, q.edfEarlyStart)
        self.assertEqual(style.Symbol2.Shape, -1, "symbol 2 keeps its own shape")
        # The part objects' own validity numbers once the task is gone.
        gone = tasks.Add()
        gone.ID = "GONE"
        held = gone.Style.TextAttributes
        tasks.Remove("GONE")
        self.assertEqual(self.refused(5520, lambda: held.Bold), "Error - This object doesn't belong to a valid task.")

        path = os.path.join(self.folder.name, "styled.plan")
        plan.SaveAs(path)
        plan.Close(False)
        plan = app.Plans.OpenPlan(path)
        style = plan.Tasks("A100").Style
        self.assertEqual((style.BarStyle.Color, style.BarStyle.FillStyle, style.BarStyle.Color2),
                         (255, q.efsSolid2GradientHoriz, 65535))
        self.assertEqual((style.Symbol1Field, style.Symbol1.Shape, style.BarText.Right),
                         (q.edfEarlyStart, q.eshStar6, q.etfDescription))
        self.assertEqual((style.AboveLine.Style, style.BelowLine.Style, style.TextAttributes.Bold),
                         (q.elsThick, q.elsDefault, q.eboTrue))
        self.assertEqual(plan.Tasks("S100").Style.MultipleBars, q.embChildStyles)
        for name in ("Quellarion8.Bar", "Quellarion8.Line"):
            with self.assertRaises(q.AutomationError, msg=name):
                client.create_object(name)
        del style, plan, tasks, task, summary, child, gone, held
        self.stop(client)

    def test_the_script_works_attached_to_the_program_showing_a_plan(self):
        """The program started as a user starts it (offscreen, with a plan);
        the script attaches, styles A1010, saves, and a later start for
        automation reads the style back."""
        q = self.q
        self.program = subprocess.Popen([PROGRAM, self.sample], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                client = q.Client(self.socket)
                app = client.Application()
                if app.Plans.Count == 1:
                    break
                client.close()
            except (FileNotFoundError, ConnectionRefusedError):
                pass
            if time.monotonic() > deadline:
                self.fail("the program did not open its plan")
            time.sleep(0.1)
        self.assertTrue(app.Visible)
        plan = app.ActivePlan
        task = plan.Tasks("A1010")
        style = task.Style
        style.BarStyle.Color = 255
        style.BarStyle.FillStyle = q.efsSolid2GradientHoriz
        style.BarStyle.Color2 = 65535
        style.Symbol1Field = q.edfEarlyStart
        style.Symbol1.Shape = q.eshStar6
        style.BarText.Right = q.etfDescription
        style.AboveLine.Style = q.elsThick
        style.TextAttributes.Bold = q.eboTrue
        self.assertTrue(plan.IsModified)
        plan.Save()
        del style, task, plan, app
        client.close()
        self.program.kill()
        self.program.wait()

        client, app = self.start()
        style = app.Plans.OpenPlan(self.sample).Tasks("A1010").Style
        self.assertEqual((style.BarStyle.Color, style.BarStyle.FillStyle, style.BarStyle.Color2),
                         (255, q.efsSolid2GradientHoriz, 65535))
        self.assertEqual((style.Symbol1Field, style.Symbol1.Shape, style.BarText.Right, style.AboveLine.Style,
                          style.TextAttributes.Bold), (q.edfEarlyStart, q.eshStar6, q.etfDescription, q.elsThick,
                                                       q.eboTrue))
        del style, app
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
