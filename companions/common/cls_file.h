#pragma once
// A text file a companion writes line by line: opened once, emptied when it
// exists, every line ended with CR LF, closed with the object. Text is
// written as given (UTF-8).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace quel {

class clsFile {
 public:
  clsFile() = default;
  clsFile(const clsFile&) = delete;
  clsFile& operator=(const clsFile&) = delete;

  // Creates or empties the file; throws std::runtime_error naming the file
  // when it cannot be opened.
  void My_Initialize(const std::filesystem::path& strFileName);
  // Writes the text and CR LF; throws std::runtime_error before
  // My_Initialize or when the write fails.
  void WriteMess(std::string_view str);
  const std::filesystem::path& FileName() const { return fileName_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::filesystem::path fileName_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace quel
