// quelgrid_sample: a window with three grids, to see how the control's cells
// are edited in place, what it paints and how it scrolls. `--grab FILE`
// writes the window as a picture and quits.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

#include "companions/quelgrid/ui/sample/edit_sample.h"
#include "companions/quelgrid/ui/sample/sample_grids.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("QuelGrid sample");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(
      "Risk factors edited in place: click a cell (or pick one in \"Go to cell\", then Edit), arrows move on; drag or "
      "double-click a header border; the grid's events on the right"));
  layout->addWidget(new quel::EditSample(&window), 1);
  layout->addWidget(new QLabel("Fixed rows and columns, a caption, spans, gradients, check boxes and cell styles"));
  auto* looks = new quel::QuelGridWidget(&window);
  layout->addWidget(looks, 1);
  layout->addWidget(new QLabel("Two thousand rows, a split column and smooth horizontal scrolling"));
  auto* longGrid = new quel::QuelGridWidget(&window);
  layout->addWidget(longGrid, 1);
  quel::FillLooksGrid(looks->Grid(), looks->MakePicture(quel::SampleBackground()),
                      looks->MakePicture(quel::SampleMarker()));
  quel::FillLongGrid(longGrid->Grid());
  window.resize(1000, 900);
  window.show();
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--grab") == 0) {
      QApplication::processEvents();
      return window.grab().save(QString::fromLocal8Bit(argv[i + 1])) ? 0 : 1;
    }
  }
  return QApplication::exec();
}
