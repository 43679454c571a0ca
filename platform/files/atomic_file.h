#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a
// temporary file in the target's folder, is flushed to disk and then renamed
// over the target, so readers see either the old or the new file, never a
// part of one. Error texts name the file and what failed.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/atomic_file_writer.h"

namespace quel {

// Replaces the file's content with the bytes. A new file gets the mode
// `newFileMode` says (0666 less the umask unless private); an existing one
// keeps its mode. When the target is a symbolic link, the file it
// points to is replaced and the link is kept. On failure the old file is
// untouched, no temporary file is left behind and `error` tells what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         NewFileMode newFileMode = NewFileMode::UserDefault);

// Writes the bytes to a new file in the folder under the first name of
// nameFor(0), nameFor(1), ... (at most `attempts`) that no file holds. The
// file is complete and flushed before it takes its name, and the name is
// taken exclusively: a file that appears meanwhile is never replaced, the
// next name is tried instead. Returns the new file, or an empty path with
// `error` and `errorNumber` (an errno value) telling what failed.
std::filesystem::path WriteNewFileExclusively(const std::filesystem::path& folder, std::string_view bytes,
                                              const std::function<std::string(int attempt)>& nameFor,
                                              int attempts, unsigned mode, std::string& error, int& errorNumber);

// Reads the whole file into `bytes`.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error);
// Reads everything from an open descriptor, from its current position;
// `file` only names it in the error text.
bool ReadWholeFile(int fd, const std::filesystem::path& file, std::string& bytes, std::string& error);

// The system's text for an errno value, as strerror gives it.
std::string ErrnoText(int errorNumber);

}  // namespace quel
