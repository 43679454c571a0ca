#pragma once
// Microsoft Project's Application with its global template: the stand-in's
// Application (MSProject.idl) and, over it, the members that work on
// "Global.mpt" and organiser files (MSProjectTemplate.idl). An organiser
// (a file of the template form) opens as a project of its own, so that
// `Projects("MSPOrganise.xml")` finds it; views and tables apply from the
// global template as well as the built-in ones; a table a project creates
// is kept in the global template too. Every other call goes to the
// stand-in as it is.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "companions/msp_addin/global_template/msp_template_file.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/ref.h"

namespace quel {

class ClassRegistry;

// Error numbers of the organiser calls: the item is missing in its file (the
// organiser skips it), and the global template could not be saved.
inline constexpr int kOrganizerItemMissing = 1101;
inline constexpr int kOrganizerTemplateNotSaved = 1004;

class MspTemplateApplication final : public Dispatch {
 public:
  // `host` is the stand-in's Application.
  MspTemplateApplication(Ref<Dispatch> host, std::filesystem::path globalTemplate = GlobalTemplatePath());

  const InterfaceInfo& Interface() const override;
  HRESULT GetIDsOfNames(std::string_view name, DispId& id) const override;
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;

  Dispatch& Host() { return *host_; }
  MspGlobalTemplate& GlobalTemplate() { return global_; }
  // The table the last ViewApply or TableApply of a template item put in
  // the active window; none while a built-in one shows.
  const std::optional<MspTemplateTable>& AppliedTable() const { return appliedTable_; }
  void ClearAppliedTable() { appliedTable_.reset(); }
  // The open organiser file; empty when none is open.
  const std::filesystem::path& OrganiserFile() const { return organiserFile_; }

 private:
  HRESULT Call(const MemberInfo& member, const std::vector<Variant>& args, CallArguments& original, Variant& result);
  HRESULT Forward(DispId id, InvokeKind kind, CallArguments& args, Variant& result);
  HRESULT FileOpen(const std::vector<Variant>& args, CallArguments& original, Variant& result);
  HRESULT FileClose(const std::vector<Variant>& args, CallArguments& original, Variant& result);
  HRESULT Apply(const MemberInfo& member, const std::vector<Variant>& args, CallArguments& original, Variant& result);
  HRESULT TableEdit(const std::vector<Variant>& args, CallArguments& original, Variant& result);
  HRESULT Organizer(const MemberInfo& member, const std::vector<Variant>& args, Variant& result);
  // The template a FileName argument names: the global template or the open
  // organiser; null when it names neither.
  bool ResolveTemplate(const std::string& fileName, bool& isGlobal) const;
  HRESULT Fail(int number, std::string description) const;
  bool OrganiserActive() const;
  bool HostHasProject();

  Ref<Dispatch> host_;
  MspGlobalTemplate global_;
  std::filesystem::path organiserFile_;
  MspTemplate organiser_;
  // The organiser is the active project until another opens.
  bool organiserActive_ = false;
  std::optional<MspTemplateTable> appliedTable_;
};

// Registers "MSProject.Application" as the stand-in that `makeHost` creates,
// with its global template.
void RegisterMSProjectTemplateClass(ClassRegistry& registry, std::function<Ref<Dispatch>()> makeHost,
                                    std::filesystem::path globalTemplate = GlobalTemplatePath());

}  // namespace quel
