/*
 * Moves the browser's options and the saved command line between memory and one section of the
 * application settings. Booleans travel as text: OptionText writes them as "1" or "0" and
 * ReadBrowserBoolean parses them back.
 */
#include "companions/report_browser/viewer_options.h"

#include "companions/common/application_settings.h"
#include "companions/report_browser/browser_command_line.h"

namespace quel::reportbrowser {

namespace {

// The default goes in as text and is parsed like a stored value. It does not stand in for
// unreadable text, which ends as false even where the default is "1".
bool ReadBrowserBoolean(const ApplicationSettings& store, const char* key, const char* defaultValue) {
  return ParseBooleanText(store.GetSetting(kBrowserApplication, kBrowserSection, key, defaultValue)).value_or(false);
}

const char* OptionText(bool value) { return value ? "1" : "0"; }

}  // namespace

ViewerOptions ReadViewerOptions(const ApplicationSettings& store) {
  ViewerOptions options;
  options.printBackground = ReadBrowserBoolean(store, "PrintBackground", "1");
  options.wordExport = ReadBrowserBoolean(store, "WordExport", "1");
  options.nicePrint = ReadBrowserBoolean(store, "NicePrint", "0");
  options.pdfExport = ReadBrowserBoolean(store, "PDFExport", "1");
  return options;
}

void WriteViewerOptions(ApplicationSettings& store, const ViewerOptions& options) {
  store.SaveSettings(kBrowserApplication, kBrowserSection,
                     {{"PrintBackground", OptionText(options.printBackground)},
                      {"NewWindow", OptionText(options.newWindow)},
                      {"DefaultDirectory", options.defaultDirectory},
                      {"WordExport", OptionText(options.wordExport)},
                      {"PDFExport", OptionText(options.pdfExport)},
                      {"NicePrint", OptionText(options.nicePrint)}});
}

// On false the start-up code neither claims the endpoint nor listens on it, so that start shows
// its report in a window of its own.
bool SaveCommandLine(ApplicationSettings& store, std::string_view text) {
  return store.SaveSetting(kBrowserApplication, kBrowserSection, "CommandLine", text);
}

std::string SavedCommandLine(const ApplicationSettings& store) {
  return store.GetSetting(kBrowserApplication, kBrowserSection, "CommandLine", "");
}

}  // namespace quel::reportbrowser
