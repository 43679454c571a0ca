#pragma once
// The choices of the distribution graph's bar width list. Time result types
// (duration, start, finish, float) offer calendar periods by code; amounts
// (resources, cost, IRR, NPV) offer round widths of a 1 - 2.5 - 5 series
// around the width in use. The first choice is always "Automatic".
#include <functional>
#include <string>
#include <vector>

namespace quel {

struct HistogramBarWidthItem {
  std::string text;
  // -1 automatic; a period code for time types; an index into `widths`
  // for amounts.
  int data = -1;
};

struct HistogramBarWidthList {
  std::vector<HistogramBarWidthItem> items;
  std::vector<double> widths;  // the round widths of an amount type
  int selected = -1;
};

// Time types: `barWidth` the stored period code (-1 automatic), `autoCode`
// the period the automatic choice took, `subUnitsPerDay` of the plan.
HistogramBarWidthList TimeBarWidthList(int resultType, int barWidth, int autoCode, int subUnitsPerDay);

// Amounts: `barWidth` the stored width (negative automatic), `autoWidth`
// the automatic choice, `formatValue` writes the automatic width as a value
// of the distribution and `formatDecimal` a round width.
HistogramBarWidthList AmountBarWidthList(double barWidth, double autoWidth,
                                         const std::function<std::string(double)>& formatValue,
                                         const std::function<std::string(double)>& formatDecimal);

// What the item stands for as the tab's bar width: -1 automatic, the period
// code for time types, the width itself for amounts; -1 for an item the
// list does not have.
double BarWidthOfItem(const HistogramBarWidthList& list, int item, bool amounts);

}  // namespace quel
