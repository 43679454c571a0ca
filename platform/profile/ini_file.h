#pragma once
// Initialisation files ("quellarion.ini" and its kind), read and written by
// the program's own line rules, which differ from the INI text of plans:
// - Reading: a line holding both '[' and ']' anywhere is a section header
//   (the name lies between the first '[' and the first ']'); lines before the
//   first header belong to the section "". A key line begins in column one
//   with the key directly followed by '='; its value is the text after the
//   first '=', trimmed of white space. Section and key names compare without
//   regard to case; the first matching line wins; an empty value is absent.
// - Writing: a header is a line that begins with '[' and holds ']'; the key's
//   line keeps the file's spelling of the key and takes the new value; a
//   missing key goes right after its section's header, a missing section is
//   appended with its key line. Lines are written with CR LF.
// A write replaces the file through a temporary file, so a failure leaves
// the old file whole, and is reported.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

// The value of the key in the text; none when it is absent or empty.
std::optional<std::string> FindIniLineValue(std::string_view text, std::string_view section, std::string_view key);
// The text with the key set to the value (see the writing rules above).
std::string SetIniLineValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value);

// The value of the key in the file; the default when the file, the section
// or the key is missing or the value is empty. A file named without a full
// path (`fullPath` false) would lie in the system folder of another platform;
// there is none here, so it reads as absent.
std::string ReadIniValue(bool fullPath, const std::string& file, std::string_view section, std::string_view key,
                         std::string_view defaultValue);
// Sets the key in the file, creating the file when missing. With `backup`,
// an existing file is first copied to its name + ".bak". False, with the
// reason in `error`, when the file cannot be read or written (a name without
// a full path cannot be written either); the file then stays as it was.
bool WriteIniValue(bool fullPath, const std::string& file, std::string_view section, std::string_view key,
                   std::string_view value, bool backup, std::string* error = nullptr);

}  // namespace quel
