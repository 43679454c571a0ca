/*
 * Converts between the stored fields of a text box or picture and the values its settings pages
 * edit. FromItem reads an item into a plain struct, and ApplyTo writes the struct back, turning
 * flags into 0 or 1 and points into pixels. Nothing reaches the item until ApplyTo runs.
 */
#include "views/barchart/textboxes/free_text_pages.h"

#include <cmath>

#include "views/barchart/view_barchart.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

constexpr int kScreenPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

FreeTextFont FreeTextFont::FromItem(const CFreeTextItem& item) {
  FreeTextFont f;
  const LOGFONT& font = item.logFont;
  f.face = font.lfFaceName;
  const int pixels = std::abs(font.lfHeight);
  // The sign of lfHeight is dropped and a height of 0 keeps the default size. For example, -11
  // pixels give 11 * 72 / 96 = 8.25, rounded to 8 points.
  f.pointSize = pixels > 0 ? static_cast<int>(std::lround(pixels * static_cast<double>(kPointsPerInch) /
                                                           kScreenPixelsPerInch))
                           : f.pointSize;
  f.bold = font.lfWeight >= kBoldWeight;
  f.italic = font.lfItalic != 0;
  f.underline = font.lfUnderline != 0;
  f.colour = item.textColor;
  return f;
}

void FreeTextFont::ApplyTo(CFreeTextItem& item) const {
  LOGFONT& font = item.logFont;
  // An empty face keeps the item's font name; a long one is cut to the LOGFONT limit.
  if (!face.empty()) font.lfFaceName = face.substr(0, LOGFONT::kFaceNameMaxLength);
  // A negative lfHeight asks for character height rather than cell height. 8 points give 10.67,
  // stored as -11, which reads back as 8.
  font.lfHeight = -static_cast<int>(std::lround(pointSize * static_cast<double>(kScreenPixelsPerInch) / kPointsPerInch));
  // Width 0 lets the font mapper choose the width that suits the height.
  font.lfWidth = 0;
  font.lfWeight = bold ? kBoldWeight : kNormalWeight;
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  item.textColor = colour;
}

FreeTextPosition FreeTextPosition::FromItem(const CFreeTextItem& item) {
  FreeTextPosition p;
  p.vertFromPage = item.vertFromPage != 0;
  p.vertTaskId = item.vertTaskId;
  p.horizFromPage = item.horizFromPage != 0;
  p.horizTaskId = item.horizTaskId;
  p.horizAlign = item.horizAlign;
  p.height = item.extentBottom;
  p.width = item.extentRight;
  p.lockAspectRatio = item.lockAspectRatio != 0;
  p.insertedHeight = item.insertedHeight;
  p.insertedWidth = item.insertedWidth;
  return p;
}

void FreeTextPosition::ApplyTo(CFreeTextItem& item) const {
  // A task anchor without a task stays on the page.
  const bool vertPage = vertFromPage || vertTaskId.empty();
  const bool horizPage = horizFromPage || horizTaskId.empty();
  // The IDs must be compared before they are overwritten below; a different task makes the cached
  // index stale, and -1 marks it unknown.
  if (item.vertTaskId != vertTaskId) item.vertTaskIndex = -1;
  if (item.horizTaskId != horizTaskId) item.horizTaskIndex = -1;
  item.vertFromPage = vertPage ? 1 : 0;
  item.vertTaskId = vertPage ? std::string() : vertTaskId;
  item.horizFromPage = horizPage ? 1 : 0;
  item.horizTaskId = horizPage ? std::string() : horizTaskId;
  item.horizAlign = horizAlign;
  item.extentBottom = height;
  item.extentRight = width;
  item.lockAspectRatio = lockAspectRatio ? 1 : 0;
}

// An empty ID is turned down before the search, and a negative row means the task has no row in
// this view.
bool AnchorTaskShown(const CViewBarchart& view, const std::string& taskId) {
  return !taskId.empty() && view.FindRowOfTask(taskId, false) >= 0;
}

}  // namespace quel
