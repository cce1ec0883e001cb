// The undo transaction object: many changes of one document made one undo step, repainted once at its end.
#pragma once

#include <memory>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CGrovDoc;
class CUndoTransaction;

/// `COmUndoTransaction`, linked to its document. It holds one open transaction of the document, with redraw and the
/// views' update switched off, from its creation to `EndUndoBlock` or its release; every change made meanwhile joins
/// that transaction's undo step.
class COmUndoTransaction final
    : public OmClass<COmUndoTransaction, IOmUndoTransactionGlue<COmUndoTransaction>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmUndoTransaction); }

    ~COmUndoTransaction() override;

    /// Opens the transaction; a document that is being undone or redone gets one without an undo step.
    void Open(const std::string& description);

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// Ends the transaction with one layout and repaint; nothing once it has ended.
    void DoEndUndoBlock();
    /// Records a unit in the open undo step, which then undoes and redoes it with the model's changes. Anything
    /// else (null, an object that is no `IOmUndoUnit`, no step open) records nothing.
    void DoAddUndoAction(IUnknown* unit);
    // After the end the readers leave the caller's value as it was, and the writers change nothing.
    STDMETHODIMP get_UpdateViews(VARIANT_BOOL* update) override;
    STDMETHODIMP get_Redraw(VARIANT_BOOL* redraw) override;
    bool GetUpdateViews() const;
    bool GetRedraw() const;
    void SetUpdateViews(bool update);
    void SetRedraw(bool redraw);

private:
    void OnOwnerGone() noexcept override;

    std::unique_ptr<CUndoTransaction> m_transaction;
};

/// A new transaction object on the document, open at once; E_FAIL for a model version other than 8.
HRESULT GetOmUndoTransaction(CGrovDoc* document, const std::string& description, int version,
                             IOmUndoTransaction** result);

}  // namespace ledgrove
