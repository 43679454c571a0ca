/*
 * Turns a report file or a piece of HTML into the page shown and carries clicks on its links to
 * the main program. LoadFile and SetHtml both point page_ and display_ into a CachedPage, then
 * call SetPageDocument, which rebuilds the box states and the id index and adds the plan's
 * bookmarks. Clicks come back through AnchorClicked, which sorts them by prefix. SetWB has to run
 * before a page is loaded, because the display HTML is built with the page-events flag of that
 * moment and kept.
 */
#include "companions/report_browser/cls_web_browser.h"

#include <system_error>

#include "companions/common/tool_box.h"
#include "companions/report_browser/cls_quellarion.h"
#include "companions/report_browser/temp_pages.h"
#include "core/text.h"
#include "platform/files/atomic_file.h"

namespace quel::reportbrowser {

namespace fs = std::filesystem;

struct clsWebBrowser::CachedPage {
  fs::file_time_type modified;
  std::uintmax_t size = 0;
  ReportPage page;
  std::string displayHtml;
};

namespace {
// DisplayHtml returns a reference, so the answer for "no page" needs a string that outlives the
// call.
const std::string kNoPageHtml;
}

clsWebBrowser::clsWebBrowser(TempPages& temp) : temp_(temp) {}
// Defined here because destroying the unique_ptr members needs the complete CachedPage, which the
// header only declares.
clsWebBrowser::~clsWebBrowser() = default;

void clsWebBrowser::SetWB(bool bAddSpecialEvents, clsQuellarion* objQuelly, PageEventPorts ports) {
  pageEvents_ = bAddSpecialEvents;
  link_ = objQuelly;
  ports_ = std::move(ports);
}

bool clsWebBrowser::LoadFile(const std::string& strFilePath, std::string& error) {
  std::error_code failed;
  const fs::file_time_type modified = fs::last_write_time(strFilePath, failed);
  // For a missing file these calls return the minimum time and the largest size instead of
  // throwing, so a kept page does not match and FromFile reports the failure.
  const std::uintmax_t size = fs::file_size(strFilePath, failed);
  std::unique_ptr<CachedPage>& cached = files_[strFilePath];
  // An unchanged file keeps its parsed page.
  if (!cached || cached->modified != modified || cached->size != size) {
    auto loaded = std::make_unique<CachedPage>();
    if (!ReportPage::FromFile(strFilePath, loaded->page, error)) return false;
    loaded->modified = modified;
    loaded->size = size;
    loaded->displayHtml = loaded->page.DisplayHtml(pageEvents_);
    // Stored only after a successful read: a failed load leaves the page shown, its key and its
    // pointers as they were.
    cached = std::move(loaded);
  }
  loadedFile_ = strFilePath;
  page_ = &cached->page;
  display_ = &cached->displayHtml;
  pageKey_ = strFilePath;
  SetPageDocument();
  return true;
}

void clsWebBrowser::SetHtml(const std::string& strHtml) {
  written_ = std::make_unique<CachedPage>();
  written_->page = ReportPage::FromHtml(strHtml.empty() ? "<html><body></body></html>" : strHtml);
  written_->displayHtml = written_->page.DisplayHtml(pageEvents_);
  page_ = &written_->page;
  display_ = &written_->displayHtml;
  pageKey_.clear();
  SetPageDocument();
}

const std::string& clsWebBrowser::DisplayHtml() const { return display_ == nullptr ? kNoPageHtml : *display_; }

std::string clsWebBrowser::PrintCopy(bool bNicePrint, bool background) const {
  return page_ == nullptr ? std::string() : page_->PrintHtml(!bNicePrint, background);
}

// A true `bNicePrint` means nice print is disabled, and other programs then get the loaded file
// itself. Otherwise the temporary copy keeps its scripts and backgrounds.
std::string clsWebBrowser::HideNonPrintItems(bool bNicePrint) {
  niceActive_ = !bNicePrint;
  if (!niceActive_) return loadedFile_;
  if (page_ == nullptr) return {};
  return WriteTempHtml(page_->PrintHtml(true, true, true));
}

std::string clsWebBrowser::GetDocHtml() const { return page_ == nullptr ? std::string() : page_->GetDocHtml(); }
std::string clsWebBrowser::GetAllDocHtml() const { return page_ == nullptr ? std::string() : page_->GetAllDocHtml(); }

std::string clsWebBrowser::WriteTempHtml(const std::string& html) { return temp_.WriteTempHtml(html); }

// The page's own ticks come first and the index second, because SyncBookmarks finds boxes through
// the index. Ids "12", "a7", "A7" give "12" box 0 and "A7" boxes 1 and 2.
void clsWebBrowser::SetPageDocument() {
  checks_.clear();
  boxesById_.clear();
  if (page_ == nullptr) return;
  checks_ = page_->BookmarkChecks();
  const std::vector<std::string>& ids = page_->BookmarkIds();
  for (std::size_t i = 0; i < ids.size(); ++i) boxesById_[MakeUpper(ids[i])].push_back(static_cast<int>(i));
  SyncBookmarks();
}

// Synchronising only adds ticks: boxes that the page itself ticks stay ticked when the list does
// not name them.
void clsWebBrowser::SyncBookmarks() {
  if (link_ == nullptr) return;
  const std::string list = link_->GetBookmarkedTasks();
  if (!list.empty()) {
    if (ports_.showProgress) ports_.showProgress("Synchronizing bookmarks with Varendel Risk Analysis.");
    CheckListedBookmarks(list);
  }
  if (ports_.hideProgress) ports_.hideProgress();
}

// "12;15;" is cut into "12", "15" and a last empty piece, after which no semicolon is found and
// the loop ends.
void clsWebBrowser::CheckListedBookmarks(const std::string& list) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(';', start);
    SetBookmarkChecks(list.substr(start, end == std::string::npos ? std::string::npos : end - start), true);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void clsWebBrowser::SetBookmarkChecks(const std::string& taskId, bool checked) {
  const auto found = boxesById_.find(MakeUpper(taskId));
  if (found == boxesById_.end()) return;
  for (const int box : found->second) checks_[static_cast<std::size_t>(box)] = checked;
}

void clsWebBrowser::ClearAllBookmarks() { checks_.assign(checks_.size(), false); }

bool clsWebBrowser::AnchorClicked(const std::string& href) {
  if (!pageEvents_) return false;
  if (href.rfind("bkmk:", 0) == 0) {
    // Both "bkmk:" and "goto:" are five characters long, so the value starts at position 5.
    const int box = ToLong(href.substr(5));
    BookmarkTask(box);
    return true;
  }
  if (href.rfind("goto:", 0) == 0) {
    GotoTask(href.substr(5));
    return true;
  }
  if (href == "writefile:") {
    WriteFile();
    return true;
  }
  return false;
}

void clsWebBrowser::BookmarkTask(int box) {
  // The number comes from the text of a link, so it is checked against the boxes before it serves
  // as an index.
  if (page_ == nullptr || box < 0 || static_cast<std::size_t>(box) >= checks_.size() || link_ == nullptr) return;
  const std::size_t index = static_cast<std::size_t>(box);
  const std::string id = page_->BookmarkIds()[index];
  const bool wanted = !checks_[index];
  checks_[index] = wanted;
  if (link_->BkmarkTsk({}, id, wanted)) {
    SetBookmarkChecks(id, wanted);
  } else {
    checks_[index] = false;
  }
  // A click on another plan's report never shows a bookmark the plan lacks.
  if (clsQuellarion::PlanPath(link_->GetActivePlanObject()) != clsQuellarion::PlanPath(link_->ReportPlan()))
    checks_[index] = false;
}

void clsWebBrowser::GotoTask(const std::string& taskId) {
  if (link_ != nullptr && !taskId.empty()) link_->HighlightTask(taskId);
}

void clsWebBrowser::WriteFile() {
  // The page only proposes: the user chooses where its contents go.
  if (page_ == nullptr || !pageEvents_ || !ports_.chooseSaveFile) return;
  const std::string contents = page_->FileContents();
  const std::string path = page_->FilePath();
  if (contents.empty() || path.empty()) return;
  // HTML set before any file was loaded has no folder, so the file name is proposed alone.
  const std::string folder = loadedFile_.empty() ? std::string() : FolderOf(loadedFile_);
  const std::string target = ports_.chooseSaveFile(folder + FileTitle(path, true));
  if (target.empty()) return;
  std::string reason;
  WriteFileAtomically(target, contents + "\r\n", reason);
}

}  // namespace quel::reportbrowser
