// An open shape palette through the dual model: its subject of the media catalogue, its entries' count and selection.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CShape;
class CShapeLibEntry;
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
    /// A copy of the entry behind the argument becomes a new item of the subject, with a new identity for its class
    /// first when asked; anything but a library entry adds nothing.
    void Add(IUnknown* entry, bool newIdentity);
    /// A new item whose class takes a copy of the graphic (IDE_OM_NOT_TEXT_BLOCK without one), sized as
    /// `MakeEntryFromGraphic` says.
    ComPtr<IOmLibraryEntry> AddGraphic(IUnknown* graphic, const std::string& name, std::int16_t width,
                                       std::int16_t height);
    /// A new item made from a shape on a chart, named unless the name is empty; IDE_OM_NOT_SHAPE for anything else.
    ComPtr<IOmLibraryEntry> AddShape(IUnknown* shape, const std::string& name);
    /// From 1, a whole number: the entry read afresh from its item; IDE_OM_NO_SUCH_PALETTE_ENTRY otherwise.
    ComPtr<IOmLibraryEntry> GetItem(const VARIANT& index);
    /// A snapshot of the entries that can be read, each read afresh; an item without a shape is left out.
    ComPtr<IUnknown> GetNewEnum();

    /// The wrapper's own temporary compound file, in which the shape classes that it makes are written before the
    /// palette takes them over: made on first use, tried again after a failure (null then), and gone with the wrapper.
    IStorage* GetScratchStorage();
    /// The name of the next shape class that the wrapper makes: SC0, SC1, and on.
    std::string NextShapeClassName();

private:
    CShapePalette& Native() const { return *static_cast<CShapePalette*>(GetOwnerObject()); }
    /// The entry of the item at that position from 0 as a new wrapper; null when the item holds no shape.
    ComPtr<IOmLibraryEntry> ReadEntry(int position);
    /// Renders the entry into a new item of the subject; its position.
    int AddItem(CShapeLibEntry& entry);

    ComPtr<IStorage> m_scratch;
    std::uint32_t m_shapeClassCount = 0;
};

/// The palette's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmPalette(CShapePalette* palette, int version, IOmPalette** result);

/// A shown entry in no library, named `name` (the default name of a new shape when it is empty), whose new class
/// takes a copy of the graphic's symbol, a new identity, connect points made from the graphic, and the default size
/// width by height in logical units: both when both are positive, else one inch for each that is not, then one side
/// shortened to the graphic's proportions. IDE_OM_NOT_TEXT_BLOCK when no graphic stands behind the argument.
Ref<CShapeLibEntry> MakeEntryFromGraphic(IUnknown* graphic, const std::string& name, std::int16_t width,
                                         std::int16_t height);
/// The shape behind a shape wrapper, which lies on a chart; IDE_OM_NOT_SHAPE for anything else.
CShape& ShapeBehind(IUnknown* shape);

}  // namespace ledgrove
