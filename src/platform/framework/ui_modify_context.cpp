// The contexts that record changes of menus and command bars, open inside one another.
#include "platform/framework/ui_modify_context.h"

#include <utility>

namespace ledgrove {
namespace {

/// The context opened last; each open one names the one it was opened inside.
CUIModifyContext* g_openModifyContext = nullptr;

}  // namespace

void CUIModifyContext::Open() {
    if (m_depth++ > 0)
        return;
    m_outer = std::exchange(g_openModifyContext, this);
}

void CUIModifyContext::Close() {
    if (m_depth == 0 || --m_depth > 0)
        return;
    // A context closed while another, opened inside it, is still open leaves the chain from beneath that one.
    CUIModifyContext** link = &g_openModifyContext;
    while (*link && *link != this)
        link = &(*link)->m_outer;
    if (*link)
        *link = std::exchange(m_outer, nullptr);
}

void CUIModifyContext::UndoChanges() {
    std::vector<Undo> undo = std::exchange(m_undo, {});
    for (auto change = undo.rbegin(); change != undo.rend(); ++change)
        (*change)();
}

void CUIModifyContext::Record(Undo undo) {
    if (g_openModifyContext)
        g_openModifyContext->m_undo.push_back(std::move(undo));
}

}  // namespace ledgrove
