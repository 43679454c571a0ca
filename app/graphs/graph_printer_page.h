#pragma once
// The page of the default printer for a graph window's page setup, on
// which the graph with its statistics is laid out.

namespace quel {

class CBrenmoApp;
class CPageSetup;

// The page in 0.1 mm; false, after telling the user, without a printer.
bool GraphPrinterPage(CBrenmoApp& app, const CPageSetup& setup, int& width, int& height);

}  // namespace quel
