"""Prints what an exported register workbook holds, read with the standard
library only, one tab-separated line each:

  active <index of the active sheet>
  sheet <name> <visible|hidden>
  cell <sheet> <ref> <type: s, n, b, str, e> <number format> <value>
  column <sheet> <first> <last> <number format>
  merge <sheet> <range>
  validation <sheet> <range> <list source>
  condition <sheet> <range> <compared text> <fill colour>

Line breaks in values are printed as \\n. Every XML part of the package is
parsed, so a part that is not well-formed fails the run."""
import sys
import zipfile
import xml.etree.ElementTree as ET

M = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
NS = {"m": M}
REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
BUILTIN_FORMATS = {0: "General", 1: "0", 2: "0.00", 3: "#,##0", 4: "#,##0.00", 9: "0%", 10: "0.00%",
                   14: "m/d/yyyy", 15: "d-mmm-yy", 49: "@"}


def text_of(element):
    return "".join(t.text or "" for t in element.iter("{%s}t" % M))


def shown(value):
    return value.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def number_formats(package):
    styles = ET.fromstring(package.read("xl/styles.xml"))
    codes = dict(BUILTIN_FORMATS)
    for fmt in styles.findall("m:numFmts/m:numFmt", NS):
        codes[int(fmt.get("numFmtId"))] = fmt.get("formatCode")
    formats = []
    fills = []
    for xf in styles.findall("m:cellXfs/m:xf", NS):
        formats.append(codes.get(int(xf.get("numFmtId", "0")), "#" + xf.get("numFmtId", "0")))
    for fill in styles.findall("m:dxfs/m:dxf", NS):
        colour = fill.find("m:fill/m:patternFill/m:bgColor", NS)
        fills.append(colour.get("rgb") if colour is not None else "")
    return formats, fills


def main(path):
    with zipfile.ZipFile(path) as package:
        for name in package.namelist():
            if name.endswith(".xml") or name.endswith(".rels"):
                ET.fromstring(package.read(name))
        book = ET.fromstring(package.read("xl/workbook.xml"))
        rels = ET.fromstring(package.read("xl/_rels/workbook.xml.rels"))
        targets = {rel.get("Id"): rel.get("Target") for rel in rels}
        strings = []
        if "xl/sharedStrings.xml" in package.namelist():
            for item in ET.fromstring(package.read("xl/sharedStrings.xml")).findall("m:si", NS):
                strings.append(text_of(item))
        formats, fills = number_formats(package)
        view = book.find("m:bookViews/m:workbookView", NS)
        print("active\t%s" % (view.get("activeTab", "0") if view is not None else "0"))
        for sheet in book.findall("m:sheets/m:sheet", NS):
            name = sheet.get("name")
            print("sheet\t%s\t%s" % (name, sheet.get("state", "visible")))
            target = targets[sheet.get(REL)].lstrip("/")
            if not target.startswith("xl/"):
                target = "xl/" + target
            data = ET.fromstring(package.read(target))
            for col in data.findall("m:cols/m:col", NS):
                if col.get("style") is not None:
                    print("column\t%s\t%s\t%s\t%s" % (name, col.get("min"), col.get("max"),
                                                    formats[int(col.get("style"))]))
            for cell in data.iter("{%s}c" % M):
                kind = cell.get("t", "n")
                fmt = formats[int(cell.get("s", "0"))]
                value = cell.find("m:v", NS)
                if kind == "s":
                    text = strings[int(value.text)]
                elif kind == "inlineStr":
                    kind, text = "s", text_of(cell)
                elif value is None:
                    continue
                else:
                    text = value.text or ""
                print("cell\t%s\t%s\t%s\t%s\t%s" % (name, cell.get("r"), kind, fmt, shown(text)))
            for merge in data.findall("m:mergeCells/m:mergeCell", NS):
                print("merge\t%s\t%s" % (name, merge.get("ref")))
            for rule in data.findall("m:dataValidations/m:dataValidation", NS):
                formula = rule.find("m:formula1", NS)
                print("validation\t%s\t%s\t%s" % (name, rule.get("sqref"),
                                                  shown(formula.text if formula is not None else "")))
            for block in data.findall("m:conditionalFormatting", NS):
                for rule in block.findall("m:cfRule", NS):
                    formula = rule.find("m:formula", NS)
                    dxf = int(rule.get("dxfId", "-1"))
                    print("condition\t%s\t%s\t%s\t%s" % (name, block.get("sqref"),
                                                         formula.text if formula is not None else "",
                                                         fills[dxf] if 0 <= dxf < len(fills) else ""))


if __name__ == "__main__":
    main(sys.argv[1])
