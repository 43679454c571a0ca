#pragma once
// The pictures of the commands: the file (without ".svg") in the program's
// "Toolbar" folder that a command's toolbar button shows, and its menu entry
// beside the text. One picture may serve several commands.
#include <string_view>

namespace quel {

// Empty for a command without a picture.
std::string_view CommandImageName(int commandId);

}  // namespace quel
