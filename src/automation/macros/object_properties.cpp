// The properties of an object that the macro properties list shows: every plain value that the object's wrappers
// answer, by the categories that each kind of object names, read and written as the object's code would. A form
// control's first wrapper is the control itself, whose type information gives its kind's members.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_shape.h"
#include "core/lines/line.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

struct Entry {
    std::string_view name;
    std::string_view category;
};

constexpr std::string_view kPosition = "Position";
constexpr std::string_view kData = "Data";
constexpr std::string_view kText = "Text";

constexpr Entry kShapeEntries[] = {
    {"BackColor", "Fill"},     {"FillColor", "Fill"},     {"FillType", "Fill"},      {"LineColor", "Border"},
    {"LineStyle", "Border"},   {"LineWidth", "Border"},   {"ObjectName", kData},     {"PatternIndex", "Fill"},
    {"GradientIndex", "Fill"}, {"ShadowColor", "Shadow"}, {"ShadowDepth", "Shadow"}, {"ShadowType", "Shadow"},
    {"ShowNumbering", kText},  {"Text", kText},           {"TextLF", kText},         {"ThreeDType", "ThreeD"},
    {"ThreeDDepth", "ThreeD"}, {"Angle", kPosition},      {"Bottom", kPosition},     {"CenterX", kPosition},
    {"CenterY", kPosition},    {"Height", kPosition},     {"Left", kPosition},       {"Right", kPosition},
    {"Top", kPosition},        {"Width", kPosition},
};

constexpr Entry kLineEntries[] = {
    {"CrossOverType", "Crossovers"},
    {"CrossOverSize", "Crossovers"},
    {"LineColor", "Line"},
    {"LineStyle", "Line"},
    {"LineWidth", "Line"},
    {"Rounding", "Line"},
    {"Routing", "Line"},
    {"UseConnectors", "Line"},
    {"Angle", kPosition},
    {"Bottom", kPosition},
    {"CenterX", kPosition},
    {"CenterY", kPosition},
    {"Height", kPosition},
    {"Left", kPosition},
    {"Right", kPosition},
    {"Top", kPosition},
    {"Width", kPosition},
    {"DestinationArrowColor", "DestinationArrow"},
    {"DestinationArrowSize", "DestinationArrow"},
    {"DestinationArrowStyle", "DestinationArrow"},
    {"RepeatDestinationArrow", "DestinationArrow"},
    {"SourceArrowColor", "SourceArrow"},
    {"SourceArrowSize", "SourceArrow"},
    {"SourceArrowStyle", "SourceArrow"},
};

constexpr Entry kDepartmentEntries[] = {
    {"Angle", kPosition},  {"Bottom", kPosition}, {"CenterX", kPosition}, {"CenterY", kPosition},
    {"Height", kPosition}, {"Left", kPosition},   {"Right", kPosition},   {"Size", kPosition},
    {"Top", kPosition},    {"Width", kPosition},  {"Text", kText},        {"TextLF", kText},
};

constexpr Entry kControlEntries[] = {
    {"Caption", "Appearance"}, {"Value", kData}, {"Min", kData}, {"Max", kData}, {"ListCount", kData},
};

/// The control that an embedded object's item runs; null for another kind of object or item.
ComPtr<IDispatch> ControlOf(const CDiagramObject& object) {
    if (object.GetType() != ObjectType::OleObject)
        return nullptr;
    const CGrovCntrItem* item = static_cast<const COleObject&>(object).GetItem();
    return item && item->IsControl() ? item->GetDispatch() : nullptr;
}

std::span<const Entry> EntriesOf(const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
        return kShapeEntries;
    case ObjectType::Line:
        return kLineEntries;
    case ObjectType::Department:
        return kDepartmentEntries;
    case ObjectType::OleObject:
        return ControlOf(object) ? std::span<const Entry>{kControlEntries} : std::span<const Entry>{};
    default:
        return {};
    }
}

/// The object's wrappers that answer for it: its kind's first, then the object's own.
std::array<ComPtr<IDispatch>, 2> WrappersOf(CDiagramObject& object) {
    std::array<ComPtr<IDispatch>, 2> wrappers;
    if (object.GetType() == ObjectType::Shape) {
        ComPtr<IOmShape> shape;
        if (SUCCEEDED(GetOmShape(&static_cast<CShape&>(object), kOmModelVersion, shape.Put())))
            wrappers[0] = shape;
    } else if (object.GetType() == ObjectType::Line) {
        ComPtr<IOmConnector> connector;
        if (SUCCEEDED(GetOmConnector(&static_cast<CLine&>(object), kOmModelVersion, connector.Put())))
            wrappers[0] = connector;
    } else if (CDepartment* lane = object.AsDepartment()) {
        ComPtr<IOmDepartment> department;
        if (SUCCEEDED(GetOmDepartment(lane, kOmModelVersion, department.Put())))
            wrappers[0] = department;
    } else {
        wrappers[0] = ControlOf(object);
    }
    ComPtr<IOmObject> own;
    if (SUCCEEDED(GetOmObject(&object, kOmModelVersion, own.Put())))
        wrappers[1] = own;
    return wrappers;
}

/// The wrapper that has a property of the name, with its dispatch id.
std::optional<std::pair<ComPtr<IDispatch>, DISPID>> FindProperty(CDiagramObject& object, std::string_view name) {
    std::wstring wide = ToWide(name);
    LPOLESTR names[] = {wide.data()};
    for (const ComPtr<IDispatch>& wrapper : WrappersOf(object)) {
        DISPID id = DISPID_UNKNOWN;
        if (wrapper && SUCCEEDED(wrapper->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
            return std::pair{wrapper, id};
    }
    return std::nullopt;
}

std::optional<Variant> GetProperty(IDispatch& wrapper, DISPID id) {
    DISPPARAMS none{};
    Variant value;
    if (FAILED(wrapper.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr,
                              nullptr)))
        return std::nullopt;
    return value;
}

/// Whether a value of the type is one that a person can read and type: a number, a text, a truth value.
bool IsPlainValue(const TYPEDESC& type) {
    const TYPEDESC& value = type.vt == VT_PTR && type.lptdesc ? *type.lptdesc : type;
    switch (value.vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_BOOL:
        return true;
    default:
        return false;
    }
}

/// The names of the wrapper's properties that take no argument and hand out a plain value, in the order of its
/// interface.
std::vector<std::string> PlainPropertyNames(IDispatch& wrapper) {
    std::vector<std::string> names;
    ComPtr<ITypeInfo> info;
    TYPEATTR* attributes = nullptr;
    if (FAILED(wrapper.GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put())) || !info ||
        FAILED(info->GetTypeAttr(&attributes)))
        return names;
    const WORD count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (WORD index = 0; index < count; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(index, &function)))
            continue;
        // The value is the result, or the interface's one [out, retval] parameter.
        const TYPEDESC* type = &function->elemdescFunc.tdesc;
        int arguments = 0;
        for (SHORT each = 0; each < function->cParams; ++each) {
            if (function->lprgelemdescParam[each].paramdesc.wParamFlags & PARAMFLAG_FRETVAL)
                type = &function->lprgelemdescParam[each].tdesc;
            else
                ++arguments;
        }
        const bool plain = function->invkind == INVOKE_PROPERTYGET && arguments == 0 &&
                           !(function->wFuncFlags & (FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED)) && IsPlainValue(*type);
        const MEMBERID member = function->memid;
        info->ReleaseFuncDesc(function);
        BSTR name = nullptr;
        UINT found = 0;
        if (plain && SUCCEEDED(info->GetNames(member, &name, 1, &found)) && found == 1) {
            names.push_back(BstrToAnsi(name));
            ::SysFreeString(name);
        }
    }
    return names;
}

/// The category of a property that its kind's table does not name.
constexpr std::string_view kMisc = "Misc";

/// A name as the model spells its properties: with a capital first.
std::string AsPropertyName(std::string name) {
    if (!name.empty() && name.front() >= 'a' && name.front() <= 'z')
        name.front() = static_cast<char>(name.front() - 'a' + 'A');
    return name;
}

}  // namespace

std::vector<MacroProperty> CMacroHost::ListObjectProperties(CDiagramObject& object) {
    const std::span<const Entry> table = EntriesOf(object);
    if (table.empty())
        return {};
    // The object's properties as its code sees them: those that its kind's table names under their categories, in
    // the table's order, then the others under "Misc". A property that cannot be read now is not listed.
    std::vector<MacroProperty> named;
    std::vector<MacroProperty> others;
    std::vector<std::string> seen;
    for (const ComPtr<IDispatch>& wrapper : WrappersOf(object)) {
        if (!wrapper)
            continue;
        for (const std::string& name : PlainPropertyNames(*wrapper)) {
            if (std::ranges::any_of(seen, [&](const std::string& each) { return EqualsNoCase(each, name); }))
                continue;
            seen.push_back(name);
            const auto found = FindProperty(object, name);
            const std::optional<Variant> value = found ? GetProperty(*found->first.Get(), found->second) : std::nullopt;
            if (!value)
                continue;
            const auto entry =
                std::ranges::find_if(table, [&](const Entry& each) { return EqualsNoCase(each.name, name); });
            // The type library keeps one spelling of a name, which a parameter's may have given ("width"): the
            // table's is the property's, and a property that it does not name is spelt as the model's are, with a
            // capital first.
            MacroProperty property{entry != table.end() ? std::string{entry->category} : std::string{kMisc},
                                   entry != table.end() ? std::string{entry->name} : AsPropertyName(name),
                                   value->ToText()};
            (entry != table.end() ? named : others).push_back(std::move(property));
        }
    }
    const auto place = [&](const MacroProperty& property) {
        return std::ranges::find_if(table, [&](const Entry& each) { return EqualsNoCase(each.name, property.name); }) -
               table.begin();
    };
    std::ranges::stable_sort(named, {}, place);
    std::ranges::stable_sort(
        others, [](const MacroProperty& a, const MacroProperty& b) { return CompareNoCase(a.name, b.name) < 0; });
    named.insert(named.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
    return named;
}

bool CMacroHost::SetObjectProperty(CDiagramObject& object, std::string_view name, std::string_view text) {
    const std::vector<MacroProperty> listed = ListObjectProperties(object);
    if (std::ranges::none_of(listed, [&](const MacroProperty& each) { return EqualsNoCase(each.name, name); }))
        return false;
    const auto found = FindProperty(object, name);
    if (!found)
        return false;
    const std::optional<Variant> current = GetProperty(*found->first.Get(), found->second);
    if (!current)
        return false;
    // The text becomes a value of the type that the property has now.
    Variant value = Variant::FromText(text);
    if (current->vt != VT_BSTR && current->vt != VT_EMPTY) {
        Variant converted;
        if (FAILED(ChangeVariantType(converted.Put(), &value, VARIANT_LOCALBOOL, current->vt)))
            return false;
        value = std::move(converted);
    }
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    return SUCCEEDED(found->first->Invoke(found->second, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                          &parameters, nullptr, nullptr, nullptr));
}

}  // namespace ledgrove
