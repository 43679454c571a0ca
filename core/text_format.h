#pragma once
// printf-style formatting of the program's texts, safe against a text whose
// placeholders do not match the arguments (a language overlay may change
// texts): a missing argument formats as nothing, and a mismatched one is
// converted rather than misread. Numbers are written without the C locale.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace quel {

class FormatArg {
 public:
  enum class Kind { Integer, Unsigned, Real, Text };

  template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
  FormatArg(T value) : kind_(Kind::Integer), integer_(value) {}
  template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T> && !std::is_same_v<T, bool>, int> = 0>
  FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value) {}
  FormatArg(bool value) : kind_(Kind::Integer), integer_(value ? 1 : 0) {}
  FormatArg(double value) : kind_(Kind::Real), real_(value) {}
  FormatArg(float value) : kind_(Kind::Real), real_(static_cast<double>(value)) {}
  FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}

  Kind kind() const { return kind_; }
  long long AsInteger() const;
  unsigned long long AsUnsigned() const;
  double AsReal() const;
  std::string AsText() const;

 private:
  Kind kind_;
  long long integer_ = 0;
  unsigned long long unsigned_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatText(format, {FormatArg(args)...});
}

}  // namespace quel
