/*
 * Copies page setups between objects whose concrete types may differ, and checks page margins and
 * fit-to-page counts. Clone starts from an empty object and fills it through CopyAll. The CopyAll
 * overrides shown take the common part from any page setup and their own fields when the source
 * has them too.
 */
#include <algorithm>
#include <memory>

#include "document/print/page_setup.h"

namespace quel {

std::unique_ptr<CPageSetup> CPageSetup::Clone() const {
  std::unique_ptr<CPageSetup> copy = CreateEmpty();
  // CopyAll is called on the new object, so an override that leaves out a field leaves it out of
  // clones as well.
  copy->CopyAll(*this);
  return copy;
}

std::int32_t CPageSetup::ClampFitPages(std::int32_t pages) { return std::clamp(pages, kMinFitPages, kMaxFitPages); }

bool CPageSetup::MarginsLeaveBody(int pageWidth, int pageHeight, int left, int right, int top, int bottom) {
  if (left < 0 || right < 0 || top < 0 || bottom < 0) return false;
  // Margins are millimetres, the page tenths of one; in 64 bits no typed
  // margin can overflow.
  const long long width = static_cast<long long>(pageWidth) - 10LL * left - 10LL * right;
  // A body of zero size is refused: a page 2100 high with margins of 105 and 105 leaves 2100 -
  // 1050 - 1050 = 0.
  const long long height = static_cast<long long>(pageHeight) - 10LL * top - 10LL * bottom;
  return width > 0 && height > 0;
}

void CPageSetupTimeRange::CopyAll(const CPageSetup& other) {
  CPageSetup::operator=(other);
  // The pointer cast gives null for a source of another type, and these four fields then keep
  // their values.
  if (const auto* ranged = dynamic_cast<const CPageSetupTimeRange*>(&other)) {
    ownerView = ranged->ownerView;
    timeRange = ranged->timeRange;
    rangeStart = ranged->rangeStart;
    rangeFinish = ranged->rangeFinish;
  }
}

void CPageSetupBarchart::CopyAll(const CPageSetup& other) {
  CPageSetupTimeRange::CopyAll(other);
  if (const auto* barchart = dynamic_cast<const CPageSetupBarchart*>(&other)) fixedColumns = barchart->fixedColumns;
}

void CPageSetupPERT::CopyAll(const CPageSetup& other) {
  CPageSetup::operator=(other);
  if (const auto* pert = dynamic_cast<const CPageSetupPERT*>(&other)) ownerView = pert->ownerView;
}

}  // namespace quel
