#pragma once
// clsCefact: imports UN/CEFACT schedules as plans and exports the active
// plan as one, through the program's XML plan files and two style sheets.
// The program is reached through its automation object model, made on
// first use and kept while the module's object lives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel::cefact {

inline constexpr std::string_view kProgId = "Project1.clsCefact";
inline constexpr std::string_view kClassId = "{7B2E4C1D-9A35-4F6E-8D02-C3B5A1E9F470}";
inline constexpr std::string_view kImportStyleSheet = "CEFACTToQuellarion.xslt";
inline constexpr std::string_view kExportStyleSheet = "QuellarionToCEFACT.xslt";

class ConversionProgress;

class CefactModule {
 public:
  CefactModule();
  ~CefactModule();
  CefactModule(const CefactModule&) = delete;
  CefactModule& operator=(const CefactModule&) = delete;

  void ImportCEFACTSchedule();
  void ExportQuellarionSchedule();
  void CloseProgressForm();
  void Options();
  void About();

  // The last value of the import option read or saved.
  bool IncludeUserFields() const { return includeUserFields_; }

 private:
  Dispatch& Application();
  void WaitPointer(bool on);
  // "PlanPath" of the working profile, else the user's plans folder, else
  // the program's folder.
  std::string PlansFolder(const std::string& programFolder) const;
  struct Folders {
    std::string program;
    std::string plans;
  };
  // One operation's frame: its progress window and wait cursor, the file
  // dialog (a cancelled one ends it silently) and the error trap that
  // reports any failure with `errorText`.
  void RunOperation(std::string_view errorText, bool save, const std::string& dialogTitle,
                    const std::function<void(const Folders&, const std::string&)>& body);
  void RunImport(const std::string& programFolder, const std::string& plansFolder, const std::string& file);
  void RunExport(const std::string& programFolder, const std::string& file);

  Ref<Dispatch> application_;
  std::unique_ptr<ConversionProgress> progress_;
  bool includeUserFields_ = true;
};

// The module's dispatch object for the class registry.
Dispatch* CreateCefactObject();

}  // namespace quel::cefact
