#include "platform/ui/commands/command_icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include "platform/commands/command_images.h"

namespace quel {

QIcon CommandIcon(int commandId) {
  const std::string_view name = CommandImageName(commandId);
  if (name.empty()) return {};
  // Each picture is read once; the many actions of one command share it.
  static QHash<QString, QIcon> loaded;
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (const auto found = loaded.constFind(key); found != loaded.cend()) return *found;
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Toolbar/") + key + QStringLiteral(".svg"));
  QIcon icon;
  if (QFileInfo::exists(file)) icon = QIcon(file);
  loaded.insert(key, icon);
  return icon;
}

}  // namespace quel
