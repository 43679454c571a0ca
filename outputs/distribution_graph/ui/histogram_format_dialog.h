#pragma once
// The distribution graph's "Format Graph" and "Format Layout" dialogs: the
// shared format dialog over their engine halves.
#include <memory>

class QWidget;

namespace quel {

class CHistFormatDlg;
class CHistFormatLayoutDlg;
class CHistogramDlg;
class GraphFormatDialog;

std::unique_ptr<GraphFormatDialog> MakeHistFormatDialog(CHistFormatDlg& format, QWidget* parent);
std::unique_ptr<GraphFormatDialog> MakeHistFormatLayoutDialog(CHistFormatLayoutDlg& format, QWidget* parent);

// Run modally on the window's settings; true on OK. `page` 0 Graph, 1 Axes.
bool RunHistFormatDialog(CHistogramDlg& window, int page, QWidget* parent);
bool RunHistFormatLayoutDialog(CHistogramDlg& window, QWidget* parent);

}  // namespace quel
