"""A script's session with the bridge: vantry-db makes the installation and
its connection settings, the script lists the databases, logs in, exports
and logs out; the written files are read back with xml.etree and xmllint.
Every test runs on a SQLite file and on a database of the throwaway
PostgreSQL cluster (tests/support/pg_cluster)."""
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


class SqliteSession(unittest.TestCase):
    remote = False

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="vs", dir="/tmp")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(self.root, "run"),
                        XDG_DATA_HOME=os.path.join(self.root, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        keys = ("XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME")
        self.saved = {k: os.environ.get(k) for k in keys}
        os.environ.update({k: self.env[k] for k in keys})
        self.install = os.path.join(self.root, "vantry")
        self.database = os.path.join(self.install, "PMDB.sqlite")
        self.user = "planner"
        self.vantry_db("install", self.install, "--configure")
        self.make_database()
        subprocess.run([BRIDGE, "/RegServer"], env=self.env, check=True, timeout=30)
        self.bridge = quellarion8.CreateObject(PROG_ID)

    def tearDown(self):
        self.bridge = None
        for client in list(quellarion8._clients.values()):
            client.close()
        quellarion8._clients.clear()
        for key, value in self.saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value
        shutil.rmtree(self.root, ignore_errors=True)

    def make_database(self):
        self.vantry_db("load", os.path.join(XER_FOLDER, "tasks_and_links.xer"), self.database)
        self.vantry_db("add-user", self.database, self.user, stdin=PASSWORD + "\n")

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

    def test_list_log_in_export_activities_log_out(self):
        log = os.path.join(self.root, "bridge.log")
        self.bridge.LogFile = log
        name = quellarion8.ByRef("")
        self.assertEqual(self.bridge.GetFirstDBInstance("", name), "1")
        self.assertEqual(name.value, "PMDB")
        self.bridge.Connect("1", self.user, PASSWORD, self.remote, "", 50)
        out = os.path.join(self.root, "activities.xml")
        self.assertEqual(self.bridge.GetActivities("101", quellarion8.ByRef(None), out), "")
        data, root = read_export(out)
        self.assertTrue(data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"))
        self.assertEqual(root.tag, "BusinessObjects")
        activities = root.findall("Activity")
        self.assertEqual([a.findtext("ObjectId") for a in activities], [str(i) for i in range(1, 10)])
        self.assertEqual(activities[4].findtext("PrimaryConstraintType"), "3")
        self.assertIsNone(activities[6].find("ActualStartDate"))
        subprocess.run(["xmllint", "--noout", out], check=True)
        self.bridge.Disconnect()
        self.assert_bridge_error(7003, "Error - No session is currently active.", self.bridge.Disconnect)
        # The password is in no log, no file the bridge wrote and no command line.
        written = [log]
        for folder, _, files in os.walk(self.env["XDG_RUNTIME_DIR"]):
            written.extend(os.path.join(folder, f) for f in files if not f.endswith(".socket"))
        for path in written:
            with open(path, "rb") as f:
                self.assertNotIn(PASSWORD.encode(), f.read(), path)
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    self.assertNotIn(PASSWORD.encode(), f.read())
            except OSError:
                pass

    def test_databases_are_handed_out_last_first_then_in_order(self):
        with open(os.path.join(self.install, "VantryIntegration.xml"), "w", encoding="utf-8") as f:
            f.write('<VantryIntegration><database id="a" name="A" file="PMDB.sqlite"/>'
                    '<database id="b" name="B" file="PMDB.sqlite"/>'
                    '<database id="c" name="C" file="PMDB.sqlite"/></VantryIntegration>')
        name = quellarion8.ByRef("")
        self.assertEqual(self.bridge.GetFirstDBInstance("", name), "c")
        self.assertEqual(name.value, "C")
        seen = []
        for _ in range(3):
            name = quellarion8.ByRef("")
            seen.append((self.bridge.GetNextDBInstance(name), name.value))
        self.assertEqual(seen, [("a", "A"), ("b", "B"), ("", "")])

    def test_failed_logins_and_calls_without_a_session(self):
        out = os.path.join(self.root, "none.xml")
        self.assert_bridge_error(7003, "Error - No session is currently active.",
                                 self.bridge.GetActivities, "101", quellarion8.ByRef(None), out)
        self.assertFalse(os.path.exists(out))
        for user, password in ((self.user, "wrong"), ("nobody", PASSWORD), (self.user + "' OR '1'='1", PASSWORD)):
            self.assert_bridge_error(
                7004, "Error - Login Failed.\r\n\r\nLogin failed due to invalid user name or password.",
                self.bridge.Connect, "1", user, password, self.remote, "", 1024)
        other = "Local" if self.remote else "Remote"
        self.assert_bridge_error(7004, f"Error - {other} Mode has been requested but is not available.",
                                 self.bridge.Connect, "1", self.user, PASSWORD, not self.remote, "", 1024)
        self.break_database()
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.Connect("1", self.user, PASSWORD, self.remote, "", 1024)
        self.assertEqual(caught.exception.number, 7004)
        self.assertTrue(caught.exception.description.startswith("Error - Login Failed.\r\n\r\n"))
        self.assertNotIn("invalid user name", caught.exception.description)

    def test_a_missing_or_damaged_bootstrap_file_is_error_7001_with_its_cause(self):
        bootstrap = os.path.join(self.install, "VantryIntegration.xml")
        with open(bootstrap, "w", encoding="utf-8") as f:
            f.write("<VantryIntegration><database")
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetFirstDBInstance("", quellarion8.ByRef(""))
        self.assertEqual(caught.exception.number, 7001)
        self.assertIn("\r\n\r\n", caught.exception.description)
        self.assertIn("is not XML", caught.exception.description)
        os.remove(bootstrap)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.Connect("1", self.user, PASSWORD, self.remote, "", 1024)
        self.assertEqual(caught.exception.number, 7001)
        self.assertIn("does not exist", caught.exception.description)

    def test_filters_and_a_database_without_its_table(self):
        self.login()
        out = os.path.join(self.root, "projects.xml")
        self.bridge.GetProjectList(out, "ObjectId = '101' OR ObjectId = '102' ")
        _, root = read_export(out)
        self.assertEqual([p.findtext("ObjectId") for p in root.findall("Project")], ["101", "102"])
        os.remove(out)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetProjectList(out, "ObjectId = '1' OR 1=1")
        self.assertEqual(caught.exception.number, 7004)
        self.assertIn("unsupported filter", caught.exception.description)
        self.assertFalse(os.path.exists(out))
        self.bridge.Disconnect()
        self.run_sql("DROP TABLE TASK")
        self.login()
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetActivities("101", quellarion8.ByRef(None), out)
        self.assertEqual(caught.exception.number, 7003)
        self.assertIn("TASK", caught.exception.description)
        self.assertFalse(os.path.exists(out))

    def test_settings_and_rates_of_the_session(self):
        self.login()
        self.assertEqual(self.bridge.GetResourceRate("12345"), -999999999.0)
        self.assertEqual(self.bridge.GetOutOfSequenceScheduleType("abc"), 0)


class PostgresqlSession(SqliteSession):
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
        self.vantry_db("load", os.path.join(XER_FOLDER, "tasks_and_links.xer"), target,
                       "--login-password-file", login)
        self.vantry_db("add-user", target, self.user, "--login-password-file", login, stdin=PASSWORD + "\n")
        self.write_bootstrap(self.dbname)

    def write_bootstrap(self, dbname):
        with open(os.path.join(self.install, "VantryIntegration.xml"), "w", encoding="utf-8") as f:
            f.write(f'<VantryIntegration><database id="1" name="PMDB" engine="postgresql" '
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


if __name__ == "__main__":
    unittest.main()
