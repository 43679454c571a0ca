#pragma once
// The wrapper around the page view: loads a report file or a piece of HTML
// (the file parsed once and kept while it is unchanged), hands out what the
// view shows, prepares the page for paper and for other programs with the
// nice print protocol, and gives the page's HTML.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "companions/report_browser/report_page.h"

namespace quel::reportbrowser {

class TempPages;
class clsQuellarion;

// What the page events need around the page: the progress window while
// bookmarks are synchronised, and the save dialog of "WriteFileEvent".
struct PageEventPorts {
  std::function<void(const std::string& label)> showProgress;
  std::function<void()> hideProgress;
  // The file the user chooses to save to, starting with `proposed`; "" when
  // cancelled.
  std::function<std::string(const std::string& proposed)> chooseSaveFile;
};

class clsWebBrowser {
 public:
  explicit clsWebBrowser(TempPages& temp);
  ~clsWebBrowser();

  // The page-events flag is fixed when the wrapper is set up.
  void SetWB(bool bAddSpecialEvents, clsQuellarion* objQuelly = nullptr, PageEventPorts ports = {});
  bool PageEvents() const { return pageEvents_; }

  // False, with the reason, when the file cannot be read.
  bool LoadFile(const std::string& strFilePath, std::string& error);
  // The HTML as the page (an empty text: a blank page); the loaded file
  // path stays.
  void SetHtml(const std::string& strHtml);
  // The page now shown: its display HTML, and a key naming the parsed page.
  const std::string& DisplayHtml() const;
  const std::string& PageKey() const { return pageKey_; }
  const ReportPage* GetPageDocument() const { return page_; }
  const std::string& LoadedFile() const { return loadedFile_; }

  // The copy that goes to paper: nice print unless `bNicePrint` (the
  // option that disables it), backgrounds as asked.
  std::string PrintCopy(bool bNicePrint, bool background) const;
  // The file to hand to other programs: a temporary copy of the page as it
  // prints while nice print is on, else the loaded file; "" on a failure.
  std::string HideNonPrintItems(bool bNicePrint);
  void ShowNonPrintItems() { niceActive_ = false; }
  bool NiceActive() const { return niceActive_; }
  std::string GetDocHtml() const;
  std::string GetAllDocHtml() const;
  // A new temporary file holding the text; "" for an empty text.
  std::string WriteTempHtml(const std::string& html);

  // The page taken as the current document: its boxes indexed, the page
  // events wired and the boxes ticked as the plan's bookmarks are.
  void SetPageDocument();
  // The boxes' states in page order.
  const std::vector<bool>& BookmarkChecks() const { return checks_; }
  void SyncBookmarks();
  // Ticks the boxes of the tasks a "BookmarkTasks" list names ("12;15;"):
  // the list split once, each id finding its boxes through the index.
  void CheckListedBookmarks(const std::string& list);
  // Every box of that task (ids compared in upper case) gets the state.
  void SetBookmarkChecks(const std::string& taskId, bool checked);
  void ClearAllBookmarks();
  // A click on a link of the page ("bkmk:<n>", "goto:<id>", "writefile:");
  // false when the link is none of the page's own.
  bool AnchorClicked(const std::string& href);
  void BookmarkTask(int box);
  void GotoTask(const std::string& taskId);
  void WriteFile();

 private:
  struct CachedPage;
  TempPages& temp_;
  std::map<std::string, std::unique_ptr<CachedPage>> files_;
  std::unique_ptr<CachedPage> written_;
  const ReportPage* page_ = nullptr;
  const std::string* display_ = nullptr;
  std::string pageKey_;
  std::string loadedFile_;
  bool pageEvents_ = false;
  bool niceActive_ = false;
  clsQuellarion* link_ = nullptr;
  PageEventPorts ports_;
  std::vector<bool> checks_;
  std::unordered_map<std::string, std::vector<int>> boxesById_;
};

}  // namespace quel::reportbrowser
