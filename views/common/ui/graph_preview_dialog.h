#pragma once
// The graph windows' "Print Preview" dialog: the window's picture on its
// printed page, between the page setup's header and footer, fitted into
// the dialog; Print prints that page. Also the graph windows' Print.
#include <QDialog>

#include "document/print/print_graph_window.h"

class QPushButton;

namespace quel {

class CBrenmoDoc;
class CPageSetup;

// Prints the picture on one page of the program's printer: the printer
// check, the PDF printer's output file, then the page; the user is told
// when the job fails. False when nothing was printed.
bool PrintGraphWindowOnProgramPrinter(CBrenmoDoc* document, CPageSetup& setup, const GraphPagePicture& picture,
                                      QWidget* parent);

class CPreviewDlg final : public QDialog {
 public:
  // The page size is the program's printer's, read once here; without a
  // printer the page shows grey.
  CPreviewDlg(CPageSetup& setup, CBrenmoDoc* document, GraphPagePicture picture, QWidget* parent = nullptr);

  QWidget* Page() const { return page_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* CloseButton() const { return close_; }
  // The printer's page in 0.1 mm; 0 without a printer.
  int PageWidth() const { return pageWidth_; }
  int PageHeight() const { return pageHeight_; }

  // Paints the page picture into `rect` of the page widget.
  void PaintPage(class QPainter& painter, const QRect& rect);

 private:
  CPageSetup& setup_;
  CBrenmoDoc* document_;
  GraphPagePicture picture_;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  QWidget* page_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace quel
