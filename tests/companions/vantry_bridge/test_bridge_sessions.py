"""A script's session with the bridge: vantry-db makes the installation and
its connection settings, the script lists the databases, logs in, exports
and logs out; the written files are read back with xml.etree and xmllint.
Every test runs on a SQLite file and on a database of the throwaway
PostgreSQL cluster (tests/support/pg_cluster)."""
import os
import subprocess
import unittest

import quellarion8

from bridge_test_support import PASSWORD, PostgresqlInstallation, SqliteInstallation, read_export


class SqliteSession(SqliteInstallation):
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

    def test_the_database_list_follows_every_change_of_the_bootstrap_file(self):
        bootstrap = os.path.join(self.install, "VantryIntegration.xml")
        with open(bootstrap, encoding="utf-8") as f:
            original = f.read()

        def first_listed():
            name = quellarion8.ByRef("")
            return self.bridge.GetFirstDBInstance("", name), name.value

        self.assertEqual(first_listed(), ("1", "PMDB"))
        # Rewritten in place with a text of the same length: read again.
        with open(bootstrap, "r+", encoding="utf-8") as f:
            f.write(original.replace('name="PMDB"', 'name="PMDX"'))
        self.assertEqual(first_listed(), ("1", "PMDX"))
        # Replaced by another file, with a database more.
        replaced = bootstrap + ".new"
        with open(replaced, "w", encoding="utf-8") as f:
            f.write(original.replace("</VantryIntegration>",
                                     '<database id="9" name="Added" file="PMDB.sqlite"/></VantryIntegration>'))
        os.replace(replaced, bootstrap)
        self.assertEqual(first_listed(), ("9", "Added"))
        # Damaged after a good read: the next call fails as a first read would.
        with open(bootstrap, "w", encoding="utf-8") as f:
            f.write("<VantryIntegration><database")
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetHoursPerDay()
        self.assertEqual(caught.exception.number, 7001)
        self.assertIn("is not XML", caught.exception.description)
        with open(bootstrap, "w", encoding="utf-8") as f:
            f.write(original)
        self.login()
        self.assertGreater(self.bridge.GetHoursPerDay(), 0)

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

    def test_top_of_the_project_structure_and_code_types_of_projects(self):
        self.run_sql("INSERT INTO EPS (eps_id, parent_eps_id, eps_name) VALUES ('1', NULL, 'Company'), "
                     "('2', '1', 'Division')")
        self.run_sql("UPDATE PROJECT SET eps_id = '2' WHERE proj_id = '102'")
        self.run_sql("INSERT INTO ACTVTYPE (actv_code_type_id, proj_id, actv_code_type) VALUES "
                     "('7', '101', 'Phase'), ('8', NULL, 'Global'), ('9', '102', 'Area')")
        self.login()
        eps, projects = (os.path.join(self.root, name) for name in ("eps.xml", "projects.xml"))
        self.bridge.BrowseTopLevelEPS(eps, projects)
        self.assertEqual([e.findtext("ObjectId") for e in read_export(eps)[1].findall("EPS")], ["1"])
        self.assertEqual([p.findtext("ObjectId") for p in read_export(projects)[1].findall("Project")], ["101"])
        out = os.path.join(self.root, "types.xml")
        self.bridge.ExportACTs(out, quellarion8.ByRef(["101"]), False, True, False)
        types = read_export(out)[1].findall("ActivityCodeType")
        self.assertEqual([t.findtext("ObjectId") for t in types], ["7", "8"])
        self.bridge.ExportACTs(out, quellarion8.ByRef(["2"]), True, False, False)
        self.assertEqual([t.findtext("ObjectId") for t in read_export(out)[1].findall("ActivityCodeType")], ["9"])
        subprocess.run(["xmllint", "--noout", out, eps, projects], check=True)

    def test_settings_and_rates_of_the_session(self):
        self.login()
        self.assertEqual(self.bridge.GetResourceRate("12345"), -999999999.0)
        self.assertEqual(self.bridge.GetOutOfSequenceScheduleType("abc"), 0)


class PostgresqlSession(PostgresqlInstallation, SqliteSession):
    remote = True


if __name__ == "__main__":
    unittest.main()
