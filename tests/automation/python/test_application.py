"""The Application object from Python over the headless server."""
import unittest

import quellarion8
from automation_test_support import HeadlessServer


class ApplicationFromPython(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = HeadlessServer("--sink-timeout-ms", "1000")
        cls.client = quellarion8.Client(cls.server.socket)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.server.stop()

    def setUp(self):
        self.app = self.client.Application()

    def test_versions_and_folder(self):
        self.assertEqual((self.app.VersionMajor, self.app.VersionMinor, self.app.VersionBuild), (8, 7, 12))
        self.assertEqual(self.app.versionmajor, 8, "names ignore case")
        self.assertFalse(self.app.ExePath.endswith("/"))

    def test_window_state_and_its_range(self):
        self.app.WindowState = 2
        self.assertEqual(self.app.WindowState, quellarion8.ewsMaximized)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.app.WindowState = 3
        error = caught.exception
        self.assertEqual(error.hresult, 0x80041389)
        self.assertEqual(error.number, 5001)
        self.assertEqual(error.description, "Error - Value is out of range.")
        self.assertEqual(error.source, "Quellarion8.Application.1")
        self.assertEqual(self.app.WindowState, 2)

    def test_visible(self):
        self.assertEqual(self.app.Visible, False)
        self.app.Visible = True
        self.assertEqual(self.app.Visible, True)
        self.app.Visible = False

    def test_module_settings(self):
        self.assertEqual(self.app.GetModuleSetting("M", "S", "E", "d"), "d")
        self.app.SaveModuleSetting("M", "S", "E", "v")
        self.assertEqual(self.app.GetModuleSetting("M", "S", "E", "other"), "v")
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.app.SaveModuleSetting("M\\X", "S", "E", "v")
        self.assertEqual(caught.exception.number, 5001)

    def test_arguments_are_coerced_and_checked(self):
        self.app.WindowState = "1"
        self.assertEqual(self.app.WindowState, 1)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.app.WindowState = "x"
        self.assertEqual(caught.exception.hresult, 0x80020005)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.app.GetModuleSetting("M", "S")
        self.assertEqual(caught.exception.hresult, 0x8002000F, "a missing required argument")
        self.app.WindowState = quellarion8.Variant(quellarion8.VT_I2, 0)
        self.assertEqual(self.app.WindowState, 0)

    def test_modal_form_refuses_all_but_the_wait_pointer(self):
        control = self.client.create_object("Quellarion8.HeadlessControl")
        control.SetModal(True)
        try:
            with self.assertRaises(quellarion8.AutomationError) as caught:
                self.app.VersionMajor
            self.assertEqual(caught.exception.hresult, 0x8004138C)
            self.assertEqual(caught.exception.description,
                             "Error - The application cannot be accessed while a modal form is showing.")
            self.app.MouseWaitPointer(True)
        finally:
            control.SetModal(False)

    def test_unknown_class_and_the_analyzer(self):
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.client.create_object("Quellarion8.NoSuchThing")
        self.assertEqual(caught.exception.hresult, 0x80040154)
        # The analyzer object (its data file is the user's own here: left alone).
        analyzer = self.app.DistributionAnalyzer
        analyzer.Show()  # no plan window: returns at once


if __name__ == "__main__":
    unittest.main()
