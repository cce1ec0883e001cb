// The undo transaction object and the undo action that runs a client's own undo unit.
#include "automation/objectmodel/om_undo_transaction.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// Holds the client's unit for as long as the step may be undone or redone.
class COmUndoUnitAction final : public CUndoAction {
public:
    explicit COmUndoUnitAction(ComPtr<IOmUndoUnit> unit) : m_unit{std::move(unit)} {}

    void Undo() override { Check(m_unit->Undo()); }
    void Redo() override { Check(m_unit->Redo()); }

private:
    /// Only S_OK is success. A unit that failed leaves the step half replayed, which the history hears of, and ends.
    static void Check(HRESULT answer) {
        if (answer != S_OK)
            throw COleException{FAILED(answer) ? answer : E_FAIL};
    }

    ComPtr<IOmUndoUnit> m_unit;
};

}  // namespace

COmUndoTransaction::~COmUndoTransaction() {
    // Ended with its flags as they are: the step closes, and the charts repaint only when the script asked for it.
    if (m_transaction && !IsOwnerGone())
        m_transaction->End();
    m_transaction.reset();
}

void COmUndoTransaction::OnOwnerGone() noexcept {
    // The transaction would close a step of a document that is no more: it is left undestroyed, never touched again.
    (void)m_transaction.release();
}

void COmUndoTransaction::Open(const std::string& description) {
    CGrovDoc& document = *static_cast<CGrovDoc*>(GetOwnerObject());
    m_transaction = std::make_unique<CUndoTransaction>(document, kNoUndoLabel);
    m_transaction->SetRedraw(false);
    m_transaction->SetUpdateViews(false);
    m_transaction->SetName(description);
    (void)m_transaction->Begin();
}

ComPtr<IOmApplication> COmUndoTransaction::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmUndoTransaction::DoEndUndoBlock() {
    if (!m_transaction)
        return;
    m_transaction->SetRedraw(true);
    m_transaction->SetUpdateViews(true);
    m_transaction->End();
    m_transaction.reset();
}

void COmUndoTransaction::DoAddUndoAction(IUnknown* unit) {
    ComPtr<IOmUndoUnit> undoUnit = unit ? QueryAs<IOmUndoUnit>(unit) : nullptr;
    if (!undoUnit)
        return;
    CUndoManager& undo = static_cast<CGrovDoc*>(GetOwnerObject())->GetUndoManager();
    if (undo.IsRecording())
        undo.AddAction(std::make_unique<COmUndoUnitAction>(std::move(undoUnit)));
}

STDMETHODIMP COmUndoTransaction::get_UpdateViews(VARIANT_BOOL* update) {
    if (!update)
        return E_POINTER;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    if (m_transaction)
        *update = GetUpdateViews() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP COmUndoTransaction::get_Redraw(VARIANT_BOOL* redraw) {
    if (!redraw)
        return E_POINTER;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    if (m_transaction)
        *redraw = GetRedraw() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

bool COmUndoTransaction::GetUpdateViews() const {
    return m_transaction && m_transaction->IsUpdateViews();
}

bool COmUndoTransaction::GetRedraw() const {
    return m_transaction && m_transaction->IsRedraw();
}

void COmUndoTransaction::SetUpdateViews(bool update) {
    if (m_transaction)
        m_transaction->SetUpdateViews(update);
}

void COmUndoTransaction::SetRedraw(bool redraw) {
    if (m_transaction)
        m_transaction->SetRedraw(redraw);
}

HRESULT GetOmUndoTransaction(CGrovDoc* document, const std::string& description, int version,
                             IOmUndoTransaction** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmUndoTransaction>(result, {document, document ? &document->GetWrapperCache() : nullptr}, {},
                                      [&](COmUndoTransaction& made) {
                                          if (document)
                                              made.Open(description);
                                      });
}

}  // namespace ledgrove
