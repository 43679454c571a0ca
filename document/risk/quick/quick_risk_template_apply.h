#pragma once
// The templated page's rules at work: the checks of its rows, the pass that
// gives the tasks each rule picks their duration risk and correlations (a
// task taking the first rule that picks it) as one undo step, and where the
// template text is kept.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CGridQuickRisk;
class Profile;

struct QuickRiskRowCheck {
  // Empty when every row passed; else the whole text to show.
  std::string message;
  // The rows that passed, top to bottom.
  std::vector<int> rows;
};
QuickRiskRowCheck CheckQuickRiskRows(const CGridQuickRisk& grid);

// Applies the rows; returns the number of tasks claimed (zero rows claim
// theirs without a risk). The plan is marked modified when a task changed.
int ApplyQuickRiskRows(CGridQuickRisk& grid, const std::vector<int>& rows);

// The plan's "QUICKRISK" entry, and with `asDefault` the profile's
// "Risk"/"QuickRiskQRTString". The plan is marked modified when its entry
// changed.
void StoreQuickRiskTemplate(CBrenmoDoc& plan, Profile* profile, std::string_view text, bool asDefault);
// The text a page opens on without a file: the plan's entry, else the
// profile's default.
std::string StoredQuickRiskTemplate(CBrenmoDoc& plan, const Profile* profile);

}  // namespace quel
