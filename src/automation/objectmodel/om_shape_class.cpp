// The shape class: its name, default size, text areas and identity, each change one undo step of its document.
#include "automation/objectmodel/om_shape_class.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_connect_point_class.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_selection.h"
#include "automation/objectmodel/om_text.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/shapes_bar_port.h"
#include "core/text/areas/text_area_ref.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/define_shape_ids.h"
#include "resources/editing_ids.h"

namespace ledgrove {

// Serves one shape class to the object model by reading the native class directly and sending
// writes through the attached document's undo history. Name and size changes pass through
// ChangeClass, which hands each change either the open transaction's undo manager or null when
// m_document is null. The graphic takes its own path through a graphic edit scope and refreshes
// the shapes bar afterwards. Wrappers come from the class's cache, and only a newly made one is
// given a document, so later callers with another document still record into the first.
ComPtr<IOmApplication> COmShapeClass::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObjectText> COmShapeClass::GetText() const {
    ComPtr<IOmObjectText> text;
    ThrowIfFailed(GetOmObjectText(CTextAreaRef{Native(), m_document}, kOmModelVersion, text.Put()));
    return text;
}

std::string COmShapeClass::GetName() const {
    return Native().GetName();
}

// A change must test the history for null before it records. When Begin refuses, the change never
// runs and the caller gets no error, so the property just keeps its old value.
template <class Change>
void COmShapeClass::ChangeClass(UndoLabel label, Change&& change) {
    CShapeClass& shapeClass = Native();
    if (!m_document) {
        change(shapeClass, nullptr);
        return;
    }
    CUndoTransaction edit{*m_document, label};
    if (!edit.Begin())
        return;
    change(shapeClass, &m_document->GetUndoManager());
    edit.End();
}

ComPtr<IOmGraphic> COmShapeClass::GetGraphic() const {
    CShapeClass& shapeClass = Native();
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(COmGraphicLink::CreateForShapeClass(shapeClass.GetSymbol(), &shapeClass, m_document), 0,
                               kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmShapeClass::SetGraphic(IUnknown* graphic) {
    CSymbol* given = GetSymbolOfGraphic(graphic);
    if (!given)
        return;
    CShapeClass& shapeClass = Native();
    // The class gets its own duplicate, so it does not share a symbol object with the graphic that
    // was passed in.
    Ref<CSymbol> copy = given->Duplicate();
    if (!m_document) {
        shapeClass.SetSymbol(std::move(copy));
        return;
    }
    {
        // The scope refers to the link, so the link is declared first and destroyed last. Both are
        // gone when the block ends, before the shapes bar redraws its images from the new symbol.
        const std::unique_ptr<COmGraphicLink> link =
            COmGraphicLink::CreateForShapeClass(shapeClass.GetSymbol(), &shapeClass, m_document);
        CGraphicEditScope scope{*link};
        if (!scope.Begin())
            return;
        shapeClass.SetSymbol(std::move(copy));
    }
    Port<ShapesBarPort>::Get().UpdateShapeClassImages(*m_document);
}

void COmShapeClass::SetName(const std::string& name) {
    ChangeClass(IDS_UNDO_DEFINE_SHAPE, [&](CShapeClass& shapeClass, CUndoManager* history) {
        // Recorded before the name changes, because the action is given the class alone and no old
        // name.
        if (history)
            history->Record<CShapeClassNameAction>(shapeClass);
        shapeClass.SetName(name);
    });
}

std::int32_t COmShapeClass::GetDefaultHeight() const {
    return Native().GetSize().cy;
}

std::int32_t COmShapeClass::GetDefaultWidth() const {
    return Native().GetSize().cx;
}

void COmShapeClass::SetSize(Size size) {
    // Runs before any transaction opens, so a refused size leaves no undo step. On a class 1440
    // wide, a height of -1 arrives as {1440, -1} and raises the error; 0 passes.
    if (size.cx < 0 || size.cy < 0)
        ThrowOmError(IDE_OM_NEGATIVE_CLASS_SETTING);
    ChangeClass(IDS_UNDO_RESIZE, [&](CShapeClass& shapeClass, CUndoManager* history) {
        // The old definition is captured before the size is set, so the record can follow the
        // change and still hold the earlier state.
        ShapeClassDefinition before = ShapeClassDefinition::Of(shapeClass);
        shapeClass.SetSize(size);
        if (history)
            history->Record<CShapeClassDefinitionUndo>(shapeClass, *m_document, std::move(before));
    });
}

void COmShapeClass::SetDefaultHeight(std::int32_t height) {
    SetSize({Native().GetSize().cx, height});
}

void COmShapeClass::SetDefaultWidth(std::int32_t width) {
    SetSize({width, Native().GetSize().cy});
}

ComPtr<IOmClassConnectPoints> COmShapeClass::GetConnectPoints() const {
    ComPtr<IOmClassConnectPoints> points;
    ThrowIfFailed(GetOmClassConnectPoints(&Native(), m_document, kOmModelVersion, points.Put()));
    return points;
}

ComPtr<IOmSelection> COmShapeClass::FindShapes(IOmDiagram* diagram) const {
    void* native = nullptr;
    if (FAILED(GetNativeFromWrapper(diagram, __uuidof(IOmDiagram), &native)))
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CChart& chart = *static_cast<CChart*>(native);
    ComPtr<IOmSelection> selection;
    ThrowIfFailed(MakeOmSelection(std::make_unique<CSelection>(chart, Native().FindShapes(chart)), kOmModelVersion,
                                  selection.Put()));
    return selection;
}

std::string COmShapeClass::GetClassID() const {
    // A GUID in braces takes 38 characters and a terminator, so 40 is enough. It holds only ASCII
    // characters, which is why narrowing each one to char loses nothing.
    wchar_t text[40] = {};
    if (::StringFromGUID2(Native().GetGuid(), text, static_cast<int>(std::size(text))) == 0)
        return {};
    return std::string(text, text + wcslen(text));
}

HRESULT GetOmShapeClass(CShapeClass* shapeClass, CGrovDoc* document, int version, IOmShapeClass** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmShapeClass>(result, {shapeClass, shapeClass ? &shapeClass->GetWrapperCache() : nullptr}, {},
                                      [&](COmShapeClass& made) { made.SetDocument(document); });
}

void SendOmShapeClassScriptLoaded(CShapeClass& shapeClass) {
    // Looks a wrapper up without making one, since a class that was never wrapped has no sinks.
    // The pointer holds a reference for the whole call, so a handler that releases its own cannot
    // destroy the wrapper midway.
    ComPtr<IOmShapeClass> wrapper;
    if (FAILED(FindOmWrapper(shapeClass.GetWrapperCache(), __uuidof(IOmShapeClass),
                             reinterpret_cast<void**>(wrapper.Put()), &shapeClass)))
        return;
    static_cast<COmShapeClass&>(*wrapper.Get()).OnScriptLoaded();
}

}  // namespace ledgrove
