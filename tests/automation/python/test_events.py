"""Application events from Python: sinks, Cancel, callbacks, timeouts."""
import threading
import time
import unittest

import quellarion8
from automation_test_support import HeadlessServer


class Recorder:
    def __init__(self, app=None, cancel=False, sleep=0.0):
        self.app = app
        self.cancel = cancel
        self.sleep = sleep
        self.opened = 0
        self.saves = 0
        self.version_inside = None

    def PlanAfterOpen(self, plan):
        self.opened += 1
        self.plan = plan
        if self.app is not None:
            self.version_inside = self.app.VersionMajor

    def PlanBeforeSave(self, plan):
        self.saves += 1
        time.sleep(self.sleep)
        return self.cancel


class EventsFromPython(unittest.TestCase):
    def setUp(self):
        self.server = HeadlessServer("--sink-timeout-ms", "1000")
        self.first = quellarion8.Client(self.server.socket)
        self.second = quellarion8.Client(self.server.socket)
        self.control = self.first.create_object("Quellarion8.HeadlessControl")

    def tearDown(self):
        self.control = None
        self.first.close()
        self.second.close()
        self.server.stop()

    def test_two_clients_hear_the_event_and_a_blocked_caller_gets_its_own(self):
        app1 = self.first.Application()
        app2 = self.second.Application()
        sink1 = Recorder(app1)
        sink2 = Recorder()
        quellarion8.advise(app1, sink1)
        cookie2 = quellarion8.advise(app2, sink2)
        # The second client waits for events in a thread of its own.
        waiting = threading.Thread(target=self.second.pump, args=(2.0,))
        waiting.start()
        time.sleep(0.1)
        self.control.FirePlanAfterOpen()
        waiting.join()
        self.assertEqual(sink1.opened, 1, "the client blocked in the call got its event")
        self.assertEqual(sink1.version_inside, 8, "and called back from inside it")
        self.assertIsNone(sink1.plan, "plan objects do not exist yet")
        self.assertEqual(sink2.opened, 1)
        quellarion8.unadvise(app2, cookie2)
        del app2
        self.control.FirePlanAfterOpen()
        self.assertEqual(sink1.opened, 2, "the first keeps hearing after the second released")

    def test_cancel_passes_between_objects(self):
        app1 = self.first.Application()
        app2 = self.first.Application()
        cancelling = Recorder(cancel=True)
        seen = []

        class Watcher:
            def PlanBeforeSave(self, plan):
                seen.append(True)

        quellarion8.advise(app1, cancelling)
        quellarion8.advise(app2, Watcher())
        self.assertEqual(self.control.FirePlanBeforeSave(), True)
        self.assertEqual(seen, [True])

    def test_a_silent_sink_is_dropped_with_cancel_unchanged(self):
        app = self.first.Application()
        slow = Recorder(cancel=True, sleep=1.5)
        quellarion8.advise(app, slow)
        self.assertEqual(self.control.FirePlanBeforeSave(), False)
        self.assertEqual(self.control.FirePlanBeforeSave(), False)
        self.assertEqual(slow.saves, 1, "the dropped sink hears no more")

    def test_a_raising_handler_is_answered_and_its_error_reaches_the_script(self):
        app = self.first.Application()
        calls = []

        class Raising:
            def PlanBeforeSave(self, plan):
                calls.append(app.VersionMajor)
                raise ValueError("the handler failed")

        quellarion8.advise(app, Raising())
        started = time.monotonic()
        with self.assertRaisesRegex(ValueError, "the handler failed"):
            self.control.FirePlanBeforeSave()
        self.assertLess(time.monotonic() - started, 0.9, "the server did not wait for the sink timeout")
        self.assertEqual(app.VersionMajor, 8, "the connection stays in step")
        with self.assertRaises(ValueError):
            self.control.FirePlanBeforeSave()
        self.assertEqual(calls, [8, 8], "the sink was answered, so it stays advised")


if __name__ == "__main__":
    unittest.main()
