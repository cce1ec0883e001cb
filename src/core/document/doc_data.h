// The parts that a document owns. Only the document's own source files see them.
#pragma once

#include "core/data/fields/field_templates.h"
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/lanes/department_names.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/document/protection.h"
#include "core/document/storage/file_lock.h"
#include "core/document/vba_helper.h"
#include "core/document/windows/window_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/style_list.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/fonts/font_table.h"
#include "platform/framework/dynamic_command.h"
#include "platform/graphics/attributes/attribute_set.h"

#include <array>

namespace ledgrove {

/// What the document knows of its file.
struct DocFileState {
    /// The compound file as it was read or last written. Null for every other kind of file.
    SharedBytes image;
    std::optional<CFileLockHelper> lock;
    /// False for a file that was opened without the right to write it.
    bool writable = true;
    /// Only a file that this document wrote is compacted afterwards: looking at a file never changes it.
    bool written = false;
};

/// The members are destroyed last to first, so each may use those above it.
struct CDocData {
    explicit CDocData(CGrovDoc& document)
        : diagramClasses{document},
          simulation{document},
          propertyLists{&document},
          vbaHelper{document},
          components{document} {}

    GUID diagramType{};
    std::array<CFontStyle, kDefaultFontCount> defaultFonts;
    std::array<CAttributeSet, kDefaultAttributesCount> defaultAttributes;
    CStyleList textStyles;
    CStyleList shapeStyles;
    CStyleList lineStyles;
    CFontTable fonts;
    FieldTemplateTable fieldTemplates;
    CDepartmentNames departmentNames;
    CDiagramClassList diagramClasses;
    CRunplanData simulation;
    CUndoManager undoManager;
    CPropertyLists propertyLists;
    CEventHandlerTable eventHandlers;
    CVbaHelper vbaHelper;
    CDocComponents components;
    CCommandGroup commands;
    CNamedClasses namedClasses;

    CProtection protection;
    CWindowLayout windowLayout;
    std::vector<PaletteName> palettes;
    ComPtr<IStream> annotations;
    DocFileState file;
    std::uint32_t shapeProjectCount = 0;
    bool vbaLoaded = false;
    bool closing = false;
    /// Fixed by the first rectangle of an in-place activation.
    std::optional<double> activationZoom;
    WrapperCache wrappers;
};

}  // namespace ledgrove
