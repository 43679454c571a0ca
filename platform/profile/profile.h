#pragma once
// The per-user profile: the program's settings store, kept as one INI file
// per profile at $XDG_CONFIG_HOME/<company>/<profile>.ini ($HOME/.config
// when XDG_CONFIG_HOME is not set). Sections are named by key path with
// backslashes ("WindowPositions\Main"); section and value names compare
// without regard to case. Values are typed: integer, text, binary,
// expandable text or a list of texts.
//
// Several processes share the file. Every change takes an exclusive lock on
// "<file>.lock", reads the file again when it changed since it was last read,
// applies the change and replaces the file through a temporary file. Reads
// take a shared lock and also read the file again only when it changed.
//
// Reading a value of another type gives the default (an integer reads as its
// decimal text, though). Failures return false or the default and leave their
// text in LastError().
//
// A write batch (ProfileWriteBatch) holds the changes made while it lives:
// this object reads them at once, and they reach the file together, in one
// locked read-modify-write, when the outermost batch ends. A change is
// refused then as it would have been at once (a bad section name, a value
// or section to delete that is not there).
//
// A read batch (ProfileReadBatch) makes the reads done while it lives look at
// the file once: the first read locks and checks the file as usual, the
// others use what it saw (and this object's own writes). A change another
// process makes meanwhile is seen by the first read after the batch.
#include <sys/types.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_descriptor.h"
#include "platform/profile/profile_document.h"

namespace quel {

inline constexpr std::string_view kDefaultProfileCompany = "Quellarion Software";
inline constexpr std::string_view kDefaultProfileName = "quellarion8x";

class Profile {
 public:
  // The profile of that company and name in the user's configuration folder.
  Profile(std::string company, std::string profileName);
  // The profile kept in that file.
  explicit Profile(std::filesystem::path file);
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // $XDG_CONFIG_HOME/<company>/<profile>.ini; a '/' in either name becomes '_'.
  static std::filesystem::path DefaultFile(std::string_view company, std::string_view profileName);

  const std::filesystem::path& File() const { return file_; }
  // What the last operation failed on; empty when it succeeded.
  std::string LastError() const;

  int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;
  bool WriteProfileInt(std::string_view section, std::string_view key, int value);
  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view defaultValue = {}) const;
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
  // False, leaving `bytes` alone, when there is no binary value of that name.
  bool GetProfileBinary(std::string_view section, std::string_view key, std::vector<unsigned char>& bytes) const;
  bool WriteProfileBinary(std::string_view section, std::string_view key, const std::vector<unsigned char>& bytes);
  // The value of whatever kind it is; none when there is no such value.
  std::optional<ProfileValue> GetProfileValue(std::string_view section, std::string_view key) const;
  bool WriteProfileValue(std::string_view section, std::string_view key, ProfileValue value);

  // False when there was no such value or section. DeleteSection removes the
  // sections below it too; the top level ("") cannot be deleted.
  bool DeleteValue(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // The section's own value names, in file order.
  std::vector<std::string> ListKeys(std::string_view section) const;
  // Names of the sections directly below it ("" lists the top level).
  std::vector<std::string> ListSubSections(std::string_view section) const;
  int GetValueCount(std::string_view section) const;
  // The size of the section's largest value in bytes, as a registry reports
  // it: 4 for an integer, (UTF-16 length + 1) * 2 for a text (UTF-16 with
  // its terminating null), the byte count for binary data; 0 when empty.
  int GetLongestValueSize(std::string_view section) const;
  // True when the section or a section below it exists.
  bool SectionExists(std::string_view section) const;

  // Batches nest; ending the outermost writes what was held, false (with
  // LastError) when that write fails. Use ProfileWriteBatch.
  void BeginWriteBatch();
  bool EndWriteBatch();
  // Writes what the open batches hold now, before a long step that could end
  // the process; the batches go on holding later changes. False (with
  // LastError) when the write fails.
  bool WriteHeldChanges();

  // Read batches nest; the file is looked at again after the outermost ends.
  // Use ProfileReadBatch.
  void BeginReadBatch() const;
  void EndReadBatch() const;

 private:
  // One held change, applied again to the file's content when it is written.
  struct HeldChange {
    enum Kind { kSet, kRemoveValue, kRemoveSection } kind = kSet;
    std::string section;
    std::string key;
    ProfileValue value;
  };
  // Applies the change to the document; false (with LastError) when there
  // was nothing to remove.
  bool Apply(ProfileDocument& document, const HeldChange& change) const;
  bool Change(HeldChange change);
  // The document with the held changes, brought up to date with the file.
  const ProfileDocument& HeldDocument() const;

  // Which file the cached document was read from; the descriptor of that
  // file stays open, so its inode cannot be reused by a later file and an
  // equal identity really means the same, unchanged file.
  struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
  };

  template <typename Reader>
  auto Read(Reader reader) const;
  // Writes the changes to the file under the exclusive lock.
  // Writes and forgets the held changes; the caller holds mutex_.
  bool WriteHeldLocked();
  bool WriteChanges(const std::vector<HeldChange>& changes);

  bool RefreshLocked() const;
  bool AdoptWrittenFile(ProfileDocument document);
  bool EnsureFolder();

  std::filesystem::path file_;
  std::filesystem::path lockFile_;
  mutable std::mutex mutex_;
  mutable ProfileDocument document_;
  mutable bool loaded_ = false;
  mutable FileIdentity identity_;
  mutable FileDescriptor heldFile_;
  mutable std::string lastError_;
  int batchDepth_ = 0;
  std::vector<HeldChange> held_;
  // The file's document with `held_` applied, while heldCurrent_.
  mutable ProfileDocument heldDocument_;
  mutable bool heldCurrent_ = false;
  mutable int readBatchDepth_ = 0;
  // The open read batch has already brought the document up to date.
  mutable bool readBatchChecked_ = false;
};

// Makes the profile's reads look at its file once while it lives (nothing
// without a profile).
class ProfileReadBatch {
 public:
  explicit ProfileReadBatch(const Profile* profile) : profile_(profile) {
    if (profile_ != nullptr) profile_->BeginReadBatch();
  }
  ~ProfileReadBatch() {
    if (profile_ != nullptr) profile_->EndReadBatch();
  }
  ProfileReadBatch(const ProfileReadBatch&) = delete;
  ProfileReadBatch& operator=(const ProfileReadBatch&) = delete;

 private:
  const Profile* profile_;
};

// Holds the profile's writes while it lives (nothing without a profile).
class ProfileWriteBatch {
 public:
  explicit ProfileWriteBatch(Profile* profile) : profile_(profile) {
    if (profile_ != nullptr) profile_->BeginWriteBatch();
  }
  ~ProfileWriteBatch() { End(); }
  ProfileWriteBatch(const ProfileWriteBatch&) = delete;
  ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;
  // Ends the batch before the object goes; true when nothing failed.
  bool End() {
    Profile* profile = std::exchange(profile_, nullptr);
    return profile == nullptr || profile->EndWriteBatch();
  }

 private:
  Profile* profile_;
};

}  // namespace quel
