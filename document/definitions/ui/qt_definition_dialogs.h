#pragma once
// The library dialogs that commands ask for, shown as the program's modal
// Qt dialogs over a parent window.
#include "document/definitions/definition_dialogs.h"

class QWidget;

namespace quel {

class ApplicationContext;

class QtDefinitionDialogs final : public IDefinitionDialogs {
 public:
  QtDefinitionDialogs(ApplicationContext& context, QWidget* parent) : context_(context), parent_(parent) {}

  std::optional<Choice> SelectDefinition(int type, bool offerNewSheet) override;
  std::optional<std::filesystem::path> NameDefinition(int type) override;

 private:
  ApplicationContext& context_;
  QWidget* parent_;
};

}  // namespace quel
