/*
 * Previews one graph page on screen and prints it on request. The constructor gets the page size
 * once from the print services, and each repaint of the child widget calls PaintPage, which scales
 * that size to the room available. The Print button hands the same setup and picture to
 * PrintGraphWindowOnProgramPrinter, which needs no dialog and can be called alone. The page setup
 * is held by reference, so it must outlive the dialog, and margin changes show at the next
 * repaint.
 */
#include "views/common/ui/graph_preview_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/app/default_printer.h"
#include "core/application_context.h"
#include "core/app/printer_port.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/string_ids.h"
#include "platform/drawing/canvas_mapping.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/common/view_print_driver.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kPageInset = 5;
constexpr int kMinimumPageSize = 400;
constexpr int kTenthsPerMm = 10;

// Only lends its area to the dialog: it keeps no page data, and every paint redraws the whole
// rectangle, whatever part was exposed.
class GraphPageView final : public QWidget {
 public:
  explicit GraphPageView(CPreviewDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setMinimumSize(kMinimumPageSize, kMinimumPageSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    dialog_.PaintPage(painter, rect());
  }

 private:
  CPreviewDlg& dialog_;
};

// An empty error leaves just the general sentence with the title; otherwise the detail follows
// after a blank line.
void TellGraphPrintProblem(IPrompt& prompt, const std::string& title, const std::string& error) {
  PromptRequest request;
  request.text = Format(LoadResString(kStrProblemPrinting), title, 0);
  if (!error.empty()) request.text += "\n\n" + error;
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  prompt.Ask(request);
}

}  // namespace

// True only when the page was printed. Cancelling the file choice and failing to open a printer
// both return false without a message from here, so a caller can't tell them apart by the result.
bool PrintGraphWindowOnProgramPrinter(CBrenmoDoc* document, CPageSetup& setup, const GraphPagePicture& picture,
                                      QWidget*) {
  if (document == nullptr) return false;
  ApplicationContext& context = document->Context();
  // No printer: the user is told, and nothing is made.
  if (!CheckPrinterInstalled(context)) return false;
  const ProgramPrintServices& print = GetProgramPrintServices();
  // The PDF printer asks where its file goes.
  std::string outputFile;
  // Has to come before opening, since openPrinter takes the file name. If no such service is set,
  // the name stays empty and printing goes on.
  if (print.chooseOutputFile && !print.chooseOutputFile(setup, outputFile)) return false;
  const std::unique_ptr<PrinterPort> printer = print.openPrinter ? print.openPrinter(setup, outputFile) : nullptr;
  if (printer == nullptr) return false;
  std::string error;
  if (PrintGraphWindow(document, setup, picture, *printer, error)) return true;
  const std::string title = document->GetTitle().empty() ? LoadResString(kStrUntitled) : document->GetTitle();
  // Reached only after a printer was opened and the printing itself failed; the error text is what
  // PrintGraphWindow left.
  TellGraphPrintProblem(context.Prompt(), title, error);
  return false;
}

CPreviewDlg::CPreviewDlg(CPageSetup& setup, CBrenmoDoc* document, GraphPagePicture picture, QWidget* parent)
    : QDialog(parent), setup_(setup), document_(document), picture_(std::move(picture)) {
  setWindowTitle(QStringLiteral("Print Preview"));
  // The printer is asked once: repaints and resizes only draw.
  PrintSurface surface;
  const ProgramPrintServices& print = GetProgramPrintServices();
  // If the service is missing or reports failure, the page size keeps its initial values, and
  // PaintPage draws no sheet unless both are positive.
  if (print.surface && print.surface(setup_, surface)) {
    pageWidth_ = surface.pageWidth;
    pageHeight_ = surface.pageHeight;
  }
  auto* layout = new QVBoxLayout(this);
  page_ = new GraphPageView(*this, this);
  layout->addWidget(page_, 1);
  auto* buttons = new QHBoxLayout;
  print_ = new QPushButton(QStringLiteral("&Print"), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  buttons->addStretch(1);
  buttons->addWidget(print_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // The result is ignored and the dialog stays open, so the user can print again or close it after
  // a failure.
  connect(print_, &QPushButton::clicked, this,
          [this] { PrintGraphWindowOnProgramPrinter(document_, setup_, picture_, this); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  resize(700, 600);
}

void CPreviewDlg::PaintPage(QPainter& painter, const QRect& rect) {
  painter.fillRect(rect, QColor(192, 192, 192));
  painter.setPen(Qt::black);
  // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and height,
  // so both are reduced to keep the right and bottom edges visible.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  const int width = rect.width() - 2 * kPageInset;
  const int height = rect.height() - 2 * kPageInset;
  // Guards the divisions below: a window smaller than the insets or an unknown page size leaves
  // just the grey frame.
  if (pageWidth_ <= 0 || pageHeight_ <= 0 || width <= 0 || height <= 0) return;
  // The page fitted into the rectangle less the inset, centred.
  const double scale = std::max(static_cast<double>(pageWidth_) / width, static_cast<double>(pageHeight_) / height);
  // The larger ratio wins, so both sides fit. A 2000 x 3000 page in a 310 x 310 rectangle has 300
  // pixels each way; the scale is 10, the sheet 200 x 300, placed 55 from the left and 5 from the
  // top. The minimum of 1 keeps a very narrow page from vanishing.
  const int shownWidth = std::max(static_cast<int>(pageWidth_ / scale), 1);
  const int shownHeight = std::max(static_cast<int>(pageHeight_ / scale), 1);
  const QRect sheet(rect.left() + (rect.width() - shownWidth) / 2, rect.top() + (rect.height() - shownHeight) / 2,
                    shownWidth, shownHeight);
  painter.fillRect(sheet, Qt::white);
  painter.drawRect(sheet.adjusted(0, 0, -1, -1));
  QtChartCanvas canvas(painter);
  canvas.SaveState();
  CanvasMapping mapping;
  mapping.logicalUnits = pageWidth_;
  mapping.deviceUnits = shownWidth;
  // The sheet's corner stands for minus the margins, which puts logical 0 at the inner edge of the
  // margin. With a left margin of 20, a page width of 2100 and 420 pixels shown, that is 200 * 420
  // / 2100 = 40 pixels in.
  mapping.logicalOrigin = {-kTenthsPerMm * setup_.leftMargin, -kTenthsPerMm * setup_.topMargin};
  mapping.deviceOrigin = {sheet.left(), sheet.top()};
  canvas.SetMapping(mapping);
  DrawGraphPage(canvas, pageWidth_, pageHeight_, setup_, picture_, true);
  // Undoes the mapping, so that it doesn't stay on the caller's painter.
  canvas.RestoreState();
}

}  // namespace quel
