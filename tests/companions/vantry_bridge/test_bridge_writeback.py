"""A script writes values back into the enterprise database through the
bridge: user fields of activities in batches, user fields and fields of the
project, fields of single activities, all in one transaction that Disconnect
commits. Failures of the database roll the whole session back; a killed
client or bridge leaves the database as it was. Every test runs on a SQLite
file and on a database of the throwaway PostgreSQL cluster; sqlite3, psql and
pg_dump read what was written."""
import os
import signal
import sqlite3
import subprocess
import sys
import textwrap
import time
import unittest

import quellarion8

from bridge_test_support import PASSWORD, PostgresqlInstallation, SqliteInstallation

ACTIVITIES = 200
TEXT, NUMBER, START, FINISH, INTEGER, COST = "900", "901", "902", "903", "904", "905"
PROJECT_TEXT, PROJECT_COST = "910", "911"
EFT_STRING, EFT_DURATION, EFT_DATE, EFT_COST, EFT_INTEGER, EFT_NUMBER = 0, 1, 2, 3, 4, 5
EFT_START_DATE, EFT_END_DATE = 7, 8
UPSERT = "UPDATE UDFVALUE"  # each value sent begins with one
ROLLED_BACK = "Error - Update Failed: the update was rolled back after an earlier failure"


def write_xer(path):
    lines = ["ERMHDR\t6.0.0\t2009-03-01\tProject\tADMIN\tAdmin\tdbA\tProject Management\tUSD",
             "%T\tPROJECT", "%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\tclndr_id",
             "%R\t101\tNORTH\tY\t2009-03-02 08:00\t1",
             "%T\tTASK", "%F\ttask_id\tproj_id\twbs_id\tclndr_id\ttask_type\ttask_code\ttask_name\t"
             "remain_drtn_hr_cnt\ttarget_start_date"]
    lines += [f"%R\t{i}\t101\t10\t1\tTT_Task\tA{i}\tTask {i}\t8\t2009-03-02 08:00" for i in range(1, ACTIVITIES + 1)]
    lines += ["%T\tUDFTYPE", "%F\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type"]
    types = [(TEXT, "TASK", "FT_TEXT"), (NUMBER, "TASK", "FT_FLOAT_2_DECIMALS"), (START, "TASK", "FT_START_DATE"),
             (FINISH, "TASK", "FT_END_DATE"), (INTEGER, "TASK", "FT_INT"), (COST, "TASK", "FT_MONEY"),
             (PROJECT_TEXT, "PROJECT", "FT_TEXT"), (PROJECT_COST, "PROJECT", "FT_MONEY")]
    lines += [f"%R\t{i}\t{table}\tuser_field_{i}\tField {i}\t{kind}" for i, table, kind in types]
    lines += ["%T\tUDFVALUE", "%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_text\tudf_number",
              f"%R\t{TEXT}\t7\t101\t\tbefore\t", "%E"]
    with open(path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


class WriteBackInstallation(SqliteInstallation):
    """An installation over the generated plan of 200 activities and its
    user-field types, with what the tests read from outside the bridge."""

    def xer_path(self):
        path = os.path.join(self.root, "writeback.xer")
        write_xer(path)
        return path

    def setUp(self):
        super().setUp()
        self.statements = os.path.join(self.env["XDG_RUNTIME_DIR"], "Quellarion", "Log Files",
                                       "QuellarionVantryStdout.txt")

    # reading the database from outside the bridge
    def rows(self, sql):
        connection = sqlite3.connect(self.database, timeout=30)
        try:
            return [tuple("" if v is None else str(v) for v in row) for row in connection.execute(sql)]
        finally:
            connection.close()

    def dump(self):
        return subprocess.run(["sqlite3", self.database, ".dump"], check=True, capture_output=True,
                              timeout=30).stdout

    def refuse_activity_150(self):
        self.run_sql("CREATE TRIGGER refuse_150 BEFORE INSERT ON UDFVALUE WHEN NEW.fk_id = '150' "
                     "BEGIN SELECT RAISE(ABORT, 'activity 150 is locked'); END;")

    def udf_values(self):
        return self.rows("SELECT udf_type_id, fk_id, proj_id, udf_text, udf_number, udf_date FROM UDFVALUE "
                         "ORDER BY udf_type_id, CAST(fk_id AS INTEGER)")

    def upserts_sent(self):
        try:
            with open(self.statements, encoding="utf-8") as f:
                return sum(line.startswith(UPSERT) for line in f)
        except FileNotFoundError:
            return 0

    def set_udf(self, activity, field, value, kind=EFT_STRING, batch=3):
        return self.bridge.SetActivityUDFValue(str(activity), field, value, kind, batch)

    def wait_for_line(self, path, line):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    if line in f.read():
                        return
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        self.fail(f"{path} never said {line!r}")


class SqliteWriteBack(WriteBackInstallation):

    def test_a_script_writes_user_fields_of_ten_activities_and_the_project(self):
        before = self.udf_values()
        self.login()
        for activity in range(1, 11):
            self.set_udf(activity, TEXT, f"note {activity}")
            self.set_udf(activity, FINISH, f"2024-05-{activity:02d} 17:00", EFT_END_DATE)
        self.bridge.UpdateActivitiesBatch()
        self.bridge.SetProjectUDFValue("101", PROJECT_COST, "1234.5", EFT_COST)
        self.bridge.UpdateProject()
        # Nothing is seen from outside before the commit.
        self.assertEqual(self.udf_values(), before)
        self.bridge.Disconnect()
        values = self.udf_values()
        self.assertEqual(len(values), 21 + len(before) - 1)
        self.assertIn((TEXT, "7", "101", "note 7", "", ""), values)
        self.assertIn((FINISH, "10", "101", "", "", "2024-05-10 17:00"), values)
        self.assertIn((PROJECT_COST, "101", "101", "", "1234.5", ""), values)

    def test_a_full_batch_goes_when_the_next_activity_arrives(self):
        self.login()
        self.set_udf("1", TEXT, "x1")
        self.set_udf("2", TEXT, "x2")
        self.set_udf("2", NUMBER, "2.5", EFT_NUMBER)  # a second field of B keeps its place
        self.set_udf("3", TEXT, "x3")
        self.assertEqual(self.upserts_sent(), 0)
        self.set_udf("4", TEXT, "x4")  # D sends A, B, C and begins the next batch
        self.assertEqual(self.upserts_sent(), 4)
        self.set_udf("12", TEXT, "twelve")
        self.set_udf("0012", TEXT, "later twelve")  # another place, the same activity
        self.assertEqual(self.upserts_sent(), 4)
        self.bridge.UpdateActivitiesBatch()
        self.assertEqual(self.upserts_sent(), 7)
        self.bridge.UpdateActivitiesBatch()  # nothing left: no statement
        self.set_udf("4", TEXT, "x4")
        self.bridge.UpdateActivitiesBatch()
        self.assertEqual(self.upserts_sent(), 8)
        self.bridge.Disconnect()
        self.assertEqual([v for v in self.udf_values() if v[0] == TEXT],
                         [(TEXT, "1", "101", "x1", "", ""), (TEXT, "2", "101", "x2", "", ""),
                          (TEXT, "3", "101", "x3", "", ""), (TEXT, "4", "101", "x4", "", ""),
                          (TEXT, "7", "101", "before", "", ""), (TEXT, "12", "101", "later twelve", "", "")])
        self.assertIn((NUMBER, "2", "101", "", "2.5", ""), self.udf_values())

    def test_values_become_what_the_tables_keep(self):
        hostile = "O'Brien\"; DELETE FROM UDFVALUE;--"
        unicode = "A\u00e9\u20ac\U0001F600"
        self.login()
        self.set_udf(1, INTEGER, "12.7", EFT_INTEGER)
        self.set_udf(2, INTEGER, "", EFT_INTEGER)
        self.set_udf(3, NUMBER, "1,5", EFT_NUMBER)
        self.set_udf(4, NUMBER, "2.5e1", EFT_NUMBER)
        self.set_udf(5, START, "2009-03-15 14:30:15", EFT_START_DATE)
        self.set_udf(6, TEXT, hostile)
        self.set_udf(7, TEXT, unicode)
        self.set_udf(8, COST, "99.95", EFT_COST)
        self.set_udf(9, START, "", EFT_START_DATE)  # an empty date clears
        self.set_udf(10, TEXT, "ignored", EFT_DURATION)  # types that write nothing still succeed
        self.set_udf(11, TEXT, "ignored", 9)
        self.assertEqual(self.set_udf(12, " 9" + TEXT[1:] + "x", "by type 900"), 0)  # pblnSuccess never set
        self.bridge.UpdateActivitiesBatch()
        self.bridge.Disconnect()
        values = self.udf_values()
        for expected in [(INTEGER, "1", "101", "", "12", ""), (INTEGER, "2", "101", "", "0", ""),
                         (NUMBER, "3", "101", "", "1", ""), (NUMBER, "4", "101", "", "25", ""),
                         (START, "5", "101", "", "", "2009-03-15 14:30:15"), (TEXT, "6", "101", hostile, "", ""),
                         (TEXT, "7", "101", unicode, "", ""), (COST, "8", "101", "", "99.95", ""),
                         (START, "9", "101", "", "", ""), (TEXT, "12", "101", "by type 900", "", "")]:
            self.assertIn(expected, values)
        self.assertFalse([v for v in values if v[1] in ("10", "11")])

    def test_a_refused_value_fails_only_its_own_call(self):
        def failure(subject, value):
            return (f"Error - {subject} failed to update the value to {value}. Please ensure that the data mapping "
                    "has been configured correctly and that the field length does not exceed the maximum.")
        self.assert_bridge_error(7003, "Error - No session is currently active.", self.set_udf, 1, TEXT, "x")
        self.login()
        refused = [("abc", "X", EFT_STRING), ("999", "X", EFT_STRING), (PROJECT_TEXT, "X", EFT_STRING),
                   (TEXT, "5", EFT_COST), (START, "15/03/2009", EFT_START_DATE), (TEXT, "y" * 256, EFT_STRING)]
        for field, value, kind in refused:
            self.assert_bridge_error(7004, failure(f"User Field {field}", value), self.set_udf, 1, field, value, kind)
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.set_udf(1, TEXT, "z" * (10 << 20))
        self.assertEqual(caught.exception.number, 7004)
        self.assert_bridge_error(7004, failure("setFoo", "X"), self.bridge.SetActivityValue, "5", "Foo", "X",
                                 EFT_STRING)
        self.assert_bridge_error(7004, "Error - No values have modified, no update will take place",
                                 self.bridge.UpdateProject)
        self.assert_bridge_error(7004, failure("User Field " + TEXT, "X"), self.bridge.SetProjectUDFValue, "101",
                                 TEXT, "X", EFT_STRING)
        self.assert_bridge_error(7004, "Error - Invalid batch size 0", self.set_udf, 1, TEXT, "x", EFT_STRING, 0)
        self.assert_bridge_error(7004, "Error - No values have modified, no update will take place",
                                 self.bridge.UpdateActivities)
        self.set_udf(1, TEXT, "y" * 255)
        self.bridge.UpdateActivitiesBatch()
        self.bridge.Disconnect()
        self.assertEqual(self.rows(f"SELECT udf_text FROM UDFVALUE WHERE fk_id = '1'"), [("y" * 255,)])

    def test_fields_of_activities_and_of_the_project(self):
        self.login()
        self.bridge.SetActivityValue("5", "Name", "X", EFT_STRING)
        self.bridge.SetActivityValue("5", "PlannedStartDate", "2009-03-15 14:30", EFT_DATE)
        self.bridge.SetActivityValue("6", "PlannedStartDate", "", EFT_DATE)
        self.bridge.SetActivityValue("7", "Name", "anything", EFT_COST)
        self.bridge.UpdateActivities()
        self.bridge.SetProjectUDFValue("101", PROJECT_TEXT, "first", EFT_STRING)
        self.bridge.SetProjectUDFValue("101", PROJECT_TEXT, "second", EFT_STRING)
        self.bridge.UpdateProject()
        self.bridge.SetProjectValue("101", "Id", "SOUTH", EFT_STRING)
        self.bridge.UpdateProject()
        self.bridge.Disconnect()
        self.assertEqual(self.rows("SELECT task_id, task_name, target_start_date FROM TASK "
                                   "WHERE task_id IN ('5', '6', '7') ORDER BY task_id"),
                         [("5", "X", "2009-03-15 14:30"), ("6", "Task 6", ""), ("7", "Task 7", "2009-03-02 08:00")])
        self.assertEqual(self.rows(f"SELECT udf_text FROM UDFVALUE WHERE udf_type_id = '{PROJECT_TEXT}'"),
                         [("second",)])
        self.assertEqual(self.rows("SELECT proj_short_name FROM PROJECT"), [("SOUTH",)])

    def test_a_refusing_database_rolls_the_whole_session_back(self):
        self.refuse_activity_150()
        before = self.dump()
        self.login()
        self.bridge.SetProjectUDFValue("101", PROJECT_TEXT, "sent before the failure", EFT_STRING)
        self.bridge.UpdateProject()
        failed_at = None
        for activity in range(1, ACTIVITIES + 1):
            try:
                self.set_udf(activity, TEXT, f"v{activity}", EFT_STRING, 10)
            except quellarion8.AutomationError as error:
                failed_at = activity
                self.assertEqual(error.number, 7004)
                self.assertEqual(error.description, "Error - Update Failed: activity 150 is locked")
                break
        self.assertEqual(failed_at, 151, "the call that sends activity 150's batch fails")
        self.assert_bridge_error(7004, ROLLED_BACK, self.set_udf, 1, TEXT, "again")
        self.assert_bridge_error(7004, ROLLED_BACK, self.bridge.UpdateActivitiesBatch)
        self.bridge.Disconnect()
        self.assertEqual(self.dump(), before)
        # A new session writes again.
        self.login()
        self.set_udf(1, TEXT, "after")
        self.bridge.UpdateActivitiesBatch()
        self.bridge.Disconnect()
        self.assertIn((TEXT, "1", "101", "after", "", ""), self.udf_values())

    def test_a_killed_client_writes_nothing(self):
        before = self.dump()
        log = os.path.join(self.root, "client.log")
        script = textwrap.dedent(f"""
            import sys, time, quellarion8
            password = sys.stdin.readline().rstrip("\\n")
            bridge = quellarion8.CreateObject("VantryBridge.VantryJLink")
            bridge.LogFile = {log!r}
            name = quellarion8.ByRef("")
            bridge.Connect(bridge.GetFirstDBInstance("", name), {self.user!r}, password, {self.remote!r}, "", 1024)
            for activity in range(1, 102):
                bridge.SetActivityUDFValue(str(activity), "{TEXT}", "killed", 0, 10)
            print("sent", flush=True)
            time.sleep(60)
            """)
        # The password travels on the child's standard input, never on its command line.
        child = subprocess.Popen([sys.executable, "-c", script], env=self.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, text=True)
        child.stdin.write(PASSWORD + "\n")
        child.stdin.close()
        try:
            self.assertEqual(child.stdout.readline().strip(), "sent")
            self.assertEqual(self.upserts_sent(), 100)
        finally:
            child.kill()
            child.wait(timeout=30)
            child.stdout.close()
        self.wait_for_line(log, "Updates rolled back")
        self.assertEqual(self.dump(), before)

    def test_a_killed_bridge_writes_nothing(self):
        before = self.dump()
        self.login()
        for activity in range(1, 102):
            self.set_udf(activity, TEXT, "killed", EFT_STRING, 10)
        with open(os.path.join(self.env["XDG_RUNTIME_DIR"], "quellarion", "VantryBridge.lock")) as f:
            os.kill(int(f.read().strip()), signal.SIGKILL)
        self.bridge = None
        self.assertEqual(self.dump(), before)


class SqliteLocks(WriteBackInstallation):
    """Another writer of the file: the bridge waits the connection time-out,
    then fails the write; nothing is written."""

    def setUp(self):
        super().setUp()
        self.set_connection_timeout("1")
        self.other = sqlite3.connect(self.database, isolation_level=None, timeout=30)

    def tearDown(self):
        self.other.close()
        super().tearDown()

    def set_connection_timeout(self, seconds):
        folder = self.env["XDG_CONFIG_HOME"]
        for place, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(place, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if "IntegrationBootstrapFile" in text:
                    marker = text.index("IntegrationBootstrapFile")
                    start = text.rfind("\n[", 0, marker) + 1
                    end = text.index("\n", start)
                    text = text[:end + 1] + f"JavaAPIConnectionTimeout=s:{seconds}\n" + text[end + 1:]
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                    return
        self.fail("no connection settings to change")

    def test_a_second_writer_holding_the_lock(self):
        before = self.dump()
        self.other.execute("BEGIN IMMEDIATE")
        self.login()
        self.set_udf(1, TEXT, "x", EFT_STRING, 1)
        started = time.monotonic()
        self.assert_bridge_error(7004, "Error - Update Failed: database is locked", self.set_udf, 2, TEXT, "x",
                                 EFT_STRING, 1)
        self.assertGreaterEqual(time.monotonic() - started, 0.9)
        self.assertLess(time.monotonic() - started, 10)
        self.other.execute("ROLLBACK")
        self.assert_bridge_error(7004, ROLLED_BACK, self.set_udf, 3, TEXT, "x", EFT_STRING, 1)
        self.bridge.Disconnect()
        self.assertEqual(self.dump(), before)

    def test_a_failing_commit_is_disconnects_answer(self):
        before = self.dump()
        self.login()
        self.set_udf(1, TEXT, "x", EFT_STRING, 1)
        self.bridge.UpdateActivitiesBatch()
        self.other.execute("BEGIN")
        self.other.execute("SELECT count(*) FROM TASK").fetchall()
        self.assert_bridge_error(7004, "Error - Update Failed: database is locked", self.bridge.Disconnect)
        self.other.execute("ROLLBACK")
        self.assertEqual(self.dump(), before)
        self.assert_bridge_error(7003, "Error - No session is currently active.", self.bridge.Disconnect)


class PostgresqlWriteBack(PostgresqlInstallation, SqliteWriteBack):
    def pg_command(self, *args):
        env = dict(self.env, PGPASSFILE=self.passfile)
        return subprocess.run([*args, "-h", self.cluster["host"], "-p", self.cluster["port"], "-U",
                               self.cluster["user"], "-d", self.dbname], env=env, check=True, capture_output=True,
                              timeout=60).stdout

    def rows(self, sql):
        out = self.pg_command("psql", "-X", "-q", "-A", "-t", "-F", "\x1f", "-R", "\x1e", "-c", sql).decode()
        return [tuple(row.split("\x1f")) for row in out.rstrip("\n").split("\x1e") if row]

    def dump(self):
        # The dump's guard lines carry a new random key every time.
        out = self.pg_command("pg_dump", "--no-owner", "--data-only")
        return b"\n".join(line for line in out.split(b"\n") if not line.startswith((b"\\restrict", b"\\unrestrict")))

    def refuse_activity_150(self):
        self.run_sql("CREATE FUNCTION refuse_150() RETURNS trigger AS $$ BEGIN IF NEW.fk_id = '150' THEN "
                     "RAISE EXCEPTION 'activity 150 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                     "CREATE TRIGGER refuse_150 BEFORE INSERT ON UDFVALUE FOR EACH ROW EXECUTE FUNCTION refuse_150()")

    def test_a_failing_commit_is_disconnects_answer(self):
        self.run_sql("CREATE FUNCTION refuse_commit() RETURNS trigger AS $$ BEGIN "
                     "RAISE EXCEPTION 'refused at commit'; END $$ LANGUAGE plpgsql; "
                     "CREATE CONSTRAINT TRIGGER refuse_commit AFTER INSERT ON UDFVALUE DEFERRABLE INITIALLY DEFERRED "
                     "FOR EACH ROW EXECUTE FUNCTION refuse_commit()")
        before = self.dump()
        self.login()
        self.set_udf(1, TEXT, "x", EFT_STRING, 1)
        self.bridge.UpdateActivitiesBatch()
        self.assert_bridge_error(7004, "Error - Update Failed: refused at commit", self.bridge.Disconnect)
        self.assertEqual(self.dump(), before)


if __name__ == "__main__":
    unittest.main()
