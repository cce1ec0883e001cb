// An open shape palette through the dual model: its subject of the media catalogue, its entries' count and selection.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CShapePalette;

/// `COmPalette`, linked to its palette with the palette's wrapper cache: one wrapper a palette, which answers
/// E_UNEXPECTED once the palette is closed.
class COmPalette final : public OmClass<COmPalette, IOmPaletteGlue<COmPalette>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPalette); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return ComPtr<IDispatch>{GetApplication().Get()}; }
    /// The subject's entries; -1 for a palette without a subject.
    std::int32_t GetCount() const;
    std::string GetCollection() const;
    std::string GetSubject() const;
    /// Shows another subject in this palette's place: "collection\subject", or a subject of this collection.
    void SetSubject(const std::string& subject);
    /// Closes the palette's page; a palette without one is left alone.
    void DoClose();
    /// By name, without regard to case: an equal name, else the first that contains it; true when one was found. By
    /// number from 1: one outside the entries selects the first, and answers true. IDE_OM_ITEM_NOT_FOUND for another
    /// kind.
    bool SelectShape(const VARIANT& entry);

    /// The wrapper's own temporary compound file, in which the shape classes that it makes are written before the
    /// palette takes them over: made on first use, tried again after a failure (null then), and gone with the wrapper.
    IStorage* GetScratchStorage();
    /// The name of the next shape class that the wrapper makes: SC0, SC1, and on.
    std::string NextShapeClassName();

private:
    CShapePalette& Native() const { return *static_cast<CShapePalette*>(GetOwnerObject()); }

    ComPtr<IStorage> m_scratch;
    std::uint32_t m_shapeClassCount = 0;
};

/// The palette's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmPalette(CShapePalette* palette, int version, IOmPalette** result);

}  // namespace ledgrove
