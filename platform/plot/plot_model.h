#pragma once
// What a plot shows: named axes (several per side), channels of lines, bars
// and coloured markers, annotations, limit lines, shaded bands, a title, a
// legend and the look. Objects keep the index they were added at; a point's
// index is its insertion index. Data live in contiguous arrays that layout
// and painting only read.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"
#include "platform/plot/plot_look.h"
#include "platform/plot/plot_table.h"

namespace quel {

class CDIB;

// The smallest span an axis takes, so that a range with no width (every
// value the same) still maps onto its pixels.
inline constexpr double kPlotMinimumSpan = 1e-9;

struct PlotAxisLabel {
  double value = 0;
  std::string text;
};

struct PlotAxis {
  std::string name;
  std::string title;
  bool titleVisible = true;
  double min = 0;
  double span = 10;
  bool visible = true;
  bool labelsVisible = true;
  ColourRef colour = 0;
  // Only the added labels are written, at their values.
  bool ownLabelsOnly = false;
  std::vector<PlotAxisLabel> labels;
  // Room kept for labels, in characters of the label font; the layout
  // grows it to the longest label.
  int labelLength = 0;
  // Decimals of the tick texts; negative: as many as the step needs.
  int precision = -1;
  // Values placed by their base-10 logarithm, ticks at the powers of ten;
  // the range must then start above 0.
  bool log10 = false;

  void AddLabel(double value, std::string_view text) { labels.push_back({value, std::string(text)}); }
  void ClearLabels() { labels.clear(); }
  // Minimum and span; a span below the engine's minimum (0 or negative)
  // takes the minimum instead.
  void SetRange(double minimum, double newSpan);
  double Max() const { return min + span; }
};

enum class PlotChannelKind : unsigned char { line, bars, markers };

// Bar fill styles: 0 solid, 1 empty, 2 horizontal lines, 3 vertical lines,
// 4 diagonals falling to the right, 5 rising to the right, 6 cross-hatch,
// 7 diagonal cross-hatch.
inline constexpr int kPlotFillStyleCount = 8;

enum class PlotMarkerShape : unsigned char { circle, square, diamond };

struct PlotChannel {
  std::string name;
  std::string title;
  std::string xAxis;  // names of the axes it is drawn on
  std::string yAxis;
  PlotChannelKind kind = PlotChannelKind::line;
  bool visible = true;
  bool inLegend = true;
  ColourRef colour = 0;
  int lineWidth = 1;
  int dashStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  bool markersShown = false;
  PlotMarkerShape markerShape = PlotMarkerShape::circle;
  int markerSize = 3;  // half the marker's width, in pixels
  // Bars: width in x-axis units, drawn from 0.
  double barWidth = 1;
  ColourRef fillColour = 0xFF0000;
  int fillStyle = 0;
  ColourRef borderColour = 0;
  int borderWidth = 1;
  std::vector<double> x;
  std::vector<double> y;
  // Per-point fill and outline colours of markers; empty: the channel's.
  std::vector<ColourRef> pointColours;
  std::vector<ColourRef> pointOutlines;

  // Adds a point and returns its index.
  std::size_t AddPoint(double px, double py);
  std::size_t AddPoint(double px, double py, ColourRef fill, ColourRef outline);
  void SetPoints(std::span<const double> xs, std::span<const double> ys);
  void Clear();
  std::size_t Count() const { return x.size(); }
  ColourRef PointColour(std::size_t i) const { return i < pointColours.size() ? pointColours[i] : colour; }
  ColourRef PointOutline(std::size_t i) const { return i < pointOutlines.size() ? pointOutlines[i] : colour; }
};

enum class PlotAnnotationKind : unsigned char { text, line, polygon, picture };

// Where an annotation's coordinates are measured: both in the axes, both
// in percent of the data area, or one in each (a label at a date half-way
// up, or at a cost half-way across).
enum class PlotReference : unsigned char { axes, percent, axesXPercentY, percentXAxesY };

struct PlotAnnotation {
  PlotAnnotationKind kind = PlotAnnotationKind::text;
  std::string name;
  bool visible = true;
  // Axes: in the units of the named channel's axes; percent: 0-100 of the
  // data area from its left and bottom.
  PlotReference reference = PlotReference::axes;
  std::string channel;
  std::vector<double> x;  // text and picture: one point; line: two
  std::vector<double> y;
  ColourRef colour = 0;
  // Text: the text, its font and alignment round the point; a box of
  // `boxWidth` x `boxHeight` pixels when both are given; a background.
  std::string text;
  LOGFONT font;
  unsigned alignment = kTextCentre | kTextVCentre;
  int boxWidth = 0;
  int boxHeight = 0;
  bool background = false;
  ColourRef backgroundColour = 0xFFFFFF;
  // Text: cut at the data area's edges along the x axis and free across it,
  // so a label beside a bar leaves the view with its bar.
  bool clipAlongX = false;
  // Line: width and a triangular arrow head at its end.
  int lineWidth = 1;
  bool arrowHead = false;
  int arrowSize = 8;
  // Polygon: filled with the fill colour, see-through below 255 (a band
  // that must not hide the curves it lies between).
  ColourRef fillColour = 0xFFFFFF;
  std::uint8_t fillAlpha = 255;
  // Picture: an image of the model's list, left out in print mode when
  // `screenOnly` (scroll buttons).
  int picture = -1;
  bool screenOnly = false;
  // Picture: pixels right and down from its point, whatever the data area's
  // size (a button kept beside an edge).
  int offsetX = 0;
  int offsetY = 0;
  bool movable = false;
};

// A line across the data area at a value of one axis.
struct PlotLimit {
  std::string name;
  std::string axis;
  double value = 0;
  bool visible = true;
  bool draggable = false;
  ColourRef colour = 0;
  int width = 1;
  int dashStyle = 0;
};

// The data area between two values of one axis, shaded.
struct PlotBand {
  std::string name;
  std::string axis;
  double from = 0;
  double to = 0;
  bool visible = true;
  ColourRef colour = 0xC0C0C0;
  std::uint8_t alpha = 96;
};

// Gives the text of the tick at `value` of axis `axis`; the text may be
// changed in place.
using PlotLabelCallback = std::function<void(std::size_t axis, double value, std::string& text)>;

class PlotModel {
 public:
  PlotModel();
  ~PlotModel();
  PlotModel(const PlotModel&);
  PlotModel& operator=(const PlotModel&);

  // Axes running across (x axes in the normal layout) and up (y axes).
  std::size_t AddXAxis(std::string_view name);
  std::size_t AddYAxis(std::string_view name);
  std::vector<PlotAxis>& XAxes() { return xAxes_; }
  std::vector<PlotAxis>& YAxes() { return yAxes_; }
  const std::vector<PlotAxis>& XAxes() const { return xAxes_; }
  const std::vector<PlotAxis>& YAxes() const { return yAxes_; }
  PlotAxis* FindAxis(std::string_view name);
  const PlotAxis* FindAxis(std::string_view name) const;
  bool IsXAxis(const PlotAxis& axis) const;
  // Axis index in callbacks and events: x axes first, then y axes.
  std::size_t AxisIndex(const PlotAxis& axis) const;

  // With the position axis vertical (horizontal bars), x axes run up the
  // left side and y axes across the bottom; everything maps the same way.
  void SetXAxisVertical(bool vertical) { xVertical_ = vertical; }
  bool XAxisVertical() const { return xVertical_; }

  std::size_t AddChannel(std::string_view name, PlotChannelKind kind, std::string_view xAxis,
                         std::string_view yAxis);
  void RemoveAllChannels() { channels_.clear(); }
  std::vector<PlotChannel>& Channels() { return channels_; }
  const std::vector<PlotChannel>& Channels() const { return channels_; }

  std::size_t AddAnnotation(PlotAnnotation annotation);
  std::vector<PlotAnnotation>& Annotations() { return annotations_; }
  const std::vector<PlotAnnotation>& Annotations() const { return annotations_; }
  std::size_t AddLimit(PlotLimit limit);
  std::vector<PlotLimit>& Limits() { return limits_; }
  const std::vector<PlotLimit>& Limits() const { return limits_; }
  std::size_t AddBand(PlotBand band);
  std::vector<PlotBand>& Bands() { return bands_; }
  const std::vector<PlotBand>& Bands() const { return bands_; }

  // Tables stacked above the data area (plot_table.h), by the index they
  // were added at.
  std::size_t AddTable();
  std::vector<PlotTable>& Tables() { return tables_; }
  const std::vector<PlotTable>& Tables() const { return tables_; }

  // Pictures that annotations show, by index.
  int AddPicture(const CDIB& picture);
  const CDIB* Picture(int index) const;

  void SetTitle(std::string_view title) { title_ = title; }
  const std::string& Title() const { return title_; }
  PlotLook& Look() { return look_; }
  const PlotLook& Look() const { return look_; }
  void SetLabelCallback(PlotLabelCallback callback) { labelCallback_ = std::move(callback); }
  const PlotLabelCallback& LabelCallback() const { return labelCallback_; }

  // The toolbar strip above the data area (screen only).
  void SetToolbarVisible(bool visible) { toolbarVisible_ = visible; }
  bool ToolbarVisible() const { return toolbarVisible_; }
  // In print mode the toolbar and screen-only pictures are left out.
  void SetPrintMode(bool printMode) { printMode_ = printMode; }
  bool PrintMode() const { return printMode_; }

  // Sets the axis's range to the data of the channels drawn on it (bars
  // include 0 and their widths). Without data the range stays.
  void FitAxisToData(std::string_view axis);

 private:
  std::vector<PlotAxis> xAxes_;
  std::vector<PlotAxis> yAxes_;
  std::vector<PlotChannel> channels_;
  std::vector<PlotAnnotation> annotations_;
  std::vector<PlotLimit> limits_;
  std::vector<PlotBand> bands_;
  std::vector<PlotTable> tables_;
  std::vector<CDIB> pictures_;
  std::string title_;
  PlotLook look_;
  PlotLabelCallback labelCallback_;
  bool xVertical_ = false;
  bool toolbarVisible_ = false;
  bool printMode_ = false;
};

}  // namespace quel
