// Random calls through IDispatch, with arguments made from each member's type information.
#include "random_caller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"

namespace ledgrove::test {
namespace {

// Makes one random automation call at a time on a pool of objects and puts the objects that the
// call answers back into the pool, so later calls reach further into the model. The members and
// their argument types are read from type information, kept by type, and thinned by a list of
// skipped names. CallOne draws an object, a member and its arguments, invokes it, and reads a
// plain property back after setting it. Arguments are mostly fitting, the rest hostile. Each
// object keeps the calls and the objects that it came from, which explains a finding and tells
// whether its source has gone.
constexpr std::size_t kMostObjects = 400;
/// The objects added first (the application, the document, the chart) stay however many come after them.
constexpr std::size_t kLastingObjects = 4;
// Long enough to strain a fixed buffer. Quoted shortens it, so records stay readable.
constexpr std::size_t kHugeText = 100'000;
/// How many calls an origin names, the last first.
constexpr int kOriginLinks = 3;
/// How many members and objects a call tries before it finds one that this caller calls.
constexpr int kMostTries = 16;

/// The type's attributes, released with it.
class Attributes {
public:
    // The pointer starts as null and stays so if GetTypeAttr fails, so the functions below test
    // the object before they read through it.
    explicit Attributes(ITypeInfo& type) : m_type(type) { m_type.GetTypeAttr(&m_attributes); }
    ~Attributes() {
        if (m_attributes)
            m_type.ReleaseTypeAttr(m_attributes);
    }
    // Two copies would release the same attributes twice.
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    const TYPEATTR* operator->() const { return m_attributes; }
    explicit operator bool() const { return m_attributes != nullptr; }

private:
    // A plain reference: the type information must outlive this object. In Resolve the pointer is
    // declared first and so is released last.
    ITypeInfo& m_type;
    TYPEATTR* m_attributes = nullptr;
};

std::string NameOf(ITypeInfo& type, MEMBERID id) {
    BSTR name = nullptr;
    if (FAILED(type.GetDocumentation(id, &name, nullptr, nullptr, nullptr)))
        return "?";
    // The name belongs to the caller, so it is freed here once it has been copied.
    const UniqueBstr owned{name};
    return BstrToAnsi(owned.get());
}

/// The type that a caller passes for the description: an alias as what it stands for, an enumeration as a long, an
/// interface as an object.
VARTYPE Resolve(ITypeInfo& type, const TYPEDESC& description) {
    // Pointers are taken off at every level, so a pointer to a pointer to an interface ends as an
    // object.
    if (description.vt == VT_PTR && description.lptdesc)
        return Resolve(type, *description.lptdesc);
    if (description.vt != VT_USERDEFINED)
        return description.vt;
    ComPtr<ITypeInfo> named;
    // A type that can't be looked up counts as a variant, for which FittingValue draws from
    // several types.
    if (FAILED(type.GetRefTypeInfo(description.hreftype, named.Put())))
        return VT_VARIANT;
    const Attributes attributes{*named};
    if (!attributes)
        return VT_VARIANT;
    switch (attributes->typekind) {
    case TKIND_ALIAS:
        // The alias is resolved against its own type information, since a type reference has a
        // meaning only in the one that holds it.
        return Resolve(*named, attributes->tdescAlias);
    case TKIND_ENUM:
        return VT_I4;
    case TKIND_INTERFACE:
    case TKIND_DISPATCH:
    case TKIND_COCLASS:
        return VT_DISPATCH;
    default:
        return VT_VARIANT;
    }
}

/// The members of the type itself and, for an interface, of its bases up to IDispatch.
void CollectMembers(ITypeInfo& type, std::vector<Member>& members) {
    const Attributes attributes{type};
    // The walk ends here, so Invoke and the other methods of IDispatch and IUnknown are not
    // collected through the bases.
    if (!attributes || attributes->guid == IID_IDispatch || attributes->guid == IID_IUnknown)
        return;
    // Read anew for each base, so an inherited member carries the name of the interface that
    // declares it. The lists of names must use that one.
    const std::string interfaceName = NameOf(type, MEMBERID_NIL);
    if (attributes->typekind == TKIND_INTERFACE && attributes->cImplTypes > 0) {
        HREFTYPE base = 0;
        ComPtr<ITypeInfo> baseType;
        if (SUCCEEDED(type.GetRefTypeOfImplType(0, &base)) && SUCCEEDED(type.GetRefTypeInfo(base, baseType.Put())))
            CollectMembers(*baseType, members);
    }
    for (UINT index = 0; index < attributes->cFuncs; ++index) {
        FUNCDESC* function = nullptr;
        // Nothing was handed out, so there is nothing to release.
        if (FAILED(type.GetFuncDesc(index, &function)))
            continue;
        if ((function->wFuncFlags & FUNCFLAG_FRESTRICTED) == 0) {
            Member member{.interfaceName = interfaceName,
                          .name = NameOf(type, function->memid),
                          .id = function->memid,
                          .kind = function->invkind};
            for (SHORT at = 0; at < function->cParams; ++at) {
                const ELEMDESC& parameter = function->lprgelemdescParam[at];
                const USHORT flags = parameter.paramdesc.wParamFlags;
                // The return value comes back through Invoke's result and is not an argument.
                if (flags & PARAMFLAG_FRETVAL)
                    continue;
                const VARTYPE argument = Resolve(type, parameter.tdesc);
                const bool out = (flags & PARAMFLAG_FOUT) != 0;
                // An out argument is marked as a variant by reference whatever its own type;
                // CallOne gives it a holder to write to.
                member.arguments.push_back(out ? static_cast<VARTYPE>(VT_BYREF | VT_VARIANT) : argument);
                // Counts the optional arguments at the end only, as a required one sets the count
                // back to 0: required, optional, required, optional gives 1.
                member.optional = (flags & PARAMFLAG_FOPT) ? member.optional + 1 : 0;
            }
            // The description's own count can be -1 for a variable number of arguments. Negative
            // counts become 0 first, or the conversion to an unsigned size would make them huge.
            member.optional =
                std::max<std::size_t>(member.optional, function->cParamsOpt > 0 ? function->cParamsOpt : 0);
            // CallOne subtracts up to this many from the number of arguments, so it must not
            // exceed that number.
            member.optional = std::min(member.optional, member.arguments.size());
            members.push_back(std::move(member));
        }
        // Outside the check for restricted functions, so that theirs are released too.
        type.ReleaseFuncDesc(function);
    }
}

/// Whether the list names the member: "Interface.Member", "Member", "Interface.=" for all its setters, or
/// "Interface.Member get" for the getter alone.
bool Names(const std::vector<std::string>& list, const Member& member) {
    const bool setter = member.kind == INVOKE_PROPERTYPUT || member.kind == INVOKE_PROPERTYPUTREF;
    // The plain forms match a getter and a setter alike; the endings ".=" and " get" narrow them
    // to one kind. An empty list names nothing.
    const std::string qualified = member.interfaceName + "." + member.name;
    return std::ranges::any_of(list, [&](const std::string& name) {
        // A type library keeps one spelling of each name, the first that it met: "Name" may read "name".
        return EqualsNoCase(name, member.name) || EqualsNoCase(name, qualified) ||
               (setter && name == member.interfaceName + ".=") ||
               (member.kind == INVOKE_PROPERTYGET && EqualsNoCase(name, qualified + " get"));
    });
}

/// The origin of what a call answers: the call, then the origin of the object called, up to a few calls.
std::string OriginOf(const Member& member, const std::string& calledOrigin) {
    std::string origin = member.interfaceName + "." + member.name;
    if (calledOrigin.empty())
        return origin;
    const std::string rest = " < " + calledOrigin;
    std::size_t links = 1;
    std::size_t cut = 0;
    // Searching from cut + 1 passes over the separator that opens the text. For A called on "B < C
    // < D" the rest is " < B < C < D"; the second link is found before C and the third before D,
    // where the text is cut: "A < B < C".
    while (links < kOriginLinks && (cut = rest.find(" < ", cut + 1)) != std::string::npos)
        ++links;
    return origin + (cut == std::string::npos ? rest : rest.substr(0, cut));
}

std::string Quoted(BSTR text) {
    const std::size_t length = text ? ::SysStringLen(text) : 0;
    if (!text)
        return "(null text)";
    // Beyond 40 characters the first 12 and the length are shown, so the huge text takes a few
    // words.
    if (length > 40)
        return "\"" + BstrToAnsi(text).substr(0, 12) + "...\" (" + std::to_string(length) + " characters)";
    return "\"" + BstrToAnsi(text) + "\"";
}

}  // namespace

// An empty only list lets IsCalled accept every member, but makes AddObject turn away what the
// members apart hand out.
RandomCaller::RandomCaller(std::uint64_t seed, std::vector<std::string> skipped, std::vector<std::string> only,
                           std::vector<std::string> apart)
    : m_random(seed), m_skipped(std::move(skipped)), m_only(std::move(only)), m_apart(std::move(apart)) {}

void RandomCaller::AddObject(IDispatch* object, const std::string& origin, bool apart,
                             std::vector<ComPtr<IDispatch>> sources) {
    // Only the caller of the members apart calls what they hand out.
    if (!object || (apart && m_only.empty()))
        return;
    // COM promises one pointer for an object through IUnknown alone; two IDispatch pointers may
    // differ and still be the same object. A known object keeps its first origin.
    const ComPtr<IUnknown> identity = ComPtr<IDispatch>{object}.As<IUnknown>();
    for (const Held& known : m_objects) {
        if (known.object.As<IUnknown>().Get() == identity.Get())
            return;
    }
    Held held{.object = ComPtr<IDispatch>{object}, .origin = origin, .apart = apart, .sources = std::move(sources)};
    // A full pool gives up a random later slot: 4 + Below(396) lies from 4 to 399, so the lasting
    // objects in slots 0 to 3 stay.
    if (m_objects.size() < kMostObjects)
        m_objects.push_back(std::move(held));
    else
        m_objects[kLastingObjects + Below(m_objects.size() - kLastingObjects)] = std::move(held);
}

// These objects are not called themselves; HostileValue passes them as arguments. When the list is
// full, further ones are dropped.
void RandomCaller::AddGoneObject(IDispatch* object) {
    if (object && m_gone.size() < kMostObjects)
        m_gone.emplace_back(object);
}

// The lists of members stay, as they belong to types and not to the objects.
void RandomCaller::Clear() {
    m_objects.clear();
    m_gone.clear();
}

std::vector<Member> RandomCaller::MembersOf(IDispatch& object) {
    ComPtr<ITypeInfo> type;
    // An object without type information has no members here, so it can't be chosen for a call.
    if (FAILED(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Put())) || !type)
        return {};
    return MembersOfType(*type);
}

// CallOne keeps pointers into this list during a whole call, while the checks for gone objects may
// add other types. An entry must therefore stay in place and unchanged once it is made.
const std::vector<Member>& RandomCaller::MembersOfType(ITypeInfo& type) {
    const Attributes attributes{type};
    // The text of a GUID takes 38 characters and a null, which fits into 40.
    std::array<wchar_t, 40> id{};
    if (attributes)
        ::StringFromGUID2(attributes->guid, id.data(), static_cast<int>(id.size()));
    std::string key(id.begin(), std::ranges::find(id, L'\0'));
    auto found = m_members.find(key);
    if (found == m_members.end()) {
        std::vector<Member> members;
        CollectMembers(type, members);
        // A setter learns what its getter answers, for reading the value back.
        for (Member& member : members) {
            if (member.kind != INVOKE_PROPERTYPUT)
                continue;
            for (const Member& getter : members) {
                // A setter has the getter's arguments and the new value after them. An indexed
                // pair has one and two, and the last type is the value's.
                if (getter.kind == INVOKE_PROPERTYGET && getter.id == member.id &&
                    getter.arguments.size() + 1 == member.arguments.size() && !member.arguments.empty())
                    member.readType = member.arguments.back();
            }
        }
        // Done after the setters have met their getters, and once for each type, so calls needn't
        // look at the skipped names.
        std::erase_if(members, [this](const Member& member) { return Names(m_skipped, member); });
        found = m_members.emplace(std::move(key), std::move(members)).first;
    }
    return found->second;
}

bool RandomCaller::IsCalled(const Member& member, const Held& held) const {
    // A getter changes nothing: the caller of the members apart reaches the objects that it calls through them.
    return m_only.empty() || held.apart || member.kind == INVOKE_PROPERTYGET || Names(m_only, member);
}

std::string RandomCaller::Describe(const VARIANT& value) {
    switch (value.vt) {
    case VT_EMPTY:
        return "Empty";
    case VT_NULL:
        return "Null";
    case VT_ERROR:
        // This error code is how automation passes an argument that was left out.
        return value.scode == DISP_E_PARAMNOTFOUND ? "(missing)" : "Error";
    case VT_BSTR:
        return Quoted(value.bstrVal);
    case VT_BOOL:
        // Neither of the two proper values: HostileValue passes a 1.
        return value.boolVal == VARIANT_TRUE ? "True" : value.boolVal == VARIANT_FALSE ? "False" : "Bool(1)";
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        // Both kinds of object pointer share the same storage, so one test covers them.
        if (!value.punkVal)
            return "Nothing";
        ComPtr<IDispatch> object;
        ComPtr<ITypeInfo> type;
        if (value.vt == VT_DISPATCH && SUCCEEDED(value.pdispVal->GetTypeInfo(0, 0, type.Put())) && type)
            return "<" + NameOf(*type, MEMBERID_NIL) + ">";
        return "<object>";
    }
    case VT_R8:
        return std::to_string(value.dblVal);
    case VT_R4:
        return std::to_string(value.fltVal) + "!";
    case VT_DATE:
        return "Date(" + std::to_string(value.date) + ")";
    // Arrays and references get fixed texts, because the conversion to text further down is for
    // single values.
    case VT_ARRAY | VT_I4:
        return "Array(Long)";
    case VT_BYREF | VT_I4:
        return "ByRef Long";
    case VT_BYREF | VT_VARIANT:
        return "ByRef Variant";
    default: {
        Variant text;
        // Takes the remaining types: a long of 5 reads "5 (type 3)". The cast only satisfies the
        // signature, since the source is not the target.
        if (SUCCEEDED(::VariantChangeType(text.Put(), const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR)))
            return BstrToAnsi(text.bstrVal) + " (type " + std::to_string(value.vt) + ")";
        return "(type " + std::to_string(value.vt) + ")";
    }
    }
}

Variant RandomCaller::FittingValue(VARTYPE type) {
    static constexpr std::array<int, 8> kNumbers{0, 1, 2, 3, 5, 10, 100, 1440};
    static constexpr std::array<double, 6> kReals{0, 0.5, 1, 2.5, 100, 1440};
    static constexpr std::array<const char*, 12> kTexts{"",       "A", "Shape 1", "First", "Cost",    "Layer 1",
                                                        "Page 2", "0", "1",       "Arial", "#FF0000", "Start"};
    Variant value;
    switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_CY:
    case VT_DECIMAL: {
        value.vt = VT_I4;
        // The members called apart take pages, copies and buttons counted from 1: a 1 gets them past their checks.
        value.lVal = mostlyListed && Below(3) == 0 ? 1 : kNumbers[Below(kNumbers.size())];
        // Currency and decimal arguments are passed as a long, and the others are converted to the
        // member's own type.
        const VARTYPE target = type == VT_CY || type == VT_DECIMAL ? VARTYPE{VT_I4} : type;
        ::VariantChangeType(&value, &value, 0, target);
        return value;
    }
    case VT_R4:
    case VT_R8:
        value.vt = VT_R8;
        value.dblVal = kReals[Below(kReals.size())];
        ::VariantChangeType(&value, &value, 0, type);
        return value;
    case VT_DATE:
        value.vt = VT_DATE;
        // The half stands for noon, so the value has a time as well as a day.
        value.date = 46022.5;
        return value;
    case VT_BSTR:
        return Variant::FromText(kTexts[Below(kTexts.size())]);
    case VT_BOOL:
        return Variant::FromBool(Below(2) == 0);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // With an empty pool the value stays Empty. Otherwise any object will do, so a member may
        // get one of a kind that it doesn't expect.
        if (!m_objects.empty()) {
            value.vt = VT_DISPATCH;
            value.pdispVal = m_objects[Below(m_objects.size())].object.Get();
            // The variant releases the object when it is cleared, so it needs a reference of its
            // own.
            value.pdispVal->AddRef();
        }
        return value;
    case VT_VARIANT: {
        // VT_VARIANT is not in this list, so the call below goes only one level deep.
        static constexpr std::array<VARTYPE, 5> kAny{VT_I4, VT_BSTR, VT_BOOL, VT_R8, VT_DISPATCH};
        return FittingValue(kAny[Below(kAny.size())]);
    }
    default:
        // An argument of a type not handled above is passed as left out.
        value.vt = VT_ERROR;
        value.scode = DISP_E_PARAMNOTFOUND;
        return value;
    }
}

Variant RandomCaller::HostileValue() {
    Variant value;
    // Some cases share a branch to come up more often: the odd reals have three chances in 24 and
    // the gone objects two.
    const std::size_t choice = Below(24);
    switch (choice) {
    case 0:
        return value;
    case 1:
        value.vt = VT_NULL;
        return value;
    case 2:
        value.vt = VT_ERROR;
        value.scode = DISP_E_PARAMNOTFOUND;
        return value;
    case 3:
        return Variant::FromInt(std::numeric_limits<std::int32_t>::max());
    case 4:
        return Variant::FromInt(std::numeric_limits<std::int32_t>::min());
    case 5:
        return Variant::FromInt(-1);
    case 6:
        // One more than 16 bits can hold: cut to a short it would read 0.
        return Variant::FromInt(65536);
    case 7:
        return Variant::FromShort(std::numeric_limits<std::int16_t>::min());
    case 8:
    case 9:
    case 10: {
        // Comparisons with NaN are false, which slips past simple range checks; the last value is
        // the smallest above zero.
        static constexpr std::array<double, 6> kReals{std::numeric_limits<double>::quiet_NaN(),
                                                      std::numeric_limits<double>::infinity(),
                                                      -1e300,
                                                      1e300,
                                                      -0.5,
                                                      4.9e-324};
        value.vt = VT_R8;
        value.dblVal = kReals[Below(kReals.size())];
        return value;
    }
    case 11:
        return Variant::FromText(std::string(kHugeText, 'x'));
    case 12:
        return Variant::FromText("\x01\xff\t\"<'>&\\");
    case 13:
    case 14:
    case 15: {
        // A text and two kinds of object, each null.
        static constexpr std::array<VARTYPE, 3> kNulls{VT_BSTR, VT_DISPATCH, VT_UNKNOWN};
        // Case 13 gives the text, 14 the IDispatch and 15 the IUnknown.
        value.vt = kNulls[choice - 13];
        value.byref = nullptr;
        return value;
    }
    case 16:
    case 17:
        // As long as nothing has been reported gone, the argument is Empty.
        if (!m_gone.empty()) {
            value.vt = VT_DISPATCH;
            value.pdispVal = m_gone[Below(m_gone.size())].Get();
            value.pdispVal->AddRef();
        }
        return value;
    case 18:
        return FittingValue(VT_DISPATCH);
    case 19:
        value.vt = VT_BOOL;
        // True is -1 in automation. A 1 is true to code that tests for zero, but not to code that
        // compares with VARIANT_TRUE.
        value.boolVal = 1;
        return value;
    case 20:
        value.vt = VT_DATE;
        // Far before the earliest day that an automation date can express.
        value.date = -1e10;
        return value;
    case 21: {
        SAFEARRAY* const array = ::SafeArrayCreateVector(VT_I4, 0, 3);
        // The type is set only once there is an array, so a failed allocation leaves an Empty
        // variant.
        if (array) {
            value.vt = VT_ARRAY | VT_I4;
            value.parray = array;
        }
        return value;
    }
    case 22:
        value.vt = VT_UI4;
        // Does not fit a signed long, and has the same bits as -1.
        value.ulVal = 0xFFFFFFFF;
        return value;
    default:
        return Variant::FromText("not a number");
    }
}

Variant RandomCaller::MakeArgument(VARTYPE type, bool fitting) {
    // An Empty value is the sign by which CallOne knows that it must supply the holder.
    if (type == (VT_BYREF | VT_VARIANT) && fitting)
        return Variant{};  // the caller points it at a holder
    return fitting ? FittingValue(type) : HostileValue();
}

std::optional<Variant> RandomCaller::Read(IDispatch& object, const Member& member) {
    DISPPARAMS none{};
    Variant result;
    // The object may fill the three texts and the caller frees them. Cleared at the start, they
    // are null if unused, which SysFreeString accepts.
    EXCEPINFO error{};
    const HRESULT read = object.Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                       result.Put(), &error, nullptr);
    ::SysFreeString(error.bstrSource);
    ::SysFreeString(error.bstrDescription);
    ::SysFreeString(error.bstrHelpFile);
    if (FAILED(read))
        return std::nullopt;
    Variant text;
    // Values are compared as text, with Booleans as True and False and not -1 and 0; IsGone relies
    // on those words. A value without a text form gives no answer.
    if (FAILED(::VariantChangeType(text.Put(), &result, VARIANT_ALPHABOOL, VT_BSTR)))
        return std::nullopt;
    return text;
}

bool RandomCaller::IsGone(IDispatch& object, const std::vector<Member>& members) {
    // The test's own check goes first, as it may know more than the object's properties tell.
    if (isGone && isGone(object))
        return true;
    for (const Member& member : members) {
        if (member.kind != INVOKE_PROPERTYGET || !member.arguments.empty() ||
            (member.name != "Valid" && member.name != "Deleted" && member.name != "Count"))
            continue;
        const std::optional<Variant> value = Read(object, member);
        // A property that can't be read decides nothing.
        if (!value)
            continue;
        const std::string text = BstrToAnsi(value->bstrVal);
        // For Valid a False means gone: neither side of the comparison holds, so they are equal.
        // For Deleted a True means gone, as both hold. A Count of 0 is taken as gone too.
        if (member.name == "Count" ? text == "0" : (text == "True") == (member.name == "Deleted"))
            return true;
    }
    return false;
}

CallRecord RandomCaller::CallOne(std::vector<std::string>& unchanged) {
    CallRecord record;
    if (m_objects.empty())
        return record;
    const Member* chosen = nullptr;
    const std::vector<Member>* listed = nullptr;
    // A copy, because Keep may later give this object's slot in the pool to another one while its
    // origin and sources are still needed.
    Held held;
    for (int tries = 0; tries < kMostTries && !chosen; ++tries) {
        held = m_objects[Below(m_objects.size())];
        ComPtr<ITypeInfo> type;
        if (FAILED(held.object->GetTypeInfo(0, LOCALE_USER_DEFAULT, type.Put())) || !type)
            continue;
        listed = &MembersOfType(*type);
        if (listed->empty())
            continue;
        const Member* candidate = &(*listed)[Below(listed->size())];
        // Three tries in four draw from the listed members alone. If the type has none of them,
        // the first candidate stays.
        if (mostlyListed && Below(4) != 0) {
            std::vector<const Member*> named;
            for (const Member& each : *listed) {
                if (Names(m_only, each))
                    named.push_back(&each);
            }
            if (!named.empty())
                candidate = named[Below(named.size())];
        }
        if (IsCalled(*candidate, held))
            chosen = candidate;
    }
    // After 16 tries without a member to call, the caller gets an empty record.
    if (!chosen)
        return record;
    const Member& member = *chosen;
    const ComPtr<IDispatch> object = held.object;
    record.origin = held.origin;

    // Mostly arguments of the right types in range, so that calls get past their checks and change things.
    const bool fitting = Below(10) < 7;
    // Leaves out any number of the optional arguments at the end: four arguments with two optional
    // give 4, 3 or 2.
    std::size_t count = member.arguments.size() - (member.optional ? Below(member.optional + 1) : 0);
    // One argument short, or one too many, at times.
    const std::size_t odd = Below(20);
    if (odd == 0 && count > 0)
        --count;
    else if (odd == 1)
        ++count;
    std::vector<Variant> arguments;  // in the order of the member's arguments
    // Made at its full size, since arguments point at its elements and growing it would move them.
    std::vector<Variant> holders(count);
    for (std::size_t at = 0; at < count; ++at) {
        // The one argument too many has no type of its own and is made as a variant.
        const VARTYPE type = at < member.arguments.size() ? member.arguments[at] : VARTYPE{VT_VARIANT};
        // Even in a hostile call about one argument in three fits, so that a bad one is also met
        // among good ones.
        arguments.push_back(MakeArgument(type, fitting || Below(3) == 0));
        // A hostile value that happens to be Empty gets a holder as well.
        if (type == (VT_BYREF | VT_VARIANT) && arguments.back().vt == VT_EMPTY) {
            arguments.back().vt = VT_BYREF | VT_VARIANT;
            arguments.back().pvarVal = &holders[at];
        }
    }

    record.text = member.interfaceName + "." + member.name;
    const bool setter = member.kind == INVOKE_PROPERTYPUT || member.kind == INVOKE_PROPERTYPUTREF;
    std::string shown;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        // A setter's last argument is the new value and is shown after the equals sign.
        if (setter && at + 1 == arguments.size())
            break;
        shown += (shown.empty() ? "" : ", ") + Describe(arguments[at]);
    }
    if (!shown.empty() || member.kind == INVOKE_FUNC)
        record.text += "(" + shown + ")";
    if (setter && !arguments.empty())
        record.text += " = " + Describe(arguments.back());

    // Read back only what a setter without an index was given in its own type.
    const bool readBack = setter && fitting && member.readType != VT_EMPTY && member.arguments.size() == 1 &&
                          arguments.size() == 1 && arguments[0].vt == member.readType &&
                          member.readType != VT_DISPATCH && member.readType != VT_UNKNOWN &&
                          member.readType != VT_VARIANT;
    // Stays empty if the object or one of its sources has gone or the property can't be read, and
    // then nothing is compared after the call.
    std::optional<Variant> before;
    if (readBack && !IsGoneWithSources(held))
        before = Read(*object, member);

    // IDispatch takes the arguments from the last to the first.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // Automation wants a setter's new value as a named argument, and named ones come first, which
    // is where the reversal has put it. The reversed list holds plain copies of the variants, so
    // the arguments keep the ownership and must outlive the call.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), setter ? &named : nullptr, static_cast<UINT>(reversed.size()),
                          setter ? 1U : 0U};
    // Script engines may ask for a method and a property in one call when their syntax can't tell
    // the two apart, so that mix is tried as well.
    WORD flags = DISPATCH_METHOD;
    if (member.kind == INVOKE_PROPERTYGET)
        flags = Below(2) == 0 ? DISPATCH_PROPERTYGET : DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    else if (member.kind == INVOKE_PROPERTYPUT)
        flags = DISPATCH_PROPERTYPUT;
    else if (member.kind == INVOKE_PROPERTYPUTREF)
        flags = DISPATCH_PROPERTYPUTREF;
    else if (Below(2) == 0)
        flags |= DISPATCH_PROPERTYGET;
    // The text is handed over before the call, so a call that doesn't return can still be named.
    if (beforeCall)
        beforeCall(record.text);
    Variant result;
    EXCEPINFO error{};
    UINT wrongArgument = 0;
    record.result = object->Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result.Put(), &error,
                                   &wrongArgument);
    ::SysFreeString(error.bstrSource);
    ::SysFreeString(error.bstrDescription);
    ::SysFreeString(error.bstrHelpFile);
    // Fetching the thread's error object also clears it, so it can't be taken for the next call's.
    ComPtr<IErrorInfo> left;
    ::GetErrorInfo(0, left.Put());

    if (readBack && SUCCEEDED(record.result) && before) {
        Variant given;
        const std::optional<Variant> after = Read(*object, member);
        // Reported only if the value stayed the same and is not what was given. From 5, set to 10:
        // still 5 is reported, while 10 or a limited 7 is not. A rule supplied by the test can
        // excuse the first case.
        if (after && SUCCEEDED(::VariantChangeType(given.Put(), &arguments[0], VARIANT_ALPHABOOL, VT_BSTR)) &&
            BstrToAnsi(after->bstrVal) == BstrToAnsi(before->bstrVal) &&
            BstrToAnsi(after->bstrVal) != BstrToAnsi(given.bstrVal) &&
            !(readsAsBeforeByRule && readsAsBeforeByRule(*object, member, arguments[0], BstrToAnsi(after->bstrVal))))
            unchanged.push_back(record.text + " succeeded, but it still reads " + Quoted(after->bstrVal));
    }
    if (result.vt == VT_DISPATCH && result.pdispVal)
        record.answered = ComPtr<IDispatch>{result.pdispVal};
    const std::string answered = OriginOf(member, held.origin);
    const bool apart = held.apart || Names(m_apart, member);
    // The object called comes first, then at most two of its own sources, so the chain is as long
    // as the origin's three calls.
    std::vector<ComPtr<IDispatch>> sources{object};
    sources.insert(sources.end(), held.sources.begin(),
                   held.sources.begin() +
                       static_cast<std::ptrdiff_t>(std::min<std::size_t>(held.sources.size(), kOriginLinks - 1)));
    Keep(result, answered, apart, sources);
    // What came back through out arguments joins the pool like the result does.
    for (const Variant& holder : holders)
        Keep(holder, answered, apart, sources);
    return record;
}

// An object may still answer well when the one that it was taken from has gone, so its sources are
// asked too.
bool RandomCaller::IsGoneWithSources(const Held& held) {
    if (IsGone(*held.object, MembersOf(*held.object)))
        return true;
    return std::ranges::any_of(held.sources,
                               [this](const ComPtr<IDispatch>& source) { return IsGone(*source, MembersOf(*source)); });
}

void RandomCaller::Keep(const VARIANT& result, const std::string& origin, bool apart,
                        const std::vector<ComPtr<IDispatch>>& sources) {
    if (result.vt == VT_DISPATCH && result.pdispVal) {
        AddObject(result.pdispVal, origin, apart, sources);
    } else if (result.vt == VT_UNKNOWN && result.punkVal) {
        const ComPtr<IUnknown> unknown{result.punkVal};
        // Tried first, so that an enumerator is walked for its items and not added to the pool
        // itself.
        if (const ComPtr<IEnumVARIANT> items = unknown.As<IEnumVARIANT>())
            Enumerate(*items, origin, apart, sources);
        else if (const ComPtr<IDispatch> object = unknown.As<IDispatch>())
            AddObject(object.Get(), origin, apart, sources);
    }
}

void RandomCaller::Enumerate(IEnumVARIANT& items, const std::string& origin, bool apart,
                             const std::vector<ComPtr<IDispatch>>& sources) {
    std::array<Variant, 4> fetched;
    ULONG count = 0;
    items.Next(static_cast<ULONG>(1 + Below(fetched.size())), fetched.data(), &count);
    // The second condition keeps the loop inside the array whatever count the enumerator reports.
    for (ULONG at = 0; at < count && at < fetched.size(); ++at)
        Keep(fetched[at], origin, apart, sources);
    // Most likely beyond the end, so the Next after it meets an enumerator with nothing left. It
    // asks for a single item, the one case in which the count pointer may be null.
    items.Skip(1000);
    items.Next(1, fetched[0].Put(), nullptr);
    items.Reset();
    ComPtr<IEnumVARIANT> copy;
    // The copy is only made to move on its own; its item is not added to the pool.
    if (SUCCEEDED(items.Clone(copy.Put())) && copy)
        copy->Next(1, fetched[1].Put(), &count);
}

}  // namespace ledgrove::test
