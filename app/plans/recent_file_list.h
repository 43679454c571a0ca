#pragma once
// The recent-file list of the File menu: the nine plans last opened or
// saved, newest first, kept in the profile so that the next run and the
// other running instances see them.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quel {

class Profile;

class RecentFileList {
 public:
  static constexpr int kSize = 9;

  // Null: the list lives in this run only.
  explicit RecentFileList(Profile* profile);

  // Re-reads the list from the profile.
  void Reload();
  // The path goes to the top; an entry for the same file moves there.
  void Add(const std::filesystem::path& path);
  void RemoveFirst();
  void Remove(int index);
  const std::vector<std::string>& Entries() const { return entries_; }
  // Called after each change the list makes itself (the File menu shows
  // it again).
  void SetChangedHandler(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  void Store() const;

  Profile* profile_;
  std::vector<std::string> entries_;
  std::function<void()> changed_;
};

}  // namespace quel
