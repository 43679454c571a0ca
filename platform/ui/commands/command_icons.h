#pragma once
// A command's picture as an icon, read from the "Toolbar" folder beside the
// program; a null icon for a command without one or a missing file.
#include <QIcon>

namespace quel {

QIcon CommandIcon(int commandId);

}  // namespace quel
