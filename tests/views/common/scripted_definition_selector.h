/*
 * Plays the user in the definition dialogs: the selector notes the type it was asked for and
 * returns the path given at construction, or nothing for Cancel, while naming a definition is
 * always cancelled.
 */
#pragma once
// Answers the definition selector with a chosen file, or Cancel.
#include <filesystem>
#include <optional>
#include <utility>

#include "document/definitions/definition_dialogs.h"

namespace quel {

class ScriptedDefinitionSelector final : public IDefinitionDialogs {
 public:
  explicit ScriptedDefinitionSelector(std::optional<std::filesystem::path> choice) : choice_(std::move(choice)) {}
  std::optional<Choice> SelectDefinition(int type, bool) override {
    askedType = type;
    if (!choice_) return std::nullopt;
    return Choice{*choice_, false};
  }
  std::optional<std::filesystem::path> NameDefinition(int) override { return std::nullopt; }
  // Stays -1 until the selector is asked.
  int askedType = -1;

 private:
  std::optional<std::filesystem::path> choice_;
};

}  // namespace quel
