/*
 * Wires the shared format dialog to the engine objects that hold the distribution graph's graph,
 * axes and layout settings. Each Make function fills a setup with texts and callbacks that forward
 * the user's actions to the engine object, and the Run functions create that object, show the
 * dialog modally and report whether it ended with OK.
 */
#include "outputs/distribution_graph/ui/histogram_format_dialog.h"

#include "core/resource_strings.h"
#include "outputs/common/ui/graph_format_dialog.h"
#include "outputs/distribution_graph/histogram_format.h"
#include "outputs/string_ids.h"

namespace quel {

// The callbacks hold `format` by reference, so it must outlive the returned dialog.
std::unique_ptr<GraphFormatDialog> MakeHistFormatDialog(CHistFormatDlg& format, QWidget* parent) {
  GraphFormatSetup setup;
  setup.title = QStringLiteral("Format Graph");
  // The order matters: page 0 is Graph and page 1 is Axes, the same numbers that callers pass as
  // the first page to show.
  setup.pages = {QString::fromStdString(LoadResString(kStrGraphPage)),
                 QString::fromStdString(LoadResString(kStrAxesPage))};
  setup.initialPage = format.InitialPage();
  setup.thisGraphText = QString::fromStdString(format.ThisGraphText());
  setup.allGraphsText = QStringLiteral("Apply settings to all graphs");
  setup.setScope = [&format](int scope) { format.SetScope(scope); };
  // Switches other than these two need no extra step in the engine.
  setup.switched = [&format](int id) {
    if (id == hist_format::kStartAtSwitch) format.OnStartAtClicked();
    if (id == hist_format::kFinishAtSwitch) format.OnFinishAtClicked();
  };
  setup.listItems = [&format](int id) {
    return id == hist_format::kBarWidth ? format.BarWidthItems() : std::vector<std::string>();
  };
  setup.ok = [&format] { format.Ok(); };
  return std::make_unique<GraphFormatDialog>(format.Controls(), format.Looks(), std::move(setup), parent);
}

std::unique_ptr<GraphFormatDialog> MakeHistFormatLayoutDialog(CHistFormatLayoutDlg& format, QWidget* parent) {
  GraphFormatSetup setup;
  setup.title = QStringLiteral("Format Layout");
  setup.ok = [&format] { format.Ok(); };
  return std::make_unique<GraphFormatDialog>(format.Controls(), format.Looks(), std::move(setup), parent);
}

bool RunHistFormatDialog(CHistogramDlg& window, int page, QWidget* parent) {
  CHistFormatDlg format(window, page);
  // The dialog is a temporary that is destroyed at the end of this statement, before `format`, so
  // its callbacks never refer to a dead object.
  return MakeHistFormatDialog(format, parent)->exec() == QDialog::Accepted;
}

bool RunHistFormatLayoutDialog(CHistogramDlg& window, QWidget* parent) {
  CHistFormatLayoutDlg format(window);
  return MakeHistFormatLayoutDialog(format, parent)->exec() == QDialog::Accepted;
}

}  // namespace quel
