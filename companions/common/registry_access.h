#pragma once
// Registry values as the companions read and write them, over the profile
// store. A path under the current user's root is a profile section: below
// "SOFTWARE\Quellarion Software\<name>" the rest of the path is a section of
// the profile <name> (the program's own is "quellarion8x"); any other path
// is a section of the program's profile named by the whole path. The local
// machine's root is the machine-wide file of that profile, read only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace quel {

enum class RegistryRoot : std::uint32_t {
  ClassesRoot = 0x80000000u,
  CurrentUser = 0x80000001u,
  LocalMachine = 0x80000002u,
};

// The value types by their registry numbers.
inline constexpr int kRegSz = 1;
inline constexpr int kRegExpandSz = 2;
inline constexpr int kRegBinary = 3;
inline constexpr int kRegDword = 4;
inline constexpr int kRegMultiSz = 7;

// The buffer a value is read into: data longer (a text with its NUL) is unreadable.
inline constexpr std::size_t kRegReadBufferBytes = 2048;

// Where a key's values are kept: the profile file and its section.
struct RegistryKeyPlace {
  std::filesystem::path file;  // empty: the root has no store here
  std::string section;
  bool writable = false;
};
RegistryKeyPlace PlaceOfRegistryKey(RegistryRoot root, std::string_view key);

// The value as text: a DWORD in decimal with at least three digits, binary
// data as upper-case hex pairs, any text as stored. The default when the
// key or value is missing or the data do not fit the read buffer.
std::string GetRegValue(RegistryRoot root, std::string_view key, std::string_view valueName,
                        std::string_view defaultValue);

// What a caller hands SetRegValue: a text, a whole number or a boolean.
using RegistryArgument = std::variant<std::string, long long, bool>;

// Stores the value as REG_DWORD (a whole number in 32 bits) or as text
// (booleans "True"/"False"), creating the key. False, and nothing written,
// when the root cannot be written or the value gives no 32-bit number.
bool SetRegValue(RegistryRoot root, std::string_view key, std::string_view valueName, int valueType,
                 const RegistryArgument& value);

// Deletes a key that has no sub-keys; a key with sub-keys, a missing key or
// a root that cannot be written stays as it is (false).
bool DeleteRegKey(RegistryRoot root, std::string_view key);

}  // namespace quel
