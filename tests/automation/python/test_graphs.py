"""The result graphs from Python against the real program started for
automation (offscreen, private XDG folders): a task's finish distribution
and the criticality tornado saved as pictures whose sizes are read back from
the files' own headers, the settings and snapshot texts checked by xmllint,
and the distribution analyzer's data file exported, emptied and imported."""
import importlib
import os
import re
import shutil
import struct
import subprocess
import unittest

from automation_test_support import PROGRAM, ProgramSession

SAMPLE = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan with Risks.plan")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", head
    return struct.unpack(">II", head[16:24])


def jpeg_size(path):
    """Width and height of the first start-of-frame segment."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"\xff\xd8", data[:4]
    at = 2
    while at + 4 <= len(data):
        assert data[at] == 0xFF, at
        marker = data[at + 1]
        length = struct.unpack(">H", data[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2, 0xC3):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    raise AssertionError("no start of frame")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class GraphsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_graphs_", SAMPLE)
        self.e = importlib.import_module("quellarion8.enums")
        self.graphs = os.path.join(self.folder.name, "graphs")
        os.makedirs(self.graphs)

    def tearDown(self):
        self.end_session()

    def well_formed(self, name, text):
        if shutil.which("xmllint") is None:
            return
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        result = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_pictures_settings_snapshot_and_the_analyzer(self):
        e = self.e
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        analysis = plan.RiskAnalysis
        options = analysis.Options
        options.Iterations = 200
        options.UseRandomNumberSeed = True
        options.RandomNumberSeed = 11
        analysis.Analyse()
        task = plan.Tasks.Item(plan.Tasks.Count).ID

        graph = analysis.DistributionGraph
        graph.SelectViewType(e.errtFinish, task)
        self.assertIs(graph.SavePictureAs(os.path.join(self.graphs, "a100"), e.eifPNG, 800, 600), True)
        self.assertEqual(png_size(os.path.join(self.graphs, "a100.PNG")), (800, 600))
        self.assertIs(graph.SaveScaledPictureAs(os.path.join(self.graphs, "page"), e.eifPNG, 1), True)
        own = png_size(os.path.join(self.graphs, "page.PNG"))
        self.assertIs(graph.SaveScaledPictureAs(os.path.join(self.graphs, "page.png"), e.eifPNG, 2), True)
        self.assertEqual(png_size(os.path.join(self.graphs, "page.png.PNG")), (2 * own[0], 2 * own[1]))
        self.assertEqual(self.refused(5001, lambda: graph.SavePictureAs(os.path.join(self.graphs, "none"),
                                                                        e.eifUnknown, 800, 600)),
                         "Error - Value is out of range.")
        self.refused(6802, lambda: graph.SavePictureAs(os.path.join(self.graphs, "missing", "g"), e.eifPNG, 800, 600))
        self.assertFalse(os.path.exists(os.path.join(self.graphs, "none.")))
        snapshot = graph.GetSnapShot()
        settings = graph.Settings
        self.assertIn("<Distribution", snapshot)
        self.assertIn("HistogramSettings", settings)
        self.well_formed("snapshot.xml", snapshot)
        self.well_formed("histogram.xml", settings)
        # Without the program on the screen nobody is asked anything: the
        # copy goes to the clipboard, the printout to a system printer if any.
        graph.CopyToClipboard()
        graph.PrintDistributionGraph()
        self.assertEqual(self.refused(5001, lambda: graph.SelectViewType(e.errtLast)), "Error - Value is out of range.")
        without_id = lambda xml: re.sub(r' ObjectId="[^"]*"', "", xml)
        self.assertEqual(without_id(graph.GetSnapShot()), without_id(snapshot),
                         "a refused selection leaves what the graph shows")

        tornado = analysis.TornadoGraph
        tornado.SelectViewType = e.ettDurationCriticality
        self.assertEqual(tornado.SelectViewType, e.ettDurationCriticality)
        tornado_settings = tornado.Settings
        self.assertRegex(tornado_settings, r"<SelectedTab>2</SelectedTab>")
        self.assertRegex(tornado_settings, r"<TornadoMode>0</TornadoMode>")
        self.well_formed("tornado.xml", tornado_settings)
        self.assertIs(tornado.SaveScaledPictureAs(os.path.join(self.graphs, "tornado1"), e.eifJPG, 1), True)
        width, height = jpeg_size(os.path.join(self.graphs, "tornado1.JPG"))
        self.assertIs(tornado.SaveScaledPictureAs(os.path.join(self.graphs, "tornado"), e.eifJPG, 2), True)
        self.assertEqual(jpeg_size(os.path.join(self.graphs, "tornado.JPG")), (2 * width, 2 * height))
        self.assertEqual(self.refused(5003, tornado.PrintTornado), "Error - This function has not been implemented yet.")
        tornado.CopyToClipboard()
        tornado.ShowTaskType[e.etttSummary] = True
        self.assertIs(tornado.ShowTaskType[e.etttSummary], True)
        tornado.ShowTaskType[e.etttSummary] = False
        self.assertIs(tornado.ShowTaskType[e.etttSummary], False)

        analyzer = app.DistributionAnalyzer
        analyzer.ClearReport()
        exported = os.path.join(self.folder.name, "analyzer.xml")
        analyzer.ExportData(exported)
        self.assertFalse(os.path.exists(exported), "no data: nothing written")
        mine = os.path.join(self.folder.name, "mine.xml")
        with open(mine, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<Distribution_Analyzer><Distributions/></Distribution_Analyzer>\n')
        analyzer.ImportData(mine)
        analyzer.ExportData(exported)
        with open(exported, encoding="utf-8") as f, open(mine, encoding="utf-8") as g:
            self.assertEqual(f.read(), g.read())
        with self.assertRaises(self.q.AutomationError) as caught:
            analyzer.ImportData(os.path.join(self.folder.name, "histogram.xml"))
        self.assertIn("histogram.xml", caught.exception.description)
        analyzer.CopyToClipboard()
        analyzer.PrintDistributionGraph()
        self.assertIs(analyzer.SavePictureAs(os.path.join(self.graphs, "analyzer"), e.eifBMP, 640, 480), True)
        with open(os.path.join(self.graphs, "analyzer.BMP"), "rb") as f:
            head = f.read(26)
        self.assertEqual(head[:2], b"BM")
        self.assertEqual(struct.unpack("<ii", head[18:26]), (640, 480))

        plan.Close(False)
        graph = tornado = analyzer = analysis = options = plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
