#pragma once
// The XML plan file's place in the import driver's reader table, and the
// title a plan read from a file takes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quel {

class CXmlNodeWrapper;
class ImportReaders;
class IProgressWindow;

// Registers CImport::ReadXmlPlan as the reader of ".plnx" files, each read
// shown in a window of `makeProgressWindow` when one is given.
void RegisterXmlPlanReader(ImportReaders& readers);
void RegisterXmlPlanReader(ImportReaders& readers, std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow);

// The update of files of version 2, which named their tasks by "Name":
// each Task under "Tasks", in document order, gets an "ID" element in the
// place of its "Name" element and an "ID" attribute in place of a "Name"
// attribute, up to the first Task without a "Name" element.
void ConvertXmlPlanNamesToIds(CXmlNodeWrapper& root);

// The plan's title and folder for a file read: the file name without its
// last extension ("/x/alpha.beta.plnx" gives "alpha.beta") and the folder
// that holds the file ("/x").
struct XmlPlanTitle {
  std::string title;
  std::filesystem::path folder;
};
XmlPlanTitle XmlPlanTitleOf(const std::filesystem::path& path);

}  // namespace quel
