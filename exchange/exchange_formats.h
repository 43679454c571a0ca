#pragma once
// The file formats of other programs that plans are read from, their readers
// registered in one table. A format joins only once it reads a whole plan
// (tasks, links, resources): an import that reads half a plan while
// reporting success would lose the rest. Saves in these formats join the
// document's foreign-save port on the same terms.
namespace quel {

class ImportReaders;
class IPlanForeignWriter;

void RegisterImportFormats(ImportReaders& readers);

// The writers of every format a plan can be saved in besides the native
// one, as the one writer a document takes.
IPlanForeignWriter& PlanForeignWriters();

}  // namespace quel
