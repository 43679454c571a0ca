/*
 * Paints the small picture of a risk's distribution, or of two correlated risks as a scatter of
 * 100 points, on a ChartCanvas. DrawDistributionPreview paints background, frame and axes, runs
 * the check that belongs to the type, then hands a Preview with the shared geometry to one Draw
 * function per type; a failed check ends in DrawMessage instead. The Draw functions count on the
 * font, pen and brush set before them, and on the check having passed. DrawCorrelationPreview
 * falls back to the message or the single picture when it cannot pair the risks.
 */
#include "document/risk/distribution_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/colour_ref.h"
#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_measurer.h"
#include "core/text_format.h"
#include "risk/correlation/correlation_coefficients.h"
#include "risk/correlation/correlation_engine.h"
#include "risk/correlation/correlation_matrix.h"
#include "risk/inputs/risk_checks.h"
#include "risk/run/sensitivity/sensitivity_statistics.h"
#include "risk/risk.h"
#include "risk/sampling/distribution_tables.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"
#include "risk/sampling/risk_random.h"
#include "risk/sampling/risk_distribution.h"

namespace quel {

namespace {

constexpr ColourRef kUpperStart = MakeRgb(119, 145, 186);
constexpr ColourRef kUpperFinish = MakeRgb(196, 217, 231);
constexpr ColourRef kBandStart = MakeRgb(255, 255, 255);
constexpr ColourRef kFrameDark = MakeRgb(128, 128, 128);
constexpr ColourRef kFrameLight = MakeRgb(192, 192, 192);
constexpr ColourRef kAxisColour = MakeRgb(94, 121, 130);
constexpr ColourRef kCurveColour = MakeRgb(65, 121, 158);
constexpr ColourRef kBarColour = MakeRgb(72, 151, 128);
constexpr ColourRef kLightGrey = MakeRgb(192, 192, 192);
constexpr ColourRef kGrey = MakeRgb(128, 128, 128);
constexpr int kLeft = 20;
constexpr int kBarWidth = 4;
// One pixel more than kBarWidth, which leaves a gap between neighbouring bars.
constexpr int kBarStep = 5;
// The y of a full-height bar's top. It matches the height h - 50 used for most types: the baseline
// h - 20 less h - 50 is 30, so a change to one needs the other.
constexpr int kFullTop = 30;
constexpr std::int64_t kCorrelationSeed = 751207;

enum class Align { left, centre, right };

// One picture: the item's size and the geometry every type shares.
struct Preview {
  ChartCanvas& canvas;
  int w;
  int h;
  // Width of the curve area in pixels. Offsets x run from 0 to here and are counted from kLeft,
  // not from the item's edge.
  int plot;    // P
  // Pixels from the baseline up to the top of the tallest bar.
  int height;  // H

  int Baseline() const { return h - 20; }

  // k is the bar's height above the baseline. A grey bar puts kBarColour back afterwards rather
  // than the brush it found, so that colour has to be the one in use for the other bars.
  void Bar(int x, int k, bool grey = false) {
    if (grey) canvas.SetBrush(CanvasBrush::Solid(kLightGrey));
    canvas.Rectangle({kLeft + x, Baseline() - k, kLeft + x + kBarWidth, Baseline()});
    if (grey) canvas.SetBrush(CanvasBrush::Solid(kBarColour));
  }
  // Takes the y of the bar's top instead of its height, and lets no bar rise above kFullTop. With
  // h = 200 the baseline is 180, so top 80 gives a height of 100, and tops 30 and 10 both give
  // 150.
  void BarToTop(int x, int top, bool grey = false) { Bar(x, Baseline() - std::max(top, kFullTop), grey); }

  // y is the top of the line, and x is the left end, middle or right end by the alignment. The
  // width is measured with the canvas's current font, so the font must be set first.
  void Text(int x, int y, const std::string& text, Align align) {
    if (text.empty()) return;
    const int width = canvas.Measurer().TextWidth(canvas.Font(), text);
    const int lineHeight = canvas.Measurer().Metrics(canvas.Font()).height;
    int left = x;
    if (align == Align::centre) left = x - width / 2;
    if (align == Align::right) left = x - width;
    canvas.DrawText({left, y, left + width, y + lineHeight}, text, kTextLeft | kTextSingleLine | kTextNoClip);
  }
  void LeftLabel(const std::string& text) { Text(kLeft, h - 18, text, Align::left); }
  void RightLabel(const std::string& text) { Text(w - 10, h - 18, text, Align::right); }
  void PeakLabel(int offset, const std::string& text) { Text(kLeft + offset, 10, text, Align::centre); }
};

// Cuts towards zero, so 2.9 gives 2 and -2.9 gives -2. Infinity and NaN become 0 and huge values
// are clamped, because casting a double that does not fit an int is undefined. The Draw functions
// lean on this for infinite slopes.
int Trunc(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

// The message path: the item filled with the brush before the curve's and
// the text centred, split in two at a space when wider than the item.
// The second line grows while narrower than `limit`.
void DrawMessage(ChartCanvas& canvas, int w, int h, const CanvasBrush& fill, const std::string& text, int limit) {
  canvas.SetBrush(fill);
  canvas.Rectangle({0, 0, w, h});
  const TextMeasurer& measurer = canvas.Measurer();
  const LOGFONT& font = canvas.Font();
  const int textHeight = measurer.Metrics(font).height;
  Preview p{canvas, w, h, 0, 0};
  if (measurer.TextWidth(font, text) <= w) {
    p.Text(w / 2, h / 2, text, Align::centre);
    return;
  }
  std::size_t split = text.rfind(' ');
  // Without a space, or with one only at the very start, there is nowhere to split, and the text
  // stays on one line even though it is too wide.
  if (split == std::string::npos || split == 0) {
    p.Text(w / 2, h / 2, text, Align::centre);
    return;
  }
  // Take in one more word at a time while the second line stays narrower.
  for (std::size_t earlier = text.rfind(' ', split - 1); earlier != std::string::npos && earlier > 0;
       earlier = text.rfind(' ', earlier - 1)) {
    if (measurer.TextWidth(font, text.substr(earlier)) >= limit) break;
    split = earlier;
  }
  // The two tops lie one text height apart around the middle: with h = 100 and a text height of 12
  // they are 44 and 56. The second part keeps the space it was split at, which its measured width
  // included too.
  p.Text(w / 2, (h - textHeight) / 2, text.substr(0, split), Align::centre);
  p.Text(w / 2, (h + textHeight) / 2, text.substr(split), Align::centre);
}

LOGFONT PreviewFont() {
  LOGFONT font;
  CreateSimpleFont(font, -11, false, false, false, false, "MS Sans Serif");
  return font;
}

// Pixels of height per pixel of width. A side without width gives infinity, which the callers test
// for on the falling side; on the rising side the peak is then at 0 and no bar lies before it.
double Slope(double height, double run) {
  return run == 0.0 ? std::numeric_limits<double>::infinity() : height / run;
}

// Bars left of the peak grow from the baseline, the others are measured down from the top. With
// minimum 10, most likely 20, maximum 50, a plot of 200 and a height of 150, s is 5, the peak is
// at 50, and the slopes are 3 and 1. The bar at 45 is then 135 high, and the one at 100 starts at
// 30 + (20 - 10) * 5 = 80.
void DrawTriangle(const CRisk& risk, Preview& p) {
  const double lo = risk.Param(kRiskParamMin);
  const double ml = risk.Param(kRiskParamMostLikely);
  const double hi = risk.Param(kRiskParamMax);
  // Equal ends would divide by zero; with scale 1 and all three values equal, both sides are
  // vertical and every bar gets full height.
  const double s = hi != lo ? p.plot / (hi - lo) : 1.0;
  const int peak = Trunc((ml - lo) * s);
  const int peakBar = Trunc((ml - lo) * s / kBarStep);
  const double rising = Slope(p.height, (ml - lo) * s);
  const double falling = Slope(p.height, (hi - ml) * s);
  for (int i = 0, x = 0; x < p.plot; ++i, x += kBarStep) {
    if (x < peak) p.Bar(x, Trunc(x * rising));
    else p.BarToTop(x, std::isinf(falling) ? kFullTop : kFullTop + Trunc((i - peakBar) * kBarStep * falling));
  }
  p.LeftLabel(risk.FormatMinimum());
  p.PeakLabel(peak, risk.FormatMostLikely());
  p.RightLabel(risk.FormatMaximum());
}

void DrawUniform(const CRisk& risk, Preview& p) {
  for (int x = 0; x < p.plot; x += kBarStep) p.BarToTop(x, kFullTop);
  p.LeftLabel(risk.FormatMinimum());
  p.RightLabel(risk.FormatMaximum());
}

// Durations lose their fraction before being formatted.
std::string NormalLabel(const CRisk& risk, double value) {
  return risk.FormatValue(risk.m_nKind == kRiskKindDuration ? std::trunc(value) : value, true);
}

// Spreads mean minus to mean plus three deviations over the plot, so one deviation is a sixth of
// its width. u shifts the curve and its labels sideways and stays 0 unless a duration would reach
// below zero.
void DrawNormal(const CRisk& risk, Preview& p) {
  const double m = risk.Param(kRiskParamMean);
  const double d = risk.Param(kRiskParamStdDeviation);
  double low = m - 3 * d;
  const double high = m + 3 * d;
  const double half = p.plot / 2.0;
  const double sigma = half / 3;
  int u = 0;
  // The curve slides left so that the part below zero falls off the plot, and the left label
  // becomes 0. With mean 10, deviation 4 and a plot of 240, low is -2 and u is -2 * 240 / 20 =
  // -24. A mean of 0 puts the peak on the left edge.
  if (low < 0 && risk.m_nKind == kRiskKindDuration) {
    const int tm = Trunc(m);
    const int tl = Trunc(low);
    const int th = Trunc(high);
    if (m == 0) u = -(p.plot / 2);
    else if (low <= -m) u = tm + th - tl != 0 ? tl * p.plot / (tm + th - tl) : 0;
    else u = tm != 0 ? tl * p.plot / (tm * 2) : 0;
    low = 0;
  }
  // Rounds u towards zero to a multiple of the bar step, -24 to -20, so that x passes exactly
  // through 0 and the bars keep the usual grid.
  u -= u % kBarStep;
  for (int x = u; x < p.plot; x += kBarStep) {
    if (x < 0) continue;
    // Distance in pixels from the mean, which sits at u + half.
    const double t = x - u - half;
    p.Bar(x, sigma > 0 ? Trunc(p.height * std::exp(-t * t / (2 * sigma * sigma))) : 0);
  }
  p.Text(kLeft, p.h - 18, NormalLabel(risk, low), Align::left);
  p.Text(p.plot / 2 + kLeft + u, 10, NormalLabel(risk, m), Align::centre);
  p.Text(p.w + u - 10, p.h - 18, NormalLabel(risk, high), Align::right);
}

void DrawBetaPert(const CRisk& risk, Preview& p) {
  const double lo = risk.Param(kRiskParamMin);
  const double ml = risk.Param(kRiskParamMostLikely);
  const double hi = risk.Param(kRiskParamMax);
  const double shape = risk.m_nType == kRiskTypeModifiedBetaPert ? risk.Param(kRiskParamShape) : 4.0;
  // The sampler's exponents, so that the picture is the sampled curve.
  const BetaExponents e = BetaPertExponents(lo, ml, hi, shape);
  std::vector<double> f;
  for (int x = 0; x < p.plot; x += kBarStep) {
    // x stays below the plot width, so t never reaches 1, and an empty plot adds no values.
    const double t = static_cast<double>(x) / p.plot;
    f.push_back(std::pow(t, e.alpha - 1) * std::pow(1 - t, e.beta - 1));
  }
  // Dividing by the largest sampled value makes the tallest bar full height, so the density needs
  // no normalising constant. The empty case must be caught, since max_element would return the end
  // iterator.
  const double largest = f.empty() ? 0.0 : *std::max_element(f.begin(), f.end());
  for (std::size_t i = 0; i < f.size(); ++i)
    p.Bar(static_cast<int>(i) * kBarStep, largest > 0 ? Trunc(p.height * f[i] / largest) : 0);
  p.LeftLabel(risk.FormatMinimum());
  p.PeakLabel(hi != lo ? Trunc((ml - lo) * p.plot / (hi - lo)) : 0, risk.FormatMostLikely());
  p.RightLabel(risk.FormatMaximum());
}

void DrawGeneral(const CRisk& risk, Preview& p) {
  const double lo = risk.Param(kRiskParamMin);
  const double hi = risk.Param(kRiskParamMax);
  // The outline starts and ends at zero percent at the two limits, with the user's points between
  // them.
  std::vector<CRiskPoints> line{{lo, 0.0}};
  line.insert(line.end(), risk.m_lstPoints.begin(), risk.m_lstPoints.end());
  line.emplace_back(hi, 0.0);
  const double largest = risk.GetLargestPointPercent();
  const int n = p.plot / kBarStep;
  // Sampled values rise with i, so the segment only ever moves forward; this relies on the points
  // being in ascending order of value.
  std::size_t segment = 1;
  for (int i = 0; i < n; ++i) {
    const double value = lo + i * (hi - lo) / n;
    while (segment + 1 < line.size() && value > line[segment].m_dValue) ++segment;
    const CRiskPoints& a = line[segment - 1];
    const CRiskPoints& b = line[segment];
    // Stays 0 where two neighbouring points share a value, as interpolating there would divide by
    // zero. Otherwise, between (0, 0) and (50, 80) the value 25 gives 40, half the height if the
    // largest percent is 80.
    double density = 0.0;
    if (b.m_dValue != a.m_dValue)
      density = a.m_dPercent + (value - a.m_dValue) * (b.m_dPercent - a.m_dPercent) / (b.m_dValue - a.m_dValue);
    p.Bar(i * kBarStep, largest > 0 ? Trunc(density * p.height / largest) : 0);
  }
  p.RightLabel(risk.FormatMaximum());
  p.LeftLabel(risk.FormatMinimum());
}

bool DrawTrigen(const CRisk& risk, Preview& p, std::string& message) {
  const DistributionRange range = SolveTrigenRange(MakeDistributionInput(risk), 0.01);
  // Also keeps the divisions by b - a below from meeting zero.
  if (!range.solved || range.high <= range.low) {
    message = LoadResString(kStrPreviewTrigenFailed);
    return false;
  }
  // The triangle runs from a to b, the solved ends, while the entered minimum and maximum lie on
  // its sides; the bars beyond those two are grey.
  const double a = range.low;
  const double b = range.high;
  const double lo = risk.Param(kRiskParamMin);
  const double ml = risk.Param(kRiskParamMostLikely);
  const double hi = risk.Param(kRiskParamMax);
  const double s = p.plot / (b - a);
  const int peak = Trunc((ml - a) * s);
  const int peakBar = Trunc((ml - a) * s / kBarStep);
  const double rising = Slope(p.height, (ml - a) * s);
  const double falling = Slope(p.height, (b - ml) * s);
  // xmin and xzero are offsets from the left, but xmax counts back from the right end. With a =
  // -10, b = 90, minimum 10, maximum 70 and a plot of 200 they are 40, 20 and 40: bars up to 40
  // and from 160 on are grey, and a duration shows none before 20.
  const int xmin = Trunc(p.plot * (lo - a) / (b - a));
  const int xmax = Trunc(p.plot * (b - hi) / (b - a));
  const int xzero = Trunc(p.plot * -a / (b - a));
  const bool duration = risk.m_nKind == kRiskKindDuration;
  for (int i = 0, x = 0; x < p.plot; ++i, x += kBarStep) {
    if (x < peak) {
      const bool grey = x <= xmin;
      if (grey && duration && x < xzero) continue;
      p.Bar(x, Trunc(x * rising), grey);
    } else {
      p.BarToTop(x, std::isinf(falling) ? kFullTop : kFullTop + Trunc((i - peakBar) * kBarStep * falling),
                 x >= p.plot - xmax);
    }
  }
  // Placed 20 pixels above the height the rising side has at the minimum, to the left of that
  // point; the maximum's label mirrors it on the falling side.
  p.Text(kLeft + xmin, p.h - 40 - Trunc(xmin * rising), risk.FormatMinimum(), Align::right);
  // A duration's axis is labelled 0 at the place of zero when the solved range starts below it,
  // instead of with the negative end.
  if (duration && a < 0 && xzero >= 1) p.Text(kLeft + xzero, p.h - 18, "0", Align::left);
  else p.LeftLabel(risk.FormatValue(a, false));
  p.PeakLabel(peak, risk.FormatMostLikely());
  p.Text(p.w - 10 - xmax, p.h - 40 - Trunc(xmax * falling), risk.FormatMaximum(), Align::left);
  p.RightLabel(risk.FormatValue(b, false));
  return true;
}

void DrawLognormal(const CRisk& risk, Preview& p) {
  const double m = risk.Param(kRiskParamMean);
  const double d = risk.Param(kRiskParamStdDeviation);
  // Turns the mean and deviation of the values into those of their logarithm, which the density
  // below is written in. With mean 10 and deviation 5, mu is about 2.19 and sigma about 0.47. The
  // mean is a divisor here, so it must not be 0.
  const double mu = std::log(m * m / std::sqrt(d * d + m * m));
  const double sigma = std::sqrt(std::log((d * d + m * m) / (m * m)));
  const auto g = [mu, sigma](double x) {
    const double t = std::log(x) - mu;
    return std::exp(-t * t / (2 * sigma * sigma)) / (x * sigma * std::sqrt(2 * 3.14159265358979323846));
  };
  // Both searches walk in thousandths of the mean, and their step limit ends them near a thousand
  // times the mean.
  const double e = m / 1000;
  double largest = 0.0;
  double upper = e;
  double endDensity = 0.0;
  // Finds the peak and the right end in one walk: the first step beyond the mean whose density has
  // dropped to a hundredth of the largest so far.
  for (int k = 1; k < 1000000; ++k) {
    const double x = k * e;
    const double density = g(x);
    if (density > largest) largest = density;
    else if (x > m && density <= largest / 100) {
      upper = x;
      endDensity = density;
      break;
    }
  }
  // The left end is the first step whose density exceeds that at the right end, so the curve is
  // cut at a similar height on both sides.
  double lower = e;
  for (int k = 1; k < 1000000; ++k) {
    const double x = k * e;
    if (g(x) > 0 && g(x) > endDensity) {
      lower = x;
      break;
    }
  }
  // Value per pixel. Each bar takes the density half a pixel in from its left edge.
  const double v = (upper - lower) / p.plot;
  for (int x = 0; x < p.plot; x += kBarStep)
    p.Bar(x, largest > 0 ? Trunc(g(x * v + lower + v / 2) * p.height / largest) : 0);
  p.LeftLabel(risk.FormatValue(lower, true));
  p.RightLabel(risk.FormatValue(upper, true));
}

void DrawCumulative(const CRisk& risk, Preview& p) {
  ChartCanvas& canvas = p.canvas;
  // The axis stands 10 pixels further right than for the other types to make room for the percent
  // labels, and the width shrinks by the same 10. The caller therefore leaves its own axes out for
  // this type.
  const int left = kLeft + 10;
  canvas.MoveTo({left, 25});
  canvas.LineTo({left, p.Baseline()});
  canvas.LineTo({p.w - 10, p.Baseline()});
  const int width = p.plot - 10;
  const double lo = risk.Param(kRiskParamMin);
  const double hi = risk.Param(kRiskParamMax);
  const double xs = hi != lo ? width / (hi - lo) : 0.0;
  // The points hold cumulated percentages, so the scale is fixed at 100: with a height of 150, 40%
  // lies 60 pixels above the baseline.
  const double ys = p.height / 100.0;
  std::vector<CanvasPoint> line{{left, p.Baseline()}};
  for (const CRiskPoints& point : risk.m_lstPoints)
    line.push_back({left + Trunc((point.m_dValue - lo) * xs), p.Baseline() - Trunc(point.m_dPercent * ys)});
  // The line is closed at the maximum with 100%, as it was opened at the minimum with 0%; neither
  // end comes from the points.
  line.push_back({left + width, p.Baseline() - p.height});
  canvas.Polyline(line);
  p.RightLabel(risk.FormatMaximum());
  p.Text(left, p.h - 18, risk.FormatMinimum(), Align::left);
  p.Text(28, p.h - 18 - canvas.Measurer().Metrics(canvas.Font()).height, "0%", Align::right);
  p.Text(28, 22, "100%", Align::right);
}

// Draws one bar per point, placed by value and scaled to the largest percent. Values 2, 4 and 10
// with 30, 60 and 10 percent on a plot of 200 stand at 0, 50 and 200, with a half, the whole and a
// sixth of the height.
void DrawDiscrete(const CRisk& risk, Preview& p) {
  double smallest = std::numeric_limits<double>::infinity();
  double largestValue = -smallest;
  double largest = 0.0;
  for (const CRiskPoints& point : risk.m_lstPoints) {
    smallest = std::min(smallest, point.m_dValue);
    largestValue = std::max(largestValue, point.m_dValue);
    largest = std::max(largest, point.m_dPercent);
  }
  const double ys = largest != 0 ? p.height / largest : 0.0;
  const double span = largestValue - smallest;
  for (const CRiskPoints& point : risk.m_lstPoints) {
    const double offset = point.m_dValue - smallest;
    // With a single distinct value the span is 0 and its bar stands at the left edge.
    p.Bar(span != 0 ? Trunc(offset * p.plot / span) : 0, Trunc(point.m_dPercent * ys));
  }
  p.RightLabel(risk.FormatValue(largestValue, true));
  p.LeftLabel(risk.FormatValue(smallest, true));
}

// Draws four flat blocks: a grey tail below the minimum, the two parts around the most likely
// value, and a grey tail above the maximum. Each block's area stands for its share of probability,
// so a wide block is lower than a narrow one of the same share.
void DrawEnhanced(const CRisk& risk, Preview& p) {
  const DistributionInput input = MakeDistributionInput(risk);
  const double lo = risk.Param(kRiskParamMin);
  const double ml = risk.Param(kRiskParamMostLikely);
  const double hi = risk.Param(kRiskParamMax);
  // The tails reach beyond the entered limits by a fraction of the distance to the most likely
  // value; for a duration the lower one stops at zero.
  double low = lo - (ml - lo) * input.enhancedLowerExtension;
  const double high = hi + (hi - ml) * input.enhancedUpperExtension;
  if (risk.m_nKind == kRiskKindDuration) low = std::max(low, 0.0);
  double span = high - low;
  if (span <= 0) span = 1;
  double x1 = p.plot * (lo - low) / span;
  double x2 = p.plot * (ml - low) / span;
  double x3 = p.plot * (hi - low) / span;
  double x4 = p.plot * (high - low) / span;
  // Happens when the range has no width. The third block then takes the whole plot, so that
  // something is drawn.
  if (x3 == 0 && x4 == 0) x3 = x4 = p.plot;
  const double lowerPcent = risk.Param(kRiskParamLowerPcent);
  const double likelyPcent = risk.Param(kRiskParamMostLikelyPcent);
  const double upperPcent = risk.Param(kRiskParamUpperPcent);
  // The percent parameters are cumulative, so the shares are their differences: 10, 50 and 90 give
  // 10, 40, 40 and 10. On widths of 20, 40, 80 and 60 the densities are 0.5, 1, 0.5 and about
  // 0.17, and the second block gets full height.
  const double masses[4] = {lowerPcent, likelyPcent - lowerPcent, upperPcent - likelyPcent, 100 - upperPcent};
  const double widths[4] = {x1, x2 - x1, x3 - x2, x4 - x3};
  double heights[4];
  double tallest = 0;
  for (int i = 0; i < 4; ++i) {
    heights[i] = widths[i] > 0 ? masses[i] / widths[i] : 0;
    tallest = std::max(tallest, heights[i]);
  }
  // If no block has a positive density, the two middle ones are drawn at full height.
  for (int i = 0; i < 4; ++i) heights[i] = tallest > 0 ? heights[i] * p.height / tallest : (i == 1 || i == 2 ? p.height : 0);
  for (double x = 0; x < p.plot; x += kBarStep) {
    const int segment = x < x1 ? 0 : x < x2 ? 1 : x < x3 ? 2 : 3;
    p.Bar(Trunc(x), Trunc(heights[segment]), segment == 0 || segment == 3);
  }
  const int base = p.Baseline();
  const int lineHeight = p.canvas.Measurer().Metrics(p.canvas.Font()).height;
  // Each label sits one line above the block to the left of its boundary, hence heights 0, 1 and
  // 2.
  p.Text(kLeft + Trunc(x1), base - Trunc(heights[0]) - lineHeight, risk.FormatMinimum(), Align::right);
  p.Text(kLeft + Trunc(x2), base - Trunc(heights[1]) - lineHeight, risk.FormatMostLikely(), Align::centre);
  p.Text(kLeft + Trunc(x3), base - Trunc(heights[2]) - lineHeight, risk.FormatMaximum(), Align::left);
  p.Text(kLeft, base, risk.FormatValue(low, false), Align::left);
  p.Text(kLeft + Trunc(x4), base, risk.FormatValue(high, false), Align::right);
}

// The check of the type; false with the reason.
bool CheckType(const CRisk& risk, std::string& message) {
  // Types that share a rule share a check. The normal type has no case here and passes by the
  // default.
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
    case kRiskTypeModifiedBetaPert:
    case kRiskTypeTrigen:
      return CheckOrder(risk, message);
    case kRiskTypeUniform: return CheckRange(risk, message);
    case kRiskTypeGeneral: return CheckGeneral(risk, message);
    case kRiskTypeLognormal: return CheckLognormal(risk, message);
    case kRiskTypeCumulative: return CheckCumulative(risk, message);
    case kRiskTypeDiscrete: return CheckDiscrete(risk, message);
    case kRiskTypeEnhanced: return CheckRisk(risk, message);
    default: return true;
  }
}

}  // namespace

void DrawUndefinedPreview(ChartCanvas& canvas, int width, int height) {
  canvas.SetBrush(CanvasBrush::Solid(kGrey));
  canvas.Rectangle({0, 0, width, height});
}

void DrawCorrelationMessage(ChartCanvas& canvas, int width, int height, std::string text) {
  if (text.empty()) text = LoadResString(kStrPreviewNoCorrelation);
  // The font has to be set before the text is measured for the limit below. No state is saved, so
  // font and brush stay changed for the caller.
  canvas.SetFont(PreviewFont());
  // Half the text's own width as the limit gives two lines of similar length: a text 300 wide
  // splits where the second line is still under 150.
  DrawMessage(canvas, width, height, CanvasBrush::Solid(kGrey), text,
              canvas.Measurer().TextWidth(canvas.Font(), text) / 2);
}

void DrawDistributionPreview(const CRisk& risk, ChartCanvas& canvas, int w, int h) {
  canvas.SaveState();
  // Stands until a check or a case below supplies a more exact text.
  std::string message = LoadResString(kStrPreviewUndefined);
  canvas.SetFont(PreviewFont());
  // Messages fill the item with the brush in use before, light grey when
  // the risk is off.
  CanvasBrush before = canvas.Brush();
  // A null brush would leave the picture showing through the message. The brush has to be read
  // before the bar colour is selected further down.
  if (before.kind == BrushKind::null) before = CanvasBrush::Solid(MakeRgb(255, 255, 255));
  if (risk.m_bRiskOn != 0) {
    canvas.FillRect({0, 0, w, h - 20}, CanvasBrush::Gradient({0, 0, w, h - 20}, false, kUpperStart, kUpperFinish));
    canvas.FillRect({0, h - 20, w, h}, CanvasBrush::Gradient({0, h - 20, w, h}, false, kBandStart, kUpperStart));
  } else {
    before = CanvasBrush::Solid(kLightGrey);
  }
  // The frame: dark top and left, light bottom and right.
  canvas.SetPen({PenStyle::solid, 1, kFrameDark});
  canvas.MoveTo({0, h - 1});
  canvas.LineTo({0, 0});
  canvas.LineTo({w - 1, 0});
  canvas.SetPen({PenStyle::solid, 1, kFrameLight});
  canvas.LineTo({w - 1, h - 1});
  canvas.LineTo({0, h - 1});
  const int plot = w - 35;
  canvas.SetPen({PenStyle::solid, 1, kAxisColour});
  if (risk.m_nType != kRiskTypeCumulative) {
    canvas.MoveTo({kLeft, 25});
    canvas.LineTo({kLeft, h - 20});
    canvas.LineTo({w - 10, h - 20});
  }
  canvas.SetPen({PenStyle::solid, 1, kCurveColour});
  canvas.SetBrush(CanvasBrush::Solid(kBarColour));
  // An item narrower than 35 pixels keeps its frame but gets no curve. This early return has to
  // restore the state itself.
  if (plot < 0) {
    canvas.RestoreState();
    return;
  }
  // The enhanced type has no label at the top edge and may use 10 pixels more, so its tallest bar
  // starts at 20 instead of 30.
  Preview p{canvas, w, h, plot, risk.m_nType == kRiskTypeEnhanced ? h - 40 : h - 50};
  bool showMessage = false;
  if (risk.m_nKind > 5) {
    message = LoadResString(kStrPreviewNotDistribution);
    showMessage = true;
  } else if (risk.m_nType >= 0 && risk.m_nType < kRiskTypeCount) {
    showMessage = !CheckType(risk, message);
  }
  // A type outside the known range is neither checked nor drawn, which leaves just background,
  // frame and axes.
  if (!showMessage) {
    switch (risk.m_nType) {
      case kRiskTypeTriangle: DrawTriangle(risk, p); break;
      case kRiskTypeUniform: DrawUniform(risk, p); break;
      case kRiskTypeNormal: DrawNormal(risk, p); break;
      case kRiskTypeBetaPert:
      case kRiskTypeModifiedBetaPert: DrawBetaPert(risk, p); break;
      case kRiskTypeGeneral: DrawGeneral(risk, p); break;
      // The one type that can still fail while drawing, because its range has to be solved first.
      // The message must therefore be drawn after this switch.
      case kRiskTypeTrigen: showMessage = !DrawTrigen(risk, p, message); break;
      case kRiskTypeLognormal: DrawLognormal(risk, p); break;
      case kRiskTypeCumulative: DrawCumulative(risk, p); break;
      case kRiskTypeDiscrete: DrawDiscrete(risk, p); break;
      case kRiskTypeEnhanced: DrawEnhanced(risk, p); break;
      default: break;
    }
  }
  if (showMessage) DrawMessage(canvas, w, h, before, message, w);
  canvas.RestoreState();
}

void DrawCorrelationPreview(const CRisk& risk, const CRisk* other, ChartCanvas& canvas, int w, int h) {
  if (other == nullptr) return DrawCorrelationMessage(canvas, w, h, "");
  if (risk.m_bRiskOn == 0 || other->m_bRiskOn == 0)
    return DrawCorrelationMessage(canvas, w, h, LoadResString(kStrPreviewRiskOff));
  std::string message;
  // A risk that fails its check is shown in its own single picture, which checks the type again;
  // the text obtained here is not used.
  if (!CheckRisk(risk, message)) return DrawDistributionPreview(risk, canvas, w, h);
  if (!CheckRisk(*other, message)) return DrawDistributionPreview(*other, canvas, w, h);
  const double* found = risk.m_mapCorrelations.Find(other->m_strKey);
  // Without a stored coefficient for the other risk's key, nothing is drawn.
  if (found == nullptr) return;
  // The same pairs on every redraw: a fixed seed, Latin hypercube strata of
  // 100 draws, and nothing of the plan's run options touched.
  constexpr int kPairs = 100;
  PreparedRiskInput mine;
  PreparedRiskInput theirs;
  mine.Prepare(risk);
  theirs.Prepare(*other);
  RiskRandomGenerator generator(kCorrelationSeed);
  RiskDrawState draws;
  draws.Prepare(2, true, kPairs);
  CMatrix samples(kPairs, 2);
  // Both columns are drawn row by row, so the order of draws, and with it the picture, is the same
  // for a given seed.
  for (int row = 0; row < kPairs; ++row) {
    draws.Draw(0, generator);
    draws.Draw(1, generator);
    samples.Set(row, 0, draws.Sample(0));
    samples.Set(row, 1, draws.Sample(1));
  }
  const double c = RankToProductMoment(*found);
  CMatrix target(2, 2);
  target.Set(0, 0, 1);
  target.Set(1, 1, 1);
  target.Set(0, 1, c);
  target.Set(1, 0, c);
  // Pairs up the samples before they are turned into values, so the values inherit the wanted
  // correlation; each column must be complete by now.
  ReorderForCorrelation(samples, target);
  std::vector<double> xs(kPairs);
  std::vector<double> ys(kPairs);
  for (int row = 0; row < kPairs; ++row) {
    // Column 0 feeds the other risk on the y axis and column 1 this risk on the x axis. The target
    // matrix is symmetric, so the correlation does not depend on which column goes where.
    ys[static_cast<std::size_t>(row)] = theirs.InverseLookup(*other, samples.Get(row, 0));
    xs[static_cast<std::size_t>(row)] = mine.InverseLookup(risk, samples.Get(row, 1));
  }
  const double myLow = risk.GetPlotMinimum();
  const double myHigh = risk.GetPlotMaximum();
  const double otherLow = other->GetPlotMinimum();
  const double otherHigh = other->GetPlotMaximum();
  // Saved only here, after the last early return, so that none of those has a state to restore.
  canvas.SaveState();
  canvas.SetFont(PreviewFont());
  const TextMeasurer& measurer = canvas.Measurer();
  const int lineHeight = measurer.Metrics(canvas.Font()).height;
  const std::string otherLowText = other->FormatValue(otherLow, true);
  const std::string otherHighText = other->FormatValue(otherHigh, true);
  const int bottom = lineHeight + 5;
  // The left margin fits the wider of the two y labels. With w = 300, h = 200, a line height of 13
  // and a widest label of 40, left is 50, bottom 18, and the plot 240 by 162, ending at y = 20 +
  // 162 = 182, exactly on the x axis.
  const int left = std::max(measurer.TextWidth(canvas.Font(), otherLowText),
                            measurer.TextWidth(canvas.Font(), otherHighText)) + 10;
  const int plotWidth = w - left - 10;
  const int plotHeight = h - bottom - 20;
  canvas.FillRect({0, 0, w, h - bottom}, CanvasBrush::Gradient({0, 0, w, h - bottom}, false, kUpperStart, kUpperFinish));
  canvas.FillRect({0, h - bottom, w, h}, CanvasBrush::Gradient({0, h - bottom, w, h}, false, kBandStart, kUpperStart));
  canvas.MoveTo({left, 20});
  canvas.LineTo({left, h - bottom});
  canvas.LineTo({w - 10, h - bottom});
  // Set after the axes, which use the pen the canvas came with; the black one outlines the dots.
  canvas.SetPen({PenStyle::solid, 1, 0});
  canvas.SetBrush(CanvasBrush::Solid(MakeRgb(255, 255, 0)));
  const double xSpan = myHigh - myLow;
  const double ySpan = otherHigh - otherLow;
  for (int row = 0; row < kPairs; ++row) {
    const auto i = static_cast<std::size_t>(row);
    const int x = left + (xSpan != 0 ? Trunc((xs[i] - myLow) * plotWidth / xSpan) : 0);
    // Screen y grows downwards, so the offset is subtracted from the plot's bottom. A range
    // without width puts all dots on the bottom line, or on the left one for x.
    const int y = 20 + plotHeight - (ySpan != 0 ? Trunc((ys[i] - otherLow) * plotHeight / ySpan) : 0);
    canvas.Ellipse({x - 3, y - 3, x + 3, y + 3});
  }
  Preview p{canvas, w, h, plotWidth, plotHeight};
  // Computed from the pairs actually drawn, so the figures can differ somewhat from the
  // coefficient stored on the risk.
  const std::string coefficients =
      Format("Pearson's: %.0f%%    Spearman's: %.0f%%", ProductMomentCorrelation(xs, ys, xs.size()) * 100,
             RankCorrelation(xs, ys) * 100);
  p.Text(1, 1, coefficients, Align::left);
  p.Text(left - 2, 20 + plotHeight - lineHeight, otherLowText, Align::right);
  p.Text(left - 2, 20, otherHighText, Align::right);
  p.Text(left + plotWidth, 20 + plotHeight + 2, risk.FormatValue(myHigh, true), Align::right);
  p.Text(left, 20 + plotHeight + 2, risk.FormatValue(myLow, true), Align::left);
  canvas.RestoreState();
}

}  // namespace quel
