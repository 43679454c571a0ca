"""The installations the bridge's script tests run on: vantry-db makes the
installation, its connection settings and a database user, on a SQLite file
or on a database of the throwaway PostgreSQL cluster
(tests/support/pg_cluster); the bridge is registered and created."""
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import quellarion8

BRIDGE = os.environ["QUEL_VANTRY_BRIDGE"]
VANTRY_DB = os.environ["QUEL_VANTRY_DB"]
XER_FOLDER = os.environ["QUEL_XER_FOLDER"]
PROG_ID = "VantryBridge.VantryJLink"
PASSWORD = "s3cret pass"


def test_cluster():
    """The cluster's info (host, port, user, password), or the reason it is not there."""
    info = os.environ.get("QUEL_PG_CLUSTER_INFO")
    if not info:
        return None, "QUEL_PG_CLUSTER_INFO is not set (run the test through ctest): PostgreSQL variants skipped"
    values = {}
    try:
        with open(info, encoding="utf-8") as f:
            for line in f:
                key, _, value = line.rstrip("\n").partition("=")
                values[key] = value
    except FileNotFoundError:
        return None, f"the test cluster's info file {info} is missing"
    if "skipped" in values:
        return None, values["skipped"]
    return values, ""


def read_export(path):
    with open(path, "rb") as f:
        data = f.read()
    return data, ElementTree.fromstring(data)


def use_private_folders(prefix, keys):
    """A new short folder (a socket's path has a small limit) holding the XDG
    folders `keys` of this process and its children: (root, env, saved)."""
    root = tempfile.mkdtemp(prefix=prefix, dir="/tmp")
    names = {"XDG_RUNTIME_DIR": "run", "XDG_DATA_HOME": "data", "XDG_CONFIG_HOME": "config"}
    env = dict(os.environ, **{key: os.path.join(root, names[key]) for key in keys})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    saved = {key: os.environ.get(key) for key in keys}
    os.environ.update({key: env[key] for key in keys})
    return root, env, saved


def end_client_session(saved, root):
    """Closes the script's connections, restores the folders, removes them."""
    for client in list(quellarion8._clients.values()):
        client.close()
    quellarion8._clients.clear()
    for key, value in saved.items():
        if value is None:
            os.environ.pop(key, None)
        else:
            os.environ[key] = value
    shutil.rmtree(root, ignore_errors=True)


class SqliteInstallation(unittest.TestCase):
    xer = "tasks_and_links.xer"
    load_options = ()
    remote = False

    def setUp(self):
        self.root, self.env, self.saved = use_private_folders(
            "vs", ("XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"))
        self.install = os.path.join(self.root, "vantry")
        self.database = os.path.join(self.install, "PMDB.sqlite")
        self.user = "planner"
        self.vantry_db("install", self.install, "--configure")
        self.make_database()
        subprocess.run([BRIDGE, "/RegServer"], env=self.env, check=True, timeout=30)
        self.bridge = quellarion8.CreateObject(PROG_ID)

    def tearDown(self):
        self.bridge = None
        end_client_session(self.saved, self.root)

    def make_database(self):
        self.vantry_db("load", self.xer_path(), self.database, *self.load_options)
        self.vantry_db("add-user", self.database, self.user, stdin=PASSWORD + "\n")

    def xer_path(self):
        return os.path.join(XER_FOLDER, self.xer)

    def run_sql(self, sql):
        subprocess.run(["sqlite3", self.database, sql], check=True, timeout=30)

    def break_database(self):
        with open(self.database, "wb") as f:
            f.write(b"no database at all, only some text" * 10)

    def vantry_db(self, *args, stdin=None):
        result = subprocess.run([VANTRY_DB, *args], env=self.env, input=stdin, capture_output=True, text=True,
                                timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def assert_bridge_error(self, number, description, call, *args):
        with self.assertRaises(quellarion8.AutomationError) as caught:
            call(*args)
        self.assertEqual(caught.exception.number, number)
        self.assertEqual(caught.exception.hresult, 0x80040000 + number)
        self.assertEqual(caught.exception.description, description)
        self.assertEqual(caught.exception.source, "VantryBridge.VantryJLink.1")

    def login(self):
        name = quellarion8.ByRef("")
        db_id = self.bridge.GetFirstDBInstance("", name)
        self.bridge.Connect(db_id, self.user, PASSWORD, self.remote, "", 1024)
        return db_id

    def version_attribute(self):
        """The bootstrap root's version attribute as it stands (for rewrites)."""
        path = os.path.join(self.install, "VantryIntegration.xml")
        try:
            version = ElementTree.parse(path).getroot().get("version")
        except (OSError, ElementTree.ParseError):
            return ""
        return "" if version is None else f' version="{version}"'


class PostgresqlInstallation:
    """Mixed in before an installation's test class: the same tests on the cluster."""
    remote = True

    def setUp(self):
        self.cluster, reason = test_cluster()
        if self.cluster is None:
            if os.environ.get("QUEL_REQUIRE_POSTGRESQL") == "1":
                self.fail(reason)
            self.skipTest(reason)
        super().setUp()

    def make_database(self):
        self.dbname = os.path.basename(self.root).lower()
        self.user = "planner_" + self.dbname
        login = os.path.join(self.root, "login")
        fd = os.open(login, os.O_WRONLY | os.O_CREAT, 0o600)
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(self.cluster["password"] + "\n")
        self.passfile = os.path.join(self.root, "pgpass")
        fd = os.open(self.passfile, os.O_WRONLY | os.O_CREAT, 0o600)
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write(f"*:*:*:{self.cluster['user']}:{self.cluster['password']}\n")
        self.psql("postgres", f"CREATE DATABASE {self.dbname}")
        target = (f"postgresql://{self.cluster['host'].replace('/', '%2F')}:{self.cluster['port']}/{self.dbname}"
                  f"?user={self.cluster['user']}&sslmode=disable")
        self.vantry_db("load", self.xer_path(), target, "--login-password-file", login, *self.load_options)
        self.vantry_db("add-user", target, self.user, "--login-password-file", login, stdin=PASSWORD + "\n")
        self.write_bootstrap(self.dbname)

    def write_bootstrap(self, dbname):
        version = self.version_attribute()
        with open(os.path.join(self.install, "VantryIntegration.xml"), "w", encoding="utf-8") as f:
            f.write(f'<VantryIntegration{version}><database id="1" name="PMDB" engine="postgresql" '
                    f'host="{self.cluster["host"]}" port="{self.cluster["port"]}" dbname="{dbname}" '
                    f'sslmode="disable"/></VantryIntegration>')

    def psql(self, database, sql):
        env = dict(self.env, PGPASSFILE=self.passfile)
        subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", self.cluster["host"], "-p",
                        self.cluster["port"], "-U", self.cluster["user"], "-d", database, "-c", sql],
                       env=env, check=True, timeout=30, stdout=subprocess.DEVNULL)

    def run_sql(self, sql):
        self.psql(self.dbname, sql)

    def break_database(self):
        self.write_bootstrap("no_such_database")
