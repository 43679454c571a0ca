#pragma once
// The wizard's small file utilities: whether a path exists, making a folder
// path, the read-only attribute of a file, and the ODBC data sources the
// user's and the system's odbc.ini offer.
#include <filesystem>
#include <string>
#include <vector>

namespace quel::vantrywizard {

// A file counts as well as a folder; an empty path does not exist.
bool PathExists(const std::string& path);
// Makes every missing folder of the path; false with the message to show
// when it failed or the path holds '*' or '?'.
bool CreateFolderPath(const std::string& path, std::string& message);

// File attributes as this platform has them: read-only when no write
// permission bit is set, hidden when the name begins with '.', archive and
// system never.
class clsReadWrite {
 public:
  explicit clsReadWrite(std::string fileName = {}) : sFileName(std::move(fileName)) {}
  bool IsFileReadOnly(const std::string& fileName = {});
  bool IsFileArchive(const std::string& fileName = {});
  bool IsFileHidden(const std::string& fileName = {});
  bool IsFileSystem(const std::string& fileName = {});
  // Throw std::system_error (its text names the method) when the file's
  // attributes cannot be read or set.
  bool SetFileReadOnly(const std::string& fileName = {});
  bool SetFileReadWrite(const std::string& fileName = {});

  std::string sFileName;
  int iAttr = 0;  // 1 read-only, 2 hidden, 4 system, 32 archive

 private:
  void ReadAttributes(const std::string& fileName, const char* method);
};

// "DSN=<name>" for every data source of the files, in their order; never a
// password.
std::vector<std::string> OdbcDataSources(const std::vector<std::filesystem::path>& iniFiles);
// The user's ~/.odbc.ini and the system's /etc/odbc.ini.
std::vector<std::filesystem::path> DefaultOdbcFiles();

}  // namespace quel::vantrywizard
