#pragma once
// The notice board a Microsoft Project import shows while Microsoft Project
// prepares a project or the final checks run: the program shows a small
// window; headless nothing shows.
#include <string>

namespace quel {

class IMspNoticeBoard {
 public:
  virtual ~IMspNoticeBoard() = default;
  virtual void Show(const std::string& text) = 0;
  virtual void Close() = 0;
};

}  // namespace quel
