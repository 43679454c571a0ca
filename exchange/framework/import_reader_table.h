#pragma once
// Which reader takes a file: the file's extension, and for ".xml" files the
// entry of the open dialog it was chosen under, pick one kind of reader from
// one fixed table. The readers themselves are registered by their formats in
// an ImportReaders table that the application fills once; a kind without a
// registered reader is not importable.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class CImport;

enum class ImportReaderKind {
  Mpx,
  Mallor,
  Xer,
  ProjectDatabase,
  ProjectAutomation,
  Safran,
  XmlPlan,
  ProjectXml,
};

// Entries of the import open dialog (string 7452), numbered from 1.
inline constexpr int kImportEntryMsProject = 5;
inline constexpr int kImportEntryMallor = 6;
inline constexpr int kImportEntryXer = 8;
inline constexpr int kImportEntryMsProjectXml = 11;
inline constexpr int kImportEntryAllFiles = 12;
// The file was given by the caller: no dialog entry.
inline constexpr int kImportEntryNone = -1;

// The upper-cased text after the last dot of the file's name (not of the
// folders above it); the whole upper-cased name when it has no dot.
std::string ImportExtension(const std::filesystem::path& file);

// The reader kind for an upper-cased extension. An ".xml" file goes to the
// Microsoft Project XML reader when it was given by the caller or chosen
// under the dialog's Microsoft Project 2007 XML or All Files entry; under
// any other entry, and for unknown extensions, no reader takes it. An import
// `throughMicrosoftProject` (started as a Microsoft Project import, or by its
// add-in) reads ".xml" files through Microsoft Project, whatever the entry.
std::optional<ImportReaderKind> ChooseImportReader(std::string_view extension, int dialogEntry,
                                                   bool throughMicrosoftProject = false);

// What the driver hands a reader.
struct ImportReaderCall {
  std::filesystem::path path;
  // The Microsoft Project add-in started the import.
  bool fromAddIn = false;
};

// A reader fills the run's document (CImport::GetDocument) and returns
// nonzero when the file was imported; it shows its own messages.
using ImportReader = std::function<int(CImport& run, const ImportReaderCall& call)>;

class ImportReaders {
 public:
  // A later registration of the same kind replaces the earlier one.
  void Register(ImportReaderKind kind, ImportReader reader);
  // Null when no reader of the kind was registered.
  const ImportReader* Find(ImportReaderKind kind) const;

 private:
  std::map<ImportReaderKind, ImportReader> readers_;
};

}  // namespace quel
