/*
 * Makes temporary files and folders with unique names under one private folder and remembers each,
 * so that the destructor can remove them. Returned paths are therefore good only while the object
 * lives.
 */
#include "companions/report_browser/temp_pages.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/files/private_folder.h"

namespace quel::reportbrowser {

namespace fs = std::filesystem;

TempPages::TempPages(fs::path folder) : folder_(std::move(folder)) {}

// remove_all takes single files and whole folders alike; errors are dropped because a destructor
// must not throw.
TempPages::~TempPages() {
  std::error_code error;
  for (const fs::path& made : made_) fs::remove_all(made, error);
}

std::string TempPages::WriteTempHtml(std::string_view html) {
  if (html.empty() || !MakePrivateFolder(folder_)) return {};
  std::string name = (folder_ / "RPVXXXXXX").string();
  // mkstemp replaces the six X characters inside the string itself, so name holds the real path
  // afterwards.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  std::string bytes(html);
  bytes += "\r\n";
  bool written = true;
  for (std::size_t done = 0; done < bytes.size() && written;) {
    // write may take fewer bytes than offered, so the loop goes on from the count done so far.
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    written = wrote > 0;
    if (written) done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
  // Recorded even after a failed write, so the partial file is removed too.
  made_.push_back(name);
  return written ? name : std::string();
}

std::string TempPages::CopyForBrowser(const fs::path& file) {
  if (!MakePrivateFolder(folder_)) return {};
  // A folder for each copy lets the file keep its name without clashing: "plan.htm" copied twice
  // gives two "plan.html" in different folders.
  std::string folder = (folder_ / "RPVXXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return {};
  made_.push_back(folder);
  fs::path copy = fs::path(folder) / file.filename();
  copy.replace_extension(".html");
  std::error_code error;
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
  return error ? std::string() : copy.string();
}

}  // namespace quel::reportbrowser
