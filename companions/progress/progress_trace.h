#pragma once
// What the progress window shows, line by line, in the file that
// QUEL_PROGRESS_TRACE names (tests read it; without the variable nothing is
// written), each line headed by the window's process id: "start",
// "position <left> <top>", "page builtin|html", "label <text>" whenever the
// text changes, "close".
#include <string>
#include <string_view>

namespace quel {

class ProgressTrace {
 public:
  ProgressTrace();
  void Write(std::string_view line) const;
  bool Enabled() const { return !file_.empty(); }

 private:
  std::string file_;
};

}  // namespace quel
