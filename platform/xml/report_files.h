#pragma once
// Reports made from XML by a style sheet and shown in the report browser or
// the desktop's program for the file, and the loading of report input.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xsl_parameter.h"


namespace quel {

class ApplicationContext;

class CXmlDocumentWrapper;

// Where a report style sheet is looked for: a bare name in the folder for
// other files, a path as given; when that file does not exist, below the
// program folder's "Others".
std::filesystem::path FindReportStyleSheet(const ApplicationContext& context, std::string_view styleSheet);

// Appends "m_strOthersDir" (the program folder's "Others") to the caller's
// parameters, runs the style sheet with exactly those parameters, writes the
// bytes it produced and shows the report. A sheet that is missing or not a
// style sheet does nothing; a failed transformation shows "Transformation
// failed".
void TransformReport(ApplicationContext& context, const CXmlDocumentWrapper& input, std::string_view styleSheet,
                     const std::filesystem::path& output, std::vector<xslParameterStruct>& parameters);
// Loads the input file first; nothing happens when it does not load.
void TransformReportFile(ApplicationContext& context, const std::string& input, std::string_view styleSheet,
                         const std::filesystem::path& output, std::vector<xslParameterStruct>& parameters);
void TransformReportFileNoParameters(ApplicationContext& context, const std::string& input,
                                     std::string_view styleSheet, const std::filesystem::path& output);

// Loads the file into the document; the server-HTTP flag changes nothing,
// as addresses on the network are not loaded.
bool LoadXmlDocument(CXmlDocumentWrapper& document, const std::string& pathOrUrl, bool serverHttp);

// Shows the report: "Report file does not exist." when it is missing;
// with the browser flag in the report browser of the program folder when it
// is installed ("<file>;true;<second flag>;;<plan title>"), else in the
// program's report window when the shell has one, else in the desktop's
// program for the file.
void ShowReportFile(ApplicationContext& context, const std::filesystem::path& report, bool browser,
                    bool secondFlag);

}  // namespace quel
