#pragma once
// The value axis of a resource graph: which values the graph spans, how
// many label rows fit, the label step and where a value lies.
namespace quel {

struct ResGraphScale {
  // Top of the value extent and the baseline (value 0 after the shift).
  int top = 0;
  int baseline = 0;
  // Label rows that fit; below 1 the graph has no room for series.
  int labelRows = 0;
  double smallest = 0.0;
  double largest = 0.0;
  double pixelsPerValue = 1.0;
  double step = 1.0;
  bool fixed = false;

  bool HasRoom() const { return labelRows >= 1; }
  // The y of a value already shifted by Shift.
  int Y(double shifted) const;
  // A fixed scale clamps into [smallest, largest]; then the value is
  // measured from the smallest.
  double Shift(double value) const;
  bool Shifts() const { return fixed || smallest != 0.0; }
};

// What the series feed the scale.
struct ResGraphValueRange {
  double smallest = 1.7976931348623157e308;
  double largest = 0.0;
};

struct ResGraphScaleInput {
  ResGraphValueRange range;
  // A fixed scale between these (scale mode 'v').
  bool fixed = false;
  double fixedMinimum = 0.0;
  double fixedMaximum = 0.0;
  bool useMinimumScaleUnit = false;
  double minimumScaleUnit = 1.0;
  int headerHeight = 0;
  int minorLineHeight = 0;
  int graphBottom = 0;
};

ResGraphScale MakeResGraphScale(const ResGraphScaleInput& input);

// The first of 1, 2, 5 times a power of ten times the base unit (0.001,
// or the minimum scale unit when in use) strictly above the raw step; the
// default steps stop at 1e9.
double ResGraphLabelStep(double rawStep, bool useMinimumScaleUnit, double minimumScaleUnit);

}  // namespace quel
