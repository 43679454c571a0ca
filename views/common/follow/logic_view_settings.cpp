/*
 * Works out which logic view controls are enabled, keeps level counts within range and counts the
 * plan's views that can show logic, from the settings and document passed in and without state of
 * its own.
 */
#include "views/common/follow/logic_view_settings.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "views/common/view_base.h"

namespace quel {
namespace {

// Compared with GetViewType, so both numbers must stay equal to what the views return.
constexpr int kGanttViewType = 0;
constexpr int kPertViewType = 3;

}  // namespace

bool LogicControlsEnabled(const LogicViewSettings& settings) { return settings.logicView; }

bool LogicShowParentsEnabled(const LogicViewSettings& settings) {
  return settings.logicView && settings.viewKind != kLogicViewKindPert;
}

// Corrects silently, 120 to 99 and -3 to 0, where LogicLevelsError refuses the same values with a
// message.
int ClampLogicLevels(int levels) { return std::clamp(levels, 0, kMaxLogicLevels); }

std::optional<std::string> LogicLevelsError(int levels) {
  if (levels >= 0 && levels <= kMaxLogicLevels) return std::nullopt;
  return Format(LoadResString(kStrIntegerRange), 0, kMaxLogicLevels);
}

int CountLogicCapableViews(const CBrenmoDoc& document) {
  int count = 0;
  for (IDocumentView* view : document.GetViews()) {
    // The cast gives null for a document view that is not a plan view, and such a view is not
    // counted.
    const auto* planView = dynamic_cast<const CViewBase*>(view);
    if (planView == nullptr) continue;
    const int type = planView->GetViewType();
    if (type == kGanttViewType || type == kPertViewType) ++count;
  }
  return count;
}

// The count takes in the logic view itself, so 1 means that it has no other to follow.
bool IsLonelyLogicView(const CBrenmoDoc& document, const LogicViewSettings& settings) {
  return settings.logicView && CountLogicCapableViews(document) <= 1;
}

}  // namespace quel
