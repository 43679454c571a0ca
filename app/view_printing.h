#pragma once
// The program's printer for the plan views: the default printer with the
// page setup's paper and orientation, or a PDF file when a print run names
// one; text measured with Qt's fonts.
namespace quel {

// Makes the plan views print through the program's printer.
void InstallViewPrinting();

}  // namespace quel
