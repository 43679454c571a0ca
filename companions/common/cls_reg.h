#pragma once
// A registry accessor bound to one key (a root and a key path) over the
// profile store: reads and writes the key's values, lists its values and
// sub-keys, deletes a value or the key, and caches the key's values until
// the next write, deletion or opening. Option bits: 1 stores numbers as
// text, 2 reads a list of texts as an array (else one NUL-separated text),
// 4 expands environment variables of an expandable text, 8 shows errors
// ("Registry Error", warning icon) instead of keeping silent.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "companions/common/registry_access.h"

namespace quel {

class IPrompt;
class Profile;

// What a value is to the caller: nothing, a 32-bit number, a text, an
// array of texts, a floating-point number or a boolean.
using RegVariant = std::variant<std::monostate, int, std::string, std::vector<std::string>, double, bool>;

inline constexpr int kRegOptionNumbersAsText = 1;
inline constexpr int kRegOptionMultiTextAsArray = 2;
inline constexpr int kRegOptionExpandTexts = 4;
inline constexpr int kRegOptionShowErrors = 8;

// A value that cannot take the form its existing value asks (a text that
// is no number for a DWORD, an array for a text): nothing is written.
class RegConversionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class clsReg {
 public:
  explicit clsReg(IPrompt* prompt = nullptr);
  ~clsReg();
  clsReg(const clsReg&) = delete;
  clsReg& operator=(const clsReg&) = delete;

  // 0 and roots unknown here are the current user's.
  void Root(std::uint32_t lProp);
  void Key(std::string_view strProp);
  void Options(int lProp);

  // Throws RegConversionError when the value cannot take the required form.
  void Value(std::string_view ValueName, const RegVariant& vValue);
  // Empty when the key has no such value (names compare in any case).
  RegVariant Value(std::string_view ValueName);
  // Names and values in the key's order; empty when it holds none.
  std::vector<std::pair<std::string, RegVariant>> AllValues();
  std::vector<std::string> AllKeys();
  bool DeleteValue(std::string_view ValueName);
  // Deletes the key with its sub-keys and binds the object to the parent.
  // False, silently, for a path without a "\" or ending in one.
  bool DeleteKey();
  int ValueCount();
  int KeyCount();

 private:
  bool EnsureKeyOpen(bool forWrite);
  void OpenCurrentKey();
  void LoadValueCache();
  void ShowRegistryError(std::string_view message);
  const std::pair<std::string, RegVariant>* Cached(std::string_view name) const;

  IPrompt* prompt_ = nullptr;
  RegistryRoot root_ = RegistryRoot::CurrentUser;
  int options_ = 0;
  std::string keyPath_;
  RegistryKeyPlace place_;
  std::unique_ptr<Profile> store_;
  std::vector<std::pair<std::string, RegVariant>> cache_;
};

// Whether the text names an environment variable between '%' signs.
bool HasEnvironmentReference(std::string_view text);
// The text with each %NAME% of the environment replaced (names in any
// case); a result past 1023 characters gives the text unexpanded.
std::string ExpandEnvironmentText(std::string_view text);

}  // namespace quel
