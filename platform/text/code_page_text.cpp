#include "platform/text/code_page_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text/ansi_code_page.h"

namespace quel {
namespace {

// The system's narrow code page.
constexpr int kSystemCodePage = 1252;

// Converts the whole input or gives nothing (an invalid or unrepresentable
// character, an unknown code page).
std::optional<std::string> Convert(std::string_view input, const std::string& from, const std::string& to) {
  iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
  if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) return std::nullopt;
  std::string output;
  std::string source(input);
  char* in = source.data();
  std::size_t inLeft = source.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    output.append(buffer, sizeof buffer - outLeft);
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    ok = ::iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    output.append(buffer, sizeof buffer - outLeft);
  }
  ::iconv_close(converter);
  if (!ok) return std::nullopt;
  return output;
}

}  // namespace

std::string IconvCodePageName(int codePage) {
  switch (codePage) {
    case 65001: return "UTF-8";
    case 65000: return "UTF-7";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "ASCII";
    case 20932: return "EUC-JP";
    case 51949: return "EUC-KR";
    default: break;
  }
  if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + std::to_string(codePage - 28590);
  return "CP" + std::to_string(codePage);
}

std::string DecodeCodePageText(std::string_view text, int codePage) {
  return Convert(Utf8ToAnsi(text), IconvCodePageName(codePage), "UTF-8").value_or(std::string());
}

std::string DecodeCodePageBytes(std::string_view bytes, int codePage) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && codePage != 1200 && codePage != 1201 && codePage != 65000) return std::string(bytes);
  if (codePage == 0 || codePage == kSystemCodePage) return AnsiToUtf8(bytes);
  return Convert(bytes, IconvCodePageName(codePage), "UTF-8").value_or(std::string());
}

bool IsCodePageAvailable(int codePage) {
  if (codePage == 0) return true;
  iconv_t converter = ::iconv_open("UTF-8", IconvCodePageName(codePage).c_str());
  if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) return false;
  ::iconv_close(converter);
  return true;
}

std::string EncodeCodePageText(std::string_view text, int codePage) {
  const std::optional<std::string> bytes = Convert(text, "UTF-8", IconvCodePageName(codePage));
  if (!bytes || bytes->empty()) return std::string(text);
  return AnsiToUtf8(*bytes);
}

}  // namespace quel
