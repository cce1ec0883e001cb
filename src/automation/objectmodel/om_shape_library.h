// The shape libraries through the dual model: the open palettes of the main window, and the shape library of a
// diagram class, which offers the palette's interface.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CShapeClassList;
class CShapePaletteHost;
class CShapeLibEntry;

/// `COmPalettes`, linked to the palette host with its cache: one wrapper a host, in the order of the palette window's
/// tabs. Made without a host, it answers E_UNEXPECTED.
class COmPalettes final : public OmClass<COmPalettes, IOmPalettesGlue<COmPalettes>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPalettes); }

    std::int32_t GetCount() const;
    /// From 1; IDE_OM_ITEM_NOT_FOUND for an index that is no whole number or lies outside.
    ComPtr<IDispatch> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    /// The palette of the subject of the collection, without regard to case, opened unless one is open already; the
    /// catalogue, when it is loaded, gets the collection and subject that it lacks. IDE_OM_PALETTE_OPEN_FAILED when
    /// none can be opened.
    ComPtr<IDispatch> Open(const std::string& collection, const std::string& subject);

private:
    CShapePaletteHost& Native() const { return *static_cast<CShapePaletteHost*>(GetOwnerObject()); }
};

/// `COmDiagramClassShapes`, linked to a diagram class's shape library with its cache: one wrapper a library. It
/// answers the palette's interface; what only a palette window can do fails with IDE_OM_NOT_FOR_CLASS_SHAPES.
class COmDiagramClassShapes final
    : public OmClass<COmDiagramClassShapes, IOmPaletteGlue<COmDiagramClassShapes>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagramClassShapes); }

    ComPtr<IOmApplication> GetApplication() const;
    /// The library's diagram class, as a new wrapper over the class and its registered type; the Application when
    /// the library has no class.
    ComPtr<IDispatch> GetParent() const;
    std::int32_t GetCount() const;
    /// Fixed texts: a class's library belongs to no catalogue collection.
    std::string GetCollection() const;
    std::string GetSubject() const;
    void SetSubject(const std::string& subject);
    void DoClose();
    /// By the entry's first name, exactly as written, or by a number from 1; the main window's shape tool then
    /// draws the entry. IDE_OM_ITEM_NOT_FOUND when no entry matches.
    bool SelectShape(const VARIANT& entry);

private:
    CShapeClassList& Native() const { return *static_cast<CShapeClassList*>(GetOwnerObject()); }
};

/// The host's one wrapper; a null host gives a wrapper without an owner.
HRESULT GetOmPalettes(CShapePaletteHost* host, int version, IOmPalettes** result);
/// The library's one wrapper; E_FAIL for a model version other than 8.
HRESULT GetOmDiagramClassShapes(CShapeClassList* library, int version, IOmPalette** result);
/// The library's entry that the index names: by its first name, exactly, or by its number from 1; null for none.
CShapeLibEntry* FindLibraryEntry(const CShapeClassList& library, const VARIANT& index);

}  // namespace ledgrove
