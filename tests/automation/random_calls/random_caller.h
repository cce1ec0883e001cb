// Calls the members of automation objects at random, as their type information describes them: arguments of the
// right type and of every other, missing, out of range, empty and huge, objects of the other model and objects whose
// item is gone. What the calls answer joins the objects called next.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

namespace ledgrove::test {

/// One member as the type information gives it.
struct Member {
    std::string interfaceName;
    std::string name;
    MEMBERID id = 0;
    INVOKEKIND kind = INVOKE_FUNC;
    /// The types of the arguments that the caller gives, in their order; VT_VARIANT for any.
    std::vector<VARTYPE> arguments;
    /// Those at the end that may be left out.
    std::size_t optional = 0;
    /// What a property's getter answers, for a setter; VT_EMPTY when there is no getter.
    VARTYPE readType = VT_EMPTY;
};

/// One call made, and what it answered.
struct CallRecord {
    std::string text;
    HRESULT result = S_OK;
    /// The calls that handed out the object called, the last first; empty for an object that the test gave.
    std::string origin;
    /// The object that the call answered, if any.
    ComPtr<IDispatch> answered;
};

class RandomCaller {
public:
    /// `skipped` names members ("Interface.Member", "Member", "Interface.=" for all its setters, or
    /// "Interface.Member get" for a getter alone) that are never called here. `apart` names members whose answers, and
    /// whatever those answer in turn, change the chart without an undo step that gives it back (a font or format that
    /// is written in place): a caller without `only` leaves such objects alone. A caller with `only` calls those
    /// members, the getters that reach objects, and every member of the objects that `apart` hands out.
    RandomCaller(std::uint64_t seed, std::vector<std::string> skipped, std::vector<std::string> only = {},
                 std::vector<std::string> apart = {});

    /// The object is called from now on; so is what its calls answer.
    void AddObject(IDispatch* object) { AddObject(object, {}, false, {}); }
    /// An object whose item is gone, passed as an argument from now on.
    void AddGoneObject(IDispatch* object);

    /// Makes one call on an object of the pool. A setter that succeeds on a live object with a value of the property's
    /// own type is read back: `unchanged` is told when it reads as before while the value differs.
    CallRecord CallOne(std::vector<std::string>& unchanged);

    /// The members that the type information of the object lists, for the tests of the members' list.
    std::vector<Member> MembersOf(IDispatch& object);

    std::size_t ObjectCount() const { return m_objects.size(); }
    std::size_t MembersSeen() const { return m_members.size(); }
    /// Lets every object go.
    void Clear();

    /// For a caller with `only`: most calls go to a listed member of the object, where it has one, and the rest to
    /// the getters that reach other objects; a number that fits is 1 more often.
    bool mostlyListed = false;
    /// Asked, before an object's own members, whether its item is gone: the objects of one model that say nothing of
    /// it themselves.
    std::function<bool(IDispatch&)> isGone;
    /// Asked of a setter that succeeded on a live object with a value of its own type and still reads as before
    /// (`read`, as text): whether a rule of the member says why for this object and this value. A call that it covers
    /// is not told to `unchanged`.
    std::function<bool(IDispatch& object, const Member& member, const VARIANT& value, const std::string& read)>
        readsAsBeforeByRule;
    /// Told of each call just before it is made, with its text.
    std::function<void(const std::string&)> beforeCall;

    std::mt19937_64& Random() { return m_random; }
    std::size_t Below(std::size_t count) { return count == 0 ? 0 : m_random() % count; }

    /// Describes a value in a call's text.
    static std::string Describe(const VARIANT& value);

private:
    /// An object of the pool, with the calls that handed it out.
    struct Held {
        ComPtr<IDispatch> object;
        std::string origin;
        bool apart = false;
        /// The objects whose calls handed it out, the nearest first: a font or format of an item that is gone goes with
        /// it, and says nothing of it itself.
        std::vector<ComPtr<IDispatch>> sources;
    };

    void AddObject(IDispatch* object, const std::string& origin, bool apart,
                   std::vector<ComPtr<IDispatch>> sources = {});
    /// Whether this caller calls the member on the object.
    bool IsCalled(const Member& member, const Held& held) const;
    const std::vector<Member>& MembersOfType(ITypeInfo& type);
    Variant MakeArgument(VARTYPE type, bool fitting);
    std::optional<Variant> Read(IDispatch& object, const Member& member);
    /// Whether the object says that its item is gone (`Valid` false or `Deleted` true) or that it holds no items
    /// (`Count` 0, as an empty selection), whose setters do nothing.
    bool IsGone(IDispatch& object, const std::vector<Member>& members);
    Variant FittingValue(VARTYPE type);
    Variant HostileValue();
    /// Whether the object, or one that handed it out, says that its item is gone.
    bool IsGoneWithSources(const Held& held);
    void Keep(const VARIANT& result, const std::string& origin, bool apart,
              const std::vector<ComPtr<IDispatch>>& sources);
    void Enumerate(IEnumVARIANT& items, const std::string& origin, bool apart,
                   const std::vector<ComPtr<IDispatch>>& sources);

    std::mt19937_64 m_random;
    std::vector<std::string> m_skipped;
    std::vector<std::string> m_only;
    std::vector<std::string> m_apart;
    std::vector<Held> m_objects;
    std::vector<ComPtr<IDispatch>> m_gone;
    /// The members of each interface, by its id's text.
    std::map<std::string, std::vector<Member>> m_members;
};

}  // namespace ledgrove::test
