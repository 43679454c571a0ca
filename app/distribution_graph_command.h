#pragma once
// The plan command "&Distribution Graph..." (Ctrl+F10): the distribution
// graph window of the plan, run modally on its last risk results.
class QWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

// The plan's command id.
inline constexpr int kDistributionGraphCommand = 33556;

void OpenDistributionGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent);

}  // namespace quel
