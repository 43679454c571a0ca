"""Makes the 97-2003 weather workbook of the weather import tests with
python3-xlwt, in the layout the weather export writes: one events sheet
("STORMS") and one windows sheet ("CANAL"), titles in A1 to A3, headings in
row 5 from column B, data from row 6. Run it in this folder:
    /usr/bin/python3 make_weather_xls.py"""
import datetime

import xlwt

DATE = xlwt.easyxf(num_format_str="dd mmm yyyy")
PERCENT = xlwt.easyxf(num_format_str="0.00%")


def titles(sheet, kind, headings):
    sheet.write(0, 0, "/plans/Site.plan")
    sheet.write(1, 0, "Risk Analysis Weather Modeling")
    sheet.write(2, 0, kind)
    for column, text in enumerate(headings, start=1):
        sheet.write(4, column, text)


def main():
    book = xlwt.Workbook()
    events = book.add_sheet("STORMS")
    titles(events, "Weather-Events", ["Description", "Start", "Finish", "Probability", "Min", "Likely", "Max"])
    periods = [("March", datetime.date(2027, 3, 1), datetime.date(2027, 3, 31), 0.25, 1, 2, 3),
               ("April", datetime.date(2027, 4, 1), datetime.date(2027, 4, 30), 0.5, 2, 3, 5)]
    for row, (name, start, finish, chance, low, likely, high) in enumerate(periods, start=5):
        events.write(row, 1, name)
        events.write(row, 2, start, DATE)
        events.write(row, 3, finish, DATE)
        events.write(row, 4, chance, PERCENT)
        events.write(row, 5, low)
        events.write(row, 6, likely)
        events.write(row, 7, high)
    windows = book.add_sheet("CANAL")
    titles(windows, "Weather-Windows", ["Description", "Start (Early)", "Start (Likely)", "Start (Late)", "",
                                        "Finish (Early)", "Finish (Likely)", "Finish (Late)"])
    dates = [datetime.date(2027, 3, 10), datetime.date(2027, 3, 15), datetime.date(2027, 3, 20),
             datetime.date(2027, 5, 10), datetime.date(2027, 5, 15), datetime.date(2027, 5, 20)]
    windows.write(5, 1, "Weather window")
    for column, value in zip([2, 3, 4, 6, 7, 8], dates):
        windows.write(5, column, value, DATE)
    book.save("weather_two_sheets.xls")


if __name__ == "__main__":
    main()
