/*
 * Makes a uniquely named file in a private per-user folder, fills it if bytes are given, and
 * deletes it in the destructor. Both ways of creating share one helper, which sets the path and
 * folder members directly.
 */
#include "platform/spreadsheet/temporary_workbook_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/atomic_file.h"
#include "platform/files/private_folder.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

bool CreateTemporary(std::string_view extension, std::string_view bytes, fs::path& path, fs::path& folder,
                     std::string& reason) {
  folder = PerUserFolderPlace("quel-workbooks");
  if (!MakePrivateFolder(folder)) {
    reason = "cannot make the folder \"" + folder.string() + "\"";
    return false;
  }
  std::string name = (folder / "workbook-XXXXXX").string() + std::string(extension);
  // mkstemps replaces the six X's in place and needs the extension's length to find them before
  // it.
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    reason = "cannot create a temporary file in \"" + folder.string() + "\": " + ErrnoText(errno);
    return false;
  }
  // Set before writing, so the destructor also removes a file whose writing failed.
  path = name;
  bool written = true;
  while (!bytes.empty() && written) {
    // write may take fewer bytes than asked, so the rest goes into the next round.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    written = n > 0;
    if (written) bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Kept now because close may change errno.
  const int error = errno;
  ::close(fd);
  if (!written) reason = "cannot write a temporary file in \"" + folder.string() + "\": " + ErrnoText(error);
  return written;
}

}  // namespace

TemporaryWorkbookFile::~TemporaryWorkbookFile() {
  if (!path_.empty()) {
    // The error_code form reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
}

bool TemporaryWorkbookFile::Create(std::string_view extension, std::string& reason) {
  return CreateTemporary(extension, {}, path_, folder_, reason);
}

bool TemporaryWorkbookFile::CreateWith(std::string_view extension, std::string_view bytes, std::string& reason) {
  return CreateTemporary(extension, bytes, path_, folder_, reason);
}

}  // namespace quel
