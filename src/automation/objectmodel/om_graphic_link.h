// What every graphic wrapper stands for: one symbol with its owner, the edit scope of its changes, and the conversions
// between a symbol's units and fractions of the space of the outermost symbol that holds it.
#pragma once

#include <cstdint>
#include <memory>

#include "automation/objectmodel/om_link.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;
class CShapeClass;
class CSymbol;
class CUndoTransaction;

/// The wrappers linked to a symbol, made on first request and dying with it.
WrapperCache& GetSymbolWrapperCache(CSymbol& symbol);

/// Link 0 is the symbol; an owning object or a shape class's document follows as link 1, so that a wrapper whose owner
/// has gone stands for nothing even while the symbol lives on. It is no counted object: the graphic wrapper that owns
/// it deletes it, and each wrapper has one of its own.
class COmGraphicLink final : public COmLinkBase {
public:
    /// A symbol that nothing owns, such as a built one: the link keeps it alive, so that a graphic outlives its maker.
    static std::unique_ptr<COmGraphicLink> Create(CSymbol* symbol);
    /// The symbol of a shape, or the frame of a text block.
    static std::unique_ptr<COmGraphicLink> CreateForObject(CSymbol* symbol, CDiagramObject* object);
    /// The symbol of a shape class of a document; the link keeps the class, and follows it to the symbol that it has
    /// at each use: an undo or another graphic given to the class replaces its symbol.
    static std::unique_ptr<COmGraphicLink> CreateForShapeClass(CSymbol* symbol, CShapeClass* shapeClass,
                                                               CGrovDoc* document);
    /// The same symbol and owner, with no edit open.
    std::unique_ptr<COmGraphicLink> Clone() const;
    /// A member of the symbol's group, with the same owner.
    std::unique_ptr<COmGraphicLink> CreateForMember(CSymbol* member) const;

    ~COmGraphicLink();

    // IUnknown: answers IOmLink and IUnknown with itself, and counts nothing.
    STDMETHODIMP QueryInterface(REFIID id, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 0; }
    STDMETHODIMP_(ULONG) Release() override { return 0; }

    /// Null once the symbol, or the object or document that owned it, is gone, and for a member of a shape class's
    /// symbol that the class no longer has.
    CSymbol* GetSymbol() const;
    CDiagramObject* GetOwningObject() const;
    CShapeClass* GetShapeClass() const { return m_shapeClass.Get(); }
    /// The document in which an edit is a step: the owning object's (none while it lies on no chart) or the shape
    /// class's; none for a symbol that nothing owns.
    CGrovDoc* GetContext() const;
    /// The graphic wrappers over this link.
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    /// Opens the edit: an object transaction that records the owner's graphic, or a document transaction that records
    /// the class's; nothing for a symbol without owner. False when the edit must not be made, as for an owning object
    /// on no chart.
    [[nodiscard]] bool BeginEdit(UndoLabel label);
    /// Tells that the graphic changed and repaints; `closes` also ends the open transaction.
    void EndEdit(bool closes = true);
    bool HasOpenEdit() const { return m_edit != nullptr; }

private:
    enum class OwnerKind { None, Object, ShapeClass };

    COmGraphicLink(CSymbol* symbol, OwnerKind kind, void* owner, WrapperCache* ownerCache);
    /// An owning object or document was given and has gone.
    bool IsOwnerLost() const;
    void RepaintClassShapes(bool whole) const;

    WrapperCache m_wrappers;
    OwnerKind m_kind = OwnerKind::None;
    Ref<CShapeClass> m_shapeClass;
    /// The link stands for the class's symbol itself, whichever that is now.
    bool m_followsClass = false;
    /// The symbol of a link without owner.
    Ref<CSymbol> m_kept;
    std::unique_ptr<CUndoTransaction> m_edit;
};

/// The scope of one change made through a graphic wrapper. A scope begun while another holds the link's edit nests in
/// it: its end tells and repaints, and the outer scope's end closes the one undo step.
class CGraphicEditScope {
public:
    static constexpr UndoLabel kLabel = 743;

    explicit CGraphicEditScope(COmGraphicLink& link) : m_link(link) {}
    CGraphicEditScope(const CGraphicEditScope&) = delete;
    CGraphicEditScope& operator=(const CGraphicEditScope&) = delete;
    ~CGraphicEditScope();

    /// False when the edit may not proceed, and for a second call.
    [[nodiscard]] bool Begin();

private:
    COmGraphicLink& m_link;
    bool m_begun = false;
    bool m_nested = false;
};

/// The symbol behind a graphic wrapper; null for null, for a wrapper of another kind or one whose symbol has gone.
CSymbol* GetSymbolOfGraphic(IUnknown* graphic);

// Fractions of the coordinate space of the outermost symbol that holds `symbol`. A space without width or height
// gives fractions of 0; values beyond 32 bits saturate.
double ToRelativeX(CSymbol& symbol, std::int32_t x);
std::int32_t FromRelativeX(CSymbol& symbol, double fraction);
double ToRelativeY(CSymbol& symbol, std::int32_t y);
std::int32_t FromRelativeY(CSymbol& symbol, double fraction);
double ToRelativeWidth(CSymbol& symbol, std::int32_t width);
std::int32_t FromRelativeWidth(CSymbol& symbol, double fraction);
double ToRelativeHeight(CSymbol& symbol, std::int32_t height);
std::int32_t FromRelativeHeight(CSymbol& symbol, double fraction);

/// A double cut toward zero into 32 bits: NaN gives 0, and what lies beyond saturates.
std::int32_t TruncateToInt32(double value);
/// Units computed from a fraction of a space, cut toward zero as `TruncateToInt32` cuts them, except that a value
/// within a millionth of a whole unit is that unit: a fraction that a getter answered, written back or moved by a
/// fraction that names whole units, gives those units again, where the product's rounding would cut one away.
std::int32_t FractionToUnits(double value);

}  // namespace ledgrove
