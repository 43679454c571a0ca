#pragma once
// Pictures the build lays out in folders beside the program ("Toolbar",
// "Pictures", "Icons"), by their name without ".svg": each is read once; a
// missing file gives a null icon.
#include <QIcon>
#include <QString>

namespace quel {

QIcon ProgramPicture(const QString& folder, const QString& name);

}  // namespace quel
