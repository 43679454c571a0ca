// Paints the date header: set-up, then the tiers of the chosen unit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/dates/numbers_dates.h"
#include "model/dates/plan_dates.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/scaled_drawing.h"
#include "platform/drawing/text_measurer.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {
namespace {

// Row tops are pixel offsets from 0 downwards, so -1 cannot be mistaken for a shown row.
constexpr int kNoRow = -1;
// Half-width or width of the rectangle for text that is not clipped; it only has to exceed any
// label.
constexpr int kWideText = 4000;
// Dark blue (the colour value is 0x00BBGGRR).
constexpr ColourRef kSynchronisedMarkColour = 0x800000;

// Rounds halves upwards on both sides of zero (2.5 to 3, -2.5 to -2), so steps left of the origin
// are spaced like the others.
int Pixel(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// The added 100 keeps a negative remainder in range: 2005 gives "05", -1 gives "99".
std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", ((value % 100) + 100) % 100);
  return text;
}

// The painter's working state for one call.
class HeaderPainter {
 public:
  // The plan is dereferenced here, so the header must have one. spd_ is computed from plan_, which
  // therefore has to stay declared before it.
  HeaderPainter(const TimescaleHeader& header, ChartCanvas& canvas, int x0)
      : h_(header), plan_(*header.pDoc), canvas_(canvas), x0_(x0), spd_(plan_.UnitsPerDay()) {}

  void Paint();

 private:
  // Tops of the label rows of the unit and style (kNoRow where a row is not shown).
  struct Rows {
    int top = kNoRow;     // years, months or weeks at the top
    int middle = kNoRow;  // the middle tier
    int bottom = kNoRow;  // the third tier (style 'a')
  };

  void SetUp();
  void PaintHours();
  void PaintDays();
  void PaintWeeks();
  void PaintMonthsOrYears(bool years);
  void DrawSynchronisedMark();

  int WeekNumber(int time) const;
  std::string WeekNumberText(int time) const { return IntToText(WeekNumber(time)); }
  DateParts Parts(int time) const;
  std::string MonthAbbreviation(int month) const;
  std::string MonthYearLabel(const DateParts& parts) const {
    return MonthAbbreviation(parts.month) + " '" + TwoDigits(parts.year);
  }
  int TextWidth(const std::string& text) const { return canvas_.Measurer().TextWidth(h_.pFont, text); }
  void TextLeft(int x, int rowTop, const std::string& text);
  void TextCentred(int x, int rowTop, const std::string& text);
  void TextClipped(const CanvasRect& rect, int rowTop, const std::string& text, unsigned format);
  void Tick(int x, int fromY, int toY);
  void GridLine(int index) { DrawGridLine(h_, canvas_, index); }
  int LeadSteps() const;

  const TimescaleHeader& h_;
  const TimescalePlan& plan_;
  ChartCanvas& canvas_;
  const int x0_;
  const int spd_;
  // Pixels per step; the painters divide by it, so SetUp makes it positive.
  double w_ = 1.0;
  // Lower end of the ticks, one pixel past the header's height, where the grid lines take over.
  int u_ = 0;
  int c_ = 0;
  // Height of the top row, and so the y of the line below it.
  int i_ = 0;
  // Height of each row under the top one.
  int hRow_ = 0;
  int planWeekStart_ = 0;
  int wref_ = 0;
  // Whole weeks from the plan's first week to the week of the first shown time; negative before
  // the plan.
  int weeksSince_ = 0;
  // Count for the week at wref_ on a scale that still includes 0; WeekNumber takes the 0 out.
  int e_ = 0;
};

DateParts HeaderPainter::Parts(int time) const {
  DateParts parts;
  if (plan_.dates != nullptr) plan_.dates->DateToParts(time, false, parts);
  return parts;
}

std::string HeaderPainter::MonthAbbreviation(int month) const {
  if (month < 1 || month > 12 || plan_.dates == nullptr) return {};
  return plan_.dates->Settings().monthNames[static_cast<std::size_t>(month - 1)];
}

// Plan weeks have no number 0. With a first week of 1, the week before the plan counts as 0 and
// shows as -1. With a first week of -2, SetUp adds 1, so the plan's first week counts as -1 here
// and shows as -2 again.
int HeaderPainter::WeekNumber(int time) const {
  if (h_.bCalendarWeeks) return plan_.CalendarWeek(time);
  const int n = e_ + plan_.WeeksBetween(wref_, time);
  return n >= 1 ? n : n - 1;
}

void HeaderPainter::TextLeft(int x, int rowTop, const std::string& text) {
  TextClipped({x, rowTop + 2, x + kWideText, rowTop + 2 + kWideText}, rowTop, text, kTextLeft | kTextSingleLine | kTextNoClip);
}

void HeaderPainter::TextCentred(int x, int rowTop, const std::string& text) {
  TextClipped({x - kWideText, rowTop + 2, x + kWideText, rowTop + 2 + kWideText}, rowTop, text,
              kTextCentre | kTextSingleLine | kTextNoClip);
}

// Row top 0 is what selects the top font and colour. The normal pair is put back afterwards
// because the other rows draw without setting theirs.
void HeaderPainter::TextClipped(const CanvasRect& rect, int rowTop, const std::string& text, unsigned format) {
  if (text.empty()) return;
  const bool top = rowTop == 0;
  if (top) {
    canvas_.SetFont(h_.pTopFont);
    canvas_.SetTextColour(h_.clrTopText);
  }
  canvas_.DrawText(rect, text, format);
  if (top) {
    canvas_.SetFont(h_.pFont);
    canvas_.SetTextColour(h_.clrText);
  }
}

// Leaves the canvas position at toY, and a following GridLine goes on down from there.
void HeaderPainter::Tick(int x, int fromY, int toY) {
  canvas_.MoveTo({x, fromY});
  canvas_.LineTo({x, toY});
}

// Steps painted to the left of the first time, so that a label starting off the edge still shows
// its tail. The count is limited by the time available, so no step falls before time 0: with 8
// sub-units a day and a first time of 16, the days unit gets 2. Months and years start from a
// month or week start instead.
int HeaderPainter::LeadSteps() const {
  if (h_.bPrinting) return 0;
  switch (h_.nUnit) {
    case kUnitHours:
      return std::clamp(h_.nFirstTime, 0, 3);
    case kUnitDays:
      return std::clamp(h_.nFirstTime / spd_, 0, 3);
    case kUnitWeeks:
      return std::clamp(h_.nFirstTime / (7 * spd_), 0, 3);
    default:
      return 0;
  }
}

void HeaderPainter::SetUp() {
  w_ = h_.StepWidth();
  // Written as a negation so that a NaN width is replaced as well as zero or a negative one.
  if (!(w_ > 0.0)) w_ = 1.0;
  u_ = h_.nHeight + 1;
  // Painted width up to the nearer of the right edge and the clip edge; an nClipRight of 0 sets no
  // limit.
  c_ = std::min(h_.nRight, h_.nClipRight > 0 ? h_.nClipRight : h_.nRight) - h_.nLeft - 4;
  wref_ = plan_.WeekStart(h_.nFirstTime);
  planWeekStart_ = plan_.WeekStart(plan_.planStart);
  weeksSince_ = plan_.WeeksBetween(planWeekStart_, wref_);
  e_ = weeksSince_ + plan_.firstWeekNumber + (plan_.firstWeekNumber < 0 ? 1 : 0);

  i_ = h_.nTopTextHeight;
  hRow_ = h_.nTextHeight;
  // Spare height is shared equally among the rows. For a height of 48 with a top text of 15 and
  // rows of 12, the pad is 3, giving 18 + 15 + 15 = 48.
  if (h_.nTiers >= 3) {
    const int pad = (h_.nHeight - 2 * hRow_ - i_) / 3;
    i_ += pad;
    hRow_ += pad;
  } else {
    const int pad = (h_.nHeight - hRow_ - i_) / 2;
    i_ += pad;
    hRow_ += pad;
  }
}

void HeaderPainter::Paint() {
  SetUp();
  canvas_.SaveState();
  {
    CScaledGraphics scaled(canvas_, h_.bPrinting, h_.bPreview, h_.printerDpi);
    const CanvasRect band{x0_ - 1, 0, x0_ + c_, u_};
    canvas_.FillRect(band, CanvasBrush::Gradient(band, true, h_.clrTop, h_.clrBottom));
  }
  // The clip reaches down to nBottom, not just the header's height, because the grid lines are
  // drawn through the chart in the same pass.
  canvas_.PushClip({h_.nLeft + 4, 0, h_.nLeft + 4 + c_, h_.nBottom});
  canvas_.SetFont(h_.pFont);
  canvas_.SetTextColour(h_.clrText);
  canvas_.SetPen({PenStyle::solid, 1, h_.clrLines, true, 255});
  canvas_.MoveTo({x0_, u_ - 1});
  canvas_.LineTo({x0_ + c_, u_ - 1});
  canvas_.MoveTo({x0_, i_});
  canvas_.LineTo({x0_ + c_, i_});
  if (h_.nTiers >= 3) {
    canvas_.MoveTo({x0_, i_ + hRow_});
    canvas_.LineTo({x0_ + c_, i_ + hRow_});
  }
  switch (h_.nUnit) {
    case kUnitHours:
      PaintHours();
      break;
    case kUnitDays:
      PaintDays();
      break;
    case kUnitWeeks:
      PaintWeeks();
      break;
    case kUnitMonths:
      PaintMonthsOrYears(false);
      break;
    case kUnitYears:
      PaintMonthsOrYears(true);
      break;
    default:
      break;
  }
  // Comes after the tiers so that labels do not cover the rings.
  if (h_.bSynchronised) DrawSynchronisedMark();
  canvas_.PopClip();
  canvas_.RestoreState();
}

// The mark of a header whose view follows the others' timescale: two
// linked rings at the header's left end.
void HeaderPainter::DrawSynchronisedMark() {
  canvas_.SetPen({PenStyle::solid, 2, kSynchronisedMarkColour, true, 255});
  canvas_.SetBrush(CanvasBrush::Null());
  canvas_.Ellipse({x0_ + 1, 2, x0_ + 10, 9});
  canvas_.Ellipse({x0_ + 6, 6, x0_ + 15, 13});
}

void HeaderPainter::PaintHours() {
  const char16_t style = h_.chStyle;
  // Rows: style 'a' weeks, days, hours; otherwise days (with the week in
  // style 'w') and hours.
  const int weekRow = style == u'a' ? 0 : kNoRow;
  const int dayRow = style == u'a' ? i_ : 0;
  const int hourRow = style == u'a' ? i_ + hRow_ : i_;
  const int labelWidth = TextWidth("0") * (spd_ > 9 ? 2 : 1);
  // Finds the smallest label spacing that fits and divides the day evenly. A label 14 wide at 4
  // pixels a step needs 5 steps, which becomes 6 in a day of 24. If only a whole day would fit,
  // step becomes 0 and no hours are labelled.
  int step = static_cast<int>((labelWidth + 2) / w_) + 1;
  while (step < spd_ && spd_ % step != 0) ++step;
  if (step >= spd_) step = 0;
  const int hoursPerLabel = step * 24 / std::max(spd_, 1);
  const int lead = LeadSteps();
  const int steps = static_cast<int>(c_ / w_) + 1 + lead;
  int counter = 0;
  for (int k = 0; k < steps; ++k) {
    const int t = h_.nFirstTime - lead + k;
    const double l = x0_ + (k - lead) * w_;
    const int x = Pixel(l);
    const DateParts parts = Parts(t);
    // Hour labels count their steps from the day's start, so they fall on
    // the same hours every day.
    if (t == plan_.DayStart(t)) counter = 0;
    // Midnight is left to the day row, and the upper limit keeps the last label clear of the next
    // day: with 6 hours per label, 18 is the last one.
    if (parts.hour != 0 && parts.minute == 0 && parts.hour <= 24 - hoursPerLabel && step != 0 && counter >= step) {
      counter = 0;
      const std::string text = IntToText(parts.hour);
      if (step == 1) {
        // The centre falls just left of the step's start, above the tick: for a width of 18 the
        // offset is 9 - 10 = -1.
        TextCentred(Pixel(l + w_ / 2 - w_ / 1.8), hourRow, text);
      } else {
        TextLeft(Pixel(l - w_ / 1.8) + 1, hourRow, text);
      }
      Tick(x - 1, hourRow + static_cast<int>((u_ - hourRow) / 1.1), u_);
    }
    ++counter;
    // Sets the grid line's start explicitly, since most steps draw no tick that would have left
    // the position here.
    canvas_.MoveTo({x - 1, u_});
    GridLine(4);
    if (t - plan_.DayStart(t) != 0) continue;
    const int relative = plan_.RelativeWeekday(t);
    std::string day;
    if (style == u'w') {
      day = WeekNumberText(t) + ":" + IntToText(relative);
    } else {
      // Six characters hold the two-place day, a space and three letters of the month.
      day = FormatHeaderDate(h_, t, true, false).substr(0, 6);
      if (spd_ > 3) day += " '" + TwoDigits(parts.year);
    }
    TextLeft(x + 2, dayRow, day);
    Tick(x - 1, dayRow, u_);
    GridLine(3);
    if (relative != 1) continue;
    if (weekRow != kNoRow) TextLeft(x + 2, weekRow, plan_.weekWord + " " + WeekNumberText(t));
    Tick(x - 1, weekRow != kNoRow ? weekRow : hourRow, u_);
    GridLine(2);
  }
}

void HeaderPainter::PaintDays() {
  const char16_t style = h_.chStyle;
  const int monthRow = style == u'w' ? kNoRow : 0;
  const int weekRow = style == u'a' ? i_ : (style == u'w' ? 0 : kNoRow);
  const int dayRow = style == u'a' ? i_ + hRow_ : i_;
  const int digits = TextWidth("00") + 2;
  // 0 labels every day, 1 only the first day of a week, 2 none. Digits 14 wide give 0 at 14 pixels
  // a day, 1 at 10 and 2 at 1.
  const int dayLabels = digits > 7 * w_ ? 2 : (digits > w_ ? 1 : 0);
  int weekState = 0;
  const std::string fullWeek = plan_.weekWord + " 00";
  const std::string letterWeek = plan_.weekWord.substr(0, 1) + "00";
  // The week label gets shorter until it fits in seven days: word and number, first letter and
  // number, number alone, then nothing. Each test runs only if the longer form failed.
  if (TextWidth(fullWeek) + 2 > 7 * w_) weekState = 1;
  if (weekState == 1 && TextWidth(letterWeek) + 2 > 7 * w_) weekState = 2;
  if (weekState == 2 && digits > 7 * w_) weekState = 3;
  const double wide = h_.dScale * TimescaleUnitFactor(kUnitDays);
  const int lead = LeadSteps();
  const int steps = static_cast<int>(c_ / w_) + 1 + lead;
  // The first time may lie within a day; starting from the day start keeps labels and ticks on day
  // boundaries.
  const int first = plan_.DayStart(h_.nFirstTime);
  for (int k = 0; k < steps; ++k) {
    const int t = first + (k - lead) * spd_;
    const double l = x0_ + (k - lead) * w_;
    const int x = Pixel(l);
    const int relative = plan_.RelativeWeekday(t);
    const bool weekStart = relative == 1;
    const DateParts parts = Parts(t);
    const std::string text = style == u'w' ? IntToText(relative) : FormatHeaderDate(h_, t, true, false).substr(0, 2);
    if (dayLabels == 0) {
      TextClipped({x, dayRow + 2, Pixel(l + w_) - 1, dayRow + hRow_ + 2}, dayRow, text,
                  kTextCentre | kTextSingleLine);
      Tick(x - 1, dayRow, u_);
    } else if (weekStart) {
      if (dayLabels == 1 && style != u'w') TextLeft(x + 1, dayRow, text);
      Tick(x - 1, dayRow, u_);
    }
    GridLine(3);
    if (weekStart) {
      if (style == u'd') {
        Tick(x - 1, dayRow, u_);
      } else {
        const std::string number = WeekNumberText(t);
        if (weekState == 0) TextLeft(x + 1, weekRow, plan_.weekWord + " " + number);
        if (weekState == 1) TextLeft(x + 1, weekRow, plan_.weekWord.substr(0, 1) + number);
        if (weekState == 2) TextLeft(x + 1, weekRow, number);
        Tick(x - 1, weekRow, u_);
      }
      GridLine(2);
    }
    if (monthRow == kNoRow) continue;
    // Repeats the month label within the month, so a view that begins after the 1st can still name
    // it. Narrow days have room for one repeat, on the 14th; wide ones get the 10th and 20th.
    const bool extra = wide < 5 ? (dayLabels == 0 && parts.day == 14) : (parts.day == 10 || parts.day == 20);
    if (parts.day == 1 || extra) TextLeft(x + 1, monthRow, MonthYearLabel(parts));
    if (parts.day == 1) {
      Tick(x - 1, monthRow, monthRow + i_);
      // The 1st of January gets the year line in place of the month line.
      GridLine(parts.month == 1 ? 0 : 1);
    }
  }
}

void HeaderPainter::PaintWeeks() {
  const char16_t style = h_.chStyle;
  const int monthRow = style == u'w' ? kNoRow : 0;
  const int dateRow = style == u'w' ? kNoRow : i_;
  const int numberRow = style == u'a' ? i_ + hRow_ : (style == u'w' ? i_ : kNoRow);
  const bool narrow = TextWidth("00") + 2 > w_;
  const int lead = LeadSteps();
  const int steps = static_cast<int>(c_ / w_) + 1 + lead;
  for (int k = 0; k < steps; ++k) {
    const int t = h_.nFirstTime + (k - lead) * 7 * spd_;
    const double l = x0_ + (k - lead) * w_;
    const int x = Pixel(l);
    const DateParts parts = Parts(t);
    // Dates seven days apart hit days 1 to 7 exactly once a month, so narrow weeks are labelled
    // once a month. The month row below uses the same test.
    const bool labelled = !narrow || parts.day < 8;
    if (dateRow != kNoRow && labelled) TextLeft(x + 1, dateRow, IntToText(parts.day));
    if (numberRow != kNoRow && labelled) {
      const int number = WeekNumber(t);
      // The blank lines up single digits with two-digit numbers; negative numbers go without it.
      const std::string text = (number >= 0 && number < 10 ? " " : "") + IntToText(number);
      if (narrow) {
        TextLeft(x + 1, numberRow, text);
      } else {
        TextCentred(Pixel(l + w_ / 2), numberRow, text);
      }
    }
    if (labelled) Tick(x - 1, dateRow != kNoRow ? dateRow : numberRow, u_);
    canvas_.MoveTo({x - 1, u_});
    GridLine(2);
    if (monthRow != kNoRow && parts.day < 8) {
      TextLeft(x + 1, monthRow, MonthYearLabel(parts));
      Tick(x - 1, monthRow, u_);
      GridLine(parts.month == 1 ? 0 : 1);
    }
  }
}

void HeaderPainter::PaintMonthsOrYears(bool years) {
  const char16_t style = h_.chStyle;
  const int yearRow = style == u'w' ? kNoRow : 0;
  const int monthRow = style == u'w' ? kNoRow : i_;
  const int numberRow = style == u'a' ? i_ + hRow_ : (style == u'w' ? i_ : kNoRow);
  // Pixels per sub-unit, as one step stands for 28 days: a step of 56 pixels with 8 sub-units a
  // day gives 0.25.
  const double k = w_ / (28.0 * spd_);
  const int day = spd_;
  const int right = x0_ + c_;
  const int firstDay = plan_.DayStart(h_.nFirstTime);
  if (style != u'w') {
    // Month labels shrink to first letters, or vanish, when a month is too narrow.
    const double monthWidth = k * 31 * spd_;
    // One form serves all twelve months, so the widest name decides: 0 whole name, 1 first letter,
    // 2 no label. std::max keeps a later month from lowering a 2 to 1.
    int form = 0;
    for (int month = 1; month <= 12; ++month) {
      const std::string name = MonthAbbreviation(month);
      if (TextWidth(name) >= monthWidth) form = std::max(form, 1);
      if (TextWidth(name.substr(0, 1)) >= monthWidth) form = 2;
    }
    // Turns months after January into a month number, wrapping any offset: 3 gives 4, April.
    const int fiscalMonth = (plan_.fiscalStartOffset % 12 + 12) % 12 + 1;
    // This month start is on or before the first day, so the offset is 0 or negative and the month
    // in progress is drawn from beyond the left edge.
    int m = plan_.MonthStart(firstDay);
    int o = (m - firstDay) / day;
    while (true) {
      // 32 days after the 1st is always in the next month, between its 2nd and 5th, and MonthStart
      // takes it back to the 1st.
      const int next = plan_.MonthStart(m + 32 * day);
      const int n = (next - firstDay) / day;
      const int ux = Pixel(k * o * spd_) + x0_;
      const int nx = Pixel(k * n * spd_) + x0_;
      if (ux > right) break;
      const DateParts parts = Parts(m);
      if (!years) {
        const std::string name = MonthAbbreviation(parts.month);
        if (form < 2) {
          TextClipped({ux, monthRow + 2, nx, monthRow + 2 + hRow_}, monthRow, form == 0 ? name : name.substr(0, 1),
                      kTextCentre | kTextSingleLine);
        }
        Tick(ux, monthRow, monthRow + hRow_);
        if (style == u'd') GridLine(1);
        if (parts.month == 1) {
          TextLeft(ux + 2, yearRow, IntToText(parts.year));
          Tick(ux, yearRow, yearRow + i_);
          if (style == u'd') GridLine(0);
        }
      } else if (parts.month == fiscalMonth) {
        std::string label = IntToText(parts.year);
        // A financial year that starts after January spans two calendar years and shows both, as
        // in "2024-2025".
        if (plan_.fiscalStartOffset != 0) label += "-" + IntToText(parts.year + 1);
        TextLeft(ux + 2, yearRow, label);
        Tick(ux, yearRow, monthRow + hRow_);
        if (style == u'd') GridLine(0);
      }
      o = n;
      m = next;
    }
  }
  if (style == u'd') return;
  const int r = years ? 12 : 4;
  const int week = 7 * spd_;
  int t = wref_;
  // Goes back to a multiple of r weeks from the plan's first week, so the same weeks stay labelled
  // while scrolling. Ten weeks in with r = 4 goes back 2, to week 8; -3 goes back 1, to -4. It
  // stops early rather than reach time 0.
  for (int back = ((weeksSince_ % r) + r) % r; back > 0 && t - week > 0; --back) t -= week;
  // Four weeks make one step, so in the months unit a number is shown only if it fits in a step's
  // width.
  const bool numbers = years || TextWidth("00 ") <= w_;
  const int end = h_.nLastTime + 28 * spd_;
  for (; t < end; t += r * week) {
    const int x = Pixel(k * (t - h_.nFirstTime)) + x0_;
    if (x > right) break;
    if (numbers) {
      const std::string text = IntToText(WeekNumber(t));
      if (years) {
        TextClipped({x + 2, numberRow + 2, x + 2 + 4 * h_.nUnitWidth - 1, numberRow + 2 + hRow_}, numberRow, text,
                    kTextLeft | kTextSingleLine);
      } else {
        TextLeft(x + 2, numberRow, text);
      }
    }
    Tick(x - 1, numberRow, numberRow + hRow_);
    GridLine(2);
  }
}

}  // namespace

// Draws from the canvas position, so the caller must have placed it with a tick or MoveTo. The
// previous pen is restored because later ticks rely on the header's own line pen.
void DrawGridLine(const TimescaleHeader& header, ChartCanvas& canvas, int index) {
  if (index < 0 || index >= static_cast<int>(header.pGridLines.size())) return;
  const CanvasPen& pen = header.pGridLines[static_cast<std::size_t>(index)];
  if (pen.style == PenStyle::null) return;
  const CanvasPen previous = canvas.Pen();
  canvas.SetPen(pen);
  canvas.LineTo({canvas.Position().x, header.nBottom});
  canvas.SetPen(previous);
}

void DrawTimescaleHeader(const TimescaleHeader& header, ChartCanvas& canvas, int x0) {
  // Without a plan nothing is painted; the painter's constructor dereferences it.
  if (header.pDoc == nullptr) return;
  HeaderPainter(header, canvas, x0).Paint();
}

}  // namespace quel
