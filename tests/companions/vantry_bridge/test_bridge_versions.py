"""What the bridge answers by the version of the enterprise interface an
installation stands for (`vantry-db install --api-version`): its version
numbers, the fields of its exports (read back from the written files with
xml.etree and xmllint), the global preferences `vantry-db load` set, the
user field catalogue and documents. Every test runs on a SQLite file and
on a database of the throwaway PostgreSQL cluster."""
import os
import subprocess
import unittest

import quellarion8

from bridge_test_support import PostgresqlInstallation, SqliteInstallation, read_export

DATA = os.environ["QUEL_ENTERPRISE_DATA"]
EVT_MAJOR, EVT_BUILD, EVT_FULL, EVT_COMPILE, EVT_MINOR, EVT_REVISION = range(6)
EUBT_PROJECT, EUBT_ACTIVITY = 0, 1

COMMON = ["ObjectId", "Id", "Name", "RemainingDuration", "BaselinePlannedDuration", "CalendarObjectId", "Type",
          "ActualStartDate", "ActualFinishDate", "PlannedStartDate", "PlannedFinishDate", "PrimaryConstraintType",
          "PrimaryConstraintDate"]
MIDDLE = ["EarlyStartDate", "LateStartDate", "EarlyFinishDate", "LateFinishDate", "DurationPercentComplete",
          "PlannedTotalCost", "RemainingLaborCost", "RemainingNonLaborCost", "RemainingMaterialCost",
          "RemainingExpenseCost", "WBSObjectId", "WBSCode", "ProjectObjectId"]
VERSION_3 = (COMMON + [f"UserStartDate{i}" for i in range(1, 6)] + ["EarlyStartDate", "LateStartDate"]
             + [f"UserEndDate{i}" for i in range(1, 6)] + ["EarlyFinishDate", "LateFinishDate", "DurationPercentComplete"]
             + [f"UserText{i}" for i in range(1, 9)] + [f"UserInteger{i}" for i in range(1, 9)]
             + [f"UserNumber{i}" for i in range(1, 9)]
             + ["PlannedTotalCost", "RemainingLaborCost", "RemainingNonLaborCost", "RemainingExpenseCost",
                "WBSObjectId", "WBSCode", "ProjectObjectId"])
VERSION_4 = COMMON + MIDDLE + ["ActualLaborCost", "ActualNonLaborCost", "ActualMaterialCost", "ActualExpenseCost",
                               "BaselinePlannedLaborCost", "BaselinePlannedNonLaborCost",
                               "BaselinePlannedMaterialCost", "BaselinePlannedExpenseCost"]
VERSION_5 = COMMON + MIDDLE + ["SuspendDate", "ResumeDate", "ActualLaborCost", "ActualNonLaborCost",
                               "ActualMaterialCost", "ActualExpenseCost", "Baseline1PlannedLaborCost",
                               "Baseline1PlannedNonLaborCost", "Baseline1PlannedMaterialCost",
                               "Baseline1PlannedExpenseCost", "DurationType", "BaselineStartDate",
                               "BaselineFinishDate"]


def child_names(element):
    return [child.tag for child in element]


class SqliteVersions(SqliteInstallation):
    load_options = ("--hours-per-day", "7.5", "--hours-per-week", "37.5", "--calendar-time-periods", "1")

    def xer_path(self):
        return os.path.join(DATA, "every_field.xer")

    def set_version(self, version):
        self.vantry_db("install", self.install, "--api-version", version)

    def export(self, call):
        """The root of the file `call` writes into the path it is given."""
        out = os.path.join(self.root, "export.xml")
        call(out)
        subprocess.run(["xmllint", "--noout", out], check=True)
        return read_export(out)[1]

    def activities(self, extras):
        out = os.path.join(self.root, "activities.xml")
        self.bridge.GetActivities("201", extras, out)
        subprocess.run(["xmllint", "--noout", out], check=True)
        return read_export(out)[1].findall("Activity")

    def test_version_numbers_of_every_kind(self):
        # No version named: the oldest interface, for every kind.
        for kind in (EVT_MAJOR, EVT_FULL, EVT_COMPILE, EVT_REVISION, 9):
            self.assertEqual(self.bridge.GetVersionNumber(kind), "3.5.1")
        self.set_version("7.0.1")
        expected = {EVT_FULL: "7.0.1", EVT_MAJOR: "7", EVT_MINOR: "0", EVT_REVISION: "1", EVT_BUILD: "0",
                    6: "", -1: ""}
        self.assertEqual({kind: self.bridge.GetVersionNumber(kind) for kind in expected}, expected)
        self.assert_bridge_error(7003, "Error - Compile Date / Time not currently supported",
                                 self.bridge.GetVersionNumber, EVT_COMPILE)
        self.set_version("abc")
        self.assertEqual(self.bridge.GetVersionNumber(EVT_FULL), "abc")
        self.assertEqual(self.bridge.GetVersionNumber(EVT_MAJOR), "0")
        with open(os.path.join(self.install, "VantryIntegration.xml"), "w", encoding="utf-8") as f:
            f.write("<Elsewhere/>")
        self.assert_bridge_error(7003, "Error - Failed to find class com/varendel/integration/client/RMIURL.",
                                 self.bridge.GetVersionNumber, EVT_FULL)

    def test_activity_fields_by_version(self):
        extras = quellarion8.ByRef(["UserText1", "UserNumber1"])
        cases = [("3.5.1", VERSION_3), ("4.0", VERSION_4 + ["UserText1", "UserNumber1"]),
                 ("5.0", VERSION_5 + ["UserText1", "UserNumber1"]), ("6.2", VERSION_5 + ["UserText1", "UserNumber1"])]
        for version, names in cases:
            with self.subTest(version=version):
                self.set_version(version)
                self.login()
                full = self.activities(extras)[0]
                self.assertEqual(child_names(full), names)
                self.bridge.Disconnect()
        self.assertEqual((len(VERSION_3), len(VERSION_4), len(VERSION_5) + 2), (59, 34, 41))
        self.set_version("7.0.1")
        self.login()
        names = child_names(self.activities(extras)[0])
        self.assertEqual(len(names), len(set(names)))
        self.assertTrue(set(VERSION_3 + VERSION_5) <= set(names))
        self.assertNotIn("UDF", names)

    def test_code_and_user_field_children_of_version_5(self):
        self.set_version("5.0")
        self.login()
        code_names = [self.bridge.GetCodeValueObjectIdFieldName("12"), self.bridge.GetCodeValueFieldName("12")]
        full, few = self.activities(quellarion8.ByRef(["CostEst"] + code_names))
        self.assertEqual(child_names(full), VERSION_5 + ["UDF", "Code"])
        udf, code = full.find("UDF"), full.find("Code")
        self.assertEqual((udf.findtext("TypeObjectId"), float(udf.findtext("CostValue"))), ("101", 1234.5))
        self.assertEqual((code.findtext("TypeObjectId"), code.findtext("ValueObjectId")), ("12", "1201"))
        self.assertIsNone(few.find("UDF"))
        self.assertIsNone(few.find("Code"))
        # Not a one-dimensional array of texts: nothing is added.
        self.assertEqual(child_names(self.activities(quellarion8.ByRef(42))[0]), VERSION_5)

    def test_projects_resources_and_assignments_by_version(self):
        for version, count in (("3.5.1", 11), ("4.0", 9), ("4.1", 8)):
            self.set_version(version)
            self.login()
            project = self.export(lambda out: self.bridge.GetProjectList(out, "")).find("Project")
            self.assertEqual(len(child_names(project)), count, version)
            self.assertEqual("SequenceNumber" in child_names(project), version != "4.1")
            resource = self.export(self.bridge.GetResources).find("Resource")
            self.assertEqual(child_names(resource)[-1], "IsLabor" if version == "3.5.1" else "ResourceType")
            self.bridge.Disconnect()
        self.set_version("5.0")
        self.login()
        project = self.export(lambda out: self.bridge.GetProjectList(out, "")).find("Project")
        self.assertIn("ExportFlag", child_names(project))
        # A whole project by an id read as strtol reads it; no digits: object 0.
        whole = self.export(lambda out: self.bridge.GetProject("  201abc", out))
        self.assertEqual([p.findtext("ObjectId") for p in whole.findall("Project")], ["201"])
        self.assertEqual(len(whole.findall("Activity")), 2)
        self.assertEqual(list(self.export(lambda out: self.bridge.GetProject("abc", out))), [])

    def test_global_preferences_over_the_session(self):
        self.assert_bridge_error(7003, "Error - GetHoursPerDay failed - Invalid Session Object",
                                 self.bridge.GetHoursPerDay)
        self.login()
        self.assertEqual(self.bridge.GetHoursPerDay(), 7.5)
        self.assertEqual(self.bridge.GetHoursPerWeek(), 37.5)
        self.assertEqual(self.bridge.GetUseCalendarTimePeriods(), 1)
        self.run_sql("DROP TABLE DB_INFO")
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetHoursPerWeek()
        self.assertEqual(caught.exception.number, 7004)
        self.assertTrue(caught.exception.description.startswith(
            "Error - Unable to Load Global Preferences\r\n\r\n"), caught.exception.description)
        self.assertIn("DB_INFO", caught.exception.description)

    def walk(self, subject):
        entries = []
        first = [quellarion8.ByRef("") for _ in range(4)]
        self.assertEqual(self.bridge.GetFirstUDFType(subject, *first), 1)
        entries.append(tuple(text.value for text in first))
        while True:
            texts = [quellarion8.ByRef("") for _ in range(4)]
            if self.bridge.GetNextUDFType(*texts) == 0:
                self.assertEqual([t.value for t in texts], ["", "", "", ""])
                return entries
            entries.append(tuple(text.value for text in texts))

    def test_user_field_catalogue(self):
        texts = [quellarion8.ByRef("") for _ in range(4)]
        self.assert_bridge_error(7003, "Error - No session is currently active.",
                                 self.bridge.GetFirstUDFType, EUBT_ACTIVITY, *texts)
        self.set_version("3.5.1")
        self.login()
        activity = self.walk(EUBT_ACTIVITY)
        self.assertEqual(len(activity), 35)
        self.assertEqual(activity[0], ("1", "FT_START_DATE", "User StartDate1", "UserStartDate1"))
        self.assertEqual(activity[-1], ("101", "FT_MONEY", "Cost estimate", "CostEst"))
        # One rule for every entry: the following ones carry their names too.
        self.assertTrue(all(entry[3] for entry in activity))
        self.assertEqual(self.bridge.GetNextUDFType(*texts), 0)
        # A new listing replaces a walk half done.
        self.bridge.GetFirstUDFType(EUBT_ACTIVITY, *texts)
        self.bridge.GetNextUDFType(*texts)
        self.bridge.GetFirstUDFType(EUBT_PROJECT, *texts)
        self.assertEqual(texts[0].value, "201")
        self.assertEqual(self.bridge.GetNextUDFType(*texts), 1)
        self.assertEqual(texts[3].value, "UserText2")
        self.assertEqual(self.bridge.GetNextUDFType(*texts), 0)
        self.assert_bridge_error(7004, "Error - Unknown user field subject area 2",
                                 self.bridge.GetFirstUDFType, 2, *texts)
        self.bridge.Disconnect()
        self.set_version("6.2")
        self.login()
        self.assertTrue(all(entry[3] == "" for entry in self.walk(EUBT_ACTIVITY)))
        self.run_sql("UPDATE UDFTYPE SET udf_type_label = NULL WHERE udf_type_id = '202'")
        with self.assertRaises(quellarion8.AutomationError) as caught:
            self.bridge.GetFirstUDFType(EUBT_PROJECT, *texts)
        self.assertEqual(caught.exception.number, 7004)
        self.assertTrue(caught.exception.description.startswith(
            "Error - Unable to retrieve the title of a User Defined Type\r\n\r\n"))
        # The failed listing left nothing to walk.
        self.assertEqual(self.bridge.GetNextUDFType(*texts), 0)

    def test_a_catalogue_of_two_hundred_types_and_one_of_none(self):
        self.login()
        texts = [quellarion8.ByRef("x") for _ in range(4)]
        self.run_sql("DELETE FROM UDFTYPE WHERE table_name = 'PROJECT'")
        self.assertEqual(self.bridge.GetFirstUDFType(EUBT_PROJECT, *texts), 1)
        self.assertEqual([t.value for t in texts], ["", "", "", ""])
        self.assertEqual(self.bridge.GetNextUDFType(*texts), 0)
        values = ", ".join(f"('{1000 + i}', 'PROJECT', 'F{i}', 'Field {i}', 'FT_TEXT')" for i in range(200))
        self.run_sql("INSERT INTO UDFTYPE (udf_type_id, table_name, udf_type_name, udf_type_label, "
                     f"logical_data_type) VALUES {values}")
        entries = self.walk(EUBT_PROJECT)
        self.assertEqual([e[0] for e in entries], [str(1000 + i) for i in range(200)])

    def test_documents_attach_to_objects_that_exist(self):
        self.login()
        self.assertEqual(self.bridge.CreateDocument("301", "Risk report", "/srv/docs/r.html"), 1)
        self.assertEqual(self.bridge.CreateDocument("999", "Lost", "/srv/docs/l.html"), 0)
        out = os.path.join(self.root, "missing", "x.xml")
        with self.assertRaises(quellarion8.AutomationError):
            self.bridge.GetActivities("201", quellarion8.ByRef(None), out)
        self.assertFalse(os.path.exists(out))


class PostgresqlVersions(PostgresqlInstallation, SqliteVersions):
    remote = True


if __name__ == "__main__":
    unittest.main()
