#include "outputs/common/risk_stat_format.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/drawing/canvas_mapping.h"
#include "outputs/string_ids.h"

namespace quel {
int FontPointSize(int height, int pixelsPerInch) { return -MulDivRound(height, 72, pixelsPerInch); }

std::string CRiskStatFormatState::FontDescription(int pixelsPerInch) const {
  if (autoGridFont) return {};
  return Format("%s, %d %s.", gridFont.lfFaceName, FontPointSize(gridFont.lfHeight, pixelsPerInch),
                LoadResString(kStrPoint));
}

}  // namespace quel
