#pragma once
// The import of a Microsoft Project file (".mpp") by driving Microsoft
// Project through its object model, registered as the reader of that kind.
#include <functional>
#include <memory>

namespace quel {

class ImportReaders;
class IProgressWindow;

// Makes the window an import shows its stages in ("Microsoft Project Import").
using MspProgressWindows = std::function<std::unique_ptr<IProgressWindow>()>;

// Without a window maker the stages are only counted.
void RegisterProjectAutomationReader(ImportReaders& readers, MspProgressWindows makeProgressWindow = {});

}  // namespace quel
