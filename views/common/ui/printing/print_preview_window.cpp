/*
 * Fits the view's content to the printer's page once, in the constructor, and redraws the pages
 * from that session when the preview widget asks for them. Previous and Next only move the
 * widget's current page. Print sets a flag and closes the dialog, so the printing itself is left
 * to the caller.
 */
#include "views/common/ui/printing/print_preview_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_printer_port.h"

namespace quel {

PrintPreviewWindow::PrintPreviewWindow(IViewPrintContent& content, std::unique_ptr<QPrinter> printer,
                                       const TextMeasurer& measurer, IPrompt* prompt, QWidget* parent)
    : QDialog(parent), printer_(std::move(printer)), measurer_(measurer) {
  setWindowTitle(QStringLiteral("Print Preview"));
  const PrinterPage paper = QtPrinterPort(*printer_).Page();
  // PaintPages draws nothing while started_ is false, so the session starts before the first
  // updatePreview.
  started_ = session_.Start(content, PrintSurfaceOf(paper, measurer_), prompt);

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* printButton = new QPushButton(QStringLiteral("&Print..."), this);
  auto* previous = new QPushButton(QStringLiteral("Pre&v Page"), this);
  auto* next = new QPushButton(QStringLiteral("&Next Page"), this);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  printButton->setObjectName("print");
  previous->setObjectName("previous");
  next->setObjectName("next");
  close->setObjectName("close");
  pageLabel_ = new QLabel(this);
  for (QWidget* widget : {static_cast<QWidget*>(printButton), static_cast<QWidget*>(previous),
                          static_cast<QWidget*>(next), static_cast<QWidget*>(pageLabel_)})
    bar->addWidget(widget);
  bar->addStretch();
  bar->addWidget(close);
  layout->addLayout(bar);
  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview_->setZoomMode(QPrintPreviewWidget::FitInView);
  layout->addWidget(preview_, 1);
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) { PaintPages(target); });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { UpdatePageLabel(); });
  connect(previous, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() - 1); });
  connect(next, &QPushButton::clicked, this, [this] { ShowPage(CurrentPage() + 1); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(printButton, &QPushButton::clicked, this, [this] {
    printRequested_ = true;
    accept();
  });
  resize(900, 700);
  // This makes the widget emit paintRequested, so it has to follow the connections above.
  preview_->updatePreview();
  UpdatePageLabel();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::PaintPages(QPrinter* printer) {
  if (!started_) return;
  QPainter painter(printer);
  for (int page = 1; page <= session_.PageCount(); ++page) {
    // A QPrinter opens on its first page, so newPage is needed only from page 2 on: three pages
    // take two calls.
    if (page > 1) printer->newPage();
    QtChartCanvas canvas(painter, measurer_);
    // The resolution comes from the printer handed in for this paint, the one the painter draws
    // on.
    canvas.SetDeviceResolution(printer->resolution());
    session_.DrawPage(canvas, page);
  }
}

void PrintPreviewWindow::ShowPage(int page) {
  // The buttons don't check their target: Previous on page 1 asks for page 0, Next on page 3 of 3
  // asks for 4, and both end here.
  if (page < 1 || page > preview_->pageCount()) return;
  preview_->setCurrentPage(page);
  UpdatePageLabel();
}

int PrintPreviewWindow::CurrentPage() const { return preview_->currentPage(); }

void PrintPreviewWindow::UpdatePageLabel() {
  pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(preview_->currentPage()).arg(preview_->pageCount()));
}

}  // namespace quel
