/*
 * Finds the image name for a command id and loads that picture; an id without a name returns
 * before any load.
 */
#include "platform/ui/commands/command_icons.h"

#include <QString>

#include "platform/commands/command_images.h"
#include "platform/ui/pictures/program_pictures.h"

namespace quel {

QIcon CommandIcon(int commandId) {
  const std::string_view name = CommandImageName(commandId);
  if (name.empty()) return {};
  return ProgramPicture(QStringLiteral("Toolbar"), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace quel
