/*
 * Keeps the recent paths in memory and mirrors them to numbered profile keys. Add reads the
 * profile again before changing the list, while Remove works on the entries already in memory;
 * both finish in Store, which writes the keys and calls the changed handler.
 */
#include "app/plans/recent_file_list.h"

#include <algorithm>

#include "platform/profile/profile.h"

namespace quel {

namespace {
constexpr std::string_view kSection = "Recent File List";

// Keys count from one: index 0 is "File1" and index 8 is "File9".
std::string KeyOf(int index) { return "File" + std::to_string(index + 1); }
}  // namespace

RecentFileList::RecentFileList(Profile* profile) : profile_(profile) { Reload(); }

void RecentFileList::Reload() {
  // Returning before the clear matters: without a profile the entries in memory are the only copy,
  // and Add calls this each time.
  if (profile_ == nullptr) return;
  entries_.clear();
  for (int i = 0; i < kSize; ++i) {
    std::string path = profile_->GetProfileString(kSection, KeyOf(i), "");
    // Empty slots are skipped, so the entries after a gap move up.
    if (!path.empty()) entries_.push_back(std::move(path));
  }
}

void RecentFileList::Add(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.empty()) return;
  // Another instance may have changed the list since it was read.
  Reload();
  std::erase(entries_, text);
  entries_.insert(entries_.begin(), text);
  if (entries_.size() > static_cast<std::size_t>(kSize)) entries_.resize(kSize);
  Store();
}

void RecentFileList::RemoveFirst() { Remove(0); }

void RecentFileList::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_.erase(entries_.begin() + index);
  Store();
}

void RecentFileList::Store() const {
  if (profile_ != nullptr) {
    for (int i = 0; i < kSize; ++i) {
      const std::string key = KeyOf(i);
      // Keys past the end of the list are deleted, or removed entries would come back with the
      // next Reload.
      if (i < static_cast<int>(entries_.size()))
        profile_->WriteProfileString(kSection, key, entries_[static_cast<std::size_t>(i)]);
      else
        profile_->DeleteValue(kSection, key);
    }
  }
  if (changed_) changed_();
}

}  // namespace quel
