#pragma once
// The program's printer for the plan views: the default printer with the
// page setup's paper and orientation, or, on a machine without one, the
// program's own PDF printer, which asks for its output file when a job
// starts; text measured with Qt's fonts; the "Printing" window over the
// main window while a job runs; and the print preview window.
#include <functional>
#include <string>

#include "outputs/common/ui/graph_picture_print.h"

class QWidget;

namespace quel {

class ApplicationContext;
class CPageSetup;
class CViewBase;
class IViewPrintContent;

// Makes the plan views print through the program's printer; `frame` gives
// the main window that a print job disables.
void InstallViewPrinting(std::function<QWidget*()> frame);

// Whether the view prints itself (without making what it prints with).
bool ViewPrints(const CViewBase* view);
// What the view prints with; null for a view that does not print.
IViewPrintContent* ViewPrintContent(CViewBase* view);

// The print flow on the view from `mode` (the Print dialog, the Page Setup
// dialog or the preview step, as the print flow numbers them): its result.
int RunViewPrintFlow(int mode, CViewBase& view, QWidget* parent);

// One page of a graph window on the program's printer with the page
// setup's header and footer. Without a printer the user is told and
// nothing is made; a failed job is reported over `window`.
void PrintGraphPage(ApplicationContext& context, const CPageSetup& setup, const std::string& title,
                    const GraphBodyPainter& paint, QWidget* window);

// File > Print Preview for the view: a modal preview window on the
// program's printer's page; its Print button prints the view.
void ShowPrintPreview(CViewBase& view, QWidget* parent);

}  // namespace quel
