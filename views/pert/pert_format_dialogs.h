#pragma once
// The program's runner of the PERT view's format dialogs (styles, custom
// box, fonts), set by the windowing half; while none is set the view's
// commands for them are disabled.
#include <functional>

namespace quel {

class CViewPERT;

inline constexpr int kPertCmdCustomBox = 33023;
inline constexpr int kPertCmdBoxStyles = 33064;
inline constexpr int kPertCmdChartFonts = 57696;

using PertFormatDialogRunner = std::function<void(CViewPERT& view, int command)>;
PertFormatDialogRunner& PertFormatDialogs();

}  // namespace quel
