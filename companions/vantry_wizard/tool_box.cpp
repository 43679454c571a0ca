/*
 * Answers simple questions about files and folders and collects the ODBC source names a user can
 * pick from. The public clsReadWrite calls go through ReadAttributes, which remembers the file
 * name and rebuilds iAttr from the disk, so an empty argument means the file named last.
 * PathExists and CreateFolderPath report failure by their return value, while clsReadWrite throws.
 */
#include "companions/vantry_wizard/tool_box.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "core/text.h"

namespace quel::vantrywizard {
namespace {

namespace fs = std::filesystem;
constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

}  // namespace

bool PathExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return fs::exists(path, error);
}

bool CreateFolderPath(const std::string& path, std::string& message) {
  std::string folder = Trim(path);
  const auto fail = [&](const std::string& why) {
    message = "There was an error creating the folder '" + path + "'\r\n\r\nError - " + why;
    return false;
  };
  if (folder.find_first_of("*?") != std::string::npos) return fail("Bad file name or number");
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  std::error_code error;
  // The return value is false for a folder that already exists too, so the error code alone tells
  // a failure.
  fs::create_directories(folder, error);
  if (error) return fail(error.message());
  return true;
}

void clsReadWrite::ReadAttributes(const std::string& fileName, const char* method) {
  // The new name is kept even when the read below throws; iAttr then still holds the bits of the
  // earlier file.
  if (!fileName.empty()) sFileName = fileName;
  std::error_code error;
  const fs::file_status status = fs::status(sFileName, error);
  if (error || !fs::exists(status))
    throw std::system_error(error ? error : std::make_error_code(std::errc::no_such_file_or_directory),
                            std::string("clsReadWrite:") + method);
  iAttr = 0;
  if ((status.permissions() & kWriteBits) == fs::perms::none) iAttr |= 1;
  if (fs::path(sFileName).filename().string().starts_with('.')) iAttr |= 2;
}

bool clsReadWrite::IsFileReadOnly(const std::string& fileName) {
  ReadAttributes(fileName, "IsFileReadOnly");
  return (iAttr & 1) != 0;
}
bool clsReadWrite::IsFileArchive(const std::string& fileName) {
  ReadAttributes(fileName, "IsFileArchive");
  // ReadAttributes sets no bits but 1 and 2, so a readable file gives false here, while a missing
  // one still throws.
  return (iAttr & 32) != 0;
}
bool clsReadWrite::IsFileHidden(const std::string& fileName) {
  ReadAttributes(fileName, "IsFileHidden");
  return (iAttr & 2) != 0;
}
bool clsReadWrite::IsFileSystem(const std::string& fileName) {
  ReadAttributes(fileName, "IsFileSystem");
  return (iAttr & 4) != 0;
}

bool clsReadWrite::SetFileReadOnly(const std::string& fileName) {
  ReadAttributes(fileName, "SetFileReadOnly");
  if ((iAttr & 1) != 0) return true;
  std::error_code error;
  // Takes all three write bits away, so mode 0664 becomes 0444.
  fs::permissions(sFileName, kWriteBits, fs::perm_options::remove, error);
  if (error) throw std::system_error(error, "clsReadWrite:SetFileReadOnly");
  iAttr |= 1;
  return true;
}

bool clsReadWrite::SetFileReadWrite(const std::string& fileName) {
  ReadAttributes(fileName, "SetFileReadWrite");
  if ((iAttr & 1) == 0) return true;
  std::error_code error;
  // Gives write permission back to the owner alone: 0444 becomes 0644, whatever the group had
  // before.
  fs::permissions(sFileName, fs::perms::owner_write, fs::perm_options::add, error);
  if (error) throw std::system_error(error, "clsReadWrite:SetFileReadWrite");
  iAttr &= ~1;
  return true;
}

std::vector<std::string> OdbcDataSources(const std::vector<fs::path>& iniFiles) {
  std::vector<std::string> sources;
  for (const fs::path& file : iniFiles) {
    // A file that cannot be opened yields no lines and so adds nothing.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const std::string trimmed = Trim(line);
      // "[Sales]" ends up as "DSN=Sales"; "[]" passes this length test and is dropped below for
      // its empty name.
      if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') continue;
      const std::string name = trimmed.substr(1, trimmed.size() - 2);
      if (EqualsNoCase(name, "ODBC Data Sources") || EqualsNoCase(name, "ODBC") || name.empty()) continue;
      sources.push_back("DSN=" + name);
    }
  }
  return sources;
}

std::vector<fs::path> DefaultOdbcFiles() {
  std::vector<fs::path> files;
  if (const char* home = std::getenv("HOME")) files.push_back(fs::path(home) / ".odbc.ini");
  files.push_back("/etc/odbc.ini");
  return files;
}

}  // namespace quel::vantrywizard
