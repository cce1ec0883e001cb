// The link by which an automation wrapper learns that the model object it stands for has died.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ledgrove {

class WrapperLink;

/// The wrappers linked to one model object, in the order in which they were linked. It holds no references.
///
/// A model object that can have wrappers keeps one as a member. An unused cache is one null pointer. Wrappers stand
/// for one particular object, so a copy starts without any and an assignment leaves both sides theirs.
class WrapperCache {
public:
    WrapperCache() = default;
    WrapperCache(const WrapperCache& /*other*/) noexcept {}
    WrapperCache& operator=(const WrapperCache& /*other*/) noexcept { return *this; }
    ~WrapperCache() { UnlinkAll(); }

    /// Tells every wrapper that the object is gone.
    void UnlinkAll() noexcept;
    /// Does so for the wrappers that stand for the object only while it is on a chart.
    void UnlinkChartBound() noexcept;

    [[nodiscard]] std::size_t GetCount() const { return m_wrappers ? m_wrappers->size() : 0; }
    /// The wrappers in the order in which they were linked.
    [[nodiscard]] WrapperLink* GetAt(std::size_t index) const { return (*m_wrappers)[index]; }

    /// The first linked wrapper of the given class, or null.
    template <typename Wrapper>
    [[nodiscard]] Wrapper* Find() const {
        for (std::size_t i = 0; i < GetCount(); ++i) {
            if (auto* wrapper = dynamic_cast<Wrapper*>((*m_wrappers)[i])) {
                return wrapper;
            }
        }
        return nullptr;
    }

private:
    friend class WrapperLink;

    void Add(WrapperLink& wrapper);
    void Remove(const WrapperLink& wrapper) noexcept;

    std::unique_ptr<std::vector<WrapperLink*>> m_wrappers;
};

/// The wrapper's side: the model objects whose lifetime it follows. The first is its owner, the one it stands for.
class WrapperLink {
public:
    WrapperLink() = default;
    WrapperLink(const WrapperLink&) = delete;
    WrapperLink& operator=(const WrapperLink&) = delete;
    virtual ~WrapperLink();

    /// Follows one more object. Without a cache the wrapper is not told of the object's death.
    void Link(void* native, WrapperCache* cache);
    /// Forgets the first link whose object or cache is `key`; false when there is none.
    bool Unlink(const void* key) noexcept;

    /// Null once the owner is gone.
    [[nodiscard]] void* GetOwner() const { return GetLinkAt(0); }
    [[nodiscard]] void* GetLinkAt(std::size_t index) const;

    /// Makes the wrapper stand for another object until the matching `Relink`.
    void SetOwner(void* native, WrapperCache* cache);
    /// Returns to the owner of the `SetOwner` before the last, or to none.
    void Relink();

protected:
    /// True for a wrapper that loses its object as soon as the object leaves its chart.
    [[nodiscard]] virtual bool IsChartBound() const { return false; }
    /// The owner has died. It may be half destroyed, and must not be used.
    virtual void OnOwnerGone() noexcept {}

private:
    friend class WrapperCache;

    struct Target {
        void* native = nullptr;
        WrapperCache* cache = nullptr;
    };

    void Follow(std::vector<Target>& targets, Target target);
    void Forget(Target& target) noexcept;

    std::vector<Target> m_links;
    std::vector<Target> m_ownerStack;  ///< Set by `SetOwner`; the last is the present owner.
};

}  // namespace ledgrove
