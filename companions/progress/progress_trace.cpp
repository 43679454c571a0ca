#include "companions/progress/progress_trace.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace quel {

ProgressTrace::ProgressTrace() {
  if (const char* file = std::getenv("QUEL_PROGRESS_TRACE")) file_ = file;
}

void ProgressTrace::Write(std::string_view line) const {
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  // One whole line per write, so two windows can share the file.
  out << (std::to_string(::getpid()) + ' ' + std::string(line) + '\n') << std::flush;
}

}  // namespace quel
