"""Prints what an .xlsx file holds, read with zipfile and xml.etree only:
an independent reader of the files our writer makes. One fact per line,
tab-separated, texts as JSON strings."""
import json
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
}
R_ID = "{%s}id" % NS["r"]


def text_of(element):
    return "".join(t.text or "" for t in element.iter("{%s}t" % NS["m"]))


def main(path):
    out = []
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        shared = []
        if "xl/sharedStrings.xml" in names:
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS):
                shared.append(text_of(si))
        styles = ET.fromstring(z.read("xl/styles.xml"))
        codes = {n.get("numFmtId"): n.get("formatCode") for n in styles.findall("m:numFmts/m:numFmt", NS)}
        fonts = styles.findall("m:fonts/m:font", NS)
        fills = styles.findall("m:fills/m:fill", NS)
        xfs = styles.findall("m:cellXfs/m:xf", NS)
        dxfs = styles.findall("m:dxfs/m:dxf", NS)

        def style_facts(index):
            xf = xfs[int(index or 0)]
            fmt = xf.get("numFmtId", "0")
            fill = fills[int(xf.get("fillId", "0"))]
            pattern = fill.find("m:patternFill", NS)
            rgb = "-"
            if pattern is not None and pattern.get("patternType") == "solid":
                fg = pattern.find("m:fgColor", NS)
                rgb = fg.get("rgb") if fg is not None else "-"
            bold = fonts[int(xf.get("fontId", "0"))].find("m:b", NS) is not None
            return [fmt, json.dumps(codes.get(fmt, "")), rgb, "1" if bold else "0"]

        for defined in workbook.findall("m:definedNames/m:definedName", NS):
            out.append("name\t%s\t%s" % (defined.get("name"), defined.text))
        view = workbook.find("m:bookViews/m:workbookView", NS)
        out.append("activeTab\t%s" % (view.get("activeTab", "0") if view is not None else "0"))
        for index, sheet in enumerate(workbook.findall("m:sheets/m:sheet", NS)):
            name = sheet.get("name")
            out.append("sheet\t%d\t%s\t%s" % (index, name, sheet.get("state", "visible")))
            part = posixpath.normpath(posixpath.join("xl", targets[sheet.get(R_ID)]))
            root = ET.fromstring(z.read(part))
            for view in root.findall("m:sheetViews/m:sheetView", NS):
                pane = view.find("m:pane", NS)
                out.append("view\t%s\tgridlines=%s\tzoom=%s\tpane=%s" % (
                    name, view.get("showGridLines", "1"), view.get("zoomScale", "100"),
                    "-" if pane is None else "%s,%s,%s" % (pane.get("xSplit", "0"), pane.get("ySplit", "0"),
                                                          pane.get("state"))))
            for selection in root.findall("m:sheetViews/m:sheetView/m:selection", NS):
                out.append("selection\t%s\t%s" % (name, selection.get("sqref")))
            for col in root.findall("m:cols/m:col", NS):
                out.append("col\t%s\t%s\t%s\t%s" % (name, col.get("min"), col.get("max"),
                                                    "\t".join(style_facts(col.get("style"))[:2])))
            for row in root.findall("m:sheetData/m:row", NS):
                if row.get("ht") or row.get("outlineLevel") or row.get("hidden"):
                    out.append("row\t%s\t%s\tht=%s\toutline=%s\thidden=%s" % (
                        name, row.get("r"), row.get("ht", "-"), row.get("outlineLevel", "0"), row.get("hidden", "0")))
                for c in row.findall("m:c", NS):
                    t = c.get("t", "n")
                    v = c.find("m:v", NS)
                    value = v.text if v is not None else ""
                    if t == "s":
                        value = shared[int(value)]
                    elif t == "inlineStr":
                        value = text_of(c.find("m:is", NS))
                    has_formula = "f" if c.find("m:f", NS) is not None else "-"
                    out.append("cell\t%s\t%s\t%s\t%s\t%s\t%s" % (name, c.get("r"), t, has_formula,
                                                                  json.dumps(value, ensure_ascii=False),
                                                                  "\t".join(style_facts(c.get("s")))))
            for merge in root.findall("m:mergeCells/m:mergeCell", NS):
                out.append("merge\t%s\t%s" % (name, merge.get("ref")))
            for dv in root.findall("m:dataValidations/m:dataValidation", NS):
                formula = dv.find("m:formula1", NS)
                out.append("validation\t%s\t%s\t%s\t%s\t%s" % (name, dv.get("type"), dv.get("sqref"),
                                                               formula.text if formula is not None else "",
                                                               dv.get("showDropDown", "-")))
            for cf in root.findall("m:conditionalFormatting", NS):
                for rule in cf.findall("m:cfRule", NS):
                    rgb = "-"
                    if rule.get("dxfId") is not None:
                        for colour in dxfs[int(rule.get("dxfId"))].iter():
                            if colour.tag.endswith("Color") and colour.get("rgb"):
                                rgb = colour.get("rgb")
                    formula = rule.find("m:formula", NS)
                    out.append("cf\t%s\t%s\t%s\t%s\t%s\t%s" % (name, cf.get("sqref"), rule.get("type"),
                                                               rule.get("operator"),
                                                               formula.text if formula is not None else "", rgb))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
