/*
 * Keeps typed settings in one INI file that several processes and threads may use at once. Reads
 * go through Read and changes through Change; both take the mutex first and then the lock file,
 * and refresh the cached document when the file's identity differs. A change outside a batch goes
 * straight to WriteChanges. Inside a batch it is tried on a second document, the file's content
 * plus the held changes, and queued for the write that ends the batch. Code that replaces the
 * cached document must also clear heldCurrent_, or reads inside a batch would show old content.
 */
#include "platform/profile/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/text.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_lock.h"
#include "platform/files/user_folders.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// An integer another program stored as text ("1", " -3 "): the whole text,
// spaces around it aside, must be one integer in range.
const int* IntegerOfText(const std::string& text, int& parsed) {
  // For " -3 " first is 1 and last is 2, so the parser sees just "-3". Text of blanks alone has no
  // first character and is no integer.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return nullptr;
  const std::size_t last = text.find_last_not_of(" \t");
  // std::from_chars takes a minus sign but no plus sign, so one leading '+' is stepped over here.
  const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
  const char* end = text.data() + last + 1;
  // Refuses a lone "+", which leaves nothing to parse, and "+-3", which would otherwise pass as -3
  // once the plus is gone.
  if (begin == end || (*begin == '-' && begin != text.data() + first)) return nullptr;
  const auto [stop, error] = std::from_chars(begin, end, parsed);
  // Stopping short of the end refuses "12x"; a number beyond int gives an error code. The result
  // points at the caller's `parsed`, so it is valid only as long as that variable.
  return error == std::errc() && stop == end ? &parsed : nullptr;
}

// A '/' left in a name would add a folder level to the path that DefaultFile builds.
std::string FileNamePart(std::string_view name) {
  std::string part(name);
  std::replace(part.begin(), part.end(), '/', '_');
  return part;
}

// One number for seconds and nanoseconds lets FileIdentity compare times with its defaulted ==.
long long Nanoseconds(const timespec& time) { return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec; }

// Only the upper end is limited; the sizes passed in are never negative.
int ClampToInt(long long value) { return static_cast<int>(std::min<long long>(value, INT_MAX)); }

// The size a registry reports for a value (see GetLongestValueSize).
long long RegistrySize(const ProfileValue& value) {
  if (std::holds_alternative<int>(value)) return 4;
  // The text "abc" counts as (3 + 1) * 2 = 8 bytes, whatever its length in UTF-8.
  if (const std::string* text = std::get_if<std::string>(&value)) return (Utf16Length(*text) + 1LL) * 2;
  if (const auto* expandable = std::get_if<ProfileExpandableText>(&value))
    return (Utf16Length(expandable->text) + 1LL) * 2;
  if (const auto* multi = std::get_if<ProfileMultiText>(&value)) {
    // The list "ab", "c" gives 1 + 3 + 2 = 6 units, so 12 bytes; an empty list still takes 2.
    long long units = 1;  // the closing NUL of the list
    for (const std::string& text : multi->texts) units += Utf16Length(text) + 1LL;
    return units * 2;
  }
  // std::get throws for another kind, so a kind added to ProfileValue needs its own branch above.
  return static_cast<long long>(std::get<std::vector<unsigned char>>(value).size());
}

}  // namespace

Profile::Profile(std::string company, std::string profileName) : Profile(DefaultFile(company, profileName)) {}

// lockFile_ is built from file_, which works because the class declares file_ first. The lock has
// a file of its own because a write replaces the profile by renaming: a lock on the profile itself
// would stay with the replaced file.
Profile::Profile(fs::path file) : file_(std::move(file)), lockFile_(file_.string() + ".lock") {}

// Nothing is written here, so changes still held are dropped. A ProfileWriteBatch keeps a plain
// pointer to the profile and must end before the profile goes.
Profile::~Profile() = default;

fs::path Profile::DefaultFile(std::string_view company, std::string_view profileName) {
  return ConfigHome() / FileNamePart(company) / (FileNamePart(profileName) + ".ini");
}

// Returns a copy, since the next read or change on another thread may replace the text.
std::string Profile::LastError() const {
  std::lock_guard guard(mutex_);
  return lastError_;
}

// Brings the cached document up to date with the file; the caller holds the
// lock file. Reads the file only when its identity changed.
bool Profile::RefreshLocked() const {
  struct stat current {};
  if (::stat(file_.c_str(), &current) != 0) {
    // A profile that does not exist yet is no failure: it reads as an empty document. Other errors
    // are reported, so that WriteChanges does not take an unreadable file for an empty one.
    if (errno != ENOENT) {
      lastError_ = Format("Cannot read the profile \"%s\": %s", file_.string(), ErrnoText(errno));
      return false;
    }
    // Resets only on the first look or when the file has vanished since the last one. If it was
    // already known to be absent, the cached documents still hold.
    if (!loaded_ || identity_.exists) {
      document_ = ProfileDocument();
      heldCurrent_ = false;
      identity_ = FileIdentity();
      heldFile_.Reset();
      loaded_ = true;
    }
    return true;
  }
  // The change time is compared as well as the modification time, because a program can set the
  // latter back after editing.
  const auto identityOf = [](const struct stat& status) {
    return FileIdentity{true, status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                        Nanoseconds(status.st_ctim)};
  };
  if (loaded_ && identity_ == identityOf(current)) return true;

  // The identity stored below comes from this descriptor and not from the stat above. Another
  // writer may rename a new file into place between the two calls, and the identity must belong to
  // the bytes actually read.
  FileDescriptor fd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat opened {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0) {
    lastError_ = Format("Cannot read the profile \"%s\": %s", file_.string(), ErrnoText(errno));
    return false;
  }
  if (!S_ISREG(opened.st_mode)) {
    lastError_ = Format("Cannot read the profile \"%s\": it is not a regular file", file_.string());
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(fd.Get(), file_, bytes, lastError_)) return false;
  document_ = ProfileDocument::Parse(bytes);
  // The document with held changes was built on the old content and has to be rebuilt.
  heldCurrent_ = false;
  identity_ = identityOf(opened);
  heldFile_ = std::move(fd);
  loaded_ = true;
  return true;
}

// Runs `reader` on the current document, with the held changes applied if there are some, while
// the mutex is held. The `auto` return type drops references, so a reader's result is copied out;
// a reader must not return a pointer into the document, which may change once the mutex is
// released.
template <typename Reader>
auto Profile::Read(Reader reader) const {
  std::lock_guard guard(mutex_);
  lastError_.clear();
  // Within a read batch the file was looked at by its first read; a failed
  // refresh or write left loaded_ false, and then it is looked at again.
  if (readBatchDepth_ > 0 && readBatchChecked_ && loaded_)
    return reader(held_.empty() ? std::as_const(document_) : HeldDocument());
  // Without a lock file (no folder yet, or one we may not write) the read
  // still sees a whole file, since writers replace it by renaming.
  FileLock lock;
  // Failing to get the lock is not reported, so the text goes to a throwaway string and LastError
  // stays empty.
  std::string ignored;
  lock.Acquire(lockFile_, FileLock::Mode::Shared, ignored);
  // After a failed refresh the reader gets an empty document, so callers receive their defaults
  // while LastError keeps the reason. With loaded_ false, the next access reads the file again.
  if (!RefreshLocked()) {
    document_ = ProfileDocument();
    heldCurrent_ = false;
    identity_ = FileIdentity();
    heldFile_.Reset();
    loaded_ = false;
  }
  readBatchChecked_ = readBatchDepth_ > 0;
  return reader(held_.empty() ? std::as_const(document_) : HeldDocument());
}

void Profile::BeginReadBatch() const {
  std::lock_guard guard(mutex_);
  // Only the outermost batch clears the flag; a nested one goes on using what the first read saw.
  if (readBatchDepth_++ == 0) readBatchChecked_ = false;
}

void Profile::EndReadBatch() const {
  std::lock_guard guard(mutex_);
  // The depth test makes an End without a Begin harmless.
  if (readBatchDepth_ > 0 && --readBatchDepth_ == 0) readBatchChecked_ = false;
}

bool Profile::EnsureFolder() {
  const fs::path folder = file_.parent_path();
  std::error_code ec;
  // A bare file name has no parent folder and lives in the current one, so there is nothing to
  // create.
  if (folder.empty() || fs::is_directory(folder, ec)) return true;
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    // Each leading part of the path is tried in turn, and EEXIST is the normal answer for those
    // already there. New folders get mode 0700, for the owner alone.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      lastError_ = Format("Cannot create the folder \"%s\": %s", partial.string(), ErrnoText(errno));
      return false;
    }
  }
  // EEXIST is also the answer when a plain file has that name, so the end result is checked once
  // more.
  if (!fs::is_directory(folder, ec)) {
    lastError_ = Format("Cannot create the folder \"%s\": %s", folder.string(), ErrnoText(ENOTDIR));
    return false;
  }
  return true;
}

// Makes the file just written the cached one, holding it open as the
// identity check requires. The caller still holds the exclusive lock, so the
// file is the one written.
bool Profile::AdoptWrittenFile(ProfileDocument document) {
  document_ = std::move(document);
  heldCurrent_ = false;
  FileDescriptor fd(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat opened {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &opened) != 0) {
    loaded_ = false;  // read it again next time
    heldFile_.Reset();
    return false;
  }
  // These must be the same fields RefreshLocked compares; a difference would make the next access
  // read the file again.
  identity_ = FileIdentity{true, opened.st_dev, opened.st_ino, opened.st_size, Nanoseconds(opened.st_mtim),
                           Nanoseconds(opened.st_ctim)};
  heldFile_ = std::move(fd);
  loaded_ = true;
  return true;
}

// A set always succeeds, even when the value is already there; a removal succeeds only if it found
// something. WriteChanges and Change both rely on this result.
bool Profile::Apply(ProfileDocument& document, const HeldChange& change) const {
  switch (change.kind) {
    case HeldChange::kSet:
      document.Set(change.section, change.key, change.value);
      return true;
    case HeldChange::kRemoveValue:
      if (document.RemoveValue(change.section, change.key)) return true;
      lastError_ = Format("The profile \"%s\" holds no value \"%s\" in section \"%s\"", file_.string(), change.key,
                          change.section);
      return false;
    case HeldChange::kRemoveSection:
      if (document.RemoveSectionTree(change.section)) return true;
      lastError_ = Format("The profile \"%s\" holds no section \"%s\"", file_.string(), change.section);
      return false;
  }
  return false;
}

const ProfileDocument& Profile::HeldDocument() const {
  if (!heldCurrent_) {
    heldDocument_ = document_;
    // A removal another writer did first has nothing left to remove.
    const std::string keptError = lastError_;
    for (const HeldChange& change : held_) Apply(heldDocument_, change);
    lastError_ = keptError;
    heldCurrent_ = true;
  }
  return heldDocument_;
}

bool Profile::WriteChanges(const std::vector<HeldChange>& changes) {
  // The lock file lies in the same folder, so the folder must exist before the lock can be taken.
  // The caller already holds mutex_.
  if (!EnsureFolder()) return false;
  FileLock lock;
  if (!lock.Acquire(lockFile_, FileLock::Mode::Exclusive, lastError_)) return false;
  // A file that cannot be read is never overwritten: its content would be lost.
  if (!RefreshLocked()) {
    loaded_ = false;
    return false;
  }
  // Works on a copy: if the write fails, document_ still matches the file.
  ProfileDocument updated = document_;
  bool changed = false;
  // Apply stands before the || on purpose. With `changed` first, the changes after the first
  // successful one would be skipped.
  for (const HeldChange& change : changes) changed = Apply(updated, change) || changed;
  if (!changed) {
    // A single change refused is a failure; held removals another writer
    // did first are not.
    if (changes.size() == 1) return false;
    lastError_.clear();
    return true;
  }
  // A refused removal among successful changes leaves its text behind, which must not outlive a
  // successful write.
  lastError_.clear();
  // Values written as they already stand leave the file alone: no
  // replacement, no flush to wait for.
  const std::string bytes = updated.Serialize();
  // Both sides come from Serialize, so only content counts: setting 5 where the file holds i:5
  // gives equal bytes, and a file with different blank lines is not rewritten for that alone.
  if (loaded_ && identity_.exists && bytes == document_.Serialize()) return true;
  // The profile stays its owner's, as its folder does.
  if (!WriteFileAtomically(file_, bytes, lastError_, NewFileMode::Private)) return false;
  // The result is not needed: the file is already replaced, and if it cannot be reopened the next
  // access simply reads it again.
  AdoptWrittenFile(std::move(updated));
  return true;
}

bool Profile::Change(HeldChange change) {
  std::lock_guard guard(mutex_);
  lastError_.clear();
  // Values may live at the top level (""); sections need a valid name.
  if (!change.section.empty() && !IsValidProfileSectionName(change.section)) {
    lastError_ = Format("Cannot change the profile \"%s\": \"%s\" is not a valid section name", file_.string(),
                        change.section);
    return false;
  }
  if (batchDepth_ == 0) return WriteChanges({change});
  // Held: refused now when it would be refused at once.
  FileLock lock;
  std::string ignored;
  lock.Acquire(lockFile_, FileLock::Mode::Shared, ignored);
  if (!RefreshLocked()) {
    loaded_ = false;
    return false;
  }
  // Called for its effect of building heldDocument_. The change is then applied to it directly, so
  // it stays equal to the file's content plus held_ without a rebuild.
  HeldDocument();
  // Tried before it is queued, so a refused change never enters held_. Deleting the same value
  // twice in one batch fails the second time, because the first deletion already shows here.
  if (!Apply(heldDocument_, change)) return false;
  held_.push_back(std::move(change));
  return true;
}

void Profile::BeginWriteBatch() {
  std::lock_guard guard(mutex_);
  ++batchDepth_;
}

bool Profile::EndWriteBatch() {
  std::lock_guard guard(mutex_);
  // With two batches open, the first End lowers the depth to 1 and returns true without writing;
  // the second reaches 0 and writes. An End with no batch open also returns true.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
  return WriteHeldLocked();
}

bool Profile::WriteHeldChanges() {
  std::lock_guard guard(mutex_);
  return WriteHeldLocked();
}

bool Profile::WriteHeldLocked() {
  if (held_.empty()) return true;
  lastError_.clear();
  // The list is emptied before the write, so these changes are not tried again if it fails; later
  // reads then show the file's own content.
  const std::vector<HeldChange> changes = std::exchange(held_, {});
  heldCurrent_ = false;
  return WriteChanges(changes);
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const {
  return Read([&](const ProfileDocument& document) {
    const ProfileValue* value = document.Find(section, key);
    const int* integer = value ? std::get_if<int>(value) : nullptr;
    // Declared outside the `if` because `integer` may point at it until the return.
    int parsed = 0;
    if (const std::string* text = value ? std::get_if<std::string>(value) : nullptr) integer = IntegerOfText(*text, parsed);
    return integer ? *integer : defaultValue;
  });
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return Change({HeldChange::kSet, std::string(section), std::string(key), value});
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
  return Read([&](const ProfileDocument& document) {
    const ProfileValue* value = document.Find(section, key);
    if (value) {
      if (const std::string* text = std::get_if<std::string>(value)) return *text;
      // Only integers are converted; binary, expandable and list values give the default.
      if (const int* integer = std::get_if<int>(value)) return Format("%d", *integer);
    }
    return std::string(defaultValue);
  });
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  return Change({HeldChange::kSet, std::string(section), std::string(key), std::string(value)});
}

bool Profile::GetProfileBinary(std::string_view section, std::string_view key,
                               std::vector<unsigned char>& bytes) const {
  return Read([&](const ProfileDocument& document) {
    const ProfileValue* value = document.Find(section, key);
    const auto* binary = value ? std::get_if<std::vector<unsigned char>>(value) : nullptr;
    if (!binary) return false;
    bytes = *binary;
    return true;
  });
}

bool Profile::WriteProfileBinary(std::string_view section, std::string_view key,
                                 const std::vector<unsigned char>& bytes) {
  return Change({HeldChange::kSet, std::string(section), std::string(key), bytes});
}

std::optional<ProfileValue> Profile::GetProfileValue(std::string_view section, std::string_view key) const {
  return Read([&](const ProfileDocument& document) {
    const ProfileValue* value = document.Find(section, key);
    return value ? std::optional<ProfileValue>(*value) : std::nullopt;
  });
}

bool Profile::WriteProfileValue(std::string_view section, std::string_view key, ProfileValue value) {
  return Change({HeldChange::kSet, std::string(section), std::string(key), std::move(value)});
}

bool Profile::DeleteValue(std::string_view section, std::string_view key) {
  return Change({HeldChange::kRemoveValue, std::string(section), std::string(key), {}});
}

bool Profile::DeleteSection(std::string_view section) {
  // Change accepts "" because values may live at the top level, so deleting it has to be refused
  // here.
  if (section.empty()) {
    std::lock_guard guard(mutex_);
    lastError_ = Format("The top level of the profile \"%s\" cannot be deleted", file_.string());
    return false;
  }
  return Change({HeldChange::kRemoveSection, std::string(section), {}, {}});
}

std::vector<std::string> Profile::ListKeys(std::string_view section) const {
  return Read([&](const ProfileDocument& document) { return document.Keys(section); });
}

std::vector<std::string> Profile::ListSubSections(std::string_view section) const {
  return Read([&](const ProfileDocument& document) { return document.SubSections(section); });
}

int Profile::GetValueCount(std::string_view section) const {
  return Read([&](const ProfileDocument& document) { return static_cast<int>(document.Values(section).size()); });
}

int Profile::GetLongestValueSize(std::string_view section) const {
  return Read([&](const ProfileDocument& document) {
    long long longest = 0;
    // These pointers lead into the document and are valid only inside the reader, while the mutex
    // is held.
    for (const ProfileValue* value : document.Values(section)) longest = std::max(longest, RegistrySize(*value));
    return ClampToInt(longest);
  });
}

bool Profile::SectionExists(std::string_view section) const {
  // Answers for "" and malformed names without looking at the file.
  if (!IsValidProfileSectionName(section)) return false;
  return Read([&](const ProfileDocument& document) { return document.HasSection(section); });
}

}  // namespace quel
