// The names that the procedures of each event take after their scope's name: `Shape1_OnMove`, `Document_OnSave`.
#include "automation/macros/macro_event_names.h"

#include <array>
#include <cstddef>

namespace ledgrove {
namespace {

constexpr std::array<std::string_view, 38> kObjectEventNames{"OnChangeLayerFinished",
                                                             "OnGroupFinished",
                                                             "OnMoveFinished",
                                                             "OnRotateFinished",
                                                             "OnSaveFinished",
                                                             "OnSizeFinished",
                                                             "OnUngroupFinished",
                                                             "OnChangeLayer",
                                                             "OnClick",
                                                             "OnQueryDelete",
                                                             "OnDoubleClick",
                                                             "OnGroup",
                                                             "OnMove",
                                                             "OnRightMouseDown",
                                                             "OnRotate",
                                                             "OnSave",
                                                             "OnQuerySelect",
                                                             "OnSize",
                                                             "OnUngroup",
                                                             "OnClose",
                                                             "OnCreate",
                                                             "OnDelete",
                                                             "OnDeselect",
                                                             "OnQueryAsType",
                                                             "OnOpen",
                                                             "OnPropertyChange",
                                                             "OnSelect",
                                                             "OnContextMenu",
                                                             "OnFieldValueChanged",
                                                             "OnFieldValueChanging",
                                                             "OnChange",
                                                             "OnStyleChange",
                                                             "OnStyleChangeFinished",
                                                             "OnFontChange",
                                                             "OnFontChangeFinished",
                                                             "OnTextEdit",
                                                             "OnTextChange",
                                                             "OnUserEvent"};
constexpr std::array<std::string_view, 19> kShapeEventNames{
    "OnHandleMove",      "OnConnect", "OnDisconnect",     "OnLink",   "OnQueryConnect",    "OnQueryDisconnect",
    "OnQueryLink",       "OnReplace", "OnAbort",          "OnFinish", "OnStart",           "OnQueryAcceptEntity",
    "OnClockTick",       "OnExecute", "OnInitiateEntity", "OnLeave",  "OnHandleMoveStart", "OnHandleMoveFinished",
    "OnDepartmentChange"};
constexpr std::array<std::string_view, 4> kConnectorEventNames{"OnConnect", "OnDisconnect", "OnQueryConnect",
                                                               "OnQueryDisconnect"};
/// By place, from 1.
constexpr std::array<std::string_view, 28> kDiagramEventNames{"",
                                                              "",
                                                              "OnPrintFinished",
                                                              "OnClick",
                                                              "OnQueryClose",
                                                              "OnDoubleClick",
                                                              "OnPrint",
                                                              "OnRightMouseDown",
                                                              "OnClose",
                                                              "OnContextMenu",
                                                              "",
                                                              "OnDelete",
                                                              "OnQueryObject",
                                                              "",
                                                              "OnLayerAdd",
                                                              "OnLayerDelete",
                                                              "OnLayerChange",
                                                              "OnAdd",
                                                              "OnOpen",
                                                              "OnPageSetupChange",
                                                              "OnPropertyChange",
                                                              "OnRename",
                                                              "OnSaveFinished",
                                                              "OnSelectionChange",
                                                              "OnUserEvent",
                                                              "OnDiagramClassChange",
                                                              "OnSaveAsWebPage",
                                                              "OnSaveAsWebPageFinished"};
constexpr std::array<std::string_view, 16> kDocumentEventNames{"",
                                                               "",
                                                               "OnPrintFinished",
                                                               "OnQueryClose",
                                                               "OnPrint",
                                                               "OnSave",
                                                               "OnClose",
                                                               "",
                                                               "OnQueryObject",
                                                               "OnChange",
                                                               "",
                                                               "OnOpen",
                                                               "OnPropertyChange",
                                                               "OnSaveFinished",
                                                               "",
                                                               "OnUserEvent"};

template <std::size_t N>
std::string_view At(const std::array<std::string_view, N>& names, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                             : std::string_view{};
}

}  // namespace

std::string_view GetMacroEventName(ObjectMacroEvent event) {
    const auto id = static_cast<std::int32_t>(event);
    switch (id / 100) {
    case 0:
        return At(kObjectEventNames, id - 1);
    case 1:
        return At(kShapeEventNames, id - 101);
    case 2:
        return At(kConnectorEventNames, id - 201);
    case 3:
        return id == 301 ? std::string_view{"OnRename"} : std::string_view{};
    default:
        return {};
    }
}

std::string_view GetMacroEventName(DiagramMacroEvent event) {
    return At(kDiagramEventNames, static_cast<std::int32_t>(event));
}

std::string_view GetMacroEventName(DocumentMacroEvent event) {
    return At(kDocumentEventNames, static_cast<std::int32_t>(event));
}

}  // namespace ledgrove
