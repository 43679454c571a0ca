"""Collections from Python: index rules, iteration and the batch read."""
import datetime
import unittest

import quellarion8
from quellarion8 import AutomationError, ByRef, Variant, VT_I2
from automation_test_support import HeadlessServer


class CollectionsFromPython(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = HeadlessServer()
        cls.client = quellarion8.Client(cls.server.socket)
        cls.control = cls.client.create_object("Quellarion8.HeadlessControl")
        cls.items = cls.control.Items(3)

    @classmethod
    def tearDownClass(cls):
        cls.items = cls.control = None
        cls.client.close()
        cls.server.stop()

    def test_item_by_position_and_key(self):
        second = self.items[2]
        self.assertEqual(second.ID, "A2")
        for index in (Variant(VT_I2, 2), 2.4, 1.5, 2.5):
            self.assertEqual(self.items[index].ID, "A2", index)
        self.assertIs(self.items("A2"), second, "one proxy per object")
        for index in (0, 4, None, datetime.datetime(2024, 1, 1), ByRef(2), "a1"):
            with self.assertRaises(AutomationError) as caught:
                self.items[index]
            self.assertEqual(caught.exception.number, 5000, index)
        self.assertEqual(len(self.items), 3)

    def test_parameterised_property(self):
        first = self.items[1]
        self.assertEqual(first.Text[3], "A1 text 3")
        self.assertEqual(first.Text(), "A1 text 1", "the optional index takes its default")

    def test_iteration_and_batch_read(self):
        ids = [element.ID for element in self.items]
        self.assertEqual(ids, ["A1", "A2", "A3"])
        rows = self.items.read(["ID", "Duration", "Cost", "Critical", "Start", "Dates.Finish", "Checked"])
        self.assertEqual(len(rows), 3)
        for element, row in zip(self.items, rows):
            self.assertEqual(row[:6], [element.ID, element.Duration, element.Cost, element.Critical, element.Start,
                                       element.Dates.Finish])
        self.assertIsInstance(rows[1][6], AutomationError, "the failing getter gives its own cell")
        self.assertEqual(rows[1][6].number, 5000)
        self.assertEqual(rows[2][6], 3)


if __name__ == "__main__":
    unittest.main()
