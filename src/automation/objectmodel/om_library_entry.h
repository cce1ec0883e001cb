// One entry of a shape collection through the dual model: an entry of an open palette, held as the wrapper's own
// copy until it is written back into the palette's item, or an entry of a diagram class's shape library, changed in
// place as undo steps of the class's document.
#pragma once

#include <string>

#include "automation/objectmodel/model_dual.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CGrovDoc;
class CShapeClassList;
class CShapeLibEntry;
class CShapePalette;
enum class EntryName;

/// `COmLibraryEntry`, linked to its entry with the entry's wrapper cache and then to its palette or its library: a
/// new wrapper on every request. A palette entry was read for this wrapper alone, which owns it; a library entry
/// belongs to its library, and the wrapper answers E_UNEXPECTED once the entry is gone.
class COmLibraryEntry final : public OmClass<COmLibraryEntry, IOmLibraryEntryGlue<COmLibraryEntry>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLibraryEntry); }

    /// A changed palette entry that may be written is written back into its item.
    ~COmLibraryEntry() override;

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    ComPtr<IOmShapeClass> GetShapeClass() const;
    /// A library entry with a document takes the class behind the argument as one undo step; anything else changes
    /// nothing.
    void SetShapeClass(IUnknown* shapeClass);
    /// Always true for a palette entry, whose flag never changes.
    bool GetShown() const;
    /// Only VARIANT_TRUE itself shows a library entry: every other value hides it.
    STDMETHODIMP put_Shown(VARIANT_BOOL shown) override;
    void SetShown(bool shown);
    std::string GetName() const;
    void SetName(const std::string& name);
    std::string GetName2() const;
    void SetName2(const std::string& name);
    std::string GetName3() const;
    void SetName3(const std::string& name);
    /// A palette entry that changed since it was read is written into the palette's item at its position
    /// (IDE_OM_READ_ONLY_ENTRY when it may not be); a library entry has the Shapes bar's buttons made again.
    void DoSave();
    /// A library entry with a document leaves its library as one undo step; true when it did.
    bool Delete();
    ComPtr<IUnknown> GetData() const;

    /// The entry behind the wrapper; it stays valid while the wrapper lives and its owner is not gone.
    CShapeLibEntry& GetEntry() const { return Native(); }
    /// What a palette handed over with the entry; null for a library entry.
    IUnknown* GetDataInterface() const { return m_data.Get(); }

private:
    friend HRESULT GetOmPaletteEntry(Ref<CShapeLibEntry> entry, CShapePalette* palette, int position, IUnknown* data,
                                     bool readOnly, IOmLibraryEntry** result);

    CShapeLibEntry& Native() const { return *static_cast<CShapeLibEntry*>(GetOwnerObject()); }
    bool IsPaletteEntry() const { return static_cast<bool>(m_owned); }
    /// A library entry's library, which it may have left; null for a palette entry or a library that is gone.
    CShapeClassList* GetLibrary() const;
    /// The document of the library's diagram class; none for a palette entry.
    CGrovDoc* GetDocument() const;
    void SetEntryName(EntryName which, const std::string& name);
    /// Writes the entry into the palette's item; nothing when it is unchanged or the item is gone.
    void WriteBack();

    Ref<CShapeLibEntry> m_owned;  ///< A palette entry, which only this wrapper has.
    Ref<CShapeLibEntry> m_snapshot;
    int m_position = -1;
    ComPtr<IUnknown> m_data;
    bool m_readOnly = false;
};

/// A new wrapper of an entry read from the palette at that position from 0, which owns the entry from then on; the
/// data interface is held. E_FAIL for a null entry.
HRESULT GetOmPaletteEntry(Ref<CShapeLibEntry> entry, CShapePalette* palette, int position, IUnknown* data,
                          bool readOnly, IOmLibraryEntry** result);
/// A new wrapper of an entry of the library.
HRESULT GetOmDiagramClassEntry(CShapeLibEntry* entry, CShapeClassList* library, IOmLibraryEntry** result);

/// The library entry wrapper behind a script's argument; null for anything else, or one whose entry is gone.
COmLibraryEntry* LibraryEntryBehind(IUnknown* wrapper);

}  // namespace ledgrove
