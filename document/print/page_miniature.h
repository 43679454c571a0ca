#pragma once
// The Page Setup dialog's miniature of the printout: the pages across and
// down on the chosen paper, each with its margins, body and the header and
// footer bands on the pages that show them. Painting it also keeps the
// derived page count of the page setup up to date.
#include <string>
#include <vector>

namespace quel {

class CPageSetup;
class ChartCanvas;
struct CanvasRect;

// One paper a printer takes, in 0.1 mm in the portrait sense.
struct PrinterPaper {
  int code = 0;
  int width = 0;
  int height = 0;
  std::string name;
};

// The current printer's papers, read once per dialog.
struct PrinterPaperTable {
  std::vector<PrinterPaper> papers;
  int defaultPaper = 0;

  // The paper of that code; null when the printer lacks it.
  const PrinterPaper* Find(int code) const;
  std::vector<int> Codes() const;
};

// The graph windows print their picture on one page whatever the scaling:
// their Page tab offers no scaling and the miniature shows that one page.
bool PageSetupPrintsOnePage(int pageSetupKind);

// Paints the miniature into `button` and writes the counted pages into the
// fitted page count (`pagesTall` when fitting pages wide, `pagesWide` when
// fitting pages tall, both when scaling). A paper the table lacks, or
// margins that leave no body, draw only the grey button.
void PaintPageMiniature(ChartCanvas& canvas, const CanvasRect& button, CPageSetup& setup,
                        const PrinterPaperTable& papers);

}  // namespace quel
