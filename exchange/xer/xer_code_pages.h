#pragma once
// The code pages an XER file's texts may be written in, from one fixed
// table (Windows number, display name; the iconv name comes from the
// number), and the request of the import options that chooses one.
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
struct ChoicePromptRequest;

// "Varendel Import Options", the dialog of the code-page request.
inline constexpr int kXerCodePageOptionsDialog = 2742;

struct XerCodePage {
  int number = 0;
  std::string name;
};

// The table's code pages that can be converted here, in table order.
std::vector<XerCodePage> GetInstalledCodePages();

// The stored import code page (profile "Varendel", "CodePage"; 0 without a
// profile).
int ReadXerImportCodePage(const ApplicationContext& context);

// The import options request: one list, sorted by name, of "<Use current
// windows setting>" (number 0) and the installed code pages, opening on the
// entry of the stored code page (none when it is not installed). The
// numbers of the entries come back in `numbers`, in list order.
ChoicePromptRequest MakeXerCodePageRequest(const ApplicationContext& context, std::vector<int>& numbers);

// Asks for the import code page and stores the chosen one on OK; OK with
// no entry chosen stores nothing. True on OK. Without a user the request
// keeps the stored code page when the list holds it, else it is cancelled.
bool RunXerCodePageOptions(ApplicationContext& context);

}  // namespace quel
