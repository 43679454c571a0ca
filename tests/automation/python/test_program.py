"""The real program started for automation (offscreen, private XDG folders)."""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from automation_test_support import run_script

PROGRAM = os.environ.get("QUEL_PROGRAM", "")
PACKAGE = os.environ.get("PYTHONPATH", "")


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class ProgramStartedForAutomation(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quel_program_")
        base = self.folder.name
        runtime = os.path.join(base, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = {"XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(base, "config"),
                    "XDG_DATA_HOME": os.path.join(base, "data"), "QT_QPA_PLATFORM": "offscreen",
                    "QUELLARION8_SOCKET": ""}
        self.socket = os.path.join(runtime, "quellarion", "QUELLARION8.7.0012.socket")

    def tearDown(self):
        self.folder.cleanup()

    def environment(self):
        env = dict(os.environ)
        env.update(self.env)
        return env

    def wait_gone(self, patience):
        """True once nothing listens on the program's socket any more."""
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                probe.connect(self.socket)
            except (FileNotFoundError, ConnectionRefusedError):
                return True
            finally:
                probe.close()
            time.sleep(0.05)
        return False

    def test_the_example_and_the_end_after_the_last_release(self):
        script = ("import quellarion8\n"
                  "a = quellarion8.Application()\n"
                  "print(a.VersionMajor, a.VersionMinor, a.VersionBuild)\n"
                  "print(a.Visible)\n"
                  "try:\n    a.WindowState = 3\n"
                  "except quellarion8.AutomationError as e:\n    print(hex(e.hresult), e.description, e.source)\n")
        result = run_script(script, self.env, timeout=60)
        lines = result.stdout.splitlines()
        self.assertEqual(lines[:2], ["8 7 12", "False"], result.stderr)
        self.assertEqual(lines[2], "0x80041389 Error - Value is out of range. Quellarion8.Application.1")
        # Patience for a loaded machine: the test is that it ends, not how fast.
        self.assertTrue(self.wait_gone(30), "the program ends after its last release")

    def test_a_second_automation_start_ends_and_a_plain_start_hands_over(self):
        first = subprocess.Popen([PROGRAM, "-Automation"], env=self.environment(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while not os.path.exists(self.socket) and time.monotonic() < deadline:
                time.sleep(0.05)
            sys.path.insert(0, PACKAGE)
            import quellarion8
            client = quellarion8.Client(self.socket)
            app = client.Application()
            opened = []

            class Sink:
                def PlanAfterOpen(self, plan):
                    opened.append(plan)

            quellarion8.advise(app, Sink())
            second = subprocess.run([PROGRAM, "-Automation"], env=self.environment(), capture_output=True, timeout=30)
            self.assertEqual(second.returncode, 0)
            self.assertIsNone(first.poll())
            sample = os.path.join(os.path.dirname(PROGRAM), "Samples", "Building Plan.plan")
            plain = subprocess.run([PROGRAM, sample], env=self.environment(), capture_output=True, timeout=30)
            self.assertEqual(plain.returncode, 0, "the plain start handed its plan over")
            deadline = time.monotonic() + 20
            while not opened and time.monotonic() < deadline:
                client.pump(0.2)
            self.assertEqual(len(opened), 1, "the sink heard PlanAfterOpen")
            self.assertEqual(os.path.basename(opened[0].Path), "Building Plan.plan", "with the Plan object")
            opened.clear()
            del app
            client.close()
            self.assertEqual(first.wait(timeout=5), 0)
        finally:
            if first.poll() is None:
                first.kill()
                first.wait()

    def test_the_program_ends_after_its_client_is_killed(self):
        script = ("import os, signal, quellarion8\n"
                  "a = quellarion8.Application()\n"
                  "print(a.VersionMajor, flush=True)\n"
                  "os.kill(os.getpid(), signal.SIGKILL)\n")
        result = run_script(script, self.env, timeout=60)
        self.assertEqual(result.stdout.strip(), "8", result.stderr)
        self.assertTrue(self.wait_gone(30))


if __name__ == "__main__":
    unittest.main()
