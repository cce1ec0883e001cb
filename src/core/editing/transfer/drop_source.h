// The source's side of dragging objects out of a window.
#pragma once

#include "platform/base/com/com_object.h"

namespace ledgrove {

class CGrovDropSource final : public ComObject<IDropSource> {
public:
    explicit CGrovDropSource(HWND source) : m_source{source} {}

    /// The drag was ended by its coming back into the source window.
    bool HasReturned() const { return m_returned; }

    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keys) override {
        if (POINT cursor{}; m_source && ::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == m_source)
            m_returned = true;
        if (m_returned || escapePressed)
            return DRAGDROP_S_CANCEL;
        return (keys & (MK_LBUTTON | MK_RBUTTON)) == 0 ? DRAGDROP_S_DROP : S_OK;
    }
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    HWND m_source;
    bool m_returned = false;
};

/// Drags the data out of the source window, to be copied or moved. Answers the effect of the drop, or none when
/// nothing was dropped, and tells whether the drag ended by coming back into the window.
inline DWORD RunDragDrop(IDataObject& data, HWND source, bool& returned) {
    const auto dropSource = MakeRef<CGrovDropSource>(source);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(&data, dropSource.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    returned = dropSource->HasReturned();
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

}  // namespace ledgrove
