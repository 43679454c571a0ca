"""Prints what python3-openpyxl reads of a cost loading workbook, and the
form buttons read with zipfile and xml.etree from the drawing parts: a reader
independent of ours. One fact per line, tab-separated, values as JSON.

  sheet  <title> <zoom> <frozen panes> <summary rows below> <summary columns right>
  cell   <sheet> <cell> <value> <number format> <fill index or rgb> <bold>
  row    <sheet> <row> <outline level>
  width  <sheet> <column> <width>
  cf     <sheet> <range> <operator> <formula> <fill>
  dv     <sheet> <range> <formula> <show error> <show input>
  active <title of the active sheet>
  name   <name> <reference>
  button <caption> <macro>
"""
import json
import os
import sys
import zipfile

import openpyxl

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "spreadsheet"))
from outline_facts import form_buttons, raw_validations  # noqa: E402


def fill_of(cell):
    fill = cell.fill
    if fill is None or fill.fill_type != "solid":
        return "-"
    colour = fill.fgColor
    if colour.type == "indexed":
        return "indexed:%s" % colour.indexed
    if colour.type == "rgb":
        return colour.rgb
    return "-"


def main(path):
    out = []
    book = openpyxl.load_workbook(path)
    out.append("active\t%s" % book.active.title)
    names = book.defined_names
    # A list of names in older releases, a mapping by name in newer ones.
    listed = names.definedName if hasattr(names, "definedName") else list(names.values())
    for defined in listed:
        out.append("name\t%s\t%s" % (defined.name, defined.attr_text))
    for sheet in book.worksheets:
        props = sheet.sheet_properties.outlinePr
        below = "1" if props is None or props.summaryBelow is None or props.summaryBelow else "0"
        right = "1" if props is None or props.summaryRight is None or props.summaryRight else "0"
        out.append("sheet\t%s\t%s\t%s\t%s\t%s" % (sheet.title, sheet.sheet_view.zoomScale, sheet.freeze_panes or "-",
                                                  below, right))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and fill_of(cell) == "-" and not cell.font.b:
                    continue
                value = cell.value
                if hasattr(value, "isoformat"):
                    value = value.isoformat()
                out.append("cell\t%s\t%s\t%s\t%s\t%s\t%d" % (sheet.title, cell.coordinate, json.dumps(value),
                                                           cell.number_format, fill_of(cell), 1 if cell.font.b else 0))
        for number, dimension in sorted(sheet.row_dimensions.items()):
            if dimension.outlineLevel:
                out.append("row\t%s\t%d\t%d" % (sheet.title, number, dimension.outlineLevel))
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            if dimension.customWidth:
                out.append("width\t%s\t%s\t%g" % (sheet.title, letter, dimension.width))
        for rng, rules in sheet.conditional_formatting._cf_rules.items():
            for rule in rules:
                fill = rule.dxf.fill.fgColor.rgb if rule.dxf is not None and rule.dxf.fill is not None else "-"
                if rule.dxf is not None and rule.dxf.fill is not None and rule.dxf.fill.bgColor.rgb not in (None, "00000000"):
                    fill = rule.dxf.fill.bgColor.rgb
                out.append("cf\t%s\t%s\t%s\t%s\t%s" % (sheet.title, rng.sqref, rule.operator, ",".join(rule.formula), fill))
    with zipfile.ZipFile(path) as package:
        for facts in raw_validations(package):
            out.append("dv\t%s\t%s\t%s\t%d\t%d" % facts)
        for caption, macro in form_buttons(package):
            out.append("button\t%s\t%s" % (caption, macro))
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main(sys.argv[1])
