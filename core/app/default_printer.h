#pragma once
// The default printer as the program remembers it: looked up at start and
// again when a print finds none.
namespace quel {

class ApplicationContext;

// Looks up the system's default printer into the context's printer name and
// port; the name becomes "no default" when there is none.
void ReadDefaultPrinter(ApplicationContext& context);
// True when a default printer is known, looking again when none was; else
// tells the user that no printer is installed and gives false.
bool CheckPrinterInstalled(ApplicationContext& context);

}  // namespace quel
