"""The bridge process over its socket, driven as a script drives it."""
import os
import pwd
import subprocess
import time
import unittest

import quellarion8

from bridge_test_support import end_client_session, use_private_folders

BRIDGE = os.environ["QUEL_VANTRY_BRIDGE"]
PROG_ID = "VantryBridge.VantryJLink"


def wait_for(predicate, patience):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.02)
    return predicate()


class BridgeTest(unittest.TestCase):
    def setUp(self):
        self.root, self.env, self.saved = use_private_folders("vb", ("XDG_RUNTIME_DIR", "XDG_DATA_HOME"))
        self.registration = os.path.join(self.env["XDG_DATA_HOME"], "quellarion", "Automation",
                                         "VantryBridge.registration")
        self.folder = os.path.join(self.env["XDG_RUNTIME_DIR"], "quellarion")
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        end_client_session(self.saved, self.root)

    def run_bridge(self, *args, argv0=None):
        return subprocess.run([argv0 or BRIDGE, *args], executable=BRIDGE, env=self.env, timeout=30).returncode

    def serve(self, *args):
        process = subprocess.Popen([BRIDGE, *args], env=self.env)
        self.processes.append(process)
        self.assertTrue(wait_for(lambda: os.path.exists(os.path.join(self.folder, "VantryBridge.socket")), 10))
        return process

    def test_switches_register_and_unregister_the_class(self):
        self.assertEqual(self.run_bridge("/RegServer"), 0)
        with open(self.registration, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("progid\tVantryBridge.VantryJLink.1\t", text)
        local = [line.split("\t") for line in text.splitlines() if line.startswith("local\t")]
        self.assertEqual(len(local), 1)
        self.assertEqual(local[0][2], os.path.realpath(BRIDGE))
        self.assertEqual(local[0][3], os.path.join(self.folder, "VantryBridge.socket"))
        # A program path holding '-' and '/' still finds the switch at the line's end.
        self.assertEqual(self.run_bridge("-UnregServer", argv0="/opt/a-b/VantryBridge"), 0)
        self.assertFalse(os.path.exists(self.registration))

    def test_switch_followed_by_an_argument_serves(self):
        process = self.serve("/regserver", "x")
        self.assertFalse(os.path.exists(self.registration))
        self.assertIsNone(process.poll())
        stat = os.stat(self.folder)
        self.assertEqual(stat.st_mode & 0o777, 0o700)
        with open(os.path.join(self.folder, "VantryBridge.lock"), encoding="ascii") as f:
            self.assertEqual(f.read().strip(), str(process.pid))

    def test_created_on_demand_and_ends_after_the_last_release(self):
        self.assertEqual(self.run_bridge("-regserver"), 0)
        bridge = quellarion8.CreateObject(PROG_ID)
        with open(os.path.join(self.folder, "VantryBridge.lock"), encoding="ascii") as f:
            pid = int(f.read())
        self.assertEqual(bridge.GetRMIURL(1, "db1", 5432), "postgresql://db1:5432/?sslmode=prefer")
        del bridge
        # A new object within the second keeps the same process.
        time.sleep(0.3)
        again = quellarion8.CreateObject(PROG_ID)
        with open(os.path.join(self.folder, "VantryBridge.lock"), encoding="ascii") as f:
            self.assertEqual(int(f.read()), pid)
        del again
        gone = wait_for(lambda: not os.path.exists(f"/proc/{pid}") or
                        open(f"/proc/{pid}/stat").read().split()[2] == "Z", 2.5)
        self.assertTrue(gone, "the bridge still runs two seconds after its last release")

    def test_addresses_of_the_database_server(self):
        self.serve()
        client = quellarion8.Client(os.path.join(self.folder, "VantryBridge.socket"))
        bridge = client.create_object(PROG_ID)
        cases = [
            (bridge.GetRMIURL, (1, "db1", 5432), "postgresql://db1:5432/?sslmode=prefer"),
            (bridge.GetRMIURL, (3, "db1", 5432), "postgresql://db1:5432/?sslmode=verify-full"),
            (bridge.GetRMIHTTPURL, (5, "db1", 5432, 6432), "postgresql://db1:6432/?sslmode=verify-full"),
            (bridge.GetRMIURL, (1, "/run/pg/s1", 5432), "postgresql://%2Frun%2Fpg%2Fs1:5432/"),
            (bridge.GetRMIURL, (1, "", 5432), ""),
            (bridge.GetRMIHTTPURL, (4, "", 1, 2), ""),
        ]
        for member, args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(member(*args), expected)

    def test_disconnect_without_a_session_is_error_7003(self):
        self.serve()
        client = quellarion8.Client(os.path.join(self.folder, "VantryBridge.socket"))
        bridge = client.create_object(PROG_ID)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            bridge.Disconnect()
        self.assertEqual(caught.exception.hresult, 0x80041B5B)
        self.assertEqual(caught.exception.description, "Error - No session is currently active.")
        self.assertEqual(caught.exception.source, "VantryBridge.VantryJLink.1")
        bridge.RegistryProfile = "Quellarion 8"
        self.assertEqual(bridge.RegistryProfile, "Quellarion 8")

    def test_client_killed_mid_session_releases_its_object(self):
        process = self.serve()
        script = ("import quellarion8, os, sys, time\n"
                  "b = quellarion8.Client(sys.argv[1]).create_object('VantryBridge.VantryJLink')\n"
                  "print('ready', flush=True)\ntime.sleep(60)\n")
        child = subprocess.Popen(["python3", "-c", script, os.path.join(self.folder, "VantryBridge.socket")],
                                 env=self.env, stdout=subprocess.PIPE, text=True)
        self.processes.append(child)
        self.assertEqual(child.stdout.readline().strip(), "ready")
        child.kill()
        child.wait()
        self.assertEqual(process.wait(timeout=3), 0)

    def test_another_users_connection_is_refused(self):
        try:
            other = pwd.getpwnam("postgres")
        except KeyError:
            self.skipTest("no postgres account to connect as another user")
        if os.geteuid() != 0:
            self.skipTest("only root can connect as another user")
        self.serve()
        socket_path = os.path.join(self.folder, "VantryBridge.socket")
        script = ("import socket, sys\n"
                  "s = socket.socket(socket.AF_UNIX)\n"
                  "try:\n    s.connect(sys.argv[1])\nexcept OSError:\n    print('refused'); sys.exit(0)\n"
                  "s.settimeout(5)\n"
                  "print('refused' if s.recv(1) == b'' else 'served')\n")
        result = subprocess.run(["runuser", "-u", other.pw_name, "--", "python3", "-c", script, socket_path],
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(result.stdout.strip(), "refused", result.stderr)
        # The bridge goes on serving its own user.
        bridge = quellarion8.Client(socket_path).create_object(PROG_ID)
        self.assertEqual(bridge.GetRMIURL(1, "db1", 5432), "postgresql://db1:5432/?sslmode=prefer")


if __name__ == "__main__":
    unittest.main()
