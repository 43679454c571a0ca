"""Starts the headless automation server (or the program) for a test and
points the client at it. The server binary comes from QUEL_HEADLESS_SERVER."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

HEADLESS_SERVER = os.environ.get("QUEL_HEADLESS_SERVER", "")


def wait_for_socket(path, process, patience=10.0):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if os.path.exists(path):
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.02)
    return False


class HeadlessServer:
    """A headless server on a socket in a temporary folder."""

    def __init__(self, *extra):
        self.folder = tempfile.TemporaryDirectory(prefix="quel_automation_")
        self.socket = os.path.join(self.folder.name, "server.socket")
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(self.folder.name, "config")
        self.process = subprocess.Popen([HEADLESS_SERVER, "--socket", self.socket] + list(extra), env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not wait_for_socket(self.socket, self.process):
            raise RuntimeError("the headless server did not start")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        if self.process.stderr:
            self.process.stderr.close()
        self.folder.cleanup()


def run_script(code, env_extra=None, timeout=30):
    """Runs a client script in a second Python process."""
    env = dict(os.environ)
    env.update(env_extra or {})
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, timeout=timeout)


PROGRAM = os.environ.get("QUEL_PROGRAM", "")


class ProgramSession:
    """Mixin for a unittest.TestCase: the real program started for
    automation (offscreen, private XDG folders in a temporary folder), with
    `plan_copy` copied in as the test's plan. `start` gives (client,
    Application); `stop` releases the client and expects the program to end."""

    def start_session(self, prefix, plan_copy):
        self.folder = tempfile.TemporaryDirectory(prefix=prefix)
        base = self.folder.name
        runtime = os.path.join(base, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ)
        self.env.update({"XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(base, "config"),
                         "XDG_DATA_HOME": os.path.join(base, "data"), "QT_QPA_PLATFORM": "offscreen",
                         "QUELLARION8_SOCKET": ""})
        self.socket = os.path.join(runtime, "quellarion", "QUELLARION8.7.0012.socket")
        self.sample = os.path.join(base, os.path.basename(plan_copy))
        shutil.copyfile(plan_copy, self.sample)
        sys.path.insert(0, os.environ.get("PYTHONPATH", ""))
        import quellarion8
        self.q = quellarion8
        self.program = None

    def end_session(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.folder.cleanup()

    def start(self):
        self.program = subprocess.Popen([PROGRAM, "-Automation"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # A socket file the previous run left behind refuses until the new
        # program listens on it.
        deadline = time.monotonic() + 30
        while True:
            try:
                client = self.q.Client(self.socket)
                return client, client.Application()
            except (FileNotFoundError, ConnectionRefusedError):
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)

    def start_shown(self):
        """The program started with the test's plan and its windows shown, as
        `make run` starts it; gives (client, Application) once the plan is
        open. It does not end by itself: end_session ends it."""
        self.program = subprocess.Popen([PROGRAM, self.sample], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                client = self.q.Client(self.socket)
                app = client.Application()
                if app.ActivePlan is not None:
                    return client, app
                client.close()
            except (FileNotFoundError, ConnectionRefusedError):
                pass
            if time.monotonic() > deadline:
                self.fail("the program did not open its plan")
            time.sleep(0.1)

    def refused(self, number, call):
        """The call fails with that error number; gives its description."""
        return self.refused_code(None, call, number)

    def refused_code(self, code, call, number=None):
        """The call fails with that result code (any, when None) and error
        number (when given); gives its description."""
        with self.assertRaises(self.q.AutomationError) as caught:
            call()
        if code is not None:
            self.assertEqual(caught.exception.hresult, code)
        if number is not None:
            self.assertEqual(caught.exception.number, number)
        return caught.exception.description

    def stop(self, client):
        """Releases everything; the program started for automation ends."""
        client.close()
        self.assertEqual(self.program.wait(timeout=20), 0)
