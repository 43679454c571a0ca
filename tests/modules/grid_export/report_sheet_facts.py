"""Prints what a report workbook holds, read with zipfile and xml.etree only
(an independent reader of the files our writer makes): one fact per line,
tab-separated. Cells give their type, value, font (bold, size, name, colour),
fill, alignments and bottom border; rich texts give their runs."""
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
M = "{%s}" % NS["m"]


def colour(element):
    if element is None:
        return "-"
    return element.get("rgb", "-")


def font_facts(font):
    if font is None:
        return "0\t-\t-\t-"
    size = font.find("m:sz", NS)
    name = font.find("m:name", NS)
    if name is None:
        name = font.find("m:rFont", NS)
    return "%s\t%s\t%s\t%s" % ("1" if font.find("m:b", NS) is not None else "0",
                               size.get("val") if size is not None else "-",
                               name.get("val") if name is not None else "-",
                               colour(font.find("m:color", NS)))


def runs_of(element):
    runs = element.findall("m:r", NS)
    if not runs:
        return None
    parts = []
    for run in runs:
        props = run.find("m:rPr", NS)
        bold = props is not None and props.find("m:b", NS) is not None
        parts.append("%s|%s" % ("".join(t.text or "" for t in run.iter(M + "t")), "b" if bold else "-"))
    return "\t".join(parts)


def main(path):
    out = []
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        shared = []
        if "xl/sharedStrings.xml" in names:
            shared = ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS)
        styles = ET.fromstring(z.read("xl/styles.xml"))
        fonts = styles.findall("m:fonts/m:font", NS)
        fills = styles.findall("m:fills/m:fill", NS)
        borders = styles.findall("m:borders/m:border", NS)
        xfs = styles.findall("m:cellXfs/m:xf", NS)
        codes = {n.get("numFmtId"): n.get("formatCode") for n in styles.findall("m:numFmts/m:numFmt", NS)}

        def style_facts(index):
            xf = xfs[int(index or 0)]
            fill = fills[int(xf.get("fillId", "0"))].find("m:patternFill", NS)
            fill_rgb = "-"
            if fill is not None and fill.get("patternType") == "solid":
                fill_rgb = colour(fill.find("m:fgColor", NS))
            align = xf.find("m:alignment", NS)
            horizontal = align.get("horizontal", "-") if align is not None else "-"
            vertical = align.get("vertical", "-") if align is not None else "-"
            bottom = borders[int(xf.get("borderId", "0"))].find("m:bottom", NS)
            border = "-"
            if bottom is not None and bottom.get("style"):
                border = "%s:%s" % (bottom.get("style"), colour(bottom.find("m:color", NS)))
            fmt = xf.get("numFmtId", "0")
            return "%s\tfill=%s\th=%s\tv=%s\tbottom=%s\tfmt=%s" % (
                font_facts(fonts[int(xf.get("fontId", "0"))]), fill_rgb, horizontal, vertical, border,
                codes.get(fmt, fmt))

        for sheet in workbook.findall("m:sheets/m:sheet", NS):
            name = sheet.get("name")
            out.append("sheet\t%s\t%s" % (name, sheet.get("state", "visible")))
            root = ET.fromstring(z.read(posixpath.normpath(posixpath.join("xl", targets[sheet.get(R_ID)]))))
            for view in root.findall("m:sheetViews/m:sheetView", NS):
                out.append("gridlines\t%s" % view.get("showGridLines", "1"))
            for row in root.findall("m:sheetData/m:row", NS):
                if row.get("ht"):
                    out.append("row\t%s\t%s" % (row.get("r"), row.get("ht")))
                for c in row.findall("m:c", NS):
                    t = c.get("t", "n")
                    v = c.find("m:v", NS)
                    value = v.text if v is not None else ""
                    runs = None
                    if t == "s":
                        si = shared[int(value)]
                        runs = runs_of(si)
                        value = "".join(x.text or "" for x in si.iter(M + "t"))
                    out.append("cell\t%s\t%s\t%s\t%s" % (c.get("r"), t, value, style_facts(c.get("s"))))
                    if runs:
                        out.append("runs\t%s\t%s" % (c.get("r"), runs))
            for merge in root.findall("m:mergeCells/m:mergeCell", NS):
                out.append("merge\t%s" % merge.get("ref"))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
