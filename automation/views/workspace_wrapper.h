#pragma once
// What a script does with one plan window, over its workspace handle:
// saving it as a workspace file and loading a sheet or view file as a new
// sheet. A refused operation changes nothing and keeps its number and text
// until the next operation.
#include <string>

namespace quel {

class CGhostWorkspace;
class CQuelSplitterView;

class CWorkspaceWrapper {
 public:
  explicit CWorkspaceWrapper(const CGhostWorkspace& workspace) : workspace_(workspace) {}

  int GetErrorNumber() const { return errorNumber_; }
  const std::string& GetErrorText() const { return errorText_; }

  // A workspace file of exactly that name (6700 empty, 6701 not written);
  // the plan is not marked modified.
  bool SaveAs(const std::string& path);
  // A sheet file (extension "Sheet", any case) or a view file (a new sheet
  // named after the file) as a new last tab, which becomes the active one;
  // null, refused with 6700 or 6702, when nothing was added.
  CQuelSplitterView* LoadSheet(const std::string& path);

 private:
  bool Refuse(int number, unsigned int stringId);
  void Clear();

  const CGhostWorkspace& workspace_;
  int errorNumber_ = 0;
  std::string errorText_;
};

}  // namespace quel
