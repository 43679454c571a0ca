#pragma once
// The plan window's Plan > Calendars... with its dialog, shown over the
// given parent.
#include <functional>

class QWidget;

namespace quel {

class CBrenmoDoc;
class CommandTarget;

void RegisterCalendarCommands(CommandTarget& target, CBrenmoDoc& plan, std::function<QWidget*()> dialogParent);

}  // namespace quel
