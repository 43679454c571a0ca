// The scatter plot window's commands that reach outside it: the graph
// (with or without the statistics) as a picture on the clipboard or in a
// file.
#include <QMessageBox>

#include "document/print/page_setup.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_clipboard.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/scatter/ui/scatter_dialog.h"

namespace quel {
namespace {

// The A4 page the picture with statistics is laid out on, in 0.1 mm.
constexpr int kScatterA4ShortSide = 2100;
constexpr int kScatterA4LongSide = 2970;
// The file prompt's document type of chart pictures.
constexpr int kScatterPictureDocumentType = 25;

GraphPictureSource ScatterPictureSource(CScatterPlotDlg& model, bool withStatistics, int width, int height) {
  const CPageSetup& setup = model.PageSetup();
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  const CanvasRect body = GraphPictureBodyOf(setup, portrait ? kScatterA4ShortSide : kScatterA4LongSide,
                                             portrait ? kScatterA4LongSide : kScatterA4ShortSide);
  return GraphWindowPicture(model, withStatistics, width, height, body, "Scatter Plot");
}

}  // namespace

ClipboardPort& ScatterDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

void ScatterDialog::CopyGraph(bool withStatistics) {
  CopyGraphPicture(Clipboard(), ScatterPictureSource(model_, withStatistics, plot_->width(), plot_->height()));
}

void ScatterDialog::CopyGraphToFile(bool withStatistics) {
  if (!services_.savePrompt) return;
  const std::string path = services_.savePrompt(kScatterPictureDocumentType, "", "");
  if (path.empty()) return;
  std::string error;
  if (!SaveGraphPicture(path, ScatterPictureSource(model_, withStatistics, plot_->width(), plot_->height()), error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

}  // namespace quel
