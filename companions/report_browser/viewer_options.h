#pragma once
// The report browser's options in the application settings
// ("ReportBrowser"/"Options"), read at start and written by the options
// dialog, and the saved command line.
#include <string>
#include <string_view>

namespace quel {
class ApplicationSettings;
}

namespace quel::reportbrowser {

inline constexpr std::string_view kBrowserApplication = "ReportBrowser";
inline constexpr std::string_view kBrowserSection = "Options";

struct ViewerOptions {
  bool printBackground = true;
  bool wordExport = true;
  // True switches nice print off.
  bool nicePrint = false;
  bool pdfExport = true;
  bool newWindow = false;
  std::string defaultDirectory;
};

// A value that is no Boolean text reads as false; nothing stops the
// instance from listening for later starts.
ViewerOptions ReadViewerOptions(const ApplicationSettings& store);
// OK of the options dialog: PrintBackground, NewWindow, DefaultDirectory,
// WordExport, PDFExport, NicePrint, in that order.
void WriteViewerOptions(ApplicationSettings& store, const ViewerOptions& options);

// The saved command line: every start writes its own; false when it cannot.
bool SaveCommandLine(ApplicationSettings& store, std::string_view text);
std::string SavedCommandLine(const ApplicationSettings& store);

}  // namespace quel::reportbrowser
