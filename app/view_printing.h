#pragma once
// The program's printer for the plan views: the default printer with the
// page setup's paper and orientation, or, on a machine without one, the
// program's own PDF printer, which asks for its output file when a job
// starts; text measured with Qt's fonts; the "Printing" window over the
// main window while a job runs; and the print preview window.
#include <functional>
#include <string>

class QWidget;

namespace quel {

class CBrenmoDoc;
class CPageSetup;
class CViewBase;
class IViewPrintContent;

// Makes the plan views print through the program's printer; `frame` gives
// the main window that a print job disables, `choosePicture` the picture
// file a header or footer cell takes (false when none was chosen).
void InstallViewPrinting(std::function<QWidget*()> frame, std::function<bool(std::string&)> choosePicture = {});

// Whether the view prints itself (without making what it prints with).
bool ViewPrints(const CViewBase* view);
// What the view prints with; null for a view that does not print.
IViewPrintContent* ViewPrintContent(CViewBase* view);

// The print flow on the view from `mode` (the Print dialog, the Page Setup
// dialog or the preview step, as the print flow numbers them): its result.
int RunViewPrintFlow(int mode, CViewBase& view, QWidget* parent);

// A graph window's File > Page Setup...: the print flow from the Page
// Setup dialog on the window's page setup, whose Print and Preview steps
// print and preview the window's page with `print` and `preview`. An OK
// marks the plan modified; the result is the flow's.
int RunGraphPageSetup(CBrenmoDoc& plan, CPageSetup& setup, std::function<void()> print,
                      std::function<void()> preview, QWidget* parent);

// File > Print Preview for the view: a modal preview window on the
// program's printer's page; its Print button prints the view.
void ShowPrintPreview(CViewBase& view, QWidget* parent);

}  // namespace quel
