/*
 * Fills a setup for the shared format dialog from an engine half, which supplies the controls and
 * looks and receives OK through a callback. The Run functions make the engine half on the window,
 * show the dialog modally and report whether it was accepted.
 */
#include "outputs/tornado/ui/tornado_format_dialog.h"

#include "core/resource_strings.h"
#include "outputs/common/ui/graph_format_dialog.h"
#include "outputs/string_ids.h"
#include "outputs/tornado/tornado_format.h"

namespace quel {

std::unique_ptr<GraphFormatDialog> MakeTornadoFormatDialog(CTornadoFormatDlg& format, QWidget* parent) {
  GraphFormatSetup setup;
  setup.title = QStringLiteral("Format Graph");
  setup.pages = {QString::fromStdString(LoadResString(kStrFilteringPage)),
                 QString::fromStdString(LoadResString(kStrDrawingOptionsPage))};
  setup.initialPage = format.InitialPage();
  setup.thisGraphText = QString::fromStdString(format.ThisGraphText());
  setup.allGraphsText = QStringLiteral("Apply settings to all Tornado Graphs");
  // The callbacks hold the engine half by reference, so it must outlive the returned dialog.
  setup.setScope = [&format](int scope) { format.SetScope(scope); };
  setup.ok = [&format] { format.Ok(); };
  return std::make_unique<GraphFormatDialog>(format.Controls(), format.Looks(), std::move(setup), parent);
}

// Sets no pages, scope texts or scope callback, unlike the graph's dialog; the same lifetime rule
// holds.
std::unique_ptr<GraphFormatDialog> MakeTornadoFormatLayoutDialog(CTornadoFormatLayoutDlg& format, QWidget* parent) {
  GraphFormatSetup setup;
  setup.title = QStringLiteral("Format Layout");
  setup.ok = [&format] { format.Ok(); };
  return std::make_unique<GraphFormatDialog>(format.Controls(), format.Looks(), std::move(setup), parent);
}

bool RunTornadoFormatDialog(CTornadoDlgV8& window, QWidget* parent) {
  CTornadoFormatDlg format(window);
  // The temporary dialog is destroyed at the end of this statement, before the engine half it
  // refers to.
  return MakeTornadoFormatDialog(format, parent)->exec() == QDialog::Accepted;
}

bool RunTornadoFormatLayoutDialog(CTornadoDlgV8& window, QWidget* parent) {
  CTornadoFormatLayoutDlg format(window);
  return MakeTornadoFormatLayoutDialog(format, parent)->exec() == QDialog::Accepted;
}

}  // namespace quel
