// Keeps wrappers and the caches of their model objects in step, whichever dies first.
#include "core/ports/wrapper_link.h"

#include <algorithm>

namespace ledgrove {

void WrapperCache::UnlinkAll() noexcept {
    // A wrapper that loses its owner may release others, which then leave the cache by themselves.
    while (GetCount() > 0)
        m_wrappers->front()->Unlink(this);
}

void WrapperCache::UnlinkChartBound() noexcept {
    while (m_wrappers) {
        const auto bound = std::ranges::find_if(*m_wrappers, &WrapperLink::IsChartBound);
        if (bound == m_wrappers->end())
            return;
        (*bound)->Unlink(this);
    }
}

void WrapperCache::Add(WrapperLink& wrapper) {
    if (!m_wrappers)
        m_wrappers = std::make_unique<std::vector<WrapperLink*>>();
    m_wrappers->push_back(&wrapper);
}

void WrapperCache::Remove(const WrapperLink& wrapper) noexcept {
    m_wrappers->erase(std::ranges::find(*m_wrappers, &wrapper));
}

WrapperLink::~WrapperLink() {
    for (Target& link : m_links)
        Forget(link);
    for (Target& owner : m_ownerStack)
        Forget(owner);
}

void WrapperLink::Link(void* native, WrapperCache* cache) {
    Follow(m_links, {native, cache});
}

bool WrapperLink::Unlink(const void* key) noexcept {
    if (!key)
        return false;
    for (std::vector<Target>* targets : {&m_links, &m_ownerStack}) {
        const auto found = std::ranges::find_if(
            *targets, [key](const Target& target) { return target.native == key || target.cache == key; });
        if (found == targets->end())
            continue;
        const bool hadOwner = GetOwner() != nullptr;
        Forget(*found);
        if (hadOwner && !GetOwner())
            OnOwnerGone();
        return true;
    }
    return false;
}

void* WrapperLink::GetLinkAt(std::size_t index) const {
    if (index == 0 && !m_ownerStack.empty())
        return m_ownerStack.back().native;
    return index < m_links.size() ? m_links[index].native : nullptr;
}

// The wrapper stays in the caches of the owners that it will return to, so that it learns of their death too.
void WrapperLink::SetOwner(void* native, WrapperCache* cache) {
    Follow(m_ownerStack, {native, cache});
    if (!m_links.empty())
        Forget(m_links.front());
}

void WrapperLink::Relink() {
    if (m_ownerStack.empty())
        return;
    Forget(m_ownerStack.back());
    m_ownerStack.pop_back();
}

void WrapperLink::Follow(std::vector<Target>& targets, Target target) {
    targets.reserve(targets.size() + 1);
    if (target.cache)
        target.cache->Add(*this);
    targets.push_back(target);
}

void WrapperLink::Forget(Target& target) noexcept {
    if (target.cache)
        target.cache->Remove(*this);
    target = {};
}

}  // namespace ledgrove
