// The tornado window's commands that reach outside it: the graph data
// file, and the graph (with or without the statistics) as a picture on the
// clipboard or in a file.
#include <QMessageBox>

#include "platform/ui/qt_clipboard.h"
#include "platform/ui/plot/plot_widget.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/ui/tornado_dialog.h"

namespace quel {
namespace {

// Document types of the save prompt: comma-separated values, chart pictures.
constexpr int kCsvDocumentType = 12;
constexpr int kChartPictureDocumentType = 25;
// The graph-and-statistics picture is laid out on a landscape A4 body.
constexpr int kPictureBodyWidthTenthsMm = 2970 - 300;
constexpr int kPictureBodyHeightTenthsMm = 2100 - 500;

GraphPictureSource TornadoPictureSource(CTornadoDlgV8& model, bool withStatistics, int width, int height) {
  GraphPictureSource source;
  if (withStatistics) {
    const CanvasRect body = GraphPictureBody(kPictureBodyWidthTenthsMm, kPictureBodyHeightTenthsMm);
    source.width = body.Width();
    source.height = body.Height();
    source.paint = [&model, body](ChartCanvas& canvas) { model.RenderGraphAndStatistics(canvas, body, true); };
  } else {
    source.width = width;
    source.height = height;
    source.paint = [&model, width, height](ChartCanvas& canvas) {
      model.PaintGraph(canvas, CanvasRect{0, 0, width, height});
    };
  }
  source.title = "Tornado";
  return source;
}

}  // namespace

ClipboardPort& TornadoDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

void TornadoDialog::ExportGraphData() {
  const std::string path = services_.savePrompt(kCsvDocumentType, "Tornado", "Export Tornado Data");
  if (path.empty()) return;
  std::string error;
  // A file that cannot be written leaves the old one as it was.
  if (!model_.ExportGraphData(path, error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

void TornadoDialog::ChooseFont(bool statistics) {
  const CTornadoSettings& window = model_.Settings().Window();
  const int fontKey = statistics ? CTornadoSettings::kGridFont : CTornadoSettings::kPlotFont;
  const int autoKey = statistics ? CTornadoSettings::kAutoGridFont : CTornadoSettings::kAutoPlotFont;
  LOGFONT font = window.GetFont(fontKey);
  bool automatic = window.GetBool(autoKey);
  if (!services_.chooseFont(statistics ? "Format Statistics Grid" : "Format Graph Font", font, automatic, this)) return;
  if (statistics)
    model_.SetStatisticsFont(automatic, font);
  else
    model_.SetGraphFont(automatic, font);
}

void TornadoDialog::CopyGraph(bool withStatistics) {
  CopyGraphPicture(Clipboard(), TornadoPictureSource(model_, withStatistics, plot_->width(), plot_->height()));
}

void TornadoDialog::CopyGraphToFile(bool withStatistics) {
  const std::string path = services_.savePrompt(kChartPictureDocumentType, "", "");
  if (path.empty()) return;
  std::string error;
  if (!SaveGraphPicture(path, TornadoPictureSource(model_, withStatistics, plot_->width(), plot_->height()), error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

}  // namespace quel
