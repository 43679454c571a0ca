#pragma once
// The application's import option commands: the XER import options
// (the code page the XER import reads texts in), asked as a choice, and the
// default Microsoft Project import mappings, of files and of Project Server.
namespace quel {

class ApplicationContext;
class CommandTarget;

inline constexpr int kXerImportOptionsCommand = 35883;
inline constexpr int kEditMspMappingsCommand = 33412;
inline constexpr int kEditMspServerMappingsCommand = 33411;

void RegisterImportOptionsCommands(CommandTarget& target, ApplicationContext& context);

}  // namespace quel
