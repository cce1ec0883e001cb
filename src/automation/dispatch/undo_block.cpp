// The undo block and the text functions of the dispatch model.
#include "automation/dispatch/undo_block.h"

#include <algorithm>

#include "automation/dispatch/dispatch_dispatch.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {

const DispatchTable& CAutoUndo::ClassDispatchTable() {
    return dispatch_tables::IAutoUndo<CAutoUndo>();
}

CAutoUndo::CAutoUndo(CGrovDoc* document, const std::string& text) : m_text{text} {
    SetInterfaceIDs(&__uuidof(IAutoUndo), &__uuidof(IAutoUndoEvents));
    if (document)
        Link(document, &document->GetWrapperCache());
}

CAutoUndo::~CAutoUndo() {
    // Releasing the object closes a block left open.
    EndUndoBlock();
}

CGrovDoc* CAutoUndo::GetDocument() const {
    return static_cast<CGrovDoc*>(GetOwner());
}

void CAutoUndo::OnOwnerGone() noexcept {
    // The document forgets its whole history, the open block with it.
    m_ended = m_begun;
}

bool CAutoUndo::BeginUndoBlock() {
    CGrovDoc* document = GetDocument();
    if (!document)
        return false;
    if (IsOpen())
        return true;
    CUndoManager& undo = document->GetUndoManager();
    // No step is begun while one is being undone or redone.
    if (undo.IsBusy())
        return false;
    undo.BeginBlock(kNoUndoLabel);
    undo.SetBlockName(m_text);
    m_begun = true;
    m_ended = false;
    return true;
}

void CAutoUndo::EndUndoBlock() {
    CGrovDoc* document = GetDocument();
    if (!document || !IsOpen())
        return;
    m_ended = true;
    document->GetUndoManager().EndBlock();
}

void CAutoUndo::SetText(const std::string& text) {
    m_text = text;
    // An edit open inside the block names its own step, which joins this one.
    CGrovDoc* document = GetDocument();
    if (document && IsOpen() && !document->GetOpenTransaction())
        document->GetUndoManager().SetBlockName(m_text);
}

namespace {

CAutoBasic*& SharedBasic() {
    static CAutoBasic* shared = nullptr;
    return shared;
}

}  // namespace

const DispatchTable& CAutoBasic::ClassDispatchTable() {
    return dispatch_tables::IAutoBasic<CAutoBasic>();
}

CAutoBasic::CAutoBasic() {
    SetInterfaceIDs(&__uuidof(IAutoBasic), nullptr);
    SharedBasic() = this;
}

CAutoBasic::~CAutoBasic() {
    if (SharedBasic() == this)
        SharedBasic() = nullptr;
}

ComPtr<IDispatch> CAutoBasic::GetShared() {
    if (CAutoBasic* shared = SharedBasic())
        return shared->Share();
    return MakeRef<CAutoBasic>()->Share();
}

std::string CAutoBasic::Left(const std::string& text, std::int16_t count) const {
    if (count <= 0)
        return {};
    return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
}

std::string CAutoBasic::Right(const std::string& text, std::int16_t count) const {
    if (count <= 0)
        return {};
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
    return text.substr(text.size() - kept);
}

}  // namespace ledgrove
