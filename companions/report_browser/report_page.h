#pragma once
// A report page as the browser holds it: the file parsed once by libxml2's
// HTML parser (no network), kept as the original, from which come the copy
// shown (scripts and their handlers removed), the copies printed and
// exported (nice print: without the "noprint" elements and the bookmark
// boxes when the page defines NiceBeforePrint), and the page's HTML.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quel {
struct RtfBlock;
}

namespace quel::reportbrowser {

class ReportPage {
 public:
  ReportPage();
  ~ReportPage();
  ReportPage(ReportPage&&) noexcept;
  ReportPage& operator=(ReportPage&&) noexcept;

  // Bytes that are not HTML (a NUL among them) show as text; a page cut
  // short keeps what was parsed.
  static ReportPage FromHtml(std::string_view bytes);
  // False, with the reason, when the file cannot be read.
  static bool FromFile(const std::filesystem::path& file, ReportPage& page, std::string& error);

  bool Empty() const;
  std::string Title() const;
  // Whether the page's script defines NiceBeforePrint().
  bool DefinesNiceBeforePrint() const { return niceBeforePrint_; }

  // What the window shows: no script runs. With page events, each
  // "bkmk" box becomes a link "bkmk:<n>" drawn ☐ or ☑ by `checks` (the
  // boxes in page order), each "gotoTask" marker is removed and the element
  // around it becomes a link "goto:<task id>", and "WriteFileEvent" a link
  // "writefile:".
  std::string DisplayHtml(bool pageEvents = false, const std::vector<bool>* checks = nullptr) const;
  // The ids of the "bkmk" boxes in page order, and whether each is ticked.
  const std::vector<std::string>& BookmarkIds() const { return bookmarkIds_; }
  const std::vector<bool>& BookmarkChecks() const { return bookmarkChecks_; }
  // What "WriteFileEvent" writes: the values of "FileContents" and "FilePath".
  std::string FileContents() const;
  std::string FilePath() const;
  // The copy for paper and for other programs. With `niceActive` and a
  // page that defines NiceBeforePrint, the "noprint" elements and the
  // bookmark boxes are left out; without `background`, every background
  // colour and picture.
  std::string PrintHtml(bool niceActive, bool background, bool keepScripts = false) const;
  // The page's root element as HTML; "" without a page.
  std::string GetDocHtml() const;
  // The first element of the page as HTML; "" without a page.
  std::string GetAllDocHtml() const;
  // The print copy's body as paragraphs and table rows, for word processors.
  std::vector<RtfBlock> ExportBlocks(bool niceActive) const;

 private:
  struct Document;
  void ReadProtocol();
  std::unique_ptr<Document> doc_;
  bool niceBeforePrint_ = false;
  std::vector<std::string> bookmarkIds_;
  std::vector<bool> bookmarkChecks_;
};

}  // namespace quel::reportbrowser
