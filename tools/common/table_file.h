#pragma once
// The tab-separated table files the build-time compilers read: one row per
// line, CR before LF allowed, blank lines and lines starting with '#' passed
// over. Faults are reported with the file and line, and counted, so a bad
// edit stops the build instead of shifting values at run time.
#include <fstream>
#include <iostream>
#include <string>

class TableFile {
 public:
  explicit TableFile(const char* path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) std::cerr << path_ << ": cannot open\n";
  }

  bool IsOpen() const { return static_cast<bool>(in_); }

  // Calls handleRow(line) for every row, in file order.
  template <class HandleRow>
  void ForEachRow(HandleRow handleRow) {
    std::string line;
    while (std::getline(in_, line)) {
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      handleRow(line);
    }
  }

  // Reports a fault of the current row.
  void Fail(const std::string& what) {
    std::cerr << path_ << ":" << lineNumber_ << ": " << what << "\n";
    ++failures_;
  }

  int Failures() const { return failures_; }

 private:
  const char* path_;
  std::ifstream in_;
  int lineNumber_ = 0;
  int failures_ = 0;
};
