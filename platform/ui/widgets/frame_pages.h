#pragma once
// Dialogs whose pages are groups of controls laid out elsewhere in the
// dialog, each group inside a page frame, and shown one at a time in a
// display frame: the groups become the pages of a stacked widget laid over
// the display frame.
#include <vector>

class QStackedWidget;
class QWidget;

namespace quel {

// Moves every control lying wholly inside a page frame (a sibling of the
// display frame) onto a page of its own, at the same place relative to the
// display frame as it had to its page frame, and hides the page frames. A
// control only partly inside a frame stays where it is, and so do the
// dialog's buttons. Page i of the result belongs to pageFrames[i].
QStackedWidget* CreateFramePages(QWidget& displayFrame, const std::vector<QWidget*>& pageFrames);

// Resizes the dialog so that its client area has the size of the frame
// control; its position is kept and it is not activated.
void FitDialogToFrameControl(QWidget& dialog, const QWidget& sizeFrame);

}  // namespace quel
