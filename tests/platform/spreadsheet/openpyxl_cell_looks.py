"""Prints what python3-openpyxl reads of the top left of every sheet of an
.xlsx file: the sheet's zoom, selection and frozen panes, the widths and fills of columns A
to I, the fills of rows 1 to 6 and,
for rows 1 to 6 of those columns, each cell's value, number format, fill
colour, bold flag and font colour. One fact per line, tab-separated: a second
independent reader of what our writer makes."""
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def colour(value):
    if value is None:
        return "-"
    if value.type == "indexed":
        return "indexed:%s" % value.indexed
    if value.type == "rgb" and value.rgb and value.rgb != "00000000":
        return value.rgb
    return "-"


def main(path):
    book = openpyxl.load_workbook(path)
    out = []
    for sheet in book.worksheets:
        view = sheet.sheet_view
        selection = view.selection[0].sqref if view.selection else "-"
        out.append("sheet\t%s\t%s\t%s\t%s" % (sheet.title, view.zoomScale, selection, sheet.freeze_panes or "-"))
        # A column entry may stand for several columns (min to max).
        columns = {}
        for dimension in sheet.column_dimensions.values():
            first = dimension.min or 1
            for number in range(first, (dimension.max or first) + 1):
                columns[number] = dimension
        for column in range(1, 10):
            letter = get_column_letter(column)
            dimension = columns.get(column)
            width = "-"
            if dimension is not None and (dimension.customWidth or dimension.hidden or dimension.width == 0):
                width = 0 if dimension.hidden else dimension.width
            out.append("width\t%s\t%s\t%s" % (sheet.title, letter, width))
            fill = colour(dimension.fill.fgColor) if dimension is not None and dimension.fill.fill_type else "-"
            out.append("columnfill\t%s\t%s\t%s" % (sheet.title, letter, fill))
        for row in range(1, 7):
            dimension = sheet.row_dimensions.get(row)
            fill = colour(dimension.fill.fgColor) if dimension is not None and dimension.fill.fill_type else "-"
            out.append("rowfill\t%s\t%s\t%s" % (sheet.title, row, fill))
        for row in range(1, 7):
            for column in range(1, 10):
                cell = sheet.cell(row=row, column=column)
                fill = colour(cell.fill.fgColor) if cell.fill is not None and cell.fill.fill_type else "-"
                out.append("cell\t%s\t%s\t%s\t%s\t%s\t%s\t%s" % (
                    sheet.title, cell.coordinate, "" if cell.value is None else cell.value, cell.number_format, fill,
                    bool(cell.font.b), colour(cell.font.color)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
