/*
 * Turns the calculated cash flows into one plot: cumulative curves on "y1", per-period bars on
 * "y2", and markers, bands and labels over a shared time axis. Build drops the previous content,
 * adds channels and annotations, scales the axes and ends with RefreshVisibility, which can later
 * be called alone to apply changed settings without rebuilding. Parts are found again by channel
 * name or by the indices kept during Build, so those indices hold only until the next Build. The
 * period tables and values behind the data's pointers are read after Build too and must stay alive
 * as long.
 */
#include "outputs/cashflow/pcf_chart.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/cashflow/period_types.h"
#include "document/string_ids.h"
#include "outputs/cashflow/pcf_graph_settings.h"
#include "outputs/string_ids.h"

namespace quel {

namespace {

constexpr const char* kTimeAxis = "x1";
constexpr const char* kPercentileAxis = "x2";
constexpr const char* kCumulativeAxis = "y1";
constexpr const char* kBarAxis = "y2";
constexpr const char* kMeanCurve = "Mean";
constexpr const char* kScatterChannel = "Scatter";

// Entry 0 belongs to the mean and entry j + 1 to percentile j, for curves and bars alike, so a
// percentile has one colour throughout the chart.
constexpr ColourRef kProbabilisticColours[] = {MakeRgb(0, 0, 0),       MakeRgb(0xFF, 0, 0),
                                               MakeRgb(0xFF, 0x80, 0x40), MakeRgb(0x96, 0x2D, 0xFF),
                                               MakeRgb(0, 0xFF, 0xFF),    MakeRgb(0xFF, 0x84, 0xFF)};
// Indexed by series number, like the two key tables below. The scheduled, early and late series
// share one grey, which also fills the envelope.
constexpr ColourRef kSeriesColours[kPcfSeriesCount] = {
    MakeRgb(0x8C, 0x8C, 0x96), MakeRgb(0x8C, 0x8C, 0x96), MakeRgb(0x8C, 0x8C, 0x96), MakeRgb(0xFF, 0, 0),
    MakeRgb(0, 0xA0, 0),       MakeRgb(0, 0, 0xA0),       MakeRgb(0, 0, 0)};
constexpr ColourRef kMarkerBandColour = MakeRgb(254, 227, 224);
constexpr ColourRef kSelectionColour = MakeRgb(49, 106, 197);
constexpr ColourRef kDataDateColour = MakeRgb(128, 0, 0);
constexpr ColourRef kDifferenceColour = MakeRgb(0, 128, 255);

// The switches of each series: cumulative curve and per-period bars.
constexpr int kCumulativeKeys[kPcfSeriesCount] = {kPcfCumDetPreferred, kPcfCumDetEarly, kPcfCumDetLate,
                                                  kPcfCumEVActual,     kPcfCumEVPlanned, kPcfCumEVEarned,
                                                  kPcfCumEVEstimated};
constexpr int kPerPeriodKeys[kPcfSeriesCount] = {kPcfPPDetPreferred, kPcfPPDetEarly,  kPcfPPDetLate,
                                                 kPcfPPEVActual,     kPcfPPEVPlanned, kPcfPPEVEarned,
                                                 kPcfPPEVEstimated};
// Side by side, left to right.
constexpr int kSideBySideOrder[kPcfSeriesCount] = {kPcfScheduled, kPcfEarly,  kPcfLate,     kPcfPlanned,
                                                   kPcfEarned,    kPcfActual, kPcfEstimated};

// Relies on the name strings having consecutive IDs in series order. The name is also the key of
// the curve's channel, so a wrong order would mix up both titles and lookups.
std::string SeriesName(int series) { return LoadResString(kStrPcfScheduled + static_cast<unsigned>(series)); }

bool AnyEarnedValueShown(const CPCFSettings& settings) {
  for (const int key : {kPcfCumEVActual, kPcfCumEVPlanned, kPcfCumEVEarned, kPcfCumEVEstimated, kPcfPPEVActual,
                        kPcfPPEVPlanned, kPcfPPEVEarned, kPcfPPEVEstimated})
    if (settings.GetBool(key)) return true;
  return false;
}

// The middle of display period f.
double Middle(const PcfPeriodTables& tables, int f) {
  // Reads the bound after f, so the bounds need one more entry than there are periods. Bounds of
  // 10 and 17 give 13.5.
  const auto at = static_cast<std::size_t>(f);
  return tables.displayBounds[at] + (tables.displayBounds[at + 1] - tables.displayBounds[at]) / 2.0;
}

}  // namespace

std::string PcfCumulativeChannelName(int series) { return SeriesName(series); }

std::string PcfMeanPerPeriodChannelName() { return LoadResString(kStrPcfMeanPerPeriod); }

std::string PcfPerPeriodChannelName(int series) {
  return Format(LoadResString(kStrPcfPerPeriodSeries), SeriesName(series));
}

ColourRef PcfProbabilisticColour(std::size_t entry) {
  // Entries past the given ones repeat them; the table is as long as the
  // window's percentile colours may be.
  return kProbabilisticColours[(entry % kPcfProbabilisticColourCount) % std::size(kProbabilisticColours)];
}

// A series number outside the table gives 0 instead of reading past its end.
ColourRef PcfSeriesColour(int series) {
  return series >= 0 && series < kPcfSeriesCount ? kSeriesColours[series] : 0;
}

// Width in time-axis units, 80 percent of the period's nominal length, which leaves a gap between
// neighbours: a month at one unit per day gives 0.8 * 30 = 24. Custom periods differ in length, so
// the shortest one sets the width and its bar still fits. An unlisted type is treated as a day.
double PcfBarWidth(int displayPeriod, int unitsPerDay, int shortestPeriod) {
  const double u = unitsPerDay;
  switch (displayPeriod) {
    case kPeriodTypeWeek: return 0.8 * 7 * u;
    case kPeriodTypeFourWeeks: return 0.8 * 28 * u;
    case kPeriodTypeMonth: return 0.8 * 30 * u;
    case kPeriodTypeTwelveWeeks: return 0.8 * 84 * u;
    case kPeriodTypeQuarter: return 0.8 * 90 * u;
    case kPeriodTypeYear: return 0.8 * 365 * u;
    case kPeriodTypeHour: return 0.8 * u / 24;
    case kPeriodTypeCustom: return 0.8 * shortestPeriod;
    default: return 0.8 * u;
  }
}

PcfChart::PcfChart() { SetUpAxes(); }

// The order of adding matters: the rest of the class reaches the axes by position, with time and
// percentiles as X axes 0 and 1, cumulative values and bars as Y axes 0 and 1. This runs once,
// from the constructor; Build keeps the axes and only changes their titles, labels and ranges.
void PcfChart::SetUpAxes() {
  plot_.XAxes().clear();
  plot_.YAxes().clear();
  plot_.AddXAxis(kTimeAxis);
  plot_.AddXAxis(kPercentileAxis);
  plot_.AddYAxis(kCumulativeAxis);
  plot_.AddYAxis(kBarAxis);
  PlotAxis& percentiles = plot_.XAxes()[1];
  percentiles.ownLabelsOnly = true;
  percentiles.titleVisible = false;
  // The callback keeps `this` and reads the current data_ at each call, so it follows every Build.
  // Positions between two dates are floored to the earlier one, and without a date formatter the
  // text is left as it came.
  plot_.SetLabelCallback([this](std::size_t axis, double value, std::string& text) {
    if (axis == 0 && data_.formatDate) text = data_.formatDate(static_cast<int>(std::floor(value)));
  });
}

// Null when no channel has the name, which is normal: percentile channels exist only in a
// probabilistic chart.
PlotChannel* PcfChart::FindChannel(const std::string& name) {
  for (PlotChannel& channel : plot_.Channels())
    if (channel.name == name) return &channel;
  return nullptr;
}

// Returns the annotation's index, which callers keep to switch the label on and off later. The
// reference tells whether x and y are axis values or percentages.
std::size_t PcfChart::AddText(double x, double y, bool beside, const std::string& text, const std::string& channel,
                              PlotReference reference) {
  PlotAnnotation annotation;
  annotation.kind = PlotAnnotationKind::text;
  annotation.reference = reference;
  annotation.channel = channel;
  annotation.x = {x};
  annotation.y = {y};
  annotation.text = text;
  annotation.font = plot_.Look().labelFont;
  // Labels of vertical lines stand beside them, of horizontal lines above.
  annotation.alignment = beside ? (kTextLeft | kTextVCentre) : (kTextCentre | kTextBottom);
  return plot_.AddAnnotation(std::move(annotation));
}

std::size_t PcfChart::AddLine(double x1, double y1, double x2, double y2, const std::string& channel) {
  PlotAnnotation annotation;
  annotation.kind = PlotAnnotationKind::line;
  annotation.channel = channel;
  annotation.x = {x1, x2};
  annotation.y = {y1, y2};
  return plot_.AddAnnotation(std::move(annotation));
}

// Needs display as well as the three pointers checked below and, for a probabilistic chart, also
// cumulative, perDisplay and cumulativeDisplay. The steps depend on each other: the difference
// reads finished bars, the ranges read the channels, the result lines start at the bottom of the
// final range, and visibility comes last because it touches everything.
void PcfChart::Build(const PcfChartData& data) {
  data_ = data;
  plot_.RemoveAllChannels();
  plot_.Annotations().clear();
  plot_.Limits().clear();
  plot_.Bands().clear();
  // These lists hold indices into the plot just emptied; an index left over would point at some
  // other item of the new chart.
  twins_.clear();
  sideBySide_.clear();
  finishLimits_.clear();
  costLimits_.clear();
  percentileLabels_.clear();
  deterministicMarkers_.clear();
  estimateMarkers_.clear();
  hasRatioLabel_ = false;
  // Without its main inputs the chart stays empty, and RefreshVisibility and ShowSelectionBand do
  // nothing while the tables are missing.
  if (data_.tables == nullptr || data_.series == nullptr || data_.settings == nullptr) return;
  // With no percentiles left, the loops over them add nothing to a deterministic chart.
  if (!data_.probabilistic) data_.percentiles.clear();

  PlotAxis& time = plot_.XAxes()[0];
  time.title = data_.settings->GetValue(kPcfXLabel);
  plot_.YAxes()[0].title = data_.settings->GetValue(kPcfCumYLabel);
  plot_.YAxes()[1].title = data_.settings->GetValue(kPcfNonCumYLabel);
  plot_.SetTitle(data_.subTitle.empty() ? data_.title : data_.title + "\n" + data_.subTitle);

  BuildDeterministicCurves();
  if (data_.probabilistic) BuildProbabilisticCurves();
  BuildBars();
  plot_.AddChannel(kPcfDifferenceChannel, PlotChannelKind::bars, kTimeAxis, kBarAxis);
  // May write default channel names into the settings, which is why it takes them non-const.
  BuildDifference(*data_.settings);
  if (data_.probabilistic) BuildScatter();
  if (data_.probabilistic) BuildPercentileMarkers();
  AddDataDateMarker();
  PlotBand selection;
  selection.name = "Selection";
  selection.axis = kTimeAxis;
  selection.colour = kSelectionColour;
  // Added hidden so that its index exists; ShowSelectionBand places and shows it.
  selection.visible = false;
  selectionBand_ = plot_.AddBand(selection);
  SetAxisRanges();
  BuildResultAnnotations();
  RefreshVisibility(*data_.settings);
}

// Each curve starts at 0 on the first bound, and the total of period k is drawn at that period's
// end. With bounds 0, 30, 60, 90, totals 100, 250, 250 and a finish of 44, the points are (0, 0),
// (30, 100), (45, 250) and (45, 250): periods after the finish pile up on the day after it, so the
// curve stops there.
void PcfChart::BuildDeterministicCurves() {
  const std::vector<int>& bounds = data_.tables->collectionBounds;
  for (int h = 0; h < kPcfSeriesCount; ++h) {
    const std::size_t index = plot_.AddChannel(PcfCumulativeChannelName(h), PlotChannelKind::line, kTimeAxis,
                                               kCumulativeAxis);
    PlotChannel& channel = Channel(index);
    channel.title = SeriesName(h);
    channel.colour = PcfSeriesColour(h);
    channel.lineWidth = h == kPcfEstimated ? 1 : 2;
    channel.dashStyle = h == kPcfEstimated ? 4 : 0;
    const PcfSeriesValues& series = data_.series->series[static_cast<std::size_t>(h)];
    const auto n = static_cast<int>(series.cumulative.size());
    // A series without values keeps its channel but gets no points, so lookups by name still
    // succeed.
    for (int k = 0; n > 0 && k <= n && static_cast<std::size_t>(k) < bounds.size(); ++k) {
      if (k == 0) {
        channel.AddPoint(bounds[0], 0.0);
        continue;
      }
      const double y = series.cumulative[static_cast<std::size_t>(k) - 1];
      // A finish inside the period ends the curve the day after it.
      const double x = series.finish < bounds[static_cast<std::size_t>(k)] ? series.finish + 1.0
                                                                          : bounds[static_cast<std::size_t>(k)];
      channel.AddPoint(x, y);
    }
  }
  // The envelope between the early and the late curve.
  PlotAnnotation envelope;
  envelope.kind = PlotAnnotationKind::polygon;
  envelope.name = "Envelope";
  envelope.channel = PcfCumulativeChannelName(kPcfEarly);
  envelope.colour = PcfSeriesColour(kPcfScheduled);
  envelope.fillColour = PcfSeriesColour(kPcfScheduled);
  envelope.fillAlpha = 72;
  envelope.lineWidth = 0;
  const PcfSeriesValues& early = data_.series->series[kPcfEarly];
  const PcfSeriesValues& late = data_.series->series[kPcfLate];
  // If either curve is empty the polygon has no points, but it is added all the same to keep
  // envelope_ a valid index.
  if (!early.cumulative.empty() && !late.cumulative.empty()) {
    std::vector<double> xs, lows, highs;
    const std::size_t n = early.cumulative.size();
    for (std::size_t k = 0; k <= n && k < bounds.size(); ++k) {
      if (k == 0) {
        xs.push_back(bounds[0]);
        lows.push_back(0.0);
        highs.push_back(0.0);
        continue;
      }
      // Both sides share one x, cut at the late finish, so the two outlines meet at the same right
      // edge.
      xs.push_back(late.finish < bounds[k] ? late.finish + 1.0 : bounds[k]);
      const double a = early.cumulative[k - 1];
      // A late series shorter than the early one holds its last total for the remaining periods.
      const double b = k - 1 < late.cumulative.size() ? late.cumulative[k - 1] : late.cumulative.back();
      // Taking the lower and higher value at each bound keeps the sides in order even where the
      // late curve lies above the early one: 100 early and 80 late give 80 and 100.
      lows.push_back(std::min(a, b));
      highs.push_back(std::max(a, b));
    }
    // Along the high side, back along the low side.
    for (std::size_t i = 0; i < xs.size(); ++i) {
      envelope.x.push_back(xs[i]);
      envelope.y.push_back(highs[i]);
    }
    // Counts down with an unsigned index: the test comes before the decrement, so index 0 is still
    // visited and the loop ends without wrapping.
    for (std::size_t i = xs.size(); i-- > 0;) {
      envelope.x.push_back(xs[i]);
      envelope.y.push_back(lows[i]);
    }
  }
  envelope_ = plot_.AddAnnotation(std::move(envelope));
}

// In the statistics, row 0 is the mean and row j + 1 is percentile j, with one column per
// collection period. The headings must match the percentiles in number and order, since they name
// the channels.
void PcfChart::BuildProbabilisticCurves() {
  const std::vector<int>& bounds = data_.tables->collectionBounds;
  const PcfStatistics& stats = *data_.cumulative;
  const int p = data_.dataPeriods;
  // A value is drawn at its period's end, after a start at 0. With p = 2 and four bounds, the
  // bounds take 0, column 0, column 1 and column 1 again.
  const auto curve = [&](const std::string& name, const std::string& title, ColourRef colour, int dash, int row) {
    const std::size_t index = plot_.AddChannel(name, PlotChannelKind::line, kTimeAxis, kCumulativeAxis);
    PlotChannel& channel = Channel(index);
    channel.title = title;
    channel.colour = colour;
    channel.lineWidth = 2;
    channel.dashStyle = dash;
    if (stats.Empty() || p <= 0) return;
    for (std::size_t m = 0; m < bounds.size(); ++m) {
      // Flat after the last period with data.
      const int k = std::min(static_cast<int>(m), p) - 1;
      const double y = m == 0 ? 0.0 : stats.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
      channel.AddPoint(bounds[m], y);
    }
  };
  curve(kMeanCurve, LoadResString(kStrMeanLabel), PcfProbabilisticColour(0), 2, 0);
  for (std::size_t j = 0; j < data_.percentiles.size(); ++j)
    curve(data_.percentileHeadings[j], data_.percentileHeadings[j], PcfProbabilisticColour(j + 1), 1,
          static_cast<int>(j) + 1);
}

// Adds plain bars, which share one place per period, and then a second set of channels, the twins,
// for the side-by-side view. Only the plain bars get their points here; the twins depend on how
// many are shown and are filled by FillSideBySide.
void PcfChart::BuildBars() {
  const PcfPeriodTables& tables = *data_.tables;
  const double width = PcfBarWidth(data_.displayPeriod, data_.unitsPerDay, tables.shortestPeriod);
  // Returns the index, not a reference, because more channels are added afterwards.
  const auto bars = [&](const std::string& name, const std::string& title, ColourRef colour) {
    const std::size_t index = plot_.AddChannel(name, PlotChannelKind::bars, kTimeAxis, kBarAxis);
    PlotChannel& channel = Channel(index);
    channel.title = title;
    channel.colour = channel.fillColour = colour;
    channel.barWidth = width;
    return index;
  };
  // Stops at the number of display periods, since Middle has no bounds beyond them.
  const auto fill = [&](std::size_t index, const std::vector<double>& values, int count) {
    PlotChannel& channel = Channel(index);
    for (int f = 0; f < count && f < tables.displayCount; ++f)
      channel.AddPoint(Middle(tables, f), values[static_cast<std::size_t>(f)]);
  };
  // The probabilistic bars by display period, below P'.
  if (data_.probabilistic && !data_.perDisplay->Empty()) {
    const auto& rows = data_.perDisplay->rows;
    fill(bars(PcfMeanPerPeriodChannelName(), PcfMeanPerPeriodChannelName(), PcfProbabilisticColour(0)), rows[0],
         data_.dataDisplayPeriods);
    for (std::size_t j = 0; j < data_.percentiles.size(); ++j) {
      const std::string title = Format(LoadResString(kStrPcfPerPeriodSeries), data_.percentileHeadings[j]);
      fill(bars(title, title, PcfProbabilisticColour(j + 1)), rows[j + 1], data_.dataDisplayPeriods);
    }
  }
  for (int h = 0; h < kPcfSeriesCount; ++h) {
    const PcfSeriesDisplay& shown = (*data_.display)[static_cast<std::size_t>(h)];
    fill(bars(PcfPerPeriodChannelName(h), PcfPerPeriodChannelName(h), PcfSeriesColour(h)), shown.perPeriod,
         static_cast<int>(shown.perPeriod.size()));
  }
  // The side-by-side twins, in their left-to-right order; filled when shown.
  for (const int h : kSideBySideOrder) {
    const PcfSeriesDisplay& shown = (*data_.display)[static_cast<std::size_t>(h)];
    const std::string title = Format(LoadResString(kStrPcfPerPeriodSideBySide), SeriesName(h));
    // The "sbs:" prefix keeps a twin's name apart from the plain bars and lets SetAxisRanges skip
    // it. The entry points at the values in the display data rather than copying them. The order
    // of twins_ is the left-to-right order on the chart.
    twins_.push_back({bars("sbs:" + title, title, PcfSeriesColour(h)), kPerPeriodKeys[h], &shown.perPeriod,
                      static_cast<int>(shown.perPeriod.size())});
  }
  if (data_.probabilistic && !data_.perDisplay->Empty()) {
    const auto& rows = data_.perDisplay->rows;
    const std::string mean = LoadResString(kStrPcfMeanPerPeriodSideBySide);
    twins_.push_back({bars("sbs:" + mean, mean, PcfProbabilisticColour(0)), kPcfPPProbMean, &rows[0],
                      data_.dataDisplayPeriods});
    // The percentile twins share one switch, so they appear and disappear together.
    for (std::size_t j = 0; j < data_.percentiles.size(); ++j)
      twins_.push_back({bars("sbs:" + data_.percentileHeadings[j], data_.percentileHeadings[j],
                             PcfProbabilisticColour(j + 1)),
                        kPcfPPProbPercentiles, &rows[j + 1], data_.dataDisplayPeriods});
  }
}

// Divides the width of one plain bar among the shown twins and centres the group on the period.
// With a width of 24, three twins and a middle of 15, each bar is 8 wide and they stand at 7, 15
// and 23.
void PcfChart::FillSideBySide(const CPCFSettings& settings) {
  std::vector<const Twin*> shown;
  for (const Twin& twin : twins_) {
    // Clears hidden twins as well, so that calling this again never doubles the points.
    Channel(twin.channel).Clear();
    if (settings.GetBool(twin.key)) shown.push_back(&twin);
  }
  if (shown.empty()) return;
  // The plain bars have one common width, so the scheduled one serves as the full width for the
  // group.
  const PlotChannel* scheduled = FindChannel(PcfPerPeriodChannelName(kPcfScheduled));
  const double m = static_cast<double>(shown.size());
  const double w = (scheduled != nullptr ? scheduled->barWidth : 1.0) / m;
  const PcfPeriodTables& tables = *data_.tables;
  for (int f = 0; f < tables.displayCount; ++f) {
    const double first = Middle(tables, f) - m * w / 2 + w / 2;
    for (std::size_t b = 0; b < shown.size(); ++b) {
      PlotChannel& channel = Channel(shown[b]->channel);
      channel.barWidth = w;
      // A missing value keeps its place empty.
      if (f < shown[b]->count)
        channel.AddPoint(first + static_cast<double>(b) * w, (*shown[b]->values)[static_cast<std::size_t>(f)]);
    }
  }
}

// Shows one bar channel minus another, as chosen in the settings by channel name. A chosen name
// may be missing, for example a percentile's bars once the chart is deterministic; the default
// then takes its place and is written back to the settings, so they agree with the chart. Must run
// after BuildBars, whose points it reads.
void PcfChart::BuildDifference(CPCFSettings& settings) {
  PlotChannel* difference = FindChannel(kPcfDifferenceChannel);
  if (difference == nullptr) return;
  const std::string defaultFirst =
      data_.probabilistic ? PcfMeanPerPeriodChannelName() : PcfPerPeriodChannelName(kPcfLate);
  const std::string defaultSecond = PcfPerPeriodChannelName(kPcfScheduled);
  const PlotChannel* first = FindChannel(settings.GetValue(kPcfPPDiffChannel1));
  if (first == nullptr) {
    first = FindChannel(defaultFirst);
    settings.SetValue(kPcfPPDiffChannel1, defaultFirst, true);
  }
  const PlotChannel* second = FindChannel(settings.GetValue(kPcfPPDiffChannel2));
  if (second == nullptr) {
    second = FindChannel(defaultSecond);
    settings.SetValue(kPcfPPDiffChannel2, defaultSecond, true);
  }
  difference = FindChannel(kPcfDifferenceChannel);
  difference->Clear();
  difference->colour = difference->fillColour = kDifferenceColour;
  const PlotChannel* scheduled = FindChannel(defaultSecond);
  difference->barWidth = scheduled != nullptr ? scheduled->barWidth : 1.0;
  // The channel stays, but empty, when a side cannot be found even by its default name.
  if (first == nullptr || second == nullptr) return;
  difference->title = first->title + " - " + second->title;
  const std::size_t c1 = first->Count(), c2 = second->Count(), c = std::min(c1, c2);
  // Matched by position, not by x.
  for (std::size_t i = 0; i < c; ++i) difference->AddPoint(first->x[i], first->y[i] - second->y[i]);
  // Past the shorter channel the missing value counts as 0: first 5, 7, 9 and second 4, 4 give 1,
  // 3 and 9, while the surplus of a longer second channel appears negated.
  for (std::size_t i = c; i < c1; ++i) difference->AddPoint(first->x[i], first->y[i]);
  for (std::size_t i = c; i < c2; ++i) difference->AddPoint(second->x[i], -second->y[i]);
}

// Pairs finish i with total i and stops at the shorter list. The points belong to "y1", so their
// totals count in its range even while the scatter is hidden.
void PcfChart::BuildScatter() {
  const std::size_t index = plot_.AddChannel(kScatterChannel, PlotChannelKind::markers, kTimeAxis, kCumulativeAxis);
  PlotChannel& channel = Channel(index);
  channel.inLegend = false;
  channel.colour = PcfProbabilisticColour(0);
  channel.markerSize = 2;
  for (std::size_t i = 0; i < data_.finishes.size() && i < data_.totals.size(); ++i)
    channel.AddPoint(data_.finishes[i], data_.totals[i]);
}

void PcfChart::BuildPercentileMarkers() {
  const std::size_t n = data_.percentiles.size();
  PlotAxis& ticks = plot_.XAxes()[1];
  // The axis outlives a Build, so the old labels go before the early return below; otherwise a
  // chart without markers would keep the ticks of the last one.
  ticks.ClearLabels();
  // Leaving here keeps finishLimits_ empty, which RefreshVisibility takes to mean that the two
  // bands do not exist either.
  if (n == 0 || data_.percentileFinishes.size() < n || data_.cumulative->Empty() || data_.dataPeriods <= 0) return;
  // Last column with data, where the cumulative rows hold the final cost of each percentile.
  const auto last = static_cast<std::size_t>(data_.dataPeriods - 1);
  std::vector<double> costs(n);
  for (std::size_t j = 0; j < n; ++j) {
    const int finish = data_.percentileFinishes[j];
    PlotLimit line;
    line.axis = kTimeAxis;
    line.value = finish;
    line.dashStyle = 2;
    finishLimits_.push_back(plot_.AddLimit(line));
    ticks.AddLabel(finish, Format("P%d", data_.percentiles[j]));
    const std::string text = Format("P%d", data_.percentiles[j]) + LoadResString(kStrPcfFinishLabel) +
                             (data_.formatDate ? data_.formatDate(finish) : std::string());
    // The height is a percentage, so the label stays halfway up whatever the cost range is; the
    // cost labels below do the same across the width.
    percentileLabels_.push_back(
        AddText(finish, 50.0, true, text, data_.percentileHeadings[j], PlotReference::axesXPercentY));
    costs[j] = data_.cumulative->rows[j + 1][last];
  }
  PlotBand finishBand;
  finishBand.axis = kTimeAxis;
  finishBand.from = data_.percentileFinishes.front();
  // Indexed by n - 1 rather than taken from the back, because the list of finishes may be longer
  // than that of percentiles.
  finishBand.to = data_.percentileFinishes[n - 1];
  finishBand.colour = kMarkerBandColour;
  finishBand_ = plot_.AddBand(finishBand);
  for (std::size_t j = 0; j < n; ++j) {
    PlotLimit line;
    line.axis = kCumulativeAxis;
    line.value = costs[j];
    line.dashStyle = 2;
    costLimits_.push_back(plot_.AddLimit(line));
    const std::string text = Format("P%d ", data_.percentiles[j]) + LoadResString(kStrCost) + ": " +
                             (data_.formatValue ? data_.formatValue(costs[j]) : std::string());
    percentileLabels_.push_back(
        AddText(50.0, costs[j], false, text, data_.percentileHeadings[j], PlotReference::percentXAxesY));
  }
  PlotBand costBand;
  costBand.axis = kCumulativeAxis;
  costBand.from = costs.front();
  costBand.to = costs[n - 1];
  costBand.colour = kMarkerBandColour;
  costBand_ = plot_.AddBand(costBand);
}

void PcfChart::AddDataDateMarker() {
  PlotLimit line;
  line.name = LoadResString(kStrPcfDataDate);
  line.axis = kTimeAxis;
  line.value = data_.dataDate;
  line.colour = kDataDateColour;
  line.width = 2;
  dataDateLimit_ = plot_.AddLimit(line);
  dataDateLabel_ = AddText(data_.dataDate, 90.0, true, LoadResString(kStrPcfDataDate),
                           PcfCumulativeChannelName(kPcfScheduled), PlotReference::axesXPercentY);
}

// Fits the time axis to the periods that hold data, then scales the two value axes so that their
// zero lines coincide. Hidden channels count too, so switching a curve on or off in
// RefreshVisibility does not change the scale; only the estimate is left out when no earned-value
// switch is on.
void PcfChart::SetAxisRanges() {
  const PcfPeriodTables& tables = *data_.tables;
  const CPCFSettings& settings = *data_.settings;
  const bool evShown = AnyEarnedValueShown(settings);
  // The periods that hold anything.
  int first = -1, last = -1;
  // Widens first and last to the non-zero values: 0, 3, 0, 2, 0 gives periods 1 to 3.
  const auto scanPerPeriod = [&](const std::vector<double>& values, std::size_t count) {
    for (std::size_t f = 0; f < count && f < values.size(); ++f)
      if (values[f] != 0.0) {
        if (first < 0 || static_cast<int>(f) < first) first = static_cast<int>(f);
        last = std::max(last, static_cast<int>(f));
      }
  };
  // A cumulative row stays non-zero to its end, so its last period is the last one where the total
  // changes: 0, 5, 5, 8, 8 gives 1 to 3, and the flat tail does not stretch the axis.
  const auto scanCumulative = [&](const std::vector<double>& values, std::size_t count) {
    for (std::size_t f = 0; f < count && f < values.size(); ++f) {
      if (values[f] != 0.0 && (first < 0 || static_cast<int>(f) < first)) first = static_cast<int>(f);
      if (f > 0 && values[f] != values[f - 1]) last = std::max(last, static_cast<int>(f));
    }
  };
  for (int h = 0; h < kPcfSeriesCount; ++h) {
    if (h == kPcfEstimated && !evShown) continue;
    const PcfSeriesDisplay& shown = (*data_.display)[static_cast<std::size_t>(h)];
    scanPerPeriod(shown.perPeriod, shown.perPeriod.size());
    scanCumulative(shown.cumulative, shown.cumulative.size());
  }
  if (data_.probabilistic) {
    const auto count = static_cast<std::size_t>(std::max(0, data_.dataDisplayPeriods));
    for (const auto& row : data_.perDisplay->rows) scanPerPeriod(row, count);
    for (const auto& row : data_.cumulativeDisplay->rows) scanCumulative(row, count);
  }
  // When no value was found, the two defaults cover the whole table.
  if (first < 0) first = 0;
  if (last < 0) last = std::max(0, tables.displayCount - 1);
  if (data_.probabilistic && !data_.finishes.empty()) {
    // Extends the range to the period that reaches the latest simulated finish. With bounds 0, 30,
    // 60, 90, last at 0 and a latest finish of 50, last moves to 1, whose end of 60 is late
    // enough.
    const int latest = *std::max_element(data_.finishes.begin(), data_.finishes.end());
    while (last + 1 < tables.displayCount && tables.displayBounds[static_cast<std::size_t>(last) + 1] < latest) ++last;
  }
  // With no display periods both indices become -1; start and end then read the first bound, and
  // the range gets a span of one unit.
  last = std::min(last, tables.displayCount - 1);
  first = std::min(first, last);

  PlotAxis& time = plot_.XAxes()[0];
  const double start = settings.GetBool(kPcfXAxisCustomStart)
                           ? std::strtod(settings.GetValue(kPcfXAxisStart).c_str(), nullptr)
                           : tables.displayBounds[static_cast<std::size_t>(std::max(first, 0))];
  const double end = settings.GetBool(kPcfXAxisCustomFinish)
                         ? std::strtod(settings.GetValue(kPcfXAxisFinish).c_str(), nullptr)
                         : tables.displayBounds[static_cast<std::size_t>(last) + 1];
  time.SetRange(start, end - start > 0 ? end - start : 1.0);
  MirrorTimeAxis();

  // "y1": from 0 (or below) with a little room above.
  double lo = DBL_MAX, hi = 0.0;
  for (const PlotChannel& channel : plot_.Channels()) {
    if (channel.yAxis != kCumulativeAxis || channel.y.empty()) continue;
    if (channel.name == PcfCumulativeChannelName(kPcfEstimated) && !evShown) continue;
    const auto [mn, mx] = std::minmax_element(channel.y.begin(), channel.y.end());
    lo = std::min(lo, *mn);
    hi = std::max(hi, *mx);
  }
  // Brings zero into view when the data lies above it, and also settles lo at 0 when no channel
  // had points.
  if (lo > 0.0) lo = 0.0;
  double span1 = (hi - lo) * 1.05;
  // All-zero data has no width: one unit keeps the axes finite.
  if (!(span1 > 0.0)) span1 = 1.0;
  double min1 = lo;

  // "y2": the bars fill at most half of it.
  double hi2 = DBL_MIN, lo2 = DBL_MAX;
  for (const PlotChannel& channel : plot_.Channels()) {
    // The twins are still empty on a first Build and repeat the plain bars anyway; the difference
    // gets its own scale in RefreshVisibility.
    if (channel.yAxis != kBarAxis || channel.y.empty() || channel.name.rfind("sbs:", 0) == 0 ||
        channel.name == kPcfDifferenceChannel)
      continue;
    const auto [mn, mx] = std::minmax_element(channel.y.begin(), channel.y.end());
    lo2 = std::min(lo2, *mn);
    hi2 = std::max(hi2, *mx);
  }
  double min2 = 0.0, span2 = 0.0;
  // Also taken when there are no bars: the span is then twice DBL_MIN, which the test below turns
  // into one unit.
  if (lo2 > 0.0) {
    span2 = 2 * hi2;
  } else {
    min2 = 2 * lo2;
    span2 = hi2 > 0.0 ? 2 * hi2 - 2 * lo2 : -2 * lo2;
  }
  // No bar with a value: one unit keeps the axis finite.
  if (span2 <= 2 * DBL_MIN) span2 = 1.0;
  // Both zero lines at the same height.
  min2 = -span2 * ((0.0 - min1) / span1);
  // One unit of "y2" is worth s units of "y1". Growing both spans, and lowering both minimums, in
  // this ratio keeps the zero lines together while the bars are brought into range.
  const double s = span1 / span2;
  if (min2 + span2 < hi2) {
    const double d = hi2 - (min2 + span2);
    span2 += d;
    // Taken when bars reach below the axis. With min1 0, span1 240, span2 120 and a lowest bar of
    // -10, s is 2 and d is 10: "y2" becomes -10 with span 130, "y1" -20 with span 260, and zero
    // lies at 1/13 of the height on both.
    span1 += d * s;
  } else if (lo2 != DBL_MAX && min2 > lo2) {
    const double d = min2 - lo2;
    span2 += d;
    span1 += d * s;
    min2 -= d;
    min1 -= d * s;
  }
  plot_.YAxes()[0].SetRange(min1, span1);
  plot_.YAxes()[1].SetRange(min2, span2);
  // Kept so that RefreshVisibility can return to this scale after the difference view has used its
  // own.
  barMin_ = min2;
  barSpan_ = span2;
}

// Draws, for the scheduled and the estimated result, a line down from the curve's end to the axis
// and one back to the first bound, each with its label. Reads the minimum of "y1", so the ranges
// must be set first.
void PcfChart::BuildResultAnnotations() {
  const double ymin = plot_.YAxes()[0].min;
  const auto group = [&](int h, unsigned finishText, unsigned costText, std::vector<std::size_t>& out) {
    const PcfSeriesValues& series = data_.series->series[static_cast<std::size_t>(h)];
    // No values means no markers; the result also tells the caller whether a ratio label has a
    // point to stand on.
    if (series.cumulative.empty()) return false;
    const std::string channel = PcfCumulativeChannelName(h == kPcfScheduled ? kPcfEarly : kPcfEstimated);
    // The day after the finish, where the curve itself ends.
    const double x = series.finish + 1.0;
    const double y = series.cumulative.back();
    const double x0 = data_.tables->collectionBounds.front();
    out.push_back(AddLine(x, ymin, x, y, channel));
    out.push_back(AddText(x, (ymin + y) / 2, true,
                          LoadResString(finishText) + (data_.formatDate ? data_.formatDate(series.finish) : ""),
                          channel, PlotReference::axes));
    out.push_back(AddLine(x0, y, x, y, channel));
    out.push_back(AddText(std::floor(x0 + (x - x0) / 2), y, false,
                          LoadResString(costText) + (data_.formatValue ? data_.formatValue(y) : ""), channel,
                          PlotReference::axes));
    return true;
  };
  group(kPcfScheduled, kStrPcfDeterministicFinish, kStrPcfDeterministicCost, deterministicMarkers_);
  if (group(kPcfEstimated, kStrPcfEstimatedFinish, kStrPcfEstimatedCost, estimateMarkers_)) {
    const PcfSeriesValues& estimate = data_.series->series[kPcfEstimated];
    const std::string text = Format(LoadResString(kStrPcfRatios), FormatFixed(data_.series->ev.cpi, 2),
                                    FormatFixed(data_.series->ev.spi, 2));
    ratioLabel_ = AddText(estimate.finish + 1.0, estimate.cumulative.back(), false, text,
                          PcfCumulativeChannelName(kPcfEstimated), PlotReference::axes);
    // The label's index has no empty value of its own, so this flag says whether it may be used.
    hasRatioLabel_ = true;
  }
}

// The percentile ticks stand at finish dates, so this axis needs the same range as the time axis
// to line up with the vertical lines. It has to be repeated after any change of the time range.
void PcfChart::MirrorTimeAxis() {
  PlotAxis& time = plot_.XAxes()[0];
  plot_.XAxes()[1].SetRange(time.min, time.span);
}

// Takes display periods, both ends included: with bounds 0, 30, 60, 90, periods 1 to 2 mark 30 to
// 90. A negative, reversed or too large range hides the band, so passing -1 clears the selection.
void PcfChart::ShowSelectionBand(int first, int last) {
  if (selectionBand_ >= plot_.Bands().size() || data_.tables == nullptr) return;
  PlotBand& band = plot_.Bands()[selectionBand_];
  const auto& bounds = data_.tables->displayBounds;
  band.visible = first >= 0 && last >= first && static_cast<std::size_t>(last) + 1 < bounds.size();
  if (!band.visible) return;
  band.from = bounds[static_cast<std::size_t>(first)];
  band.to = bounds[static_cast<std::size_t>(last) + 1];
}

// Applies the switches to the parts made by Build. The bars have three views: the difference wins
// over side by side, which wins over the plain bars. Points change only for the twins, which are
// filled again here.
void PcfChart::RefreshVisibility(const CPCFSettings& settings) {
  if (data_.tables == nullptr || plot_.Channels().empty()) return;
  const bool sbs = settings.GetBool(kPcfPPSettingsSBS);
  const bool diff = settings.GetBool(kPcfPPSettingsDiff);
  PlotAxis& bars = plot_.YAxes()[1];
  if (PlotChannel* difference = FindChannel(kPcfDifferenceChannel)) {
    difference->visible = difference->inLegend = diff;
    if (diff && !difference->y.empty()) {
      const auto [lo, hi] = std::minmax_element(difference->y.begin(), difference->y.end());
      const double span = (*hi - *lo) * 2;
      bars.SetRange(*lo - *hi, span > 0.0 ? span : 1.0);
    } else {
      // Undoes the scale that an earlier difference view may have set.
      bars.SetRange(barMin_, barSpan_);
    }
  }
  for (int h = 0; h < kPcfSeriesCount; ++h) {
    const bool perPeriod = settings.GetBool(kPerPeriodKeys[h]);
    const bool cumulative = settings.GetBool(kCumulativeKeys[h]);
    if (PlotChannel* channel = FindChannel(PcfPerPeriodChannelName(h))) {
      channel->visible = perPeriod && !sbs && !diff;
      // The bars leave the legend to their curve, so with the curve off and its bars on, the
      // hidden curve still supplies the entry.
      channel->inLegend = false;
    }
    if (PlotChannel* channel = FindChannel(PcfCumulativeChannelName(h))) {
      channel->visible = cumulative;
      // One legend entry stands for the curve and the bars of a series.
      channel->inLegend = cumulative || (perPeriod && !diff);
    }
  }
  // The mean and the percentiles follow the same rules as the series above, except that one switch
  // covers every percentile.
  if (data_.probabilistic) {
    const bool ppMean = settings.GetBool(kPcfPPProbMean);
    const bool ppPercentiles = settings.GetBool(kPcfPPProbPercentiles);
    if (PlotChannel* channel = FindChannel(PcfMeanPerPeriodChannelName())) {
      channel->visible = ppMean && !sbs && !diff;
      channel->inLegend = false;
    }
    if (PlotChannel* channel = FindChannel(kMeanCurve)) {
      channel->visible = settings.GetBool(kPcfCumProbMean);
      channel->inLegend = channel->visible || (ppMean && !diff);
    }
    for (const std::string& heading : data_.percentileHeadings) {
      if (PlotChannel* channel = FindChannel(Format(LoadResString(kStrPcfPerPeriodSeries), heading))) {
        channel->visible = ppPercentiles && !sbs && !diff;
        channel->inLegend = false;
      }
      if (PlotChannel* channel = FindChannel(heading)) {
        channel->visible = settings.GetBool(kPcfCumProbPercentiles);
        channel->inLegend = channel->visible || (ppPercentiles && !diff);
      }
    }
    if (PlotChannel* channel = FindChannel(kScatterChannel)) channel->visible = settings.GetBool(kPcfScatter);
  }
  for (const Twin& twin : twins_) {
    PlotChannel& channel = Channel(twin.channel);
    channel.visible = settings.GetBool(twin.key) && sbs && !diff;
    channel.inLegend = false;
  }
  // Runs after the settings changed, as the number of shown twins decides their width and place.
  // Outside this view the twins may keep old points, but they are hidden.
  if (sbs) FillSideBySide(settings);
  if (envelope_ < plot_.Annotations().size())
    plot_.Annotations()[envelope_].visible = settings.GetBool(kPcfCumDetShadeLateEarly) &&
                                             settings.GetBool(kPcfCumDetEarly) && settings.GetBool(kPcfCumDetLate);
  bool anyBars = diff;
  // Relies on the per-period switches being consecutive numbers from the percentiles to the
  // estimate; a switch added among them would count as bars here.
  for (int key = kPcfPPProbPercentiles; key <= kPcfPPEVEstimated; ++key) anyBars = anyBars || settings.GetBool(key);
  bars.visible = anyBars;
  const bool dates = settings.GetBool(kPcfAnnPercentileDates);
  const bool haveMarkers = !finishLimits_.empty();
  plot_.XAxes()[1].visible = dates && haveMarkers;
  for (const std::size_t label : percentileLabels_) plot_.Annotations()[label].visible = dates;
  for (const std::size_t limit : finishLimits_) plot_.Limits()[limit].visible = dates;
  for (const std::size_t limit : costLimits_) plot_.Limits()[limit].visible = dates;
  // The band indices were set only if markers were built, so they may be used only under this
  // test.
  if (haveMarkers) {
    plot_.Bands()[finishBand_].visible = dates;
    plot_.Bands()[costBand_].visible = dates;
  }
  const bool timeNow = settings.GetBool(kPcfAnnTimeNow);
  // The index is checked against the list, so it is never used on a plot that lacks the marker.
  if (dataDateLimit_ < plot_.Limits().size()) plot_.Limits()[dataDateLimit_].visible = timeNow;
  if (dataDateLabel_ < plot_.Annotations().size()) plot_.Annotations()[dataDateLabel_].visible = timeNow;
  for (const std::size_t marker : deterministicMarkers_)
    plot_.Annotations()[marker].visible = settings.GetBool(kPcfAnnDetCostFinish);
  for (const std::size_t marker : estimateMarkers_) plot_.Annotations()[marker].visible = settings.GetBool(kPcfAnnEV);
  if (hasRatioLabel_) plot_.Annotations()[ratioLabel_].visible = settings.GetBool(kPcfAnnEVCPIAndSPI);
}

}  // namespace quel
