"""Prints the row outline and its settings, the view (zoom, frozen panes),
the list validations with their error and input flags (python3-openpyxl),
and the form buttons of an .xlsx file (its drawing parts read with
zipfile): an independent reader of what our writer makes. One fact per line,
tab-separated."""
import re
import sys
import zipfile

import openpyxl


def raw_validations(package):
    """(sheet, range, formula, shows error, shows input) of each list
    validation, read from the sheet parts: absent flags are off, as the file
    format has them."""
    import posixpath
    import xml.etree.ElementTree as ET
    main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
    rel_id = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
    book = ET.fromstring(package.read("xl/workbook.xml"))
    rels = ET.fromstring(package.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels}
    found = []
    for sheet in book.iter(main + "sheet"):
        part = posixpath.normpath(posixpath.join("xl", targets[sheet.get(rel_id)]))
        root = ET.fromstring(package.read(part))
        for validation in root.iter(main + "dataValidation"):
            formula = validation.find(main + "formula1")
            found.append((sheet.get("name"), validation.get("sqref"), formula.text if formula is not None else "",
                          1 if validation.get("showErrorMessage") in ("1", "true") else 0,
                          1 if validation.get("showInputMessage") in ("1", "true") else 0))
    return found


def form_buttons(package):
    """(caption, macro) of each form button, read from the drawing parts."""
    found = []
    for part in package.namelist():
        if not part.endswith(".vml"):
            continue
        text = package.read(part).decode("utf-8")
        for shape in re.findall(r"<v:shape\b.*?</v:shape>", text, re.S):
            if 'ObjectType="Button"' not in shape:
                continue
            caption = re.sub(r"<[^>]+>", "", "".join(re.findall(r"<v:textbox.*?</v:textbox>", shape, re.S)))
            macro = re.search(r"<x:FmlaMacro>(.*?)</x:FmlaMacro>", shape, re.S)
            found.append((caption.strip(), macro.group(1) if macro else "-"))
    return found


def main(path):
    out = []
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        props = sheet.sheet_properties.outlinePr
        below = props is None or props.summaryBelow is None or props.summaryBelow
        right = props is None or props.summaryRight is None or props.summaryRight
        out.append("outline\t%s\t%d\t%d" % (sheet.title, 1 if below else 0, 1 if right else 0))
        for number, dimension in sorted(sheet.row_dimensions.items()):
            if dimension.outlineLevel:
                out.append("row\t%s\t%d\t%d" % (sheet.title, number, dimension.outlineLevel))
        out.append("view\t%s\t%s\t%s" % (sheet.title, sheet.sheet_view.zoomScale, sheet.freeze_panes or "-"))
    with zipfile.ZipFile(path) as package:
        for facts in raw_validations(package):
            out.append("validation\t%s\t%s\t%s\t%d\t%d" % facts)
        for caption, macro in form_buttons(package):
            out.append("button\t%s\t%s" % (caption, macro))
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main(sys.argv[1])
