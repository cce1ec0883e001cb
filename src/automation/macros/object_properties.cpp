// The properties of an object that the macro properties list shows, by the categories that each kind of object
// names, read and written through the object's wrappers as the object's code would.
#include <array>
#include <span>

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_shape.h"
#include "core/lines/line.h"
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

std::span<const Entry> EntriesOf(const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
        return kShapeEntries;
    case ObjectType::Line:
        return kLineEntries;
    case ObjectType::Department:
        return kDepartmentEntries;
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

}  // namespace

std::vector<MacroProperty> CMacroHost::ListObjectProperties(CDiagramObject& object) {
    // A property that the object's code cannot read is not listed.
    std::vector<MacroProperty> properties;
    for (const Entry& entry : EntriesOf(object)) {
        const auto found = FindProperty(object, entry.name);
        if (!found)
            continue;
        if (const std::optional<Variant> value = GetProperty(*found->first.Get(), found->second))
            properties.push_back({std::string{entry.category}, std::string{entry.name}, value->ToText()});
    }
    return properties;
}

bool CMacroHost::SetObjectProperty(CDiagramObject& object, std::string_view name, std::string_view text) {
    const auto listed = EntriesOf(object);
    if (std::ranges::none_of(listed, [&](const Entry& entry) { return EqualsNoCase(entry.name, name); }))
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
        if (FAILED(::VariantChangeType(converted.Put(), &value, VARIANT_LOCALBOOL, current->vt)))
            return false;
        value = std::move(converted);
    }
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    return SUCCEEDED(found->first->Invoke(found->second, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                          &parameters, nullptr, nullptr, nullptr));
}

}  // namespace ledgrove
