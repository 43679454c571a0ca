"""Makes the workbook fixtures of the spreadsheet tests, by hand and with
python3's own tools: .xlsx packages written as raw XML with zipfile, a
97-2003 workbook with python3-xlwt and its twin with python3-openpyxl, and
compound files written byte by byte. Run it in this folder:
    /usr/bin/python3 make_fixtures.py
and "make_fixtures.py many-entries OUT" makes the package of too many
entries (the tests make it when they run)."""
import datetime
import struct
import sys
import zipfile

import openpyxl
import xlwt

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>""" % (PKG, REL)


def workbook_xml(sheets, date1904=False, active=0):
    entries = "".join('<sheet name="%s" sheetId="%d" %s r:id="rId%d"/>' % (name, i + 1, extra, i + 1)
                      for i, (name, extra) in enumerate(sheets))
    return ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="%s" xmlns:r="%s">'
            '<workbookPr%s/><bookViews><workbookView activeTab="%d"/></bookViews><sheets>%s</sheets>'
            '<definedNames><definedName name="Area">Data!$A$1:$C$3</definedName></definedNames></workbook>'
            % (MAIN, REL, ' date1904="1"' if date1904 else "", active, entries))


def workbook_rels(count):
    rels = "".join('<Relationship Id="rId%d" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>' % (i + 1, REL, i + 1)
                   for i in range(count))
    rels += '<Relationship Id="rId90" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % REL
    rels += '<Relationship Id="rId91" Type="%s/styles" Target="/xl/styles.xml"/>' % REL
    return '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="%s">%s</Relationships>' % (PKG, rels)


# Cell formats: 0 General, 1 built-in 14 (a date), 2 custom "dd mmm yyyy",
# 3 custom with the date letters only inside quotes and brackets.
STYLES = """<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="%s">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd mmm yyyy"/><numFmt numFmtId="165" formatCode="&quot;day&quot; 0 [Red]"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>
</styleSheet>""" % MAIN

SHARED = """<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="4" uniqueCount="4">
<si><r><rPr><b/></rPr><t>ab</t></r><r><t>cd</t></r></si>
<si><t>line_x000D_end</t></si>
<si><t>plain</t><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>
<si><t xml:space="preserve"> spaced &amp; &lt;escaped&gt; </t></si>
</sst>""" % MAIN


def sheet_xml(body, extra=""):
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><dimension ref="A1:XFD1048576"/>'
            '<sheetData>%s</sheetData>%s</worksheet>' % (MAIN, body, extra))


DATA_SHEET = sheet_xml(
    '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>'
    '<row r="2"><c r="A2" t="b"><v>1</v></c><c r="B2" t="e"><v>#DIV/0!</v></c>'
    '<c r="C2" s="1"><v>45366</v></c><c r="D2" s="2"><v>45366.5</v></c><c r="E2" s="3"><v>7</v></c></row>'
    '<row r="3"><c r="A3"><f>1+1</f><v>2</v></c><c r="B3" t="inlineStr"><is><t>inline</t></is></c>'
    '<c r="C3" t="str"><f>"x"&amp;"y"</f><v>xy</v></c><c r="D3" t="s"><v>3</v></c></row>'
    '<row><c><v>10</v></c><c><v>11</v></c><c t="inlineStr"><is><r><t>C</t></r><r><t>4</t></r></is></c></row>',
    '<mergeCells count="1"><mergeCell ref="A1:C1"/></mergeCells>')

HIDDEN_SHEET = sheet_xml('<row r="1"><c r="A1" t="inlineStr"><is><t>secret</t></is></c></row>')


def write_package(name, parts):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts:
            z.writestr(part, text)


def standard_parts(sheets, sheet_bodies, date1904=False, shared=SHARED):
    parts = [("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", ROOT_RELS),
             ("xl/workbook.xml", workbook_xml(sheets, date1904)),
             ("xl/_rels/workbook.xml.rels", workbook_rels(len(sheets))),
             ("xl/styles.xml", STYLES), ("xl/sharedStrings.xml", shared)]
    for i, body in enumerate(sheet_bodies):
        parts.append(("xl/worksheets/sheet%d.xml" % (i + 1), body))
    return parts


def make_raw_xml_packages():
    write_package("raw_xml.xlsx", standard_parts([("Data", ""), ("Hidden", 'state="hidden"')],
                                                 [DATA_SHEET, HIDDEN_SHEET]))
    write_package("date1904.xlsx", standard_parts(
        [("Dates", "")], [sheet_xml('<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="2"><v>1</v></c></row>')],
        date1904=True))
    # Damaged and hostile packages, each refused with its reason.
    parts = standard_parts([("Data", "")], [DATA_SHEET])
    write_package("bad_no_workbook.xlsx", [p for p in parts if p[0] != "xl/workbook.xml"])
    write_package("bad_shared_index.xlsx", standard_parts(
        [("Data", "")], [sheet_xml('<row r="1"><c r="A1" t="s"><v>4</v></c></row>')]))
    write_package("bad_reference.xlsx", standard_parts(
        [("Data", "")], [sheet_xml('<row r="1"><c r="XFE1"><v>1</v></c></row>')]))
    write_package("bad_row.xlsx", standard_parts(
        [("Data", "")], [sheet_xml('<row r="1048577"><c><v>1</v></c></row>')]))
    write_package("bad_number.xlsx", standard_parts(
        [("Data", "")], [sheet_xml('<row r="1"><c r="B1"><v>twelve</v></c></row>')]))
    entity = ('<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY boom "EXPANDED"><!ENTITY ext SYSTEM "file:///etc/hostname">]>'
              '<sst xmlns="%s"><si><t>a&boom;b&ext;c</t></si></sst>' % MAIN)
    write_package("entities.xlsx", standard_parts(
        [("Data", "")], [sheet_xml('<row r="1"><c r="A1" t="s"><v>0</v></c></row>')], shared=entity))
    write_package("bad_huge_entry.xlsx", parts + [("xl/media/big.bin", "x" * 16)])
    claim_huge_size("bad_huge_entry.xlsx", "xl/media/big.bin", (1 << 30) + 1)
    with open("raw_xml.xlsx", "rb") as f:
        whole = f.read()
    with open("bad_truncated.xlsx", "wb") as f:
        f.write(whole[: len(whole) * 2 // 3])


def make_many_entries(name):
    """A package of 10,001 entries: too large to keep in the tree, so the
    test makes it in its own folder."""
    with zipfile.ZipFile(name, "w", zipfile.ZIP_STORED) as z:
        for part, text in standard_parts([("Data", "")], [DATA_SHEET]):
            z.writestr(part, text)
        for i in range(10001 - 7):
            z.writestr("extra/%d" % i, "")


def claim_huge_size(name, entry, size):
    """Sets the entry's uncompressed size in its local header and in the
    central directory, as a hostile file would claim."""
    data = bytearray(open(name, "rb").read())
    encoded = entry.encode()
    local = data.find(b"PK\x03\x04")
    while local >= 0:
        name_length = struct.unpack_from("<H", data, local + 26)[0]
        if bytes(data[local + 30: local + 30 + name_length]) == encoded:
            struct.pack_into("<I", data, local + 22, size)
        local = data.find(b"PK\x03\x04", local + 4)
    central = data.find(b"PK\x01\x02")
    while central >= 0:
        name_length = struct.unpack_from("<H", data, central + 28)[0]
        if bytes(data[central + 46: central + 46 + name_length]) == encoded:
            struct.pack_into("<I", data, central + 24, size)
        central = data.find(b"PK\x01\x02", central + 4)
    open(name, "wb").write(bytes(data))


def compound_file(streams):
    """A version-3 compound file (512-byte sectors) holding the streams, each
    padded to 4,096 bytes so that none goes to the mini stream."""
    ENDOFCHAIN, FREESECT, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    sectors = [b""]  # the FAT, filled in below
    fat = [FATSECT, ENDOFCHAIN]  # sector 0 the FAT, 1 the directory
    sectors.append(b"")
    starts = []
    for name, data in streams:
        data = data + b"\x00" * (-len(data) % 4096 if len(data) < 4096 else -len(data) % 512)
        if len(data) < 4096:
            data += b"\x00" * (4096 - len(data))
        first = len(sectors)
        count = len(data) // 512
        for i in range(count):
            sectors.append(data[i * 512:(i + 1) * 512])
            fat.append(first + i + 1 if i + 1 < count else ENDOFCHAIN)
        starts.append((name, first, len(data)))
    fat += [FREESECT] * (128 - len(fat))
    sectors[0] = struct.pack("<128I", *fat)

    def entry(name, kind, left, right, child, start, size):
        encoded = (name + "\x00").encode("utf-16-le")
        return (encoded.ljust(64, b"\x00") + struct.pack("<HBB", len(encoded), kind, 1) +
                struct.pack("<III", left, right, child) + b"\x00" * 16 + b"\x00" * 4 + b"\x00" * 16 +
                struct.pack("<IQ", start, size))

    NOSTREAM = 0xFFFFFFFF
    # Siblings in a chain to the right: shorter names sort first.
    ordered = sorted(range(len(starts)), key=lambda i: (len(starts[i][0]), starts[i][0].upper()))
    entries = [entry("Root Entry", 5, NOSTREAM, NOSTREAM, ordered[0] + 1, ENDOFCHAIN, 0)]
    right_of = {ordered[k]: (ordered[k + 1] + 1 if k + 1 < len(ordered) else NOSTREAM) for k in range(len(ordered))}
    for i, (name, first, size) in enumerate(starts):
        entries.append(entry(name, 2, NOSTREAM, right_of[i], NOSTREAM, first, size))
    while len(entries) % 4:
        entries.append(b"\x00" * 64 + struct.pack("<HBB", 0, 0, 0) + struct.pack("<III", NOSTREAM, NOSTREAM, NOSTREAM)
                       + b"\x00" * 36 + struct.pack("<IQ", 0, 0))
    directory = b"".join(entries)
    assert len(directory) == 512, "one directory sector"
    sectors[1] = directory
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\x00" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) +
              b"\x00" * 6 + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, ENDOFCHAIN, 0, ENDOFCHAIN, 0) +
              struct.pack("<109I", 0, *([FREESECT] * 108)))
    assert len(header) == 512
    return header + b"".join(sectors)


def make_compound_files():
    # A password-protected .xlsx: the encrypted package in a compound file.
    open("bad_encrypted.xlsx", "wb").write(compound_file(
        [("EncryptionInfo", b"\x04\x00\x04\x00\x40\x00\x00\x00"), ("EncryptedPackage", b"\x10" * 64)]))
    # A 97-2003 workbook stream whose FILEPASS record says it is encrypted.
    bof = struct.pack("<HH", 0x0809, 16) + struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0)
    filepass = struct.pack("<HH", 0x002F, 6) + struct.pack("<HHH", 0, 0x1234, 0x5678)
    eof = struct.pack("<HH", 0x000A, 0)
    open("bad_encrypted.xls", "wb").write(compound_file([("Workbook", bof + filepass + eof)]))


def make_xls_and_twin():
    """Two sheets of text, number, date, boolean and error cells: once as .xls by
    python3-xlwt, once as .xlsx by python3-openpyxl."""
    content = [
        ("Values", [["Name", "Count", "Start", "Done"],
                    ["Ünïcødé ✓ 日本", 12.5, datetime.datetime(2024, 3, 15), True],
                    ["second", -3, datetime.datetime(2024, 3, 16), False],
                    ["#DIV/0!"]]),
        ("Other", [["x"], [42]]),
    ]
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="dd mmm yyyy")
    for name, rows in content:
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value == "#DIV/0!":
                    sheet.row(r).set_cell_error(c, value)
                elif isinstance(value, datetime.datetime):
                    sheet.write(r, c, value, date_style)
                else:
                    sheet.write(r, c, value)
    book.save("xlwt_two_sheets.xls")
    twin = openpyxl.Workbook()
    twin.remove(twin.active)
    for name, rows in content:
        sheet = twin.create_sheet(name)
        for row in rows:
            sheet.append(row)
    twin.save("openpyxl_two_sheets.xlsx")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "many-entries":
        make_many_entries(sys.argv[2])
        sys.exit(0)
    make_raw_xml_packages()
    make_compound_files()
    make_xls_and_twin()
