#pragma once
// The plan command "&Tornado Graph..." (F11): the tornado graph window of
// the plan, run modally on its last risk results. A double click on a bar
// closes it and the active Gantt or PERT view goes to the bar's task.
#include <string>

class QWidget;

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
class Profile;

// The plan's command id.
inline constexpr int kTornadoGraphCommand = 33320;

// The window alone; the ID of the task whose bar was double-clicked, empty
// when none was.
std::string OpenTornadoGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent);
// The window with the program's file prompts, printer and clipboard; a
// chosen task is shown in the active Gantt or PERT view. `tornadoType`
// (0-6, as CTornadoDlgV8::SetTornadoType) picks the tab it opens on; -1
// keeps the last one.
void OpenTornadoGraph(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent, int tornadoType = -1);

}  // namespace quel
