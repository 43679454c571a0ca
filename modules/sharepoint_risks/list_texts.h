#pragma once
// The texts of a SharePoint risk list as the import reads them: rich-text
// fields with their mark-up removed, numbers sent in invariant form, and the
// stored form of the database password.
#include <string>
#include <string_view>

namespace quel::sharepoint {

// The text without the tags of the HTML list the list's rich-text fields
// use (an unknown tag stays as text); script, style and the like go with
// their content. Character references are decoded after the tags are gone,
// so "&lt;b&gt;" stays the text "<b>".
std::string StripHtmlTags(std::string_view text);

// A number the list sends ("0.35", "10000.5"), read exactly; a missing or
// non-numeric text gives 0.
double LocaleNumber(std::string_view text);

// The password's stored form: letters and digits moved into three blocks
// of the upper half of the Latin-1 range, everything else kept.
// Decrypt(Encrypt(s)) gives s for any text below that half.
std::string Encrypt(std::string_view icText);
std::string Decrypt(std::string_view icText);

}  // namespace quel::sharepoint
