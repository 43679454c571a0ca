// The tornado window's commands that reach outside it: the graph data
// file, and the graph (with or without the statistics) as a picture on the
// clipboard or in a file.
#include <QMessageBox>

#include "document/print/page_setup.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/plot/plot_widget.h"
#include "outputs/common/graph_picture.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/common/ui/risk_stat_format_dialog.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/ui/tornado_dialog.h"

namespace quel {
namespace {

// Document types of the save prompt: comma-separated values, chart pictures.
constexpr int kCsvDocumentType = 12;
constexpr int kChartPictureDocumentType = 25;
// A4 in 0.1 mm.
constexpr int kA4ShortSide = 2100;
constexpr int kA4LongSide = 2970;

GraphPictureSource TornadoPictureSource(CTornadoDlgV8& model, bool withStatistics, int width, int height,
                                        const CanvasRect& body) {
  return GraphWindowPicture(model, withStatistics, width, height, body, "Tornado");
}

}  // namespace

// The clipboard given in the services is borrowed, so it must outlive the window.
ClipboardPort& TornadoDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

// Needs savePrompt to be set: calling an empty std::function throws, so the command has to stay
// greyed without one.
void TornadoDialog::ExportGraphData() {
  const std::string path = services_.savePrompt(kCsvDocumentType, "Tornado", "Export Tornado Data");
  if (path.empty()) return;
  std::string error;
  // A file that cannot be written leaves the old one as it was.
  if (!model_.ExportGraphData(path, error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

// The dialog edits copies of the font and the automatic flag, so a cancel leaves the model as it
// was. Needs chooseFont to be set.
void TornadoDialog::ChooseGraphFont() {
  const CTornadoSettings& window = model_.Settings().Window();
  LOGFONT font = window.GetFont(CTornadoSettings::kPlotFont);
  bool automatic = window.GetBool(CTornadoSettings::kAutoPlotFont);
  if (services_.chooseFont("Format Graph Font", font, automatic, this)) model_.SetGraphFont(automatic, font);
}

void TornadoDialog::FormatStatistics() {
  CRiskStatFormatState state = model_.StatisticsFormat();
  const bool ok = services_.formatStatistics ? services_.formatStatistics(state, this)
                                             : RunRiskStatFormatDialog(state, this);
  if (ok) model_.SetStatisticsFormat(state);
}

// Sizes are in 0.1 mm: portrait starts from 2100 x 2970, landscape from 2970 x 2100. False also
// when the setup leaves an empty body, and the callers then stop without a message of their own.
bool TornadoDialog::PictureBody(CanvasRect& body) {
  const CPageSetup& setup = model_.PageSetup();
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  int width = portrait ? kA4ShortSide : kA4LongSide;
  int height = portrait ? kA4LongSide : kA4ShortSide;
  // The A4 size stands only when there is no printerPage; otherwise the service may replace both
  // sides through its references.
  if (services_.printerPage && !services_.printerPage(setup, width, height)) return false;
  body = GraphPictureBodyOf(setup, width, height);
  return !body.IsEmpty();
}

// Without statistics the page is not worked out, so a plain graph can be copied with no printer.
// The body then goes on as it was constructed, and the picture gets the plot widget's present
// size.
void TornadoDialog::CopyGraph(bool withStatistics) {
  CanvasRect body;
  if (withStatistics && !PictureBody(body)) return;
  CopyGraphPicture(Clipboard(), TornadoPictureSource(model_, withStatistics, plot_->width(), plot_->height(), body));
}

void TornadoDialog::CopyGraphToFile(bool withStatistics) {
  CanvasRect body;
  // Settled before the prompt, so that nobody picks a file name for a picture that cannot be laid
  // out.
  if (withStatistics && !PictureBody(body)) return;
  const std::string path = services_.savePrompt(kChartPictureDocumentType, "", "");
  if (path.empty()) return;
  std::string error;
  if (!SaveGraphPicture(path, TornadoPictureSource(model_, withStatistics, plot_->width(), plot_->height(), body),
                        error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

}  // namespace quel
