#pragma once
// What the report browser's window does, without the window: opening the
// saved or handed-over command line in a new tab, showing a report under
// the progress window, tab switches and closes, and the page commands'
// engine halves (the copies printed and exported, Save As, the Word export
// as RTF, the copy for the desktop's browser).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/report_browser/cls_doc_type.h"
#include "companions/report_browser/cls_web_browser.h"
#include "companions/report_browser/viewer_options.h"
#include "companions/report_browser/viewer_tabs.h"

namespace quel {
class ApplicationSettings;
class IFileDialogSystem;
class IPrompt;
}  // namespace quel

namespace quel::reportbrowser {

class TempPages;
class clsQuellarion;

inline constexpr const char* kBrowserCaption = "ReportBrowser";
inline constexpr const char* kMissingReportPage = "<html><body>Report file does not exist.</body></html>";

// A message of the browser (its caption "ReportBrowser") with the icon.
void TellBrowserUser(IPrompt& prompt, const std::string& text, int icon);

// What the window shows and does for the engine.
class ViewerHost {
 public:
  virtual ~ViewerHost() = default;
  virtual void AddTab(const ViewerTab& tab) = 0;
  virtual void RemoveTab(int number) = 0;
  // Selects without a tab switch of its own (the viewer runs it).
  virtual void SelectTab(int number) = 0;
  // 0 when none is selected.
  virtual int SelectedTab() const = 0;
  // The page: its display HTML with the folder its links start from. `key`
  // names the parsed page, so a window can keep what it laid out.
  virtual void ShowPage(const std::string& key, const std::string& html, const std::filesystem::path& baseFolder) = 0;
  // The bookmark boxes of the page shown, in page order, drawn ☐ or ☑.
  virtual void ShowBookmarkChecks(const std::vector<bool>& checks) = 0;
  // "Clear Bookmarks" is offered only with page events.
  virtual void SetClearBookmarksAvailable(bool available) = 0;
  // The save dialog for a file the page proposes; "" when cancelled.
  virtual std::string ChooseSaveFile(const std::string& proposed) = 0;
  virtual void SetMenusEnabled(bool enabled) = 0;
  virtual void SetFrameEnabled(bool enabled) = 0;
  virtual std::int64_t WindowHandle() const = 0;
  // Opens a file in the desktop's program for it.
  virtual void OpenInDesktop(const std::filesystem::path& file) = 0;
};

struct ViewerPorts {
  ViewerHost& host;
  IPrompt& prompt;
  IFileDialogSystem& dialogs;
  ApplicationSettings& store;
  TempPages& temp;
  // The browser's own folder, where "Progress" is.
  std::filesystem::path programFolder;
  // Creates an outside component by ProgID (the Crystal viewer and runtime).
  std::function<Ref<Dispatch>(std::string_view progId)> createObject;
  // The link to the main program; none without one.
  clsQuellarion* link = nullptr;
};

class ReportViewer {
 public:
  explicit ReportViewer(ViewerPorts ports);
  ~ReportViewer();

  // The saved command line (or the one a hand-over carried) in a new tab;
  // false when the program must end (a Crystal report at the first start).
  bool OpenReportFromCommandLine(bool firstStart, const std::optional<std::string>& commandLine = std::nullopt);
  void DisplayReport(const std::string& path, bool newReport);
  void TabSwitch();
  void CloseSelectedTab();
  // A click on a link of the page; false when it is none of the page's own.
  bool AnchorClicked(const std::string& href);
  // "Clear Bookmarks": the plan's, then the page's.
  void ClearBookmarks();

  // The page as it goes to paper: nice print unless disabled, backgrounds
  // as asked.
  std::string PrintCopy(bool background) const;
  // "Save As...": the current file's bytes to a file the user chooses.
  void FileSaveAs();
  // "Export to Microsoft Word format": "<base>.rtf" beside the report.
  void ExportToWord();
  // "Open in default browser": a copy in the private temporary folder.
  void OpenInDefaultBrowser();

  ViewerOptions options;
  bool pageEvents = false;
  // The current user's "Print_Background" as found at start.
  bool ieBackgroundAtStart = true;

  const ViewerTabs& Tabs() const { return tabs_; }
  const clsDocType& Kind() const { return kind_; }
  const std::string& CurrentFile() const { return currentFile_; }
  const std::string& LastCommandLine() const { return lastCommandLine_; }
  // The page wrapper, made at the first page shown; null before.
  clsWebBrowser* WebBrowser() { return web_.get(); }

 private:
  void ShowProgress(const std::string& label);
  void HideProgress();
  void Tell(const std::string& text, int icon);
  bool CrystalAvailable();
  ViewerPorts ports_;
  ViewerTabs tabs_;
  clsDocType kind_;
  std::string currentFile_;
  std::string lastCommandLine_;
  std::unique_ptr<clsWebBrowser> web_;
  Ref<Dispatch> crystalViewer_;
  Ref<Dispatch> crystalRuntime_;
};

}  // namespace quel::reportbrowser
