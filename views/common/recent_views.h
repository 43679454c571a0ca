#pragma once
// The view files used last: twelve entries in the profile, the newest
// first, of which the plan menu shows the first ten. Each entry keeps the
// file name (shown in the menu) and its folder apart.
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
class CQuelTabView;

inline constexpr int kRecentViewFirstCommand = 33141;
inline constexpr int kRecentViewMenuEntries = 10;
inline constexpr int kRecentViewEntries = 12;

struct RecentViewEntry {
  std::string file;
  std::string folder;
  bool operator==(const RecentViewEntry&) const = default;
};

// All twelve entries, empty ones included; all empty without a profile.
std::vector<RecentViewEntry> ReadRecentViews(const ApplicationContext& context);
// Puts the file at the front; the same file further down goes, and the
// twelfth entry drops out.
void AddRecentView(ApplicationContext& context, const std::string& folder, const std::string& file);

bool IsRecentViewCommand(int command);
// The menu text of the command's entry, its file name with each '&'
// doubled; empty when it has none (the menu then hides the item).
std::string RecentViewMenuText(const ApplicationContext& context, int command);
// After the user agrees to replace the active view, the entry's file
// replaces it (one undo step). False when declined or not loaded.
bool OpenRecentView(CQuelTabView& window, int command);

}  // namespace quel
