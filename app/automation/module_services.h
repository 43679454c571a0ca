#pragma once
// What the program gives its modules: its prompt for their message boxes,
// its log, a turn of the event loop, its spreadsheet application, its
// command routing, and the module window port that opens
// each module form's Qt window over the main window. Set for the modules
// while it lives.
#include <functional>
#include <memory>

#include "modules/common/module_host.h"
#include "modules/common/module_window.h"
#include "platform/spreadsheet/excel/excel_application.h"

class QWidget;

namespace quel {

class ApplicationContext;

class QtModuleWindowPort final : public IModuleWindowPort {
 public:
  explicit QtModuleWindowPort(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}
  bool ShowModal(ModuleWindow& window) override;
  bool ShowModeless(std::unique_ptr<ModuleWindow> window) override;
  const std::function<QWidget*()>& Parent() const { return parent_; }

 private:
  std::function<QWidget*()> parent_;
};

class ProgramModuleServices {
 public:
  ProgramModuleServices(ApplicationContext& context, std::function<QWidget*()> parent);
  ~ProgramModuleServices();
  ProgramModuleServices(const ProgramModuleServices&) = delete;
  ProgramModuleServices& operator=(const ProgramModuleServices&) = delete;

  // The program's command routing, for the commands modules run.
  void SetCommandRunner(std::function<bool(int)> run) { host_.runCommand = std::move(run); }

 private:
  QtModuleWindowPort windows_;
  WorkbookExcelFactory excel_;
  ModuleHost host_;
};

}  // namespace quel
