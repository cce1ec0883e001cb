// An embedded or linked object of a diagram, as the dual model hands it out: its server's own automation, its type
// and the verbs that its server carries out.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class COleObject;

/// `COmOleObject`, linked to the OLE object with the object's wrapper cache: one wrapper an object. A verb runs for the
/// first view that shows the object's chart, in place there when the server can, or in the server's window.
class COmOleObject final : public OmClass<COmOleObject, IOmOleObjectGlue<COmOleObject>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmOleObject); }

    ComPtr<IOmObject> GetDiagramObject() const;
    /// The server's IDispatch; null when it has none or is not running.
    ComPtr<IDispatch> GetObject() const;
    /// The full form, from the server when it runs, else as the class is registered.
    std::string GetObjectType() const;
    /// The code of the registry's look-up when the class has no ProgID.
    std::string GetProgID() const;
    /// Whatever the verb does, S_OK; the person is told nothing.
    void DoActivate(std::int32_t verb);
    /// IDE_OM_VERB_FAILED when the server does not carry it out.
    void DoDoVerb(std::int32_t verb);
    /// Shows or opens the object; S_OK whatever the server does.
    void DoShow();
    void DoOpen();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

    std::optional<NativeObject> DescribeNative() const override;

private:
    COleObject& Native() const { return *static_cast<COleObject*>(GetOwnerObject()); }
    bool RunVerb(std::int32_t verb, bool tellFailure);
};

/// The object's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmOleObject(COleObject* object, int version, IOmOleObject** result);

}  // namespace ledgrove
