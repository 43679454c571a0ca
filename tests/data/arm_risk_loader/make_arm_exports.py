"""Makes the Active Risk Manager exports of the ARM risk loader's tests: one
sheet, one row per mapping of a risk to an activity, as a 97-2003 workbook
written by python3-xlwt and as an .xlsx package written as raw XML. Run it
in this folder:
    /usr/bin/python3 make_arm_exports.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "register_import"))
import make_version22 as workbooks  # noqa: E402

HEADINGS = ["Risk ID", "Title", "Task ID", "Probability", "Dur shape", "Dur min", "Dur likely", "Dur max",
            "Cost shape", "Cost min", "Cost likely", "Cost max", "T dur shape", "T dur min", "T dur likely",
            "T dur max", "T cost shape", "T cost min", "T cost likely", "T cost max"]

# R1 on two activities at 30 %, R2 on one at 50 %: the current estimates
# triangular durations and uniform costs, the target ones single values.
ROWS = [
    ["R1", "Late supply", "A10", "30%", "T", 2, 4, 9, "U", 1000, "", 3000, "S", 1, 2, 3, "", "", "", ""],
    ["R1", "Late supply", "A11", "30%", "B", 12, 12, 12, "", "", "", "", "S", "", 1, "", "", "", "", ""],
    ["R2", "Early access\nsecond line", "A12", " 50 % ", "N", "", "", "", "S", 10, 20000, 30, "", "", "", "",
     "T", 0, 0, 0],
]


def export_sheets():
    cells = workbooks.rows_sheet([HEADINGS] + ROWS, first_row=1)
    return [("ARM Export", cells)]


# R1 mapped at 30 % and at 40 %.
CONFLICT_ROWS = [
    ["R1", "Late supply", "A10", "30%", "T", 2, 4, 9],
    ["R1", "Late supply", "A11", "40%", "T", 1, 2, 3],
]


if __name__ == "__main__":
    workbooks.SHEETS[:] = export_sheets()
    workbooks.write_xls("arm_export.xls")
    workbooks.write_xlsx("arm_export.xlsx", workbooks.SHEETS)
    workbooks.SHEETS[:] = [("ARM Export", workbooks.rows_sheet([HEADINGS] + CONFLICT_ROWS, first_row=1))]
    workbooks.write_xls("arm_conflicts.xls")
