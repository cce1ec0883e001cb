// The shape libraries through the dual model: the open palettes of the main window, and the shape library of a
// diagram class, which offers the palette's interface.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"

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
    /// A copy of the entry behind the argument joins the library, shown, as one undo step, unless the library has an
    /// equal entry: compared by identity after a new one was given when asked, else leniently. Anything but a library
    /// entry adds nothing.
    void Add(IUnknown* entry, bool newIdentity);
    // Answered here: an undo step that cannot begin fails with E_UNEXPECTED without error information.
    STDMETHODIMP AddGraphic(IUnknown* graphic, BSTR name, SHORT width, SHORT height, IOmLibraryEntry** entry) override;
    STDMETHODIMP AddShape(IUnknown* shape, BSTR name, IOmLibraryEntry** entry) override;
    /// A new entry whose class takes a copy of the graphic, as one undo step (`MakeEntryFromGraphic`); null when the
    /// step cannot begin.
    ComPtr<IOmLibraryEntry> AddGraphic(IUnknown* graphic, const std::string& name, std::int16_t width,
                                       std::int16_t height);
    /// A new entry made from a shape on a chart, named unless the name is empty, as one undo step; null when the step
    /// cannot begin. A shape without a graphic of its own that belongs to this library's chart keeps sharing its class
    /// with the new entry.
    ComPtr<IOmLibraryEntry> AddShape(IUnknown* shape, const std::string& name);
    /// As `SelectShape` finds it; IDE_OM_ITEM_NOT_FOUND for none.
    ComPtr<IOmLibraryEntry> GetItem(const VARIANT& index);
    ComPtr<IUnknown> GetNewEnum();

private:
    CShapeClassList& Native() const { return *static_cast<CShapeClassList*>(GetOwnerObject()); }
    ComPtr<IOmLibraryEntry> EntryWrapper(CShapeLibEntry& entry) const;
    /// Adds the entry, shown, inside the undo step that the caller opened (or directly without a document); the entry
    /// that the library has afterwards.
    CShapeLibEntry& AddToLibrary(CShapeLibEntry& entry, CompareGuid compareGuid);
    /// The change as one undo step of the library's document, or directly when there is none; false when the
    /// history is busy undoing or redoing.
    template <class Change>
    bool ChangeLibrary(Change&& change);
};

/// The host's one wrapper; a null host gives a wrapper without an owner.
HRESULT GetOmPalettes(CShapePaletteHost* host, int version, IOmPalettes** result);
/// The library's one wrapper; E_FAIL for a model version other than 8.
HRESULT GetOmDiagramClassShapes(CShapeClassList* library, int version, IOmPalette** result);
/// The library's entry that the index names: by its first name, exactly, or by its number from 1; null for none.
CShapeLibEntry* FindLibraryEntry(const CShapeClassList& library, const VARIANT& index);

}  // namespace ledgrove
