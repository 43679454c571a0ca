/*
 * Chooses what the legend in a header or footer cell shows for each kind of page setup and passes
 * it to DrawPrintLegend. The cell's content serves as the legend settings, and the entries come
 * from those settings or from the owner view. The layout constant picks the grid rules.
 */
#include <vector>

#include "document/print/header_footer.h"
#include "document/print/page_setup.h"
#include "document/print/page_setup_owner.h"
#include "document/print/print_legend.h"

namespace quel {

namespace {

std::vector<PrintLegendEntry> CustomLegendEntries(const std::string& settings) {
  std::vector<PrintLegendEntry> entries;
  for (const CustomLegendEntry& custom : ReadCustomLegend(settings)) {
    PrintLegendEntry entry;
    entry.name = custom.name;
    entry.style = custom.style;
    // An entry whose style has no bar style set is shown as a symbol, any other as a bar.
    entry.sample = custom.style.Value(ShapeStyle::kBarStyle) == ShapeStyle::kNotSet ? PrintLegendEntry::Sample::symbol
                                                                                    : PrintLegendEntry::Sample::bar;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

// A nonzero AutoGenerate value selects the entries stored in the settings, and zero asks the
// owner. Without an owner the list is empty, so the barchart caller needs no null check.
std::vector<PrintLegendEntry> BarchartLegendEntries(const std::string& settings, const IPageSetupOwner* owner) {
  if (ReadLegendAutoGenerate(settings) != 0) return CustomLegendEntries(settings);
  return owner != nullptr ? owner->PrintLegendEntries() : std::vector<PrintLegendEntry>{};
}

void CPageSetupBarchart::DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell,
                                    bool preview) {
  DrawPrintLegend(canvas, rect, cell.content, LegendLayout::barchart, BarchartLegendEntries(cell.content, owner),
                  nullptr, preview);
}

void CPageSetupResGraph::DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell,
                                    bool preview) {
  if (owner == nullptr) return;
  DrawPrintLegend(canvas, rect, cell.content, LegendLayout::resourceGraph, owner->PrintLegendEntries(), nullptr,
                  preview);
}

void CPageSetupPERT::DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell,
                                bool preview) {
  if (owner == nullptr) return;
  // The key is a local object because DrawPrintLegend takes its address; it lives until that call
  // returns.
  const PertLegendKey key = owner->PrintLegendKey();
  DrawPrintLegend(canvas, rect, cell.content, LegendLayout::pert, owner->PrintLegendEntries(), &key, preview);
}

}  // namespace quel
