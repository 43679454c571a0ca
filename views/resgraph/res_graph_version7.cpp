/*
 * Copies a stored version-7 view block into a live resource graph's settings. The first visible
 * date and pane width are always taken, while filter, graph and timescale each depend on their own
 * option. Style colours can come from the block's records or from its settings text; the text
 * wins, so its presence is settled before the graph part is read.
 */
#include "views/resgraph/res_graph_version7.h"

#include <cstdint>
#include <string>

#include "core/dates/number_conversion.h"
#include "document/brenmo_doc.h"
#include "model/sorting/task_list.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/view_block7.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

// The calculation letter: 'a' average, 'p' peak, anything else total.
int CalculationOf(std::uint8_t letter) { return letter == 'a' ? 2 : letter == 'p' ? 1 : 0; }

// The graph's own part of the block. Gives whether the style colours of
// the record part stand (no colour group in the settings text).
void ReadGraph(ResGraphSettings& settings, const View7Block& block, bool coloursFromBlock) {
  // Each style takes four entries in a row: type, line, fill and colour. Style 2, for example,
  // reads entries 8 to 11.
  for (std::size_t style = 0; style < settings.styles.size(); ++style) {
    ResGraphStyle& entry = settings.styles[style];
    entry.type = static_cast<std::uint8_t>(block.graphStyles[style * 4]);
    entry.line = static_cast<std::uint8_t>(block.graphStyles[style * 4 + 1]);
    entry.fill = static_cast<std::uint8_t>(block.graphStyles[style * 4 + 2]);
    if (coloursFromBlock) entry.colour = View7Colour(static_cast<std::uint8_t>(block.graphStyles[style * 4 + 3]));
  }
  // The letters are copied with their case, which carries whether downtime is shown.
  settings.downtimeCode = block.graphCodes[0];
  settings.scaleMode = block.graphCodes[1];
  settings.scaleMinimum = static_cast<double>(block.graphScale[0]);
  settings.scaleMaximum = static_cast<double>(block.graphScale[1]);
  settings.ruleLines = static_cast<std::uint32_t>(block.graphValues[0]);
  settings.ruleLinesEvery = block.graphValues[1];
  settings.useMinimumScaleUnit = static_cast<std::uint32_t>(block.graphValues[2]);
  settings.minimumScaleUnit = static_cast<double>(block.graphScaleUnit);
  settings.currentResourceId = block.graphText;
  // The order of these pointers is the stored order, which differs from that of the dialog's
  // fields: entry 2 is over-demand, not actual. The loop below is bounded by graphSeries, so that
  // array must not hold more than these six entries.
  std::uint32_t* const series[] = {&settings.showSupply, &settings.showRemaining, &settings.showOverDemand,
                                   &settings.showActual, &settings.showBudget,    &settings.showUtilisation};
  for (std::size_t shown = 0; shown < block.graphSeries.size(); ++shown)
    *series[shown] = static_cast<std::uint32_t>(block.graphSeries[shown]);
  settings.calculateMode = CalculationOf(block.graphCalculation);
  settings.accumulateCode = block.graphAccumulation[0];
  settings.valueKind = block.graphAccumulation[1];
}

}  // namespace

void ReadVersion7ResGraph(CViewBase& view, const View7Block& block, const RetrieveViewOptions& options) {
  auto* graph = dynamic_cast<CViewResGraph*>(&view);
  CBrenmoDoc* document = view.GetDocument();
  // Both checks come before the first write, so a view of another kind or one without a document
  // is left unchanged.
  if (graph == nullptr || document == nullptr) return;
  ResGraphSettings& settings = graph->Settings();
  const View7Settings tokens(block.settings);
  settings.firstVisibleDate = block.planValue;
  settings.leftPaneWidth = block.graphWidth;
  // A graph without a task list skips the filter and still takes everything else.
  if (options.Get("FILTER") != 0)
    if (CTaskList* list = graph->GetTaskList()) ApplyView7Filter(list->GetFilter(), block.filter, document->GetTaskFields());
  const int colours = tokens.GraphStyleColours();
  // The GRAPH option is part of this test, so with it off neither source touches the style
  // colours.
  const bool coloursGiven = !tokens.Empty() && tokens.Given(colours) && options.Get("GRAPH") != 0;
  if (options.Get("GRAPH") != 0) ReadGraph(settings, block, !coloursGiven);
  if (coloursGiven)
    for (std::size_t style = 0; style < settings.styles.size(); ++style)
      settings.styles[style].colour =
          static_cast<ColourRef>(ParseIntegerPrefix(tokens.At(colours + static_cast<int>(style))));
  // With false, the tiers' line styles stay as they are, and without colours in the text only the
  // last tier's colour is set.
  if (options.Get("TIMESCALE") != 0) ReadVersion7ResTimescale(settings, block, tokens, false);
}

}  // namespace quel
