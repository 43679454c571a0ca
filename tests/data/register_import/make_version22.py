"""Makes the version-2.2 register workbooks of the register import tests:
the same register as a 97-2003 workbook written by python3-xlwt (the usual
form of these files) and as an .xlsx package written as raw XML with
zipfile. Run it in this folder:
    /usr/bin/python3 make_version22.py"""
import datetime
import zipfile
from xml.sax.saxutils import escape

import xlwt


class Date:
    def __init__(self, year, month, day):
        self.value = datetime.date(year, month, day)


class Bool:
    def __init__(self, value):
        self.value = value


def options_sheet():
    cells = {}
    def put(ref, value):
        cells[ref] = value
    put("A1", "Options")
    put("B2", "$")
    put("B3", "Risk Register")
    put("B4", "2.2")
    for row, text in zip(range(11, 16), ["Fails acceptance", "Major shortfall", "Shortfall", "Minor shortfalls",
                                         "One minor shortfall"]):
        put("B%d" % row, text)
    for row, values in ((16, [0, 10, 20, 50, 150]), (17, [0, 10, 30, 50, 70]),
                        (26, [0, 10000, 50000, 100000, 500000])):
        for column, value in zip("BCDEF", values):
            put("%s%d" % (column, row), value)
    scores = [1, 1, 2, 4, 8, 2, 3, 6, 12, 24, 3, 5, 10, 20, 40, 4, 7, 14, 28, 56, 5, 9, 18, 36, 72]
    for index, score in enumerate(scores):
        put("%s18" % chr(ord("B") + index), score)
    for row, value in ((19, 1), (20, 1), (21, 0), (23, 5), (24, 5), (25, 0)):
        put("B%d" % row, value)
    put("B22", 12.5)
    put("C22", 20)
    for row, value in zip(range(36, 46), [9602507, 14871722, 12561751, 5992447, 0, 1, 2, 1, 0, 0]):
        put("B%d" % row, value)
    put("B56", 2)
    put("B57", "Current Risk Plan")
    put("B58", "Target Risk Plan")
    put("B60", "1")
    put("B61", "Current")
    put("B63", "1")
    put("B64", "Target")
    return cells


def rows_sheet(rows, first_row=2):
    cells = {}
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is not None and value != "":
                cells["%s%d" % (chr(ord("A") + c), first_row + r)] = value
    return cells


RISK_HEADINGS = ["Risk ID", "Type", "Title", "Prob", "Cost", "Time", "Perf", "Score", "T Prob", "T Cost", "T Time",
                 "T Perf", "T Score", "Target Date", "Status", "Owner", "Cause", "Description", "Effect", "RBS",
                 "Expiry", "Quantitative"]

SHEETS = [
    ("Options", options_sheet()),
    ("Qualitative Risks", rows_sheet([
        RISK_HEADINGS,
        ["R1", "Threat", "Late supply", "H", "M", "L", "N", 12, "M", "L", "L", "N", 6, Date(2024, 3, 15), "Open",
         "Ann", "Supplier", "Two\nlines", "Delay", "1.1", "", "True"],
        ["R2", "Opportunity", "Early access", "L", "N", "L", "N", 3, "VL", "N", "VL", "N", 1, "", "Open", "Bob", "",
         "", "", "", Date(2024, 12, 31), "False"],
    ])),
    ("Qualitative Actions", rows_sheet([
        ["Name", "Risk ID", "Description", "Responsible", "Target", "Actual", "Cost", "Status", "Prob", "Cost level",
         "Time", "Perf", "Score"],
        ["Expedite", "R1", "Order early", "Cy", Date(2024, 2, 1), "", "$1200", "Open", "L", "$500", "L", "N", 12.5],
        ["", "R1", "Second source", "Di", "", "", 50.5, "Open", "L", "L", "VL", "N", 7],
    ])),
    ("Quantitative Risks", rows_sheet([
        ["Scenario", "Risk ID", "Title", "Probability", "Mitigation cost", "Mitigation actions"],
        ["Current Risk Plan", "R1", "Late supply", 0.3, "$100", "Expedite"],
        ["", "R2", "Early access", 0.075, "", ""],
        ["Target Risk Plan", "R1", "Late supply", 0.1, "", ""],
    ])),
    ("Quantitative Impacts", rows_sheet([
        ["Scenario", "Risk ID", "Task ID", "Linked", "Dur shape", "Min", "Likely", "Max", "Cost shape", "Min", "Likely",
         "Max", "Correlate", "Link"],
        ["Current Risk Plan", "R1", "A10", "True", "Triangle", 2, 4, 9, "Uniform", "$100", "$200", "$300", "True",
         "False"],
        ["", "R2", "A20", "", "BetaPert", 1, 2, 3, "", "", "", "", "", ""],
        ["Target Risk Plan", "R1", "", "", "", "", "", "", "", "", "", "", "", ""],
        ["", "R1", "A10", "False", "Triangle", 1, 2, 4, "", "", "", "", "True", "True"],
    ])),
    ("Risk History", rows_sheet([
        RISK_HEADINGS + ["Audit date"],
        ["R1", "Threat", "Late supply", "VH", "H", "M", "N", 20, "M", "L", "L", "N", 6, "", "Open", "Ann", "", "", "",
         "", "", "True", Date(2024, 1, 1)],
    ])),
]


def split_ref(ref):
    letters = "".join(ch for ch in ref if ch.isalpha())
    column = 0
    for ch in letters:
        column = column * 26 + (ord(ch) - ord("A") + 1)
    return int(ref[len(letters):]), column


def write_xls(path):
    book = xlwt.Workbook()
    date_style = xlwt.easyxf(num_format_str="dd/mm/yyyy")
    for name, cells in SHEETS:
        sheet = book.add_sheet(name)
        for ref, value in cells.items():
            row, column = split_ref(ref)
            if isinstance(value, Date):
                sheet.write(row - 1, column - 1, value.value, date_style)
            elif isinstance(value, Bool):
                sheet.write(row - 1, column - 1, value.value)
            else:
                sheet.write(row - 1, column - 1, value)
    book.save(path)


MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def cell_xml(ref, value):
    if isinstance(value, Date):
        serial = (value.value - datetime.date(1899, 12, 30)).days
        return '<c r="%s" s="1"><v>%d</v></c>' % (ref, serial)
    if isinstance(value, Bool):
        return '<c r="%s" t="b"><v>%d</v></c>' % (ref, 1 if value.value else 0)
    if isinstance(value, (int, float)):
        return '<c r="%s"><v>%s</v></c>' % (ref, repr(value))
    return '<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (ref, escape(value))


def sheet_xml(cells):
    rows = {}
    for ref, value in cells.items():
        row, column = split_ref(ref)
        rows.setdefault(row, []).append((column, ref, value))
    body = "".join('<row r="%d">%s</row>' % (row, "".join(cell_xml(ref, value) for _, ref, value in sorted(items)))
                   for row, items in sorted(rows.items()))
    return '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (
        MAIN, body)


def write_xlsx(path, sheets=SHEETS):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as package:
        package.writestr("[Content_Types].xml",
                         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                         '<Default Extension="xml" ContentType="application/xml"/></Types>')
        package.writestr("_rels/.rels",
                         '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s"><Relationship Id="rId1" '
                         'Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % (PKG, REL))
        entries = "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (escape(name), i + 1, i + 1)
                          for i, (name, _) in enumerate(sheets))
        package.writestr("xl/workbook.xml",
                         '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s"><sheets>%s</sheets>'
                         '</workbook>' % (MAIN, REL, entries))
        rels = "".join('<Relationship Id="rId%d" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>' % (i + 1, REL, i + 1)
                       for i in range(len(sheets)))
        rels += '<Relationship Id="rId90" Type="%s/styles" Target="styles.xml"/>' % REL
        package.writestr("xl/_rels/workbook.xml.rels",
                         '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">%s</Relationships>' % (PKG, rels))
        package.writestr("xl/styles.xml",
                         '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s"><cellXfs count="2">'
                         '<xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>' % MAIN)
        for i, (_, cells) in enumerate(sheets):
            package.writestr("xl/worksheets/sheet%d.xml" % (i + 1), sheet_xml(cells))


if __name__ == "__main__":
    write_xls("version22.xls")
    write_xlsx("version22.xlsx")
