// The project tree of the object-model reader: the top project and its
// inserted projects by name (a name met twice stops the import), and the
// names and keys that tell the projects' items apart.
#include <algorithm>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

using namespace mspid;


// A collection the project does not return counts as zero members.
int MemberCount(Dispatch& project, DispId collection) {
  Ref<Dispatch> members = MspGetObject(project, collection);
  return members ? MspCount(*members) : 0;
}

}  // namespace

// The last folder separator and the last dot mark the cut: "C:\Plans\Site.v2.mpp" gives "Site.v2".
std::string CImportMSP_API::ProjectNameFromPath(std::string_view path) {
  // A name without folder ("Master.xml", as a task names its project) is
  // cut at its extension too, so it matches the top project's name.
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the file name belongs to a folder, so "C:\v1.2\Plan" comes back whole, folder
  // included, as does a text without a dot.
  if (dot == std::string_view::npos || dot < begin) return std::string(path);
  return std::string(path.substr(begin, dot - begin));
}

// Items of the top project keep their plain names, those of an inserted project "Site" become
// "Site.Name". The top project's name is set at the end of AnalyzeSubProjects, so that has to
// succeed first.
std::string CImportMSP_API::QualifyName(const std::string& name, const std::string& projectName) const {
  return projectName == m_mainProjectName ? name : Format("%s.%s", projectName, name);
}

std::string CImportMSP_API::FormatTaskKey(const std::string& name, int start, int finish, int duration,
                                          const std::string& projectName) {
  return Format("%s#%d#%d#%d#%s", name, start, finish, duration, projectName);
}

// The key tells a task by its content instead of its ID: dates and duration are converted to plan
// units first, so a key to be matched against this one must be built from converted values too.
std::string CImportMSP_API::TaskKey(Dispatch& task) {
  const int start = m_pFileImport->VariantToPlanDate(MspGet(task, kTaskStart));
  const int finish = m_pFileImport->VariantToPlanDate(MspGet(task, kTaskFinish));
  const int duration = m_pFileImport->DurationToPlanUnits(MspGetDouble(task, kTaskKeyDuration), true, false);
  return FormatTaskKey(MspGetText(task, kTaskName), start, finish, duration,
                       ProjectNameFromPath(MspGetText(task, kTaskProject)));
}

bool CImportMSP_API::CollectSubProjects(Dispatch& subProjects) {
  if (m_bDuplicateProject) return false;
  const int count = MspCount(subProjects);
  for (int position = 1; position <= count; ++position) {
    Ref<Dispatch> subProject = MspItem(subProjects, position);
    if (!subProject) continue;
    m_pAutomation->SetSecurityMode(3);
    // Set before the source is fetched, so an error thrown from there on finds the path of the
    // insertion being read.
    m_subProjectPath = MspGetText(*subProject, kSubprojectPath);
    Ref<Dispatch> source = MspGetObject(*subProject, kSubprojectSource);
    if (!source) continue;
    const std::string name = ProjectNameFromPath(MspGetText(*source, kProjectSourceFullName));
    // The names are compared without folder and extension, because that short form is what
    // qualifies the items: "A\Site.mpp" and "B\Site.mpp" would both give "Site.Name".
    if (m_projectNames.contains(name)) {
      m_duplicateProjects.push_back(name);
      m_bDuplicateProject = true;
      return false;
    }
    m_projectNames[name] = 1;
    m_projects.emplace_back(name, source);
    m_subTaskCount += MemberCount(*source, kProjectTasks);
    m_subCalendarCount += MemberCount(*source, kProjectBaseCalendars);
    m_subResourceCount += MemberCount(*source, kProjectResources);
    Ref<Dispatch> nested = MspGetObject(*source, kProjectSubprojects);
    // Nested insertions are walked depth first, so they stand right after their parent in
    // m_projects. A repeated name ends the walk at every level through this return.
    if (nested && !CollectSubProjects(*nested)) return false;
  }
  return true;
}

bool CImportMSP_API::AnalyzeSubProjects() {
  // All results of an earlier analysis are cleared first, as CollectSubProjects only adds to them
  // and refuses to run while the duplicate flag is set.
  m_projects.clear();
  m_projectNames.clear();
  m_bAnalysed = false;
  m_bDuplicateProject = false;
  m_duplicateProjects.clear();
  m_subTaskCount = m_subCalendarCount = m_subResourceCount = 0;
  m_project = m_pAutomation->GetProject();
  if (!m_project) return false;
  // An automation error leaves the analysis with the notice closed and
  // reaches the reader's guard, which names the inserted project's path.
  try {
    if (m_pFileImport->hasSubProjects) {
      ShowNotice(LoadResString(kStrMspAnalyzingSubProjects));
      Ref<Dispatch> subProjects = MspGetObject(*m_project, kProjectSubprojects);
      // After the reset above, CollectSubProjects returns false only for a repeated name, so the
      // message has a name to show.
      if (subProjects && !CollectSubProjects(*subProjects)) {
        std::string names;
        for (const std::string& name : m_duplicateProjects) names = Format("%s\r\n%s", names, name);
        const unsigned int message = m_duplicateProjects.size() > 1 ? kStrMspRepeatedProjectNames
                                                                    : kStrMspRepeatedProjectName;
        ShowDocumentMessage(m_pDoc->Context(), Format(LoadResString(message), names));
        CloseNotice();
        return false;
      }
      CloseNotice();
    }
  } catch (...) {
    CloseNotice();
    throw;
  }
  m_bAnalysed = true;
  m_mainProjectName = ProjectNameFromPath(MspGetText(*m_project, kProjectFullName));
  // The top project goes to the front, so the loops over m_projects read it before its insertions.
  // An entry already listed under its name is removed first, which keeps each name in the list
  // once.
  std::erase_if(m_projects, [&](const auto& entry) { return entry.first == m_mainProjectName; });
  m_projects.insert(m_projects.begin(), {m_mainProjectName, m_project});
  return true;
}

}  // namespace quel
