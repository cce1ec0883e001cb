// A record of the changes made to menus and command bars while it is open, so that they can be taken back together:
// what an extension changed while it activated, or what a script changed for a document or a chart.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/scope.h"

namespace ledgrove {

/// Contexts open inside one another; a change is recorded into the one opened last.
class CUIModifyContext : NonCopyable {
public:
    using Undo = std::function<void()>;

    /// Leaves the chain of open contexts, however often it was opened.
    ~CUIModifyContext() {
        m_depth = 1;
        Close();
    }

    void Clear() { m_undo.clear(); }
    /// The changes made until Close are recorded here, unless another context is opened meanwhile. Opened again
    /// while open, it stays open until closed as often.
    void Open();
    void Close();
    /// Takes back what was recorded, the last change first.
    void UndoChanges();
    bool IsEmpty() const { return m_undo.empty(); }

    /// Records a change into the context that is open; nothing when none is.
    static void Record(Undo undo);

private:
    std::vector<Undo> m_undo;
    CUIModifyContext* m_outer = nullptr;
    int m_depth = 0;
};

}  // namespace ledgrove
