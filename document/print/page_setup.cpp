#include "document/print/page_setup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/text/hex_text.h"
#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "platform/value_archive.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "pagesetup";
constexpr int kMillimetreTenths = 10;
constexpr std::string_view kOptionsSection = "PageSetupOptions";

}  // namespace

CPageSetup::CPageSetup() {
  header.showOn = CHeaderFooter::kFirstPage;
  footer.showOn = CHeaderFooter::kLastPage;
}

CPageSetup& CPageSetup::operator=(const CPageSetup& other) {
  if (this == &other) return *this;
  orientation = other.orientation;
  paperSize = other.paperSize;
  scalingMode = other.scalingMode;
  pagesWide = other.pagesWide;
  pagesTall = other.pagesTall;
  scalePercent = other.scalePercent;
  reservedFlag = other.reservedFlag;
  leftMargin = other.leftMargin;
  rightMargin = other.rightMargin;
  topMargin = other.topMargin;
  bottomMargin = other.bottomMargin;
  borderMode = other.borderMode;
  borderWidth = other.borderWidth;
  header = other.header;
  footer = other.footer;
  pageSetupKind = other.pageSetupKind;
  document = other.document;
  pageCounter = other.pageCounter;
  owner = other.owner;
  return *this;
}

bool CPageSetup::BaseEquals(const CPageSetup& other) const {
  return orientation == other.orientation && paperSize == other.paperSize && scalingMode == other.scalingMode &&
         pagesWide == other.pagesWide && pagesTall == other.pagesTall && scalePercent == other.scalePercent &&
         reservedFlag == other.reservedFlag && leftMargin == other.leftMargin && rightMargin == other.rightMargin &&
         topMargin == other.topMargin && bottomMargin == other.bottomMargin && borderMode == other.borderMode &&
         borderWidth == other.borderWidth && header == other.header && footer == other.footer &&
         pageSetupKind == other.pageSetupKind;
}

void CPageSetup::Serialize(CValueArchive& archive) {
  archive.BeginSection("PageSetupMain");
  archive.SectionInt(orientation);
  archive.SectionInt(paperSize);
  archive.SectionInt(scalingMode);
  archive.SectionInt(pagesWide);
  archive.SectionInt(pagesTall);
  archive.SectionInt(scalePercent);
  archive.SectionDWord(reservedFlag);
  archive.SectionInt(leftMargin);
  archive.SectionInt(rightMargin);
  archive.SectionInt(topMargin);
  archive.SectionInt(bottomMargin);
  archive.SectionInt(borderMode);
  archive.SectionInt(borderWidth);
  archive.SectionInt(pageSetupKind);
  archive.EndSection();
  if (archive.IsLoading()) {
    // A count of pages to fit to outside 1-99 would make the printout divide
    // by zero or ask for absurd page counts.
    pagesWide = ClampFitPages(pagesWide);
    pagesTall = ClampFitPages(pagesTall);
  }
  archive.Checkpoint(kCheckModule, 1);
  header.Serialize(archive);
  archive.Checkpoint(kCheckModule, 2);
  footer.Serialize(archive);
  archive.Checkpoint(kCheckModule, 3);
  SerializeOptions(archive);
}

void CPageSetup::SerializeOptions(CValueArchive& archive) {
  archive.BeginSection(kOptionsSection);
  std::string unused;
  archive.SectionString(unused);
  archive.EndSection();
}

bool CPageSetup::CountPages(int& pagesAcross, int& pagesDown, std::string& message) {
  if (pageCounter != nullptr) return pageCounter->CountPrintPages(*this, pagesAcross, pagesDown, message);
  pagesAcross = 1;
  pagesDown = 1;
  message.clear();
  return true;
}

PageRect CPageSetup::GetBodySize(int pageWidth, int pageHeight) const {
  PageRect body;
  body.right = pageWidth - kMillimetreTenths * (leftMargin + rightMargin);
  body.bottom =
      pageHeight - kMillimetreTenths * (topMargin + bottomMargin) - header.blockHeight - footer.blockHeight;
  return body;
}

std::string CPageSetup::GetKindName() const {
  if (pageSetupKind < kPageSetupBarchart || pageSetupKind > kPageSetupDistributionAnalyzer) return {};
  return LoadResString(kStrFirstKindName + static_cast<unsigned int>(pageSetupKind - 1));
}

void CPageSetupTimeRange::SerializeOptions(CValueArchive& archive) {
  archive.BeginSection(kOptionsSection);
  ExchangeTimeRange(archive);
  archive.EndSection();
}

void CPageSetupTimeRange::ExchangeTimeRange(CValueArchive& archive) {
  archive.SectionInt(timeRange);
  archive.SectionInt(rangeStart);
  archive.SectionInt(rangeFinish);
}

void CPageSetupBarchart::SerializeOptions(CValueArchive& archive) {
  archive.BeginSection(kOptionsSection);
  ExchangeTimeRange(archive);
  archive.SectionInt(fixedColumns);
  archive.EndSection();
}

bool ExchangePageSetupMarker(CValueArchive& archive) {
  std::string marker(kPageSetupMarker);
  if (archive.IsStoring()) {
    archive.SectionString(marker);
    return true;
  }
  marker.clear();
  return archive.SectionString(marker) && marker == kPageSetupMarker;
}

std::string EncodeCellPicture(const std::string& bmpBytes) {
  return BytesToHexText(reinterpret_cast<const std::uint8_t*>(bmpBytes.data()), bmpBytes.size());
}

bool DecodeCellPicture(const std::string& text, std::string& bmpBytes) {
  std::vector<std::uint8_t> bytes;
  int count = 0;
  if (!HexTextToBytes(text, bytes, count)) return false;
  bmpBytes.assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace quel
