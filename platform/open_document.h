#pragma once
// Handing a file the program wrote (a log, a help page, a report) to the
// desktop's program for it, and telling the user when there is none.
#include <filesystem>

namespace quel {

class ApplicationContext;

// Opens the file in the desktop's program for it. Without one the user is
// told which file could not be shown (the text becomes the last error too),
// and false is returned.
bool OpenDocumentOrSay(ApplicationContext& context, const std::filesystem::path& file);

}  // namespace quel
