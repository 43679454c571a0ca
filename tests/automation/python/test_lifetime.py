"""A server started for automation ends with its last client; start on demand."""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import quellarion8
from automation_test_support import HEADLESS_SERVER, HeadlessServer, run_script


def wait_exit(process, patience):
    try:
        return process.wait(timeout=patience)
    except subprocess.TimeoutExpired:
        return None


class Lifetime(unittest.TestCase):
    def test_exits_after_the_last_release(self):
        server = HeadlessServer("--exit-when-idle")
        try:
            client = quellarion8.Client(server.socket)
            app = client.Application()
            second = client.Application()
            self.assertEqual(app.VersionMajor, 8)
            del app
            time.sleep(0.2)
            self.assertIsNone(server.process.poll(), "a second object still holds the server")
            del second
            self.assertEqual(wait_exit(server.process, 2.0), 0)
            client.close()
        finally:
            server.stop()

    def test_exits_after_its_client_is_killed(self):
        server = HeadlessServer("--exit-when-idle")
        try:
            script = ("import os, signal, quellarion8\n"
                      f"a = quellarion8.Client({server.socket!r}).Application()\n"
                      "print(a.VersionMajor, flush=True)\n"
                      "os.kill(os.getpid(), signal.SIGKILL)\n")
            result = run_script(script)
            self.assertEqual(result.stdout.strip(), "8")
            self.assertEqual(result.returncode, -signal.SIGKILL)
            self.assertEqual(wait_exit(server.process, 2.0), 0)
        finally:
            server.stop()

    def test_starts_the_registered_server_on_demand(self):
        with tempfile.TemporaryDirectory() as folder:
            socket_path = os.path.join(folder, "on_demand.socket")
            registrations = os.path.join(folder, "data", "quellarion", "Automation")
            os.makedirs(registrations)
            clsid = "{F5823189-4AC2-4CAF-85E5-C3C1884D04C9}"
            with open(os.path.join(registrations, "Quellarion8.registration"), "w") as f:
                f.write(f"class\t{clsid}\tApplication Class\n"
                        f"progid\tQuellarion8.Application.1\t{clsid}\n"
                        f"progid\tQuellarion8.Application\t{clsid}\tQuellarion8.Application.1\n"
                        f"local\t{clsid}\t{HEADLESS_SERVER}\t{socket_path}\t--socket\t{socket_path}\t--exit-when-idle\n")
            env = {"XDG_DATA_HOME": os.path.join(folder, "data"), "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                   "QUELLARION8_SOCKET": ""}
            script = ("import quellarion8, os, time\n"
                      "a = quellarion8.Application()\n"
                      "print(a.VersionMajor, a.VersionMinor, a.VersionBuild)\n")
            result = run_script(script, env)
            self.assertEqual(result.stdout.strip(), "8 7 12", result.stderr)
            deadline = time.monotonic() + 2.0
            while os.path.exists(socket_path) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertFalse(os.path.exists(socket_path), "the started server ended with its client")

            with open(os.path.join(registrations, "Quellarion8.registration"), "w") as f:
                f.write(f"progid\tQuellarion8.Application\t{clsid}\n"
                        f"local\t{clsid}\t{folder}/no-such-program\t{socket_path}\n")
            result = run_script("import quellarion8\ntry:\n    quellarion8.Application()\n"
                                "except quellarion8.AutomationError as e:\n    print(hex(e.hresult), e.description)\n", env)
            self.assertIn("0x80080005", result.stdout)
            self.assertIn("no-such-program", result.stdout, "the report names the path")


if __name__ == "__main__":
    unittest.main()
