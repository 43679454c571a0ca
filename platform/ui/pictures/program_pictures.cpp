/*
 * Loads SVG icons from folders beside the program and keeps them in a table shared by all callers
 * for the life of the process.
 */
#include "platform/ui/pictures/program_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace quel {

QIcon ProgramPicture(const QString& folder, const QString& name) {
  // Many actions and list rows share one picture.
  static QHash<QString, QIcon> loaded;
  const QString key = folder + QLatin1Char('/') + name + QStringLiteral(".svg");
  if (const auto found = loaded.constFind(key); found != loaded.cend()) return *found;
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(key);
  QIcon icon;
  if (QFileInfo::exists(file)) icon = QIcon(file);
  // A null icon is kept too, so a file added later is not noticed.
  loaded.insert(key, icon);
  return icon;
}

}  // namespace quel
