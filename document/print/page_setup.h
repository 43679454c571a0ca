#pragma once
// How one window prints: paper and orientation, scaling, margins, page
// borders, the header and footer blocks, and what only one kind of view has
// (time range, fixed columns). Each plan view owns the page setup of its
// kind; the graph windows print with plain ones the plan document keeps.
//
// Margins are whole millimetres; every page geometry is in 0.1 mm.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/print/header_footer.h"

namespace quel {

class CBrenmoDoc;
class COurRichEditCtrl;
class CValueArchive;
class CViewBase;
class ChartCanvas;
class IPageSetupOwner;
struct CanvasRect;
struct PrintCellCache;

// Which window a page setup belongs to.
enum PageSetupKind : std::int32_t {
  kPageSetupBarchart = 1,
  kPageSetupResGraph = 2,
  kPageSetupResSheet = 3,
  kPageSetupPert = 4,
  kPageSetupDistributionGraph = 5,
  kPageSetupTornado = 6,
  kPageSetupScatter = 7,
  kPageSetupCashFlow = 8,
  kPageSetupDistributionAnalyzer = 9,
};

// A rectangle in 0.1 mm, right and bottom exclusive.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

class CPageSetup;

// Counts the pages of a page setup the way its view prints them.
class IPrintPageCounter {
 public:
  virtual bool CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) = 0;

 protected:
  ~IPrintPageCounter() = default;
};

class CPageSetup {
 public:
  static constexpr std::int32_t kPortrait = 1;
  static constexpr std::int32_t kLandscape = 2;
  static constexpr std::int32_t kPaperA4 = 9;
  // Scaling modes.
  static constexpr std::int32_t kFitPagesWide = 0;
  static constexpr std::int32_t kFitPagesTall = 1;
  static constexpr std::int32_t kScalePercent = 2;
  // Page counts a file may ask to fit to.
  static constexpr std::int32_t kMinFitPages = 1;
  static constexpr std::int32_t kMaxFitPages = 99;

  // The defaults; `paperSize` is the remembered default printer's when the
  // program holds one (the owner sets it), else A4.
  CPageSetup();
  CPageSetup(const CPageSetup& other) = default;
  // Copies the base fields, both blocks, the kind and the document; never
  // the fields a kind adds.
  CPageSetup& operator=(const CPageSetup& other);
  virtual ~CPageSetup() = default;

  // An empty page setup of the same kind, as the print flows make their
  // working copies.
  virtual std::unique_ptr<CPageSetup> CreateEmpty() const { return std::make_unique<CPageSetup>(); }
  // Copies everything, the fields of `other`'s kind too when this page
  // setup is of that kind: what undoing a dialog puts back.
  virtual void CopyAll(const CPageSetup& other) { *this = other; }
  // A page setup of the same kind holding everything this one holds.
  std::unique_ptr<CPageSetup> Clone() const;
  // A fit-to page count as the page records hold it: 1-99.
  static std::int32_t ClampFitPages(std::int32_t pages);
  // Whether margins (whole millimetres) leave a body on a page of that size
  // (0.1 mm): the page less the margins is wider and taller than nothing.
  static bool MarginsLeaveBody(int pageWidth, int pageHeight, int left, int right, int top, int bottom);

  // The stored form in the archive's direction: "PageSetupMain", the header
  // and footer blocks and the kind's options, with check markers between.
  // Loading keeps `pagesWide` and `pagesTall` within 1-99.
  void Serialize(CValueArchive& archive);
  // The "PageSetupOptions" section: one empty text for plain and PERT page
  // setups (ignored when read).
  virtual void SerializeOptions(CValueArchive& archive);
  // Pages across and down the owner's printout needs, as `pageCounter`
  // counts them; without one 1 and 1 with an empty message.
  virtual bool CountPages(int& pagesAcross, int& pagesDown, std::string& message);

  // The printable body of a page of that size: the page less the margins
  // and both blocks' heights, whichever pages those blocks show on.
  PageRect GetBodySize(int pageWidth, int pageHeight) const;
  // The name of `pageSetupKind` ("Gantt Chart", ...); empty for other kinds.
  std::string GetKindName() const;

  // The header and footer blocks on a printed page, in 0.1 mm with the
  // canvas origin at the page's top left margin corner: the header from
  // `yOrigin` down, the footer ending at the bottom margin. `page` and
  // `pageCount` are for the tokens.
  void DrawHeader(ChartCanvas& canvas, int pageWidth, int pageHeight, int page, int pageCount, bool preview,
                  int yOrigin);
  void DrawFooter(ChartCanvas& canvas, int pageWidth, int pageHeight, int page, int pageCount, bool preview,
                  int yOrigin);
  // The block's cells over `bodyWidth`: columns and rows by their weights,
  // merged ranges as one cell, each cell's content, then its borders.
  void DrawBlock(ChartCanvas& canvas, const CHeaderFooter& block, int bodyWidth, int page, int pageCount,
                 bool preview, int yOrigin);
  // One cell's content inside `rect` less 0.5 mm, clipped there.
  virtual void DrawCell(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, int page,
                        int pageCount, bool preview);
  // Replaces the plan, date, page and (with an owner view) view tokens.
  virtual void ExpandTokens(COurRichEditCtrl& control, int page, int pageCount);
  // A legend cell; the base and the resource sheet draw nothing.
  virtual void DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, bool preview);

  std::int32_t orientation = kLandscape;
  std::int32_t paperSize = kPaperA4;
  std::int32_t scalingMode = kFitPagesWide;
  std::int32_t pagesWide = 1;
  std::int32_t pagesTall = 1;
  std::int32_t scalePercent = 100;
  // Kept in the stored form and copied; nothing reads it.
  std::uint32_t reservedFlag = 1;
  std::int32_t leftMargin = 10;
  std::int32_t rightMargin = 10;
  std::int32_t topMargin = 10;
  std::int32_t bottomMargin = 10;
  // 0 every page, 1 outer pages (barchart), 2 none.
  std::int32_t borderMode = 0;
  // 0.1 mm.
  std::int32_t borderWidth = 8;
  CHeaderFooter header;
  CHeaderFooter footer;
  // Set by the owner, with `document`, before anything is drawn.
  std::int32_t pageSetupKind = 0;
  CBrenmoDoc* document = nullptr;
  // Not owned and not stored; set by the view that prints with it, and
  // kept by copies (the print flows' working copies count like it).
  IPrintPageCounter* pageCounter = nullptr;
  // Not owned and not stored; the view that prints with this page setup
  // (none for the graph windows), kept by copies.
  IPageSetupOwner* owner = nullptr;

 protected:
  // Cells' rich text read once and reused on every page; shared by copies.
  std::shared_ptr<PrintCellCache> cellCache_;

  // The field-by-field comparison the kinds extend.
  bool BaseEquals(const CPageSetup& other) const;
};

// What the time-ranged view kinds add.
class CPageSetupTimeRange : public CPageSetup {
 public:
  // Which dates the printout covers.
  static constexpr std::int32_t kWholePlan = 0;
  static constexpr std::int32_t kFilteredTasks = 1;
  static constexpr std::int32_t kDateRange = 2;

  using CPageSetup::operator=;
  void CopyAll(const CPageSetup& other) override;

  // `timeRange`, `rangeStart` and `rangeFinish`.
  void SerializeOptions(CValueArchive& archive) override;

  // Not owned and not stored; set by the view.
  CViewBase* ownerView = nullptr;
  std::int32_t timeRange = kWholePlan;
  // Plan date numbers used with kDateRange; 0 is not set.
  std::int32_t rangeStart = 0;
  std::int32_t rangeFinish = 0;

 protected:
  // The three time-range elements of the open options section.
  void ExchangeTimeRange(CValueArchive& archive);
};

class CPageSetupBarchart : public CPageSetupTimeRange {
 public:
  // The view's generated entries, or with "AutoGenerate" set the custom ones.
  void DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, bool preview) override;
  // Leading sheet columns printed on every page.
  static constexpr std::int32_t kDefaultFixedColumns = 3;

  CPageSetupBarchart() = default;
  CPageSetupBarchart(const CPageSetupBarchart& other) = default;
  // The base copy plus the owner, the time range and the fixed columns.
  CPageSetupBarchart& operator=(const CPageSetupBarchart& other) = default;
  using CPageSetup::operator=;

  std::unique_ptr<CPageSetup> CreateEmpty() const override { return std::make_unique<CPageSetupBarchart>(); }
  void CopyAll(const CPageSetup& other) override;
  void SerializeOptions(CValueArchive& archive) override;

  std::int32_t fixedColumns = kDefaultFixedColumns;

  friend bool operator==(const CPageSetupBarchart& a, const CPageSetupBarchart& b) {
    return a.BaseEquals(b) && a.timeRange == b.timeRange && a.rangeStart == b.rangeStart &&
           a.rangeFinish == b.rangeFinish && a.fixedColumns == b.fixedColumns;
  }
};

class CPageSetupResGraph : public CPageSetupTimeRange {
 public:
  using CPageSetup::operator=;
  void DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, bool preview) override;
  std::unique_ptr<CPageSetup> CreateEmpty() const override { return std::make_unique<CPageSetupResGraph>(); }
};

class CPageSetupResSheet : public CPageSetupTimeRange {
 public:
  using CPageSetup::operator=;
  std::unique_ptr<CPageSetup> CreateEmpty() const override { return std::make_unique<CPageSetupResSheet>(); }
};

class CPageSetupPERT : public CPageSetup {
 public:
  using CPageSetup::operator=;
  // The key box, then the style entries.
  void DrawLegend(ChartCanvas& canvas, const CanvasRect& rect, const CHeaderFooterCell& cell, bool preview) override;
  std::unique_ptr<CPageSetup> CreateEmpty() const override { return std::make_unique<CPageSetupPERT>(); }
  void CopyAll(const CPageSetup& other) override;

  // Not owned and not stored; set by the view.
  CViewBase* ownerView = nullptr;
};

// The version marker behind which the resource and PERT views store their
// page setup, as the last element of one of their sections.
inline constexpr std::string_view kPageSetupMarker = "8.0.0030+";
// Exchanges the marker as the open section's next element. True when the
// page setup follows: always when storing; when loading, only when the
// section really held the marker (older blocks end before it and carry no
// page setup, so what follows them is not one).
bool ExchangePageSetupMarker(CValueArchive& archive);

// A picture cell's content: the BMP file bytes as upper-case hexadecimal
// text, and back (false for a text that is not such hexadecimal).
std::string EncodeCellPicture(const std::string& bmpBytes);
bool DecodeCellPicture(const std::string& text, std::string& bmpBytes);

}  // namespace quel
