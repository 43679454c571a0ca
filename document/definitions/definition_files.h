#pragma once
// Filter and sort definition files: the native header of the file's type
// (2 filter, 3 sort) followed by the definition's native stored form. A
// definition read from or written to a file remembers the file's path, so
// it equals a library entry only when content and file are the same.
//
// Files are never written in place: a new file is complete before it takes
// its name, and an existing one is replaced whole, so a failed save leaves
// the old file as it was. A protected file is never replaced.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CFileException;
class CFilter;
class CSortSpec;
class CTaskFields;

// Library files are meant to be shared: readable by all, written by the owner.
inline constexpr unsigned kDefinitionFileMode = 0644;

// Reads a filter file for the plan's fields; null when it cannot be read.
// Why is shown: the file error's text for a file that cannot be opened or
// ends early, the header check's message for another kind of file, and the
// reason for a stored filter that cannot be taken. A filter of more than 50
// criteria, or with criteria that name no field, is read with the first 50
// that name one, and one message tells what was left out.
std::unique_ptr<CFilter> ReadFilterFile(ApplicationContext& context, const CTaskFields* fields,
                                        const std::filesystem::path& path);
std::unique_ptr<CSortSpec> ReadSortFile(ApplicationContext& context, CTaskFields* fields,
                                        const std::filesystem::path& path);

// The same for a file listed in a library folder, which the menus and the
// manager read again at every rebuild: a file that cannot be read is
// reported the first time only, and then passed over without a word until
// it changes (its time or size); what was left out of a filter read in part
// is told the first time only.
std::unique_ptr<CFilter> ReadListedFilterFile(ApplicationContext& context, const CTaskFields* fields,
                                              const std::filesystem::path& path);
std::unique_ptr<CSortSpec> ReadListedSortFile(ApplicationContext& context, CTaskFields* fields,
                                              const std::filesystem::path& path);

// Writes the file, replacing an existing one that is not protected, and sets
// the definition's remembered path. False, with `error` filled in and nothing
// shown, when the file was not written.
bool WriteFilterFile(const std::filesystem::path& path, CFilter& filter, CFileException& error);
bool WriteSortFile(const std::filesystem::path& path, CSortSpec& sort, CFileException& error);

// Writes a definition file of any kind whole, as WriteFilterFile does: a
// protected file is refused, an existing one replaced only once the new one
// is complete. False, with `error` filled in and nothing shown, when the file
// was not written.
bool WriteDefinitionFileBytes(const std::filesystem::path& path, std::string_view bytes, CFileException& error);

// Writes the definition into the folder under a new name
// "<name>_<prefix><token>.<extension>" (prefix "flt" or "srt"), the token
// making the name unique; sets the remembered path. Empty when no file was
// written, with `error` filled in.
std::filesystem::path WriteNewFilterFile(const std::filesystem::path& folder, std::string_view name,
                                         CFilter& filter, CFileException& error);
std::filesystem::path WriteNewSortFile(const std::filesystem::path& folder, std::string_view name, CSortSpec& sort,
                                       CFileException& error);

}  // namespace quel
