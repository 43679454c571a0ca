"""Prints what an exported register workbook holds, read with the standard
library only: one line per sheet (name, hidden or visible), then the active
sheet's index and every text cell as sheet!cell=text."""
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"


def main(path):
    with zipfile.ZipFile(path) as package:
        book = ET.fromstring(package.read("xl/workbook.xml"))
        rels = ET.fromstring(package.read("xl/_rels/workbook.xml.rels"))
        targets = {rel.get("Id"): rel.get("Target") for rel in rels}
        strings = []
        if "xl/sharedStrings.xml" in package.namelist():
            for item in ET.fromstring(package.read("xl/sharedStrings.xml")).findall("m:si", NS):
                strings.append("".join(t.text or "" for t in item.iter("{%s}t" % NS["m"])))
        view = book.find("m:bookViews/m:workbookView", NS)
        print("active", view.get("activeTab", "0") if view is not None else "0")
        for sheet in book.findall("m:sheets/m:sheet", NS):
            state = sheet.get("state", "visible")
            print("sheet", sheet.get("name"), state)
            target = targets[sheet.get(REL)].lstrip("/")
            if not target.startswith("xl/"):
                target = "xl/" + target
            data = ET.fromstring(package.read(target))
            for cell in data.iter("{%s}c" % NS["m"]):
                kind = cell.get("t")
                value = cell.find("m:v", NS)
                if kind == "s" and value is not None:
                    print("cell %s!%s=%s" % (sheet.get("name"), cell.get("r"), strings[int(value.text)]))
                elif kind == "inlineStr":
                    text = "".join(t.text or "" for t in cell.iter("{%s}t" % NS["m"]))
                    print("cell %s!%s=%s" % (sheet.get("name"), cell.get("r"), text))


if __name__ == "__main__":
    main(sys.argv[1])
