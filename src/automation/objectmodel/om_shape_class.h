// A shape class through the dual model, and the source of its event.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {

class CGrovDoc;
class CShapeClass;

/// `COmShapeClass`, linked to its class with the class's wrapper cache: one wrapper a class. The document that it was
/// first asked for with takes its changes as undo steps and repaints the class's shapes; without one, changes are
/// made directly.
class COmShapeClass final : public OmClass<COmShapeClass, IOmShapeClassGlue<COmShapeClass>, COmLinkBase,
                                           IOmShapeClassEventsSender<COmShapeClass>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeClass); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmShapeClassEventsDisp); }

    void SetDocument(CGrovDoc* document) { m_document = document; }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// The class's graphic, which every shape of the class that has none of its own shows.
    ComPtr<IOmGraphic> GetGraphic() const;
    /// A copy of the graphic's symbol, as one undo step that repaints the class's shapes; anything but a graphic
    /// changes nothing.
    void SetGraphic(IUnknown* graphic);
    /// The text of the class's areas: their insets and layout mode.
    ComPtr<IOmObjectText> GetText() const;
    std::string GetName() const;
    /// An empty name is taken too.
    void SetName(const std::string& name);
    /// The size of new shapes; shapes that exist keep theirs.
    std::int32_t GetDefaultHeight() const;
    std::int32_t GetDefaultWidth() const;
    /// IDE_OM_NEGATIVE_CLASS_SETTING below 0.
    void SetDefaultHeight(std::int32_t height);
    void SetDefaultWidth(std::int32_t width);
    /// A new selection of the diagram's shapes of this class; IDE_OM_BAD_ARGUMENT when no diagram stands behind the
    /// argument. The diagram's own selection stays.
    ComPtr<IOmClassConnectPoints> GetConnectPoints() const;
    ComPtr<IOmSelection> FindShapes(IOmDiagram* diagram) const;
    /// The class's GUID with braces, made on first request.
    std::string GetClassID() const;

private:
    CShapeClass& Native() const { return *static_cast<CShapeClass*>(GetOwnerObject()); }
    void SetSize(Size size);
    /// Without a document the change is made directly; with one it is an undo step, given the history to record in.
    template <class Change>
    void ChangeClass(UndoLabel label, Change&& change);

    CGrovDoc* m_document = nullptr;
};

/// The class's wrapper: the one in its cache, which keeps the document it was made with, or a new one for this
/// document (null: none). E_FAIL for a model version other than 8.
HRESULT GetOmShapeClass(CShapeClass* shapeClass, CGrovDoc* document, int version, IOmShapeClass** result);

/// Tells the sinks of the class's wrapper, when it has one, that the class's script project has been loaded.
void SendOmShapeClassScriptLoaded(CShapeClass& shapeClass);

}  // namespace ledgrove
