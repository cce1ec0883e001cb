// The Code Assistant's events come from the type information of the object's automation objects.
#include "ui/dialogs/macros/code_assistant_dialog.h"

#include <algorithm>
#include <array>

#include <ocidl.h>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/com/type_info.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/common_controls.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {
namespace {

/// The methods of the base interfaces, which are no events.
constexpr std::array<std::string_view, 7> kBaseMethods{"AddRef",      "QueryInterface",   "Release", "GetIDsOfNames",
                                                       "GetTypeInfo", "GetTypeInfoCount", "Invoke"};
// The mask includes the restricted flag but the wanted value does not, so an interface matches as
// default source only if it is not restricted.
constexpr int kImplementationFlags = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE | IMPLTYPEFLAG_FRESTRICTED;
constexpr int kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
// Includes the member's own name, which GetNames puts first, so 99 are left for parameters.
constexpr UINT kMaxNames = 100;

// In the order of the scope values: the first button stands for 0 and the last for 3, as DDX_Radio
// counts them.
constexpr int kScopeButtons[] = {IDC_CODE_ASSISTANT_SCOPE1, IDC_CODE_ASSISTANT_SCOPE2, IDC_CODE_ASSISTANT_SCOPE3,
                                 IDC_CODE_ASSISTANT_SCOPE4};

/// The default event interface of the class of the object.
ComPtr<ITypeInfo> FindDefaultSource(IUnknown* object) {
    // An object that gives no class information has no source interface, and the caller then
    // collects no events from it.
    const ComPtr<IProvideClassInfo2> provider = QueryAs<IProvideClassInfo2>(object);
    ComPtr<ITypeInfo> classInfo;
    if (!provider || FAILED(provider->GetClassInfo(classInfo.Put())) || !classInfo)
        return nullptr;
    ComPtr<ITypeInfo> source;
    FindImplementedType(*classInfo, kImplementationFlags, kDefaultSource, source.Put());
    return source;
}

}  // namespace

// Adds to m_members without clearing it, so it can be called for several objects in turn. It has
// to run before DoModal, because OnInitDialog fills the event list from these members.
void CCodeAssistantDlg::CollectEventMembers(IUnknown* object) {
    const ComPtr<ITypeInfo> source = FindDefaultSource(object);
    if (!source)
        return;
    TYPEATTR* attributes = nullptr;
    if (FAILED(source->GetTypeAttr(&attributes)))
        return;
    // Copied out because the attributes belong to the type information and are invalid once
    // released. The member id below is handled the same way.
    const WORD count = attributes->cFuncs;
    source->ReleaseTypeAttr(attributes);
    for (UINT index = 0; index < count; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(source->GetFuncDesc(index, &function)))
            continue;
        const MEMBERID member = function->memid;
        source->ReleaseFuncDesc(function);
        std::array<BSTR, kMaxNames> names{};
        UINT found = 0;
        // A member without a name is left out. The rest of the dialog relies on this, as it calls
        // names.front() without a check.
        if (FAILED(source->GetNames(member, names.data(), kMaxNames, &found)) || found == 0)
            continue;
        CCodeAssistantMember collected{.memberId = member};
        for (UINT each = 0; each < found; ++each) {
            // GetNames hands over ownership of the strings, so each is freed once it has been
            // converted.
            collected.names.push_back(BstrToAnsi(names[each]));
            ::SysFreeString(names[each]);
        }
        // The last collected comes first.
        m_members.insert(m_members.begin(), std::move(collected));
    }
}

bool CCodeAssistantDlg::OnInitDialog() {
    CenterWindow();
    CDlgEx::OnInitDialog();
    HWND events = GetDlgItem(IDC_CODE_ASSISTANT_EVENT);
    for (const CCodeAssistantMember& member : m_members) {
        const std::string& name = member.names.front();
        // Base methods are kept out of the list but stay in m_members, so a position in the list
        // is not a position in m_members. OnOK therefore searches by name.
        if (std::ranges::none_of(kBaseMethods, [&](std::string_view base) { return EqualsNoCase(base, name); }))
            ::SendMessageA(events, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageA(events, CB_SETCURSEL, 0, 0);
    std::vector<UINT> captions;
    if (objectKind == 2)
        captions = {IDS_CODE_ASSISTANT_SHAPE1, IDS_CODE_ASSISTANT_SHAPE2, IDS_CODE_ASSISTANT_SHAPE3,
                    IDS_CODE_ASSISTANT_SHAPE4};
    else if (objectKind == 3)
        captions = {IDS_CODE_ASSISTANT_LINE1, IDS_CODE_ASSISTANT_LINE2, IDS_CODE_ASSISTANT_LINE3};
    else if (objectKind == 12)
        captions = {IDS_CODE_ASSISTANT_DEPARTMENT1, IDS_CODE_ASSISTANT_DEPARTMENT2, IDS_CODE_ASSISTANT_DEPARTMENT3};
    // Kinds without captions of their own keep the texts of the dialog template and all four
    // buttons.
    if (!captions.empty()) {
        // A line has three captions, so indexes 0 to 2 are labelled and the button at index 3 is
        // hidden. Scope 3 is thus not offered for lines and departments.
        for (std::size_t index = 0; index < std::size(kScopeButtons); ++index) {
            HWND button = GetDlgItem(kScopeButtons[index]);
            if (index < captions.size())
                ::SetWindowTextA(button, LoadResString(captions[index]).c_str());
            else
                ::ShowWindow(button, SW_HIDE);
        }
    }
    return true;
}

void CCodeAssistantDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_CODE_ASSISTANT_SCOPE1, scope);
}

void CCodeAssistantDlg::OnOK() {
    cancelled = false;
    HWND events = GetDlgItem(IDC_CODE_ASSISTANT_EVENT);
    const auto index = ::SendMessageA(events, CB_GETCURSEL, 0, 0);
    // Stays null when nothing is selected, since CB_GETCURSEL then gives -1. RunCodeAssistant
    // treats that like a cancel.
    chosen = nullptr;
    if (index >= 0) {
        // An outside control's type information may give a name of any length.
        const std::string text = ReadControlText(events, CB_GETLBTEXTLEN, CB_GETLBTEXT, static_cast<WPARAM>(index));
        // If two interfaces have an event of the same name, the first in m_members is taken. The
        // pointer leads into that vector, so m_members must not change while chosen is in use.
        const auto found = std::ranges::find_if(
            m_members, [&](const CCodeAssistantMember& member) { return EqualsNoCase(member.names.front(), text); });
        chosen = found == m_members.end() ? nullptr : &*found;
    }
    CDlgEx::OnOK();
}

void CCodeAssistantDlg::OnCancel() {
    cancelled = true;
    CDlgEx::OnCancel();
}

// Lets the user choose an event and a scope for the first selected object, has the macro port add
// the procedure and opens the editor at it. Without a current chart or a macro host it does
// nothing.
void RunCodeAssistant(CGrovDoc& document) {
    CChart* chart = document.GetCurrentChart();
    MacroPort& macros = Port<MacroPort>::Get();
    if (!chart || !macros.HasHost())
        return;
    CDiagramObject* selected = chart->GetSelection().GetFirstObject();
    // Without a selection, and for an embedded object, the code is opened as "Edit Code" opens it.
    if (!selected || selected->GetType() == ObjectType::OleObject) {
        EditCode(document);
        return;
    }
    CDiagramObject& object = *selected;
    // The name is fetched before the dialog opens but matters only for scope 0, where an empty one
    // ends the command.
    const std::string codeName = macros.EnsureObjectItem(object);
    CCodeAssistantDlg dialog;
    dialog.objectKind = static_cast<int>(object.GetType());
    WrapperPort& wrappers = Port<WrapperPort>::Get();
    dialog.CollectEventMembers(wrappers.GetOmObject(object).Get());
    // Shapes have a second automation object with events of its own, which join those collected
    // above.
    if (auto* shape = dynamic_cast<CShape*>(&object))
        dialog.CollectEventMembers(wrappers.GetShapeWrapper(*shape).Get());
    if (dialog.DoModal() != IDOK || dialog.cancelled || !dialog.chosen)
        return;
    // The scope of the object's kind; the other kinds have none.
    const char* scope = object.GetType() == ObjectType::Shape        ? "AnyShape"
                        : object.GetType() == ObjectType::Line       ? "AnyConnector"
                        : object.GetType() == ObjectType::Department ? "AnyDepartment"
                                                                     : nullptr;
    if (!scope)
        return;
    // 0 the object's own code in its chart's module, 1 the kind's scope there, 2 in the document's module, 3 in the
    // project of the shape's class.
    const int target = dialog.scope;
    if (target == 0 && codeName.empty())
        return;
    // Stays null for targets other than 3, where no shape class is involved.
    CShapeClass* shapeClass = nullptr;
    if (target == 3) {
        auto* shape = dynamic_cast<CShape*>(&object);
        shapeClass = shape ? shape->GetShapeClass() : nullptr;
        if (!shapeClass)
            return;
    }
    // The object's own code is under its name, a shape class's under the name that its code gives its shapes.
    const std::string owner = target == 0 ? codeName : target == 3 ? std::string{kShapeClassControl} : scope;
    // The event's name comes first and its parameters follow. For "Click", "X", "Y" on a shape
    // with scope 1, the procedure is "AnyShape_Click" with the parameters X and Y.
    const std::vector<std::string>& names = dialog.chosen->names;
    MacroEventProcedure procedure{.name = owner + "_" + names.front(), .parameters = {names.begin() + 1, names.end()}};
    // Targets 0 and 1 share the chart's module and give level 0; 2 gives 1 and 3 gives 2.
    const int level = target <= 1 ? 0 : target - 1;
    // The editor opens only if the port returns a module.
    if (const std::optional<MacroModuleRef> module = macros.AddEventProcedure(*chart, level, procedure, shapeClass))
        ShowMacroEditor(document, *module, owner, procedure.name);
}

}  // namespace ledgrove
