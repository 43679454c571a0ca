"""A plan's information, options, plan user fields and task user field
definitions from Python against the real program started for automation
(offscreen, private XDG folders): set from a script, refused where out of
range, and read back from the saved plan by the program started again."""
import datetime
import os
import unittest

from automation_test_support import PROGRAM, ProgramSession

FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "automation",
                       "Building Plan with user fields.plan")
DAY = datetime.timedelta(days=1)
FINISH_TO_START = 2
CODE_FIELD, TEXT_FIELD = 8, 1
FLAG_KIND, START_DATE_KIND = 5, 3

INFORMATION = {"Title": "Bridge", "SubTitle1": "Deck", "SubTitle2": "", "Planner": "Ann", "Company": "Works Ltd",
               "Manager": "Bo", "Notes": "Line one\nline two", "StartWeek": -3, "WeekStartDay": 6,
               "DCFCashDirection": 1, "DCFDiscountRate": 7.1235, "DCFPeriod": 3}
OPTIONS = {"CurrencySymbol": "EUR", "CurrencySymbolPrefixed": False, "DecimalPlaces": 3, "DateFormat": 12,
           "ScheduleProgressedTasks": 1, "ScheduleStartToStartLags": 1, "ScheduleStretchTasks": 2,
           "ScheduleUnlinkedHammocks": 1, "CriticalityMethod": 1, "CriticalFloatLimit": 4,
           "VeryCriticalFloatLimit": 2, "TimeFormat": 2, "DurationFormat": 3, "DurationShowSubUnitLabel": True,
           "DurationShowSubUnit": True, "DurationDecimalPlaces": 1, "TimeHoursPerDay": 10, "TimeDaysPerWeek": 6,
           "TimeDefaultStartTime": 7}


@unittest.skipUnless(os.access(PROGRAM, os.X_OK), "the program is not built")
class PlanSettingsFromPython(ProgramSession, unittest.TestCase):
    def setUp(self):
        self.start_session("quel_plan_settings_", FIXTURE)

    def tearDown(self):
        self.end_session()

    def set_everything(self, plan):
        """The issue's script and the rest of the settings; gives what the
        saved plan must read back."""
        info = plan.Information
        d = datetime.datetime.combine(info.DataDate.date(), datetime.time(14, 30)) + 7 * DAY
        info.Title = "Bridge"
        info.DataDate = d
        # The start of that day: its first period, before the afternoon.
        self.assertEqual(info.DataDate.date(), d.date())
        self.assertLess(info.DataDate, d)
        for name, value in INFORMATION.items():
            setattr(info, name, 7.123456 if name == "DCFDiscountRate" else value)
        info.DCFStartDate = d + 3 * DAY

        options = plan.Options
        options.DefaultLinkCalendar[FINISH_TO_START] = "<Preceding Task>"
        calendar = plan.Calendars.Item(1).Name
        options.DefaultLinkCalendar[3] = calendar
        for name, value in OPTIONS.items():
            with self.subTest(name):
                setattr(options, name, value)
        # The two separators always differ: a swap goes through a third character.
        options.ThousandsSeparator = " "
        options.DecimalSymbol = ","
        options.ThousandsSeparator = "."

        fields = plan.UserFields
        fields.Text[1] = "Rev B"
        fields.Text[30] = "last"
        fields.Integers[15] = -7
        fields.Decimals[2] = 2.5
        fields.Flags[1] = 5
        fields.StartDates[2] = d
        fields.FinishDates[15] = d + DAY
        fields.FieldDescription[FLAG_KIND, 30] = "Approved"
        fields.FieldDescription[START_DATE_KIND, 1] = "Contract start"

        f = plan.TaskUserFieldDefinitions.Add("Risk Owner", CODE_FIELD)
        f.Codes.Add("PM", "Project manager")
        f.Codes.Add("QS", "Quantity surveyor").ID = "QSV"
        plan.TaskUserFieldDefinitions.Add("Remark", TEXT_FIELD)
        plan.Tasks.Item(1).UserFields.UserField["Risk Owner"] = "PM"
        print(info.FinishDateCalculated, info.CostTotal)
        self.assertAlmostEqual(info.CostTotal, info.CostActual + info.CostRemaining, places=6)
        self.assertGreater(info.FinishDateCalculated, d)
        return {"day": d.date(), "calendar": calendar}

    def check_everything(self, plan, expected):
        info = plan.Information
        for name, value in INFORMATION.items():
            self.assertEqual(getattr(info, name), value, name)
        self.assertEqual(info.DataDate.date(), expected["day"])
        self.assertEqual(info.DCFStartDate.date(), expected["day"] + 3 * DAY)

        options = plan.Options
        for name, value in OPTIONS.items():
            self.assertEqual(getattr(options, name), value, name)
        self.assertEqual((options.DecimalSymbol, options.ThousandsSeparator), (",", "."))
        self.assertEqual(options.DefaultLinkCalendar[FINISH_TO_START], "<Preceding Task>")
        self.assertEqual(options.DefaultLinkCalendar[3], expected["calendar"])

        fields = plan.UserFields
        self.assertEqual((fields.Text[1], fields.Text[30], fields.Integers[15]), ("Rev B", "last", -7))
        self.assertEqual((fields.Decimals[2], fields.Flags[1], fields.Flags[2]), (2.5, True, False))
        self.assertEqual(fields.StartDates[2], datetime.datetime.combine(expected["day"], datetime.time()))
        self.assertEqual(fields.FinishDates[15].date(), expected["day"] + DAY)
        self.assertEqual(fields.FieldDescription[FLAG_KIND, 30], "Approved")
        self.assertEqual(fields.FieldDescription[START_DATE_KIND, 1], "Contract start")

        definitions = plan.TaskUserFieldDefinitions
        self.assertEqual([d.ID for d in definitions][-2:], ["Risk Owner", "Remark"])
        codes = definitions.Item("Risk Owner").Codes
        self.assertEqual([(c.ID, c.Description) for c in codes],
                         [("PM", "Project manager"), ("QSV", "Quantity surveyor")])
        self.assertIsNone(definitions.Item("Remark").Codes)
        self.assertEqual(plan.Tasks.Item(1).UserFields.UserField["Risk Owner"], "PM")

    def check_refusals(self, plan):
        info, options, fields = plan.Information, plan.Options, plan.UserFields
        definitions = plan.TaskUserFieldDefinitions
        self.assertEqual(self.refused(5001, lambda: setattr(info, "StartWeek", 0)), "Error - Value is out of range.")
        self.refused(5001, lambda: setattr(info, "PlanningUnit", 97))
        self.refused(5001, lambda: setattr(options, "DurationFormat", 0))
        self.refused(5001, lambda: setattr(options, "ThousandsSeparator", ","))
        self.assertEqual(self.refused(5630, lambda: options.DefaultLinkCalendar.__setitem__(1, "Nowhere")),
                         "Error - The calendar does not exist.")
        self.refused(5001, lambda: fields.Text[31])
        self.refused(5001, lambda: fields.FieldDescription[6, 1])
        self.assertEqual(self.refused(5625, lambda: definitions.Add("risk OWNER", TEXT_FIELD)),
                         "Error - The task user field with this ID already exists.")
        self.refused(5626, lambda: setattr(definitions.Item("Risk Owner"), "FieldType", TEXT_FIELD))
        self.refused(5627, lambda: definitions.Item("Risk Owner").Codes.Add(" pm ", "again"))

    def test_settings_set_from_a_script_are_saved_and_read_again(self):
        client, app = self.start()
        plan = app.Plans.OpenPlan(self.sample)
        expected = self.set_everything(plan)
        self.check_refusals(plan)
        self.check_everything(plan, expected)
        self.assertTrue(plan.IsModified)
        saved = os.path.join(self.folder.name, "settings.plan")
        plan.SaveAs(saved)
        plan.Close(False)
        plan = app = None
        self.stop(client)

        client, app = self.start()
        plan = app.Plans.OpenPlan(saved)
        self.check_everything(plan, expected)
        plan.Close(False)
        plan = app = None
        self.stop(client)


if __name__ == "__main__":
    unittest.main()
