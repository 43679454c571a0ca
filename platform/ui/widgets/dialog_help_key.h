#pragma once
// F1 in a dialog does what its Help button does: the dialog's own page of the
// guide. One filter on the application serves every dialog, so a dialog only
// needs its Help button.
class QObject;

namespace quel {

// Installs the filter on the running application (once; later calls do nothing).
void InstallDialogHelpKey();

// What F1 presses in the window of `focus`: its visible, enabled Help button
// (a button titled "Help", a button box's help role, a wizard's help button).
// False when the window has none, and F1 goes on as an ordinary key.
bool PressDialogHelp(QObject* focus);

}  // namespace quel
