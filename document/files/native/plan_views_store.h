#pragma once
// The plan's windows as its files keep them: how many plan windows there are
// and each window's workspace (placement, tabs, sheets and their panes). The
// view layer implements this port and the program installs it on every plan
// document. A document without one keeps the view list it read as bytes and
// writes it back unchanged, so no file loses its windows.
#include <filesystem>

namespace quel {

class CArchive;

// Where a stored view, sheet or workspace lives; views re-fit settings read
// from a separate file to the plan they are loaded into.
enum ViewSource : int {
  kViewSourcePlanFile = 0,
  kViewSourceSeparateFile = 1,
  kViewSourceUndo = 2,
};

class IPlanViewsStore {
 public:
  virtual ~IPlanViewsStore() = default;

  virtual int CountWindows() const = 0;
  // Writes the workspace of window `index` at the archive's position.
  virtual void StoreWindow(int index, CArchive& archive, int source) = 0;
  // Reads `count` workspaces and makes them the plan's windows; a count of 0
  // gives the plan its default windows. A stream that ends or is damaged
  // inside a workspace throws CArchiveException and leaves the windows as
  // they were.
  virtual void LoadWindows(int count, CArchive& archive, int source) = 0;
  // Lays the plan's window out from a workspace file (or adds a sheet file's
  // sheet), as a workspace opened by name does. False when nothing was
  // loaded; why has been shown. A store without windows loads nothing.
  virtual bool LoadWorkspaceFile(const std::filesystem::path& /*path*/, int /*type*/, bool /*addUndo*/) {
    return false;
  }
  // Reads `count` stored view blocks of a version-7 plan into the plan's
  // first window, each with `taskCount` row flags behind it. False, with
  // the blocks left unread, when the plan has no window to take them.
  virtual bool LoadVersion7Views(CArchive& /*archive*/, int /*count*/, int /*taskCount*/) { return false; }

 protected:
  IPlanViewsStore() = default;
  IPlanViewsStore(const IPlanViewsStore&) = default;
  IPlanViewsStore& operator=(const IPlanViewsStore&) = default;
};

}  // namespace quel
