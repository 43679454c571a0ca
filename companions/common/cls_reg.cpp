#include "companions/common/cls_reg.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/profile/profile.h"

extern char** environ;

namespace quel {

namespace {

constexpr std::string_view kNoKeyName = "No Key name specified!";
constexpr std::string_view kCannotOpen = "Could not open Registry Key!";
constexpr std::string_view kUnsupportedType = "Existing value has unsupported data type and will not be overwritten";
constexpr int kEnvironmentEntriesSearched = 100;
constexpr int kMostExpandedCharacters = 1023;

RegistryRoot RootOf(std::uint32_t handle) {
  switch (handle) {
    case static_cast<std::uint32_t>(RegistryRoot::ClassesRoot): return RegistryRoot::ClassesRoot;
    case static_cast<std::uint32_t>(RegistryRoot::LocalMachine): return RegistryRoot::LocalMachine;
    default: return RegistryRoot::CurrentUser;
  }
}

bool IsNumeric(const RegVariant& value) {
  if (std::holds_alternative<int>(value) || std::holds_alternative<double>(value)) return true;
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr && NumberOfText(*text).has_value();
}

std::string TextForm(const RegVariant& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const double* real = std::get_if<double>(&value)) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
    return error == std::errc() ? std::string(buffer, end) : std::string();
  }
  throw RegConversionError("Type mismatch: the value gives no text");
}

// A 32-bit number as a conversion to a whole number gives it: halves to even.
int WholeNumberForm(const RegVariant& value) {
  double number = 0;
  if (const int* whole = std::get_if<int>(&value)) return *whole;
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
  if (const double* real = std::get_if<double>(&value)) {
    number = *real;
  } else if (const auto* text = std::get_if<std::string>(&value); text != nullptr && NumberOfText(*text)) {
    number = *NumberOfText(*text);
  } else {
    throw RegConversionError("Type mismatch: the value is no number");
  }
  const std::optional<int> rounded = RoundedToInt(number);
  if (!rounded) throw RegConversionError("Overflow: the number does not fit 32 bits");
  return *rounded;
}

std::string JoinedWithNul(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += '\0';
    joined += texts[i];
  }
  return joined;
}

std::vector<std::string_view> EnvironmentNames() {
  std::vector<std::string_view> names;
  for (int i = 0; environ != nullptr && environ[i] != nullptr && i < kEnvironmentEntriesSearched; ++i) {
    const std::string_view entry(environ[i]);
    if (entry.empty()) break;
    names.push_back(entry.substr(0, entry.find('=')));
  }
  return names;
}

const char* EnvironmentValueNoCase(std::string_view name) {
  for (int i = 0; environ != nullptr && environ[i] != nullptr; ++i) {
    const std::string_view entry(environ[i]);
    const std::size_t equals = entry.find('=');
    if (equals != std::string_view::npos && EqualsNoCase(entry.substr(0, equals), name)) return environ[i] + equals + 1;
  }
  return nullptr;
}

}  // namespace

bool HasEnvironmentReference(std::string_view text) {
  const std::size_t first = text.find('%');
  if (first == std::string_view::npos || first == text.rfind('%')) return false;
  const std::string lowered = MakeLower(text);
  for (std::string_view name : EnvironmentNames()) {
    if (name.empty()) continue;
    if (lowered.find('%' + MakeLower(name) + '%') != std::string::npos) return true;
  }
  return false;
}

std::string ExpandEnvironmentText(std::string_view text) {
  std::string expanded;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('%', position);
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    const char* value = EnvironmentValueNoCase(text.substr(open + 1, close - open - 1));
    expanded += text.substr(position, open - position);
    if (value != nullptr) {
      expanded += value;
      position = close + 1;
    } else {
      // Not a variable: the first '%' stays, and the second may open one.
      expanded += '%';
      position = open + 1;
    }
  }
  expanded += text.substr(std::min(position, text.size()));
  if (Utf16Length(expanded) > kMostExpandedCharacters) return std::string(text);
  return expanded;
}

clsReg::clsReg(IPrompt* prompt) : prompt_(prompt) {}
clsReg::~clsReg() = default;

void clsReg::Root(std::uint32_t lProp) {
  const RegistryRoot root = RootOf(lProp);
  if (root == root_) return;
  root_ = root;
  if (!keyPath_.empty()) OpenCurrentKey();
}

void clsReg::Key(std::string_view strProp) {
  if (strProp.empty() || EqualsNoCase(strProp, keyPath_)) return;
  const bool wasSet = !keyPath_.empty();
  keyPath_ = std::string(strProp);
  store_.reset();
  cache_.clear();
  if (wasSet) OpenCurrentKey();
}

void clsReg::Options(int lProp) {
  if (lProp >= 0 && lProp <= 15) options_ = lProp;
}

void clsReg::OpenCurrentKey() {
  store_.reset();
  cache_.clear();
  place_ = PlaceOfRegistryKey(root_, keyPath_);
  if (!place_.file.empty()) store_ = std::make_unique<Profile>(place_.file);
}

bool clsReg::EnsureKeyOpen(bool forWrite) {
  if (keyPath_.empty()) {
    ShowRegistryError(kNoKeyName);
    return false;
  }
  if (!store_) OpenCurrentKey();
  if (!store_ || (forWrite && !place_.writable)) {
    ShowRegistryError(kCannotOpen);
    return false;
  }
  return true;
}

void clsReg::ShowRegistryError(std::string_view message) {
  if ((options_ & kRegOptionShowErrors) == 0 || prompt_ == nullptr) return;
  PromptRequest request;
  request.text = std::string(message);
  request.caption = "Registry Error";
  request.icon = PromptIcon::Warning;
  prompt_->Ask(request);
}

void clsReg::Value(std::string_view ValueName, const RegVariant& vValue) {
  if (std::holds_alternative<std::monostate>(vValue)) return;
  RegVariant pending = vValue;
  if (!EnsureKeyOpen(true)) return;
  if (const std::optional<ProfileValue> existing = store_->GetProfileValue(place_.section, ValueName)) {
    if (std::holds_alternative<std::string>(*existing) || std::holds_alternative<ProfileExpandableText>(*existing)) {
      pending = TextForm(pending);
    } else if (std::holds_alternative<int>(*existing)) {
      pending = WholeNumberForm(pending);
    } else if (!std::holds_alternative<ProfileMultiText>(*existing)) {
      ShowRegistryError(kUnsupportedType);
      return;
    }
  }
  if (((options_ & kRegOptionNumbersAsText) != 0 && IsNumeric(pending)) || ValueName.empty()) {
    pending = TextForm(pending);
  }
  ProfileValue stored;
  if (const auto* texts = std::get_if<std::vector<std::string>>(&pending)) {
    stored = ProfileMultiText{*texts};
  } else if (const int* number = std::get_if<int>(&pending)) {
    stored = *number;
  } else if (const auto* text = std::get_if<std::string>(&pending); text != nullptr && HasEnvironmentReference(*text)) {
    stored = ProfileExpandableText{*text};
  } else {
    stored = TextForm(pending);
  }
  store_->WriteProfileValue(place_.section, ValueName, std::move(stored));
  cache_.clear();
}

void clsReg::LoadValueCache() {
  if (keyPath_.empty()) {
    ShowRegistryError(kNoKeyName);
    return;
  }
  if (!EnsureKeyOpen(false)) return;
  cache_.clear();
  for (const std::string& name : store_->ListKeys(place_.section)) {
    const std::optional<ProfileValue> value = store_->GetProfileValue(place_.section, name);
    if (!value) continue;
    RegVariant read;
    if (const auto* text = std::get_if<std::string>(&*value)) {
      read = *text;
    } else if (const auto* expandable = std::get_if<ProfileExpandableText>(&*value)) {
      read = (options_ & kRegOptionExpandTexts) != 0 ? ExpandEnvironmentText(expandable->text) : expandable->text;
    } else if (const int* number = std::get_if<int>(&*value)) {
      read = *number;
    } else if (const auto* multi = std::get_if<ProfileMultiText>(&*value)) {
      if ((options_ & kRegOptionMultiTextAsArray) != 0) {
        read = multi->texts;
      } else {
        read = JoinedWithNul(multi->texts);
      }
    } else {
      read = std::string("(unsupported data format)");
    }
    cache_.emplace_back(name, std::move(read));
  }
}

const std::pair<std::string, RegVariant>* clsReg::Cached(std::string_view name) const {
  for (const auto& entry : cache_) {
    if (EqualsNoCase(entry.first, name)) return &entry;
  }
  return nullptr;
}

RegVariant clsReg::Value(std::string_view ValueName) {
  if (cache_.empty()) LoadValueCache();
  const auto* entry = Cached(ValueName);
  return entry != nullptr ? entry->second : RegVariant();
}

std::vector<std::pair<std::string, RegVariant>> clsReg::AllValues() {
  if (!EnsureKeyOpen(false)) return {};
  if (cache_.empty()) LoadValueCache();
  return cache_;
}

std::vector<std::string> clsReg::AllKeys() {
  if (!EnsureKeyOpen(false)) return {};
  return store_->ListSubSections(place_.section);
}

bool clsReg::DeleteValue(std::string_view ValueName) {
  if (!EnsureKeyOpen(true)) return false;
  if (!store_->DeleteValue(place_.section, ValueName)) return false;
  cache_.clear();
  return true;
}

bool clsReg::DeleteKey() {
  if (keyPath_.empty()) {
    ShowRegistryError(kNoKeyName);
    return false;
  }
  const std::size_t separator = keyPath_.rfind('\\');
  if (separator == std::string::npos || separator + 1 == keyPath_.size()) return false;
  const RegistryKeyPlace doomed = PlaceOfRegistryKey(root_, keyPath_);
  keyPath_ = keyPath_.substr(0, separator);
  OpenCurrentKey();
  // The program's own key is its whole profile, never deleted from here.
  if (!store_ || !place_.writable || doomed.section.empty() || doomed.file != place_.file) return false;
  if (!store_->DeleteSection(doomed.section)) return false;
  cache_.clear();
  return true;
}

int clsReg::ValueCount() { return EnsureKeyOpen(false) ? store_->GetValueCount(place_.section) : 0; }

int clsReg::KeyCount() {
  return EnsureKeyOpen(false) ? static_cast<int>(store_->ListSubSections(place_.section).size()) : 0;
}

}  // namespace quel
