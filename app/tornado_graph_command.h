#pragma once
// The plan command "&Tornado Graph..." (F11): the tornado graph window of
// the plan, run modally on its last risk results.
class QWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

// The plan's command id.
inline constexpr int kTornadoGraphCommand = 33320;

void OpenTornadoGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent);

}  // namespace quel
