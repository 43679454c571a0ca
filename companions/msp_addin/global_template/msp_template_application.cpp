/*
 * Wraps a host automation object and answers part of its object model itself, so that an organiser
 * file and a global template appear to belong to the host. Calls are matched by id against the
 * wrapper's own interface; the rest go to the host, as do own members when no template is
 * concerned. The open organiser lives in memory, while global template edits go through its store
 * and are saved. Failures travel as an HRESULT plus an error record.
 */
#include "companions/msp_addin/global_template/msp_template_application.h"

#include "core/text.h"
#include "msprojecttemplate_interfaces.h"
#include "platform/automation/change_type.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/described_dispatch.h"
#include "platform/automation/error_record.h"
#include "platform/automation/result_codes.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// Automation passes an omitted optional argument as VT_ERROR holding DISP_E_PARAMNOTFOUND; an
// empty Variant is treated alike.
bool IsTemplateArgumentGiven(const Variant& argument) {
  return !(argument.BaseType() == VT_ERROR && argument.IntValue() == DISP_E_PARAMNOTFOUND) && !argument.IsEmpty();
}

// Missing and unconvertible arguments both come back empty, so the callers' defaults cover both: a
// width that is no number counts as no width.
Variant TemplateArgumentAs(const Variant& argument, VarType type) {
  Variant out;
  if (!IsTemplateArgumentGiven(argument) || Failed(ChangeType(out, argument.Deref(), type)))
    return Variant();
  return out;
}

std::string TemplateArgumentText(const Variant& argument) {
  return TemplateArgumentAs(argument, VT_BSTR).TextValue();
}

long TemplateArgumentInteger(const Variant& argument, long defaultValue) {
  const Variant value = TemplateArgumentAs(argument, VT_I4);
  return value.IsEmpty() ? defaultValue : static_cast<long>(value.IntValue());
}

bool TemplateArgumentBool(const Variant& argument, bool defaultValue) {
  const Variant value = TemplateArgumentAs(argument, VT_BOOL);
  return value.IsEmpty() ? defaultValue : value.BoolValue();
}

// The HRESULT carries just the number, so the text is left in the error record for the running
// Invoke to pick up.
HRESULT FailTemplateCall(const InterfaceInfo& iface, int number, std::string description) {
  SetErrorRecord(ErrorRecord{iface.iid, "MSProject", std::move(description)});
  return MakeInterfaceError(number);
}

const MemberInfo* FindOwnMember(const InterfaceInfo& iface, DispId id, InvokeKind kind);

// The template's own small objects: members found and bound by their
// description, then `Call`.
class TemplateObject : public Dispatch {
 public:
  // Finds the member, binds the arguments, clears the error record and only then calls, so a
  // record left by an earlier call is not reported as this one's. After a failure the value is
  // reset, and the caller gets no half-made result.
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) final {
    InvokeResult result;
    const MemberInfo* member = FindOwnMember(Interface(), id, kind);
    if (!member) {
      result.hr = DISP_E_MEMBERNOTFOUND;
      return result;
    }
    std::vector<Variant> bound;
    result.hr = BindArguments(*member, args, bound, result.argumentIndex);
    if (Failed(result.hr))
      return result;
    ClearErrorRecord();
    result.hr = Call(*member, bound, result.value);
    if (Failed(result.hr)) {
      result.error = TakeErrorRecord();
      result.value = Variant();
    }
    return result;
  }

 protected:
  virtual HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) = 0;
};

// An organiser file opened as a project.
class MspTemplateProjectObject final : public TemplateObject {
 public:
  MspTemplateProjectObject(std::string name, std::string statusDate)
      : name_(std::move(name)), statusDate_(std::move(statusDate)) {}
  const InterfaceInfo& Interface() const override { return MspTemplateProjectInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& /*args*/, Variant& result) override {
    // Id 0 is Automation's default member, so the object used as a plain value gives its name;
    // other described ids give the status date.
    result = Variant::Text(member.id == 0 ? name_ : statusDate_);
    return S_OK;
  }

 private:
  std::string name_;
  std::string statusDate_;
};

// The stand-in's projects, then the open organiser.
class MspTemplateProjectsObject final : public TemplateObject {
 public:
  MspTemplateProjectsObject(Ref<Dispatch> hostProjects, Ref<Dispatch> organiser, std::string organiserName)
      : hostProjects_(std::move(hostProjects)), organiser_(std::move(organiser)),
        organiserName_(std::move(organiserName)) {}
  const InterfaceInfo& Interface() const override { return MspTemplateProjectsInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override {
    const long hostCount = HostCount();
    if (member.id == 1) {
      result = Variant::I4(static_cast<std::int32_t>(hostCount + (organiser_ ? 1 : 0)));
      return S_OK;
    }
    const Variant& index = args[0].Deref();
    // With two host projects and an organiser, index 3 is the organiser, while 1 and 2 go to the
    // host. A text index is compared as a name even when it holds digits, and the organiser wins
    // over a host project of the same name.
    if (organiser_) {
      const bool byName = index.BaseType() == VT_BSTR;
      if ((byName && EqualsNoCase(index.TextValue(), organiserName_)) ||
          (!byName && TemplateArgumentInteger(index, 0) == hostCount + 1)) {
        result = Variant::Object(organiser_);
        return S_OK;
      }
    }
    const InvokeResult item = CallMember(*hostProjects_, "Item", InvokeKind::PropertyGet, {index});
    if (Failed(item.hr))
      return FailTemplateCall(Interface(), kOrganizerItemMissing,
                              item.error ? item.error->description : "The argument value is not valid.");
    result = item.value;
    return S_OK;
  }

 private:
  long HostCount() const {
    const InvokeResult count = CallMember(*hostProjects_, "Count", InvokeKind::PropertyGet);
    return Succeeded(count.hr) ? static_cast<long>(count.value.IntValue()) : 0;
  }

  Ref<Dispatch> hostProjects_;
  Ref<Dispatch> organiser_;
  std::string organiserName_;
};

// Late-bound callers may ask for a method as a property get, or the reverse, so each of these
// kinds falls back to the other. Other kinds, such as property puts, get no second try.
const MemberInfo* FindOwnMember(const InterfaceInfo& iface, DispId id, InvokeKind kind) {
  if (const MemberInfo* member = iface.Find(id, kind))
    return member;
  if (kind == InvokeKind::PropertyGet)
    return iface.Find(id, InvokeKind::Method);
  if (kind == InvokeKind::Method)
    return iface.Find(id, InvokeKind::PropertyGet);
  return nullptr;
}

// Compares text only: "/a/./b/../c.mpt" equals "/a/c.mpt", but links are not followed and letter
// case counts.
bool IsSameTemplatePath(const fs::path& a, const fs::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

MspTemplateApplication::MspTemplateApplication(Ref<Dispatch> host, fs::path globalTemplate)
    : host_(std::move(host)), global_(std::move(globalTemplate)) {}

const InterfaceInfo& MspTemplateApplication::Interface() const { return MSProjectTemplateInterfaceInfo(); }

// Own names come first, so the wrapper's id is used where both know a name. Invoke decides by id
// alone, so a host member must not use one of the wrapper's ids for something else.
HRESULT MspTemplateApplication::GetIDsOfNames(std::string_view name, DispId& id) const {
  if (Dispatch::GetIDsOfNames(name, id) == S_OK)
    return S_OK;
  return host_->GetIDsOfNames(name, id);
}

InvokeResult MspTemplateApplication::Invoke(DispId id, InvokeKind kind, CallArguments& args) {
  InvokeResult result;
  const MemberInfo* member = FindOwnMember(Interface(), id, kind);
  if (!member)
    return host_->Invoke(id, kind, args);
  std::vector<Variant> bound;
  result.hr = BindArguments(*member, args, bound, result.argumentIndex);
  if (Failed(result.hr))
    return result;
  ClearErrorRecord();
  // The bound arguments are for the wrapper's own reading, the original ones for forwarding to the
  // host.
  result.hr = Call(*member, bound, args, result.value);
  if (Failed(result.hr)) {
    result.error = TakeErrorRecord();
    result.value = Variant();
  }
  return result;
}

HRESULT MspTemplateApplication::Call(const MemberInfo& member, const std::vector<Variant>& args,
                                     CallArguments& original, Variant& result) {
  switch (member.id) {
    case 5000: {
      Variant projects;
      if (const HRESULT hr = Forward(5000, InvokeKind::PropertyGet, original, projects); Failed(hr))
        return hr;
      // Stays null while no organiser is open, which keeps it out of the collection; one open but
      // not active is still listed.
      Ref<Dispatch> organiser;
      if (!organiserFile_.empty())
        organiser = MakeRef<MspTemplateProjectObject>(organiserFile_.filename().string(), organiser_.statusDate);
      result = Variant::Object(
          MakeRef<MspTemplateProjectsObject>(projects.ObjectRef(), organiser, organiserFile_.filename().string()));
      return S_OK;
    }
    case 5002:
      if (OrganiserActive()) {
        result = Variant::Object(
            MakeRef<MspTemplateProjectObject>(organiserFile_.filename().string(), organiser_.statusDate));
        return S_OK;
      }
      return Forward(5002, InvokeKind::PropertyGet, original, result);
    case 102: return FileOpen(args, original, result);
    case 103: return FileClose(args, original, result);
    case 302:
    case 402: return Apply(member, args, original, result);
    case 401: return TableEdit(args, original, result);
    default: return Organizer(member, args, result);
  }
}

HRESULT MspTemplateApplication::Forward(DispId id, InvokeKind kind, CallArguments& args, Variant& result) {
  InvokeResult forwarded = host_->Invoke(id, kind, args);
  if (Failed(forwarded.hr)) {
    // The host's error came back inside its result; it becomes the current record again so that
    // the outer Invoke can take it.
    if (forwarded.error)
      SetErrorRecord(*forwarded.error);
    return forwarded.hr;
  }
  result = std::move(forwarded.value);
  return S_OK;
}

// An organiser can be open without being active: opening a host project puts it in the background,
// where the project list and the organiser commands still reach it, but closing goes to the host.
bool MspTemplateApplication::OrganiserActive() const { return !organiserFile_.empty() && organiserActive_; }

bool MspTemplateApplication::HostHasProject() {
  const InvokeResult active = CallMember(*host_, "ActiveProject", InvokeKind::PropertyGet);
  return Succeeded(active.hr) && active.value.ObjectValue() != nullptr;
}

HRESULT MspTemplateApplication::FileOpen(const std::vector<Variant>& args, CallArguments& original, Variant& result) {
  const fs::path file = TemplateArgumentText(args[0]);
  if (!file.empty() && IsMspTemplateFile(file)) {
    // Read into a local first: a file that cannot be read gives False and leaves an organiser
    // already open as it was.
    MspTemplate content;
    std::string error;
    const bool read = ReadMspTemplateFile(file, content, error);
    if (read) {
      organiserFile_ = file;
      organiser_ = std::move(content);
      organiserActive_ = true;
    }
    result = Variant::Bool(read);
    return S_OK;
  }
  // The format of Microsoft Project's own files is, for the stand-in, the
  // template form: nothing else opens in it.
  if (EqualsNoCase(TemplateArgumentText(args[9]), "MSProject.MPP")) {
    result = Variant::Bool(false);
    return S_OK;
  }
  if (const HRESULT hr = Forward(102, InvokeKind::Method, original, result); Failed(hr))
    return hr;
  if (result.BoolValue())
    organiserActive_ = false;
  return S_OK;
}

HRESULT MspTemplateApplication::FileClose(const std::vector<Variant>& /*args*/, CallArguments& original,
                                          Variant& result) {
  if (OrganiserActive()) {
    // An organiser is never saved: what it gave went to the global template.
    organiserFile_.clear();
    organiser_ = MspTemplate();
    organiserActive_ = false;
    result = Variant::Bool(true);
    return S_OK;
  }
  return Forward(103, InvokeKind::Method, original, result);
}

// Looks in the global template before the host, so a view or table there hides a host one of the
// same name. Without an open project the host alone answers. appliedTable_ follows the last
// success: set from the template, cleared when the host applied its own.
HRESULT MspTemplateApplication::Apply(const MemberInfo& member, const std::vector<Variant>& args,
                                      CallArguments& original, Variant& result) {
  const std::string name = TemplateArgumentText(args[0]);
  if (HostHasProject()) {
    const MspTemplate& global = global_.Content();
    const MspTemplateTable* table = nullptr;
    if (member.id == 302) {
      if (const MspTemplateView* view = global.FindView(name)) {
        table = global.FindTable(view->table);
        // A view whose table the template lacks still applies, with a table of that name and no
        // columns. The table is copied, so later template edits do not alter what was applied.
        appliedTable_ = table ? *table : MspTemplateTable{view->table, {}};
        result = Variant::Bool(true);
        return S_OK;
      }
    } else if ((table = global.FindTable(name))) {
      appliedTable_ = *table;
      result = Variant::Bool(true);
      return S_OK;
    }
  }
  if (const HRESULT hr = Forward(member.id, InvokeKind::Method, original, result); Failed(hr))
    return hr;
  if (result.BoolValue())
    appliedTable_.reset();
  return S_OK;
}

HRESULT MspTemplateApplication::TableEdit(const std::vector<Variant>& args, CallArguments& original, Variant& result) {
  // The host goes first: an error or a False from it leaves the global template untouched.
  if (const HRESULT hr = Forward(401, InvokeKind::Method, original, result); Failed(hr) || !result.BoolValue())
    return hr;
  // The stand-in took the edit: the same edit goes into the global template,
  // a new table with its first column or one more column.
  const std::string name = TemplateArgumentText(args[0]);
  const bool create = TemplateArgumentBool(args[2], false);
  // Counted from zero, creating takes the column's text from argument 5 and adding from 6; the
  // width is argument 8, or 10 when omitted.
  const MspTemplateColumn column{TemplateArgumentText(args[create ? 5 : 6]),
                                 static_cast<int>(TemplateArgumentInteger(args[8], 10))};
  bool changed = false;
  std::string error;
  const bool saved = global_.Change(
      [&](MspTemplate& content) {
        MspTemplateTable table{name, {}};
        // Creating starts from an empty table even if the name is taken. Adding extends a copy of
        // the kept table, two columns becoming three; for an unknown name it gives a table with
        // just this column.
        if (const MspTemplateTable* kept = content.FindTable(name); kept && !create)
          table = *kept;
        table.columns.push_back(column);
        content.PutTable(std::move(table));
        return true;
      },
      changed, error);
  return saved ? S_OK : Fail(kOrganizerTemplateNotSaved, error);
}

// False means the name is neither the global template nor the open organiser. The global test
// comes first, so a bare "global.mpt" in any letter case means the global template even if the
// organiser's file is called that too.
bool MspTemplateApplication::ResolveTemplate(const std::string& fileName, bool& isGlobal) const {
  const fs::path file = fileName;
  if (EqualsNoCase(fileName, "Global.mpt") || IsSameTemplatePath(file, global_.File())) {
    isGlobal = true;
    return true;
  }
  isGlobal = false;
  return !organiserFile_.empty() &&
         (IsSameTemplatePath(file, organiserFile_) || EqualsNoCase(fileName, organiserFile_.filename().string()));
}

// Id 2161 copies an item between the global template and the organiser, and the source keeps it;
// the other ids deleting an item name one file only. Type, files and item are checked before
// anything changes.
HRESULT MspTemplateApplication::Organizer(const MemberInfo& member, const std::vector<Variant>& args,
                                          Variant& result) {
  const bool move = member.id == 2161;
  const int type = static_cast<int>(TemplateArgumentInteger(args[0], -1));
  const std::string fileName = TemplateArgumentText(args[1]);
  const std::string toFileName = move ? TemplateArgumentText(args[2]) : std::string();
  const std::string name = TemplateArgumentText(args[move ? 3 : 2]);
  if (type != kOrganizerViews && type != kOrganizerTables && type != kOrganizerFields)
    return Fail(kOrganizerItemMissing, "The argument value is not valid.");
  bool fromGlobal = false;
  bool toGlobal = false;
  // Exactly one side of a copy must be the global template, which lets the steps below take the
  // organiser as the other side.
  if (!ResolveTemplate(fileName, fromGlobal) || (move && (!ResolveTemplate(toFileName, toGlobal) || toGlobal == fromGlobal)))
    return Fail(kOrganizerItemMissing, "The file \"" + (move && !fileName.empty() ? toFileName : fileName) + "\" is not open.");
  const MspTemplate& source = fromGlobal ? global_.Content() : organiser_;
  if (!source.HasItem(type, name))
    return Fail(kOrganizerItemMissing, "The item \"" + name + "\" is not in \"" + fileName + "\".");
  const bool intoGlobal = move ? toGlobal : fromGlobal;
  if (!intoGlobal) {
    // The organiser changes only in memory: it is closed without saving.
    if (move)
      organiser_.CopyItem(type, name, global_.Content());
    else
      organiser_.RemoveItem(type, name);
    result = Variant::Bool(true);
    return S_OK;
  }
  // A copy into the global template reads from this snapshot; a deletion needs no source and gets
  // an empty template.
  const MspTemplate from = move ? organiser_ : MspTemplate();
  bool changed = false;
  std::string error;
  const bool saved = global_.Change(
      [&](MspTemplate& content) { return move ? content.CopyItem(type, name, from) : content.RemoveItem(type, name); },
      changed, error);
  if (!saved)
    return Fail(kOrganizerTemplateNotSaved, error);
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspTemplateApplication::Fail(int number, std::string description) const {
  return FailTemplateCall(Interface(), number, std::move(description));
}

// Registers the class text and its factory under one class id. The text is two lines of
// tab-separated fields: "class" with id and description, then "progid" with the name and that id.
void RegisterMSProjectTemplateClass(ClassRegistry& registry, std::function<Ref<Dispatch>()> makeHost,
                                    fs::path globalTemplate) {
  const CoClassInfo& info = MSProjectTemplateApplicationClassInfo();
  registry.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" +
                        info.clsid + "\n",
                    "MSProject");
  // Each run makes a host and a wrapper with its own store on the same template path. A null host
  // gives a null result, because the wrapper uses its host without checking it.
  registry.RegisterRunningFactory(info.clsid, [makeHost = std::move(makeHost), globalTemplate = std::move(globalTemplate)] {
    const Ref<Dispatch> host = makeHost();
    return host ? Ref<Dispatch>(new MspTemplateApplication(host, globalTemplate)) : Ref<Dispatch>();
  });
}

}  // namespace quel
