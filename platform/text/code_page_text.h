#pragma once
// Texts exchanged with programs that keep them in a named code page (for
// example 1250 or 932), converted with iconv. The system's narrow code page
// is 1252, the one of the older native files.
#include <string>
#include <string_view>

namespace quel {

// The text's characters taken as bytes of code page 1252 and decoded again
// as bytes of the given code page; empty when those bytes are not a text of
// that code page.
std::string DecodeCodePageText(std::string_view text, int codePage);

// Raw bytes of a file in the given code page as text. Code page 0 (the
// system's narrow code page) and 1252 map every byte (the five bytes 1252
// leaves undefined become the control characters of the same value); text
// of plain ASCII bytes is taken as it stands. Empty when the bytes are not a
// text of that code page or the code page is unknown.
std::string DecodeCodePageBytes(std::string_view bytes, int codePage);

// True when texts of the code page can be converted here.
bool IsCodePageAvailable(int codePage);

// The text encoded in the given code page and the bytes taken as characters
// of code page 1252; the text unchanged when the code page cannot hold it.
std::string EncodeCodePageText(std::string_view text, int codePage);

// The iconv name of a code page number ("UTF-8" for 65001, "CP932" ...).
std::string IconvCodePageName(int codePage);

}  // namespace quel
