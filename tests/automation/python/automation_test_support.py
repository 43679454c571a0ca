"""Starts the headless automation server (or the program) for a test and
points the client at it. The server binary comes from QUEL_HEADLESS_SERVER."""
import os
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
