#pragma once
// The printed legend of the Gantt chart generated from what its last paint
// drew: the bar kinds in kind order, then the custom bars in the order of
// the chart's list, then the task kinds' symbols.
#include <array>
#include <vector>

#include "document/print/print_legend.h"
#include "views/barchart/settings/barchart_settings.h"

namespace quel {

class CTaskFields;

// What one paint drew.
struct BarchartDrawnStyles {
  std::array<bool, BarchartSettings::kBarStyleCount> barKinds{};
  // Custom bars drawn, by their index in the chart's list.
  std::vector<bool> customBars;
  // Task kinds whose symbols were drawn, by task type.
  std::array<bool, BarchartSettings::kTaskKinds> taskSymbols{};
};

// One entry per drawn bar kind (its default style as a symbol when it sets
// no bar style), per drawn custom bar (named by its description) and per
// set symbol of a drawn task kind (named by the kind and the field the
// symbol sits at).
std::vector<PrintLegendEntry> GenerateBarchartLegend(const BarchartSettings& settings,
                                                     const BarchartDrawnStyles& drawn, const CTaskFields& fields);

}  // namespace quel
