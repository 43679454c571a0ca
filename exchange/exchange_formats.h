#pragma once
// The file formats of other programs that plans are read from, their readers
// registered in one table. A format joins only once it reads a whole plan
// (tasks, links, resources): an import that reads half a plan while
// reporting success would lose the rest. Saves in these formats join the
// document's foreign-save port on the same terms.
#include <functional>
#include <memory>

namespace quel {

class ImportReaders;
class IPlanForeignWriter;
class IProgressWindow;

// Makes the window an import shows its progress in.
using ImportProgressWindows = std::function<std::unique_ptr<IProgressWindow>()>;

// Without a window maker the imports show nothing (their texts still go to
// the run's warnings).
void RegisterImportFormats(ImportReaders& readers, const ImportProgressWindows& makeProgressWindow = {});

// The writers of every format a plan can be saved in besides the native
// one, as the one writer a document takes.
IPlanForeignWriter& PlanForeignWriters();

}  // namespace quel
