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


def picture_size(path, extension):
    """Width and height as the format's own header gives them."""
    with open(path, "rb") as f:
        data = f.read()
    if extension == "PNG":
        return png_size(path)
    if extension == "JPG":
        return jpeg_size(path)
    if extension == "GIF":
        assert data[:6] == b"GIF89a", data[:6]
        return struct.unpack("<HH", data[6:10])
    if extension in ("BMP", "ICO"):
        if extension == "ICO":
            assert data[:4] == b"\0\0\1\0", data[:4]
            width, height = data[6] or 256, data[7] or 256
            return width, height
        assert data[:2] == b"BM"
        return struct.unpack("<ii", data[18:26])
    if extension == "PNM":
        fields = data.split(maxsplit=3)
        assert fields[0] == b"P6", fields[0]
        return int(fields[1]), int(fields[2])
    if extension == "TGA":
        assert data[2] == 2 and data[16] == 24 and data.endswith(b"TRUEVISION-XFILE.\0")
        return struct.unpack("<HH", data[12:16])
    if extension == "PCX":
        assert data[0] == 0x0A and data[1] == 5 and data[65] == 3
        x0, y0, x1, y1 = struct.unpack("<HHHH", data[4:12])
        return x1 - x0 + 1, y1 - y0 + 1
    if extension == "RAS":
        magic, width, height, depth = struct.unpack(">IIII", data[:16])
        assert magic == 0x59A66A95 and depth == 24
        return width, height
    if extension == "WBMP":
        at, values = 2, []
        for _ in range(2):
            value = 0
            while True:
                value = value << 7 | data[at] & 0x7F
                at += 1
                if not data[at - 1] & 0x80:
                    break
            values.append(value)
        assert len(data) == at + (values[0] + 7) // 8 * values[1]
        return tuple(values)
    if extension == "PGX":
        fields = data.split(b"\n", 1)[0].split()
        assert fields[:4] == [b"PG", b"ML", b"+", b"8"], fields
        return int(fields[4]), int(fields[5])
    if extension == "WMF":
        assert struct.unpack("<HHH", data[:6]) == (1, 9, 0x0300)
        assert struct.unpack("<I", data[6:10])[0] * 2 == len(data)
        # Window extent record: height, width.
        assert struct.unpack("<H", data[40:42])[0] == 0x020C
        height, width = struct.unpack("<HH", data[42:46])
        return width, height
    if extension == "JP2":
        assert data[:12] == b"\0\0\0\x0cjP  \r\n\x87\n"
        at = data.index(b"ihdr") + 4
        height, width = struct.unpack(">II", data[at:at + 8])
        return width, height
    if extension == "JPC":
        assert data[:4] == b"\xff\x4f\xff\x51"
        return struct.unpack(">II", data[8:16])
    if extension == "TIF":
        order = {b"II": "<", b"MM": ">"}[data[:2]]
        assert struct.unpack(order + "H", data[2:4])[0] == 42
        ifd = struct.unpack(order + "I", data[4:8])[0]
        count = struct.unpack(order + "H", data[ifd:ifd + 2])[0]
        found = {}
        for entry in range(count):
            at = ifd + 2 + 12 * entry
            tag, kind = struct.unpack(order + "HH", data[at:at + 4])
            value = struct.unpack(order + ("H" if kind == 3 else "I"), data[at + 8:at + (10 if kind == 3 else 12)])[0]
            found[tag] = value
        return found[256], found[257]  # ImageWidth, ImageLength
    raise AssertionError(extension)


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

    def test_every_picture_format_is_written_as_itself(self):
        e = self.e
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        plan.RiskAnalysis.Options.Iterations = 50
        plan.RiskAnalysis.Analyse()
        graph = plan.RiskAnalysis.DistributionGraph
        # What `file` calls them, where it names them at all.
        kinds = {"GIF": "GIF image", "BMP": "PC bitmap", "JPG": "JPEG image", "PNG": "PNG image", "TGA": "Targa",
                 "PCX": "PCX", "WMF": "metafile", "JP2": "JPEG 2000", "JPC": "JPEG 2000", "PNM": "Netpbm",
                 "RAS": "Sun raster", "TIF": "TIFF"}
        for extension in ("GIF", "BMP", "JPG", "PNG", "ICO", "TIF", "TGA", "PCX", "WBMP", "WMF", "JP2", "JPC", "PGX",
                          "PNM", "RAS"):
            with self.subTest(extension):
                name = os.path.join(self.graphs, "f")
                path = name + "." + extension
                # ICO holds at most 256 pixels a side.
                width, height = (200, 150) if extension == "ICO" else (320, 200)
                try:
                    graph.SavePictureAs(name, getattr(e, "eif" + extension), width, height)
                except Exception:
                    # TIF needs Qt's plugin, JPEG 2000 the library at build time.
                    self.assertIn(extension, ("TIF", "JP2", "JPC"))
                    self.assertFalse(os.path.exists(path))
                    continue
                self.assertEqual(picture_size(path, extension), (width, height))
                if shutil.which("file") and extension in kinds:
                    kind = subprocess.run(["file", "-b", path], capture_output=True, text=True).stdout
                    self.assertIn(kinds[extension], kind)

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
