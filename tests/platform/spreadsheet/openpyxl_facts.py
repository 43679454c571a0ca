"""Prints the merges, list validations, conditional formats and sheet states
of an .xlsx file as python3-openpyxl reads them: a second independent
reader of what our writer makes. One fact per line, tab-separated."""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path)
    out = []
    for sheet in book.worksheets:
        out.append("sheet\t%s\t%s" % (sheet.title, sheet.sheet_state))
        for merged in sheet.merged_cells.ranges:
            out.append("merge\t%s\t%s" % (sheet.title, merged.coord))
        for dv in sheet.data_validations.dataValidation:
            out.append("validation\t%s\t%s\t%s\t%s\t%s" % (sheet.title, dv.type, dv.sqref, dv.formula1,
                                                           bool(dv.showDropDown)))
        for rng, rules in sheet.conditional_formatting._cf_rules.items():
            for rule in rules:
                fill = rule.dxf.fill if rule.dxf is not None else None
                colour = "-"
                if fill is not None:
                    for candidate in (fill.bgColor, fill.fgColor):
                        if candidate is not None and candidate.rgb and candidate.rgb != "00000000":
                            colour = candidate.rgb
                            break
                out.append("cf\t%s\t%s\t%s\t%s\t%s\t%s" % (sheet.title, rng.sqref, rule.type, rule.operator,
                                                           ",".join(rule.formula), colour))
    out.append("active\t%s" % book.active.title)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
