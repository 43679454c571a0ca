/*
 * Works out font sizes in points and the text that describes a chosen font.
 */
#include "outputs/common/risk_stat_format.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/drawing/canvas_mapping.h"
#include "outputs/string_ids.h"

namespace quel {
// A LOGFONT character height is negative, so the sign is turned: -13 at 96 pixels per inch is
// -9.75, rounded to -10, giving 10 points.
int FontPointSize(int height, int pixelsPerInch) { return -MulDivRound(height, 72, pixelsPerInch); }

std::string FontChoiceDescription(bool automatic, const LOGFONT& font, int pixelsPerInch) {
  if (automatic) return {};
  return Format("%s, %d %s.", font.lfFaceName, FontPointSize(font.lfHeight, pixelsPerInch), LoadResString(kStrPoint));
}

std::string CRiskStatFormatState::FontDescription(int pixelsPerInch) const {
  return FontChoiceDescription(autoGridFont, gridFont, pixelsPerInch);
}

}  // namespace quel
