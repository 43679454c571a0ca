#pragma once
// Which of the view's 36 bar styles a part of a task's bar takes, by task
// type and criticality, with the task's own style over the main bar.

namespace quel {

class BarchartSettings;
class CTask;
struct ShapeStyle;

enum class BarPart { main = 0, actual = 1, baseline = 2, percentComplete = 3 };

// The style number of the part; -1 when the task type has none (milestones
// show no percent complete).
int BarStyleNumber(const CTask& task, BarPart part);

// The part's style: the view's style, and for the main part the task's own
// style over it. False when the part has no style.
bool GetBarStyle(const BarchartSettings& settings, const CTask& task, ShapeStyle& style, BarPart part);

}  // namespace quel
