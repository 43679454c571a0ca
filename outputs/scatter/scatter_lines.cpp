/*
 * Moves the scatter plot's X and Y lines and brings what depends on them up to date. A percentage
 * becomes an item value through xFile_ or yFile_, the value is written to the plot, and the points
 * are then sorted into quadrants and counted into shares, which feed the labels and percent axes.
 * With the lock on, a dragged line pulls the other to the position the lock tables give. While
 * busy_ is set, OnHighlighterMoved ignores further calls, and the dragging flags tell which line
 * leads.
 */
#include <cmath>
#include <cstdio>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "risk/results/risk_results_file.h"
#include "outputs/scatter/scatter_plan.h"
#include "outputs/scatter/scatter_settings.h"
#include "outputs/scatter/scatter_window.h"

namespace quel {
namespace {

constexpr int kScatterPercentStyle = 4;

// A typed line percentage: a whole number text from 0 to 100.
bool ParseScatterPercent(std::string_view text, double& percent) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  std::size_t used = 0;
  const double value = ParseDoublePrefix(trimmed, &used);
  // The number must use up the trimmed text, so "50x" is refused. NaN would slip through both
  // range comparisons, hence the finite test. On failure percent stays untouched.
  if (used != trimmed.size() || !std::isfinite(value) || value < 0 || value > 100) return false;
  percent = value;
  return true;
}

}  // namespace

std::string CScatterPlotDlg::Percent(double value) const { return plan_.FormatNumber(value, kScatterPercentStyle, 0); }

bool CScatterPlotDlg::IsLocked() const { return settings_->GetBool(CScatterPlotSettings::kLockXYPerc); }

void CScatterPlotDlg::PlaceLines() {
  if (plot_.Limits().size() < 2) return;
  plot_.Limits()[kScatterXLine].value = xLineValue_;
  plot_.Limits()[kScatterYLine].value = yLineValue_;
}

// Takes 0 to 100 and looks up a probability, so 25 becomes 0.25. Only the line moves: the caller
// must recompute the quadrants and shares.
void CScatterPlotDlg::MoveXHighlighter(double percent) {
  xLineValue_ = xFile_->GetPercentileValue(percent / 100, false, false);
  PlaceLines();
}

void CScatterPlotDlg::MoveYHighlighter(double percent) {
  yLineValue_ = yFile_->GetPercentileValue(percent / 100, false, false);
  PlaceLines();
}

void CScatterPlotDlg::SetHighlighters(double xPercent, double yPercent) {
  xLineValue_ = xFile_->GetPercentileValue(xPercent / 100, false, false);
  yLineValue_ = yFile_->GetPercentileValue(yPercent / 100, false, false);
  PlaceLines();
  ComputeQuadrantSets(xLineValue_, yLineValue_);
  ColourPoints();
  ComputeQuadrantShares();
  UpdateQuadrantLabels();
  UpdatePercentAxes();
  FillStatistics();
}

void CScatterPlotDlg::ComputeQuadrantSets(double xLine, double yLine) {
  ComputeScatterQuadrants(xValues_, yValues_, xLine, yLine, quadrants_);
}

void CScatterPlotDlg::ComputeQuadrantShares() { shares_ = ComputeScatterShares(quadrants_, PointCount()); }

void CScatterPlotDlg::ColourPoints() {
  if (plot_.Channels().empty()) return;
  PlotChannel& points = plot_.Channels()[0];
  // All points start red; black then marks those left or below, and green must come last because
  // the points in both are in those lists too. With left {0, 1}, below {1, 2} and both {1}, four
  // points become black, green, black, red.
  points.pointColours.assign(points.Count(), kScatterRed);
  for (const std::vector<int>* list : {&quadrants_.left, &quadrants_.below})
    for (const int i : *list) points.pointColours[static_cast<std::size_t>(i)] = kScatterBlack;
  for (const int i : quadrants_.both) points.pointColours[static_cast<std::size_t>(i)] = kScatterGreen;
  points.pointOutlines = points.pointColours;
}

void CScatterPlotDlg::UpdateQuadrantLabels() {
  std::vector<PlotAnnotation>& labels = plot_.Annotations();
  if (labels.size() < 4) return;
  double lowerLeft = shares_.lowerLeft;
  if (IsLocked()) {
    // The locked share, unless a line cannot give it.
    const double lock = settings_->GetDouble(CScatterPlotSettings::kLockXYPercVal);
    // Lock 50 with shares of 60 and 70 shows 50. With an X share of 40 the quadrant cannot hold
    // more than 40, so 40 is shown.
    lowerLeft = lock > shares_.xShare ? shares_.xShare : lock > shares_.yShare ? shares_.yShare : lock;
  }
  labels[kScatterLowerLeft].text = Percent(lowerLeft);
  labels[kScatterUpperRight].text = Percent(shares_.upperRight);
  labels[kScatterUpperLeft].text = Percent(shares_.UpperLeft());
  labels[kScatterLowerRight].text = Percent(shares_.LowerRight());
}

void CScatterPlotDlg::UpdatePercentAxes() {
  PlotAxis* x = plot_.FindAxis(kScatterXPercentAxis);
  PlotAxis* y = plot_.FindAxis(kScatterYPercentAxis);
  if (x == nullptr || y == nullptr) return;
  x->ClearLabels();
  x->AddLabel(xLineValue_, Percent(shares_.xShare));
  y->ClearLabels();
  y->AddLabel(yLineValue_, Percent(shares_.yShare));
}

void CScatterPlotDlg::BuildLockTables(double lock) {
  BuildScatterLockTables(
      xValues_, yValues_, lock, [this](double p) { return xFile_->GetPercentileValue(p, false, false); },
      [this](double p) { return yFile_->GetPercentileValue(p, false, false); }, lockTables_);
}

void CScatterPlotDlg::OnHighlighterMouseDown(std::size_t line) {
  if (line == kScatterXLine) xDragging_ = true;
  if (line == kScatterYLine) yDragging_ = true;
}

void CScatterPlotDlg::OnHighlighterMoved(std::size_t line) {
  if (busy_ || plot_.Limits().size() < 2) return;
  // While one line is dragged, a reported move of the other must not make the follower lead.
  if ((line == kScatterXLine && yDragging_) || (line == kScatterYLine && xDragging_)) return;
  if (line != kScatterXLine && line != kScatterYLine) return;
  busy_ = true;
  xLineValue_ = plot_.Limits()[kScatterXLine].value;
  yLineValue_ = plot_.Limits()[kScatterYLine].value;
  if (IsLocked()) {
    ComputeQuadrantSets(xLineValue_, yLineValue_);
    ComputeQuadrantShares();
    const double lock = settings_->GetDouble(CScatterPlotSettings::kLockXYPercVal);
    const auto follow = [&](double share, const std::map<int, int>& table, bool xMoves) {
      if (lock > share) {
        // The dragged line cannot go below the lock: it goes back to it.
        xMoves ? MoveXHighlighter(lock) : MoveYHighlighter(lock);
        return;
      }
      // The tables have whole percentages as keys: a share of 70.4 looks up 70. An entry of 62
      // there sends the other line to its 62nd percentile.
      const auto entry = table.find(static_cast<int>(share));
      if (entry == table.end()) return;
      if (xMoves) {
        shares_.yShare = entry->second;
        MoveYHighlighter(shares_.yShare);
      } else {
        shares_.xShare = entry->second;
        MoveXHighlighter(shares_.xShare);
      }
    };
    if (xDragging_ || line == kScatterXLine)
      follow(shares_.xShare, lockTables_.xToY, true);
    else
      follow(shares_.yShare, lockTables_.yToX, false);
  }
  // Counted again because the lock may have moved either line. Colours and statistics wait for
  // OnHighlighterMouseUp.
  ComputeQuadrantSets(xLineValue_, yLineValue_);
  ComputeQuadrantShares();
  UpdateQuadrantLabels();
  UpdatePercentAxes();
  busy_ = false;
}

void CScatterPlotDlg::OnHighlighterMouseUp(std::size_t line) {
  if (line == kScatterXLine) xDragging_ = false;
  if (line == kScatterYLine) yDragging_ = false;
  ColourPoints();
  FillStatistics();
}

bool CScatterPlotDlg::OnSetTo(std::string_view xPercent, std::string_view yPercent) {
  double x = 0;
  double y = 0;
  // Both texts are checked before anything changes, so one bad entry leaves both lines where they
  // were.
  if (!ParseScatterPercent(xPercent, x) || !ParseScatterPercent(yPercent, y)) return false;
  busy_ = true;
  xPercent_ = x;
  yPercent_ = y;
  SetHighlighters(x, y);
  busy_ = false;
  return true;
}

void CScatterPlotDlg::OnSetToDeterministic() {
  busy_ = true;
  // The lines go straight to item values, not percentiles, so the steps of SetHighlighters are
  // repeated here without its lookup; the shares follow from counting.
  xLineValue_ = XDeterministic();
  yLineValue_ = YDeterministic();
  PlaceLines();
  ComputeQuadrantSets(xLineValue_, yLineValue_);
  ColourPoints();
  ComputeQuadrantShares();
  UpdateQuadrantLabels();
  UpdatePercentAxes();
  FillStatistics();
  busy_ = false;
}

void CScatterPlotDlg::OnLockQuadrant(bool locked) {
  // Must be stored first, since OnLockValueChange moves the lines only when it finds the lock on.
  settings_->SetBool(CScatterPlotSettings::kLockXYPerc, locked, false);
  // What the lock edit then shows becomes the lock (a fraction is rounded).
  OnLockValueChange(LockValueText());
  const int lock = static_cast<int>(settings_->GetDouble(CScatterPlotSettings::kLockXYPercVal));
  const auto entry = lockTables_.xToY.find(lock);
  // X goes to the lock itself and Y to its table entry. At 200 iterations and lock 50 the quadrant
  // needs 100 points; when no more than 100 lie left of the X line, the entry is 100 and Y goes to
  // its 100th percentile.
  if (locked && entry != lockTables_.xToY.end()) SetHighlighters(lock, entry->second);
}

void CScatterPlotDlg::OnLockValueChange(std::string_view text) {
  const int value = ParseIntPrefix(Trim(text));
  // Outside 1 to 100 the old lock and its tables stay in force.
  if (value < 1 || value > 100) return;
  settings_->SetDouble(CScatterPlotSettings::kLockXYPercVal, value, false);
  BuildLockTables(value);
  const auto entry = lockTables_.xToY.find(value);
  if (IsLocked() && entry != lockTables_.xToY.end()) SetHighlighters(value, entry->second);
}

std::string CScatterPlotDlg::LockValueText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", settings_->GetDouble(CScatterPlotSettings::kLockXYPercVal));
  return text;
}

}  // namespace quel
