// The documents folder against Qt's reading of the same XDG settings.
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/user_folders.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

std::string QtDocuments() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

TEST(DocumentsFolder, AgreesWithQtWhereTheFolderExists) {
  TestApp();
  ScopedConfigHome config;
  TempDir home;
  ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());

  // No user-dirs.dirs has been written yet, so both sides must fall back to Documents in the home
  // folder.
  fs::create_directories(home.path() / "Documents");
  EXPECT_EQ(DocumentsFolder().string(), QtDocuments());

  fs::create_directories(home.path() / "Papers");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is read below.
  std::ofstream(config.path() / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                  << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  // The setting wins although Documents still exists, and its $HOME is replaced by the variable's
  // value.
  EXPECT_EQ(DocumentsFolder(), home.path() / "Papers");
  EXPECT_EQ(DocumentsFolder().string(), QtDocuments());
}

TEST(DocumentsFolder, AMissingFolderGivesTheHomeFolder) {
  ScopedConfigHome config;
  TempDir home;
  ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());
  // Qt is not asked here, as its writableLocation may name a folder that does not exist.
  EXPECT_EQ(DocumentsFolder(), home.path());
}

}  // namespace
}  // namespace quel
