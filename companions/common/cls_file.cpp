#include "companions/common/cls_file.h"

#include <stdexcept>
#include <string>

namespace quel {

void clsFile::My_Initialize(const std::filesystem::path& strFileName) {
  fileName_ = strFileName;
  file_.reset(std::fopen(strFileName.c_str(), "wb"));
  if (!file_)
    throw std::runtime_error("Cannot open the file '" + strFileName.string() + "' for writing.");
}

void clsFile::WriteMess(std::string_view str) {
  if (!file_)
    throw std::runtime_error("No file is open for writing.");
  const bool written = std::fwrite(str.data(), 1, str.size(), file_.get()) == str.size() &&
                       std::fputs("\r\n", file_.get()) >= 0 && std::fflush(file_.get()) == 0;
  if (!written)
    throw std::runtime_error("Cannot write to the file '" + fileName_.string() + "'.");
}

}  // namespace quel
