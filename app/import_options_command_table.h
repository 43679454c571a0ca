#pragma once
// The application's import option commands: the XER import options
// (the code page the XER import reads texts in), asked as a choice.
namespace quel {

class ApplicationContext;
class CommandTarget;

inline constexpr int kXerImportOptionsCommand = 35883;

void RegisterImportOptionsCommands(CommandTarget& target, ApplicationContext& context);

}  // namespace quel
