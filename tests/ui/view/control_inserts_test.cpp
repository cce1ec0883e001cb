// The control inserts: a form control that the system lacks goes in as our own of its kind, selected, as one step
// that puts the document into design mode; the command is kept for Controls. Our controls keep their state, draw
// their kind and take the person's input in place as each kind does.
#include "view_fixture.h"

#include <ocidl.h>
#include <olectl.h>

#include <array>
#include <climits>
#include <cstdio>
#include <deque>
#include <set>

#include "core/document/file_helpers.h"
#include "core/document/vba_helper.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "ledgrove/library_object.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/test_server.h"
#include "support/gdi_objects.h"
#include "support/sandbox.h"
#include "ui/view/control_inserts.h"

namespace ledgrove {
namespace {

using Kind = FormControlKind;

/// The form controls' library beside the test program, serving every kind's class to this process. It stays loaded:
/// the document's history keeps controls after the test's body.
class FormControlsServer {
public:
    // Finds the library in the test program's folder, takes its DllGetClassObject and registers
    // one class for each kind, whose objects come from Make. A failed step is reported as an
    // expectation, and Make then answers null.
    FormControlsServer() {
        std::array<char, MAX_PATH> program{};
        ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
        // Keeps the last backslash, so a file name can be appended: of "C:\t\a.exe" the backslash
        // is at 4 and the first 5 characters, "C:\t\", are left. The whole path makes LoadLibrary
        // take this file and not search for one.
        const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
        const HMODULE library = ::LoadLibraryA((folder + kStandInControlsFileName).c_str());
        EXPECT_TRUE(library);
        // The detour through void* keeps compilers from warning about a cast between unlike
        // function types.
        m_get =
            reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(::GetProcAddress(library, "DllGetClassObject")));
        EXPECT_TRUE(m_get);
        // The lambda holds this server's address, so the server must not be moved or die while its
        // classes are registered.
        for (const Kind kind : kFormControlKinds)
            m_classes.emplace_back(StandInControlClass(kind), [this, kind] { return Make(kind); });
    }

    /// A new control of the kind, straight from the library.
    ComPtr<IUnknown> Make(Kind kind) const {
        // Asks the library's class object directly, without COM's registration. Null if the entry
        // point is missing, the class is refused or the creation fails.
        ComPtr<IClassFactory> factory;
        ComPtr<IUnknown> made;
        if (m_get && SUCCEEDED(m_get(StandInControlClass(kind), IID_IClassFactory, factory.PutVoid())))
            factory->CreateInstance(nullptr, IID_IUnknown, made.PutVoid());
        return made;
    }

private:
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    // Null until the constructor has found the entry point; Make checks it before calling.
    GetClassObject m_get = nullptr;
    // A deque, since growing it at the end leaves its elements where they are; a vector would have
    // to move the registrations.
    std::deque<ScopedComClass> m_classes;
};

// Answers DISPID_UNKNOWN for a name that the control does not know, which the tests use to show
// that a kind lacks a member.
DISPID MemberId(IDispatch& control, const wchar_t* name) {
    // A copy, because GetIDsOfNames takes its names as writable text.
    std::wstring text = name;
    LPOLESTR names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    return control.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id) == S_OK ? id : DISPID_UNKNOWN;
}

// Reads a property by name, as a script would. A missing member and a failed read are both
// reported as expectations, and the value then returned is whatever the call left in it.
Variant Property(IDispatch& control, const wchar_t* name) {
    const DISPID id = MemberId(control, name);
    EXPECT_NE(id, DISPID_UNKNOWN) << "no member " << ToAnsi(name);
    DISPPARAMS none{};
    Variant value;
    EXPECT_EQ(
        control.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr, nullptr),
        S_OK);
    return value;
}

// Hands back the control's own result instead of checking it, so that a test can also expect a
// refusal.
HRESULT Put(IDispatch& control, const wchar_t* name, Variant value) {
    // A property put must name its one argument DISPID_PROPERTYPUT; so the parameters count one
    // argument, and one of it named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    return control.Invoke(MemberId(control, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters,
                          nullptr, nullptr, nullptr);
}

// Calls a method with one argument or none. With none, the argument pointer is null and the count
// 0.
HRESULT Call(IDispatch& control, const wchar_t* name, std::optional<Variant> argument = std::nullopt) {
    DISPPARAMS parameters{argument ? &*argument : nullptr, nullptr, argument ? 1u : 0u, 0};
    return control.Invoke(MemberId(control, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                          nullptr, nullptr);
}

// The text comes in task memory that the caller frees. A null one becomes an empty string, and
// CoTaskMemFree accepts null.
std::string UserType(IUnknown& control) {
    LPOLESTR type = nullptr;
    EXPECT_EQ(QueryAs<IOleObject>(&control)->GetUserType(USERCLASSTYPE_FULL, &type), S_OK);
    const std::string text = type ? ToAnsi(type) : std::string{};
    ::CoTaskMemFree(type);
    return text;
}

/// Hears a control's events, by their DISPIDs: 1 Click, 2 Change.
class EventLog final : public LibraryObject<IDispatch> {
public:
    // Claims no type information: a control calls just Invoke, with the event's id.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    // An id other than 1 or 2 is kept as "?", so an unexpected event makes a comparison fail
    // instead of passing unseen.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        heard.push_back(id == 1 ? "Click" : id == 2 ? "Change" : "?");
        return S_OK;
    }
    // In the order in which the events came, which the tests compare too.
    std::vector<std::string> heard;
};

/// Listens to the control's events for as long as it lives.
class Listening {
public:
    // Asks the control which interface its default events use, finds the connection point for it
    // and connects the log there. Without such a point the expectation fails and nothing is
    // connected.
    explicit Listening(IUnknown& control) {
        GUID events{};
        QueryAs<IProvideClassInfo2>(&control)->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events);
        QueryAs<IConnectionPointContainer>(&control)->FindConnectionPoint(events, m_point.Put());
        EXPECT_TRUE(m_point);
        if (m_point)
            m_point->Advise(static_cast<IDispatch*>(m_log), &m_cookie);
    }
    // Disconnects first, which makes the control give up its hold on the log, then releases the
    // log's own first reference. The control must still be able to answer at this time, so a
    // listener is declared after the control it listens to.
    ~Listening() {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_log->Release();
    }
    /// What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(m_log->heard, {}); }

private:
    // A raw pointer, since the log is counted by reference and the control holds it as well; the
    // destructor releases it rather than deleting it.
    EventLog* m_log = new EventLog;
    ComPtr<IConnectionPoint> m_point;
    // What Advise handed out for this connection; Unadvise needs it back.
    DWORD m_cookie = 0;
};

using ControlInserts = ViewTest;

// What to expect of one command. The name serves three times: as the trace of a failure, as the
// control's user type and, for a captioned kind, as its first caption.
struct InsertCase {
    CommandId command;
    Kind kind;
    const char* name;
    VARTYPE value;  // VT_EMPTY for a kind without one
    bool captioned;
};

// Goes round once for each case: insert, look at the new object and its control, undo. As the undo
// removes the object, each round starts from the same chart.
TEST_F(ControlInserts, EachFormControlThatTheSystemLacksGoesInAsOurOwnOfItsKindAsOneStep) {
    const FormControlsServer server;
    // A command without a kind of its own gives an empty answer.
    EXPECT_FALSE(InsertedControlKind(cmd::kMoreControls)) << "the person picks that one";
    const InsertCase cases[] = {
        {cmd::kCheckBoxControl, Kind::CheckBox, "Check Box", VT_BOOL, true},
        {cmd::kTextBoxControl, Kind::TextBox, "Text Box", VT_BSTR, false},
        {cmd::kCommandButtonControl, Kind::CommandButton, "Command Button", VT_EMPTY, true},
        {cmd::kOptionButtonControl, Kind::OptionButton, "Option Button", VT_BOOL, true},
        {cmd::kListBoxControl, Kind::ListBox, "List Box", VT_BSTR, false},
        {cmd::kComboBoxControl, Kind::ComboBox, "Combo Box", VT_BSTR, false},
        {cmd::kToggleButtonControl, Kind::ToggleButton, "Toggle Button", VT_BOOL, true},
        {cmd::kSpinButtonControl, Kind::SpinButton, "Spin Button", VT_I4, false},
        {cmd::kScrollBarControl, Kind::ScrollBar, "Scroll Bar", VT_I4, false},
        {cmd::kLabelControl, Kind::Label, "Label", VT_EMPTY, true},
        {cmd::kImageControl, Kind::Image, "Image", VT_EMPTY, false},
    };
    CChart& chart = *view->GetChart();
    for (const InsertCase& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(InsertedControlKind(each.command), each.kind);
        // The mapping is checked both ways, so two kinds cannot share a command unnoticed.
        EXPECT_EQ(InsertControlCommand(each.kind), each.command);
        EXPECT_TRUE(GetInsertedControlClass(each.kind) == StandInControlClass(each.kind));
        // Switched off first, as the round before left it on; the check below then shows that this
        // insertion switched it on.
        document.GetVbaHelper().SetDesignMode(false);
        const int before = chart.GetObjectCount();
        CControlInserts inserts{*view};
        ASSERT_TRUE(inserts.Insert(each.command));
        EXPECT_EQ(chart.GetObjectCount(), before + 1);
        // The new control must be the whole selection, since the object looked at next is the
        // selection's first.
        ASSERT_EQ(chart.GetSelection().GetCount(), 1);
        auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->GetItem()->IsControl());
        EXPECT_TRUE(object->GetItem()->GetClassID() == StandInControlClass(each.kind));
        const ComPtr<IDispatch> control = object->GetItem()->GetDispatch();
        ASSERT_TRUE(control);
        EXPECT_EQ(UserType(*control), each.name);
        // A kind without a value has no such member at all, rather than one that reads as empty.
        if (each.value == VT_EMPTY)
            EXPECT_EQ(MemberId(*control, L"Value"), DISPID_UNKNOWN);
        else
            EXPECT_EQ(Property(*control, L"Value").vt, each.value);
        if (each.captioned)
            EXPECT_EQ(Property(*control, L"Caption").ToText(), each.name);
        else
            EXPECT_EQ(MemberId(*control, L"Caption"), DISPID_UNKNOWN);
        EXPECT_TRUE(document.GetVbaHelper().IsDesignMode()) << "a control that was put in is set up before it runs";
        EXPECT_EQ(document.GetVbaHelper().GetCurrentControl(), each.command) << "Controls repeats it";

        // One Undo must take back whatever the insertion did to the chart; a second step left over
        // would show in the object count.
        ASSERT_TRUE(document.GetUndoManager().CanUndo());
        document.GetUndoManager().Undo();
        EXPECT_EQ(chart.GetObjectCount(), before) << "the insertion is one step";
    }
}

// Walks each kind's type information from its class to its events and to its members, and compares
// what is described with what the running control answers.
TEST_F(ControlInserts, EachKindIsDescribedByItsOwnClassMembersAndEventsInTheLibrarysTypeLibrary) {
    const FormControlsServer server;
    for (const Kind kind : kFormControlKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ComPtr<IUnknown> control = server.Make(kind);
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(QueryAs<IProvideClassInfo>(control.Get())->GetClassInfo(info.Put()), S_OK);
        TYPEATTR* attributes = nullptr;
        // The attributes belong to the type information and are lent until ReleaseTypeAttr, so
        // they are read before that call and not after it.
        ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
        EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
        EXPECT_TRUE(attributes->guid == StandInControlClass(kind));
        GUID events{};
        EXPECT_EQ(QueryAs<IProvideClassInfo2>(control.Get())->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
        bool namesItsEvents = false;
        // Goes through the interfaces that the class lists, looking for its default event
        // interface.
        for (UINT place = 0; place < attributes->cImplTypes; ++place) {
            INT flags = 0;
            HREFTYPE reference = 0;
            ComPtr<ITypeInfo> source;
            // Both flags are needed: the class can list a default interface for its members too,
            // which is default but no source. One whose type information cannot be had is passed
            // over.
            if (info->GetImplTypeFlags(place, &flags) != S_OK || (flags & IMPLTYPEFLAG_FDEFAULT) == 0 ||
                (flags & IMPLTYPEFLAG_FSOURCE) == 0 || info->GetRefTypeOfImplType(place, &reference) != S_OK ||
                info->GetRefTypeInfo(reference, source.Put()) != S_OK)
                continue;
            TYPEATTR* sourceAttributes = nullptr;
            ASSERT_EQ(source->GetTypeAttr(&sourceAttributes), S_OK);
            // The id in the type library must be the one that the control itself tells to a
            // listener such as Listening.
            namesItsEvents = sourceAttributes->guid == events;
            source->ReleaseTypeAttr(sourceAttributes);
        }
        EXPECT_TRUE(namesItsEvents) << "the events that it tells are those of its class";
        info->ReleaseTypeAttr(attributes);
        BSTR description = nullptr;
        // MEMBERID_NIL asks for the description of the type itself rather than of one of its
        // members.
        ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, &description, nullptr, nullptr), S_OK);
        EXPECT_EQ(ToAnsi(description ? description : L""), UserType(*control)) << "named as the kind";
        ::SysFreeString(description);

        // Its type information names exactly the members that its code reaches, each under the id that it answers.
        const ComPtr<IDispatch> code = QueryAs<IDispatch>(control.Get());
        UINT count = 0;
        ASSERT_EQ(code->GetTypeInfoCount(&count), S_OK);
        EXPECT_EQ(count, 1u);
        ComPtr<ITypeInfo> members;
        ASSERT_EQ(code->GetTypeInfo(0, LOCALE_USER_DEFAULT, members.Put()), S_OK);
        // One type information is counted, so index 1 is out of range. The pointer passed here is
        // reused just for its output, which is why its attributes were released before.
        EXPECT_EQ(code->GetTypeInfo(1, LOCALE_USER_DEFAULT, info.Put()), DISP_E_BADINDEX);
        TYPEATTR* memberAttributes = nullptr;
        ASSERT_EQ(members->GetTypeAttr(&memberAttributes), S_OK);
        EXPECT_EQ(memberAttributes->typekind, TKIND_DISPATCH);
        // Copied out, because the attributes are gone after the release on the next line.
        const WORD functions = memberAttributes->cFuncs;
        members->ReleaseTypeAttr(memberAttributes);
        std::set<std::wstring> described;
        // Takes each function's id to its name and the name back to an id, which must be the same
        // one. Reading and writing a property are two functions with one name, and the set keeps
        // that name once.
        for (WORD place = 0; place < functions; ++place) {
            FUNCDESC* function = nullptr;
            ASSERT_EQ(members->GetFuncDesc(place, &function), S_OK);
            // Copied before the description is released, like the count above.
            const MEMBERID member = function->memid;
            members->ReleaseFuncDesc(function);
            BSTR name = nullptr;
            UINT found = 0;
            ASSERT_EQ(members->GetNames(member, &name, 1, &found), S_OK);
            LPOLESTR names[] = {name};
            DISPID answered = DISPID_UNKNOWN;
            EXPECT_EQ(code->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &answered), S_OK) << ToAnsi(name);
            EXPECT_EQ(answered, member) << ToAnsi(name);
            described.insert(name);
            ::SysFreeString(name);
        }
        // The other direction: a name is reached exactly if it was described. A command button has
        // no Value, so its type information must not list one either.
        for (const wchar_t* name :
             {L"Value", L"Caption", L"Min", L"Max", L"ListCount", L"AddItem", L"Clear", L"Picture"}) {
            // The cast only satisfies the parameter's type; the names are input to the call.
            LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
            DISPID answered = DISPID_UNKNOWN;
            const bool reached = code->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &answered) == S_OK;
            EXPECT_EQ(reached, described.contains(name)) << ToAnsi(name);
        }
        // Without this, a kind that describes nothing and answers nothing would pass.
        EXPECT_FALSE(described.empty());
    }
}

/// The control's state, saved into a storage of its own and loaded into a new control of the kind.
ComPtr<IDispatch> SavedAndLoaded(const FormControlsServer& server, Kind kind, IUnknown& control) {
    // The storage is a compound file in memory: the byte array allocates its own block and, by the
    // TRUE, frees it with its last reference. No file is left behind.
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    EXPECT_EQ(::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Put()), S_OK);
    EXPECT_EQ(::StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                             storage.Put()),
              S_OK);
    // The control's Save is called directly, not through OleSave as in a later test, so the
    // storage holds what the control itself writes.
    EXPECT_EQ(QueryAs<IPersistStorage>(&control)->Save(storage.Get(), TRUE), S_OK);
    // The copy is a new object that shares nothing with the first but the storage, so what it
    // knows it has read.
    const ComPtr<IUnknown> copy = server.Make(kind);
    EXPECT_EQ(QueryAs<IPersistStorage>(copy.Get())->Load(storage.Get()), S_OK);
    return QueryAs<IDispatch>(copy.Get());
}

// First takes several kinds through SavedAndLoaded, then feeds hand-written streams to a check box
// and a list box, good ones and damaged ones.
TEST_F(ControlInserts, EachKindKeepsItsStateThroughItsStorageAndRefusesADamagedOne) {
    const FormControlsServer server;
    // The check runs twice, on the control just set and on its loaded copy, so a failure tells
    // whether the setting or the storing lost the state.
    struct Setting {
        Kind kind;
        std::function<void(IDispatch&)> set;
        std::function<void(IDispatch&)> check;
    };
    const Setting settings[] = {
        {Kind::OptionButton,
         [](IDispatch& c) {
             Put(c, L"Value", Variant::FromBool(true));
             Put(c, L"Caption", Variant::FromText("Express"));
         },
         [](IDispatch& c) {
             EXPECT_EQ(Property(c, L"Value").boolVal, VARIANT_TRUE);
             EXPECT_EQ(Property(c, L"Caption").ToText(), "Express");
         }},
        {Kind::SpinButton,
         [](IDispatch& c) {
             // The range is set before the value: 99 is then held to the upper end of -5 to 5, and
             // 5 is what must be stored.
             Put(c, L"Min", Variant::FromInt(-5));
             Put(c, L"Max", Variant::FromInt(5));
             Put(c, L"Value", Variant::FromInt(99));
         },
         [](IDispatch& c) {
             EXPECT_EQ(Property(c, L"Value").lVal, 5) << "within the range";
             EXPECT_EQ(Property(c, L"Min").lVal, -5);
             EXPECT_EQ(Property(c, L"Max").lVal, 5);
         }},
        {Kind::TextBox, [](IDispatch& c) { Put(c, L"Value", Variant::FromText("typed")); },
         [](IDispatch& c) { EXPECT_EQ(Property(c, L"Value").ToText(), "typed"); }},
        {Kind::ListBox,
         [](IDispatch& c) {
             Call(c, L"AddItem", Variant::FromText("North"));
             Call(c, L"AddItem", Variant::FromText("South"));
             // A list box takes just the text of an item that it has. The refused value must leave
             // it able to take "South" next.
             EXPECT_EQ(Put(c, L"Value", Variant::FromText("East")), CTL_E_INVALIDPROPERTYVALUE) << "no such item";
             Put(c, L"Value", Variant::FromText("South"));
         },
         [](IDispatch& c) {
             EXPECT_EQ(Property(c, L"ListCount").lVal, 2);
             EXPECT_EQ(Property(c, L"Value").ToText(), "South");
         }},
        {Kind::ComboBox,
         [](IDispatch& c) {
             // The value set next is no item of the list, so the one item and the foreign text
             // have to be stored side by side.
             Call(c, L"AddItem", Variant::FromText("North"));
             Put(c, L"Value", Variant::FromText("Elsewhere"));
         },
         [](IDispatch& c) {
             EXPECT_EQ(Property(c, L"ListCount").lVal, 1);
             EXPECT_EQ(Property(c, L"Value").ToText(), "Elsewhere") << "a combo box takes any text";
         }},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(static_cast<int>(setting.kind));
        const ComPtr<IUnknown> control = server.Make(setting.kind);
        ASSERT_TRUE(control);
        setting.set(*QueryAs<IDispatch>(control.Get()));
        setting.check(*QueryAs<IDispatch>(control.Get()));
        const ComPtr<IDispatch> copy = SavedAndLoaded(server, setting.kind, *control);
        ASSERT_TRUE(copy);
        setting.check(*copy);
    }

    // The check box reads what it has always written; a stream cut short or longer than its kind's state is refused.
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    ::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Put());
    ::StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.Put());
    // Replaces the stream by the given words, four bytes each with the low byte first. The stream
    // is closed when the lambda returns, which the exclusive sharing needs before a control can
    // open it.
    const auto write = [&](std::vector<std::uint32_t> words) {
        ComPtr<IStream> stream;
        storage->CreateStream(L"Tick", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put());
        stream->Write(words.data(), static_cast<ULONG>(words.size() * 4), nullptr);
    };
    // The tick, the length in characters, then two characters of 16 bits in one word: 0x0061, "a",
    // is the low half and so comes first, and 0x0062, "b", follows.
    write({1, 2, 0x0062'0061});  // ticked, "ab"
    const ComPtr<IUnknown> box = server.Make(Kind::CheckBox);
    ASSERT_EQ(QueryAs<IPersistStorage>(box.Get())->Load(storage.Get()), S_OK);
    EXPECT_EQ(Property(*QueryAs<IDispatch>(box.Get()), L"Caption").ToText(), "ab");
    EXPECT_EQ(Property(*QueryAs<IDispatch>(box.Get()), L"Value").boolVal, VARIANT_TRUE);
    // The first claims 3 characters, 6 bytes, and has 4. The second has a word left over after its
    // 2 characters. The third claims 2147483647 characters, twice as many bytes, and has none.
    for (const std::vector<std::uint32_t>& damaged :
         {std::vector<std::uint32_t>{1, 3, 0x0062'0061}, {1, 2, 0x0062'0061, 7}, {1, 0x7FFFFFFF}}) {
        write(damaged);
        EXPECT_EQ(QueryAs<IPersistStorage>(box.Get())->Load(storage.Get()), STG_E_READFAULT);
    }
    // The last word is the count, 4294967295, with no item after it. It has to be refused as it
    // stands, not believed and made room for.
    write({0, 0, 0, 0, 0xFFFFFFFF});  // a list box of more items than it keeps
    EXPECT_EQ(QueryAs<IPersistStorage>(server.Make(Kind::ListBox).Get())->Load(storage.Get()), STG_E_READFAULT);
}

// Draws each kind into a bitmap with a margin round the place, then looks for something inside and
// for nothing in the margin.
TEST_F(ControlInserts, EachKindDrawsItsPlaceWithoutKeepingAnyGdiObject) {
    const FormControlsServer server;
    for (const Kind kind : kFormControlKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ComPtr<IUnknown> control = server.Make(kind);
        const ComPtr<IViewObject> view = QueryAs<IViewObject>(control.Get());
        ASSERT_TRUE(view);
        // The kinds that keep items get one, so that there is a text to draw.
        if (const ComPtr<IDispatch> members = QueryAs<IDispatch>(control.Get());
            MemberId(*members, L"AddItem") != DISPID_UNKNOWN)
            Call(*members, L"AddItem", Variant::FromText("North"));
        // The canvas is 10 pixels larger than the place on each side. The checks below count white
        // as untouched, so they rely on it starting out white.
        const BitmapCanvas canvas{{120, 60}};
        const RECTL place{10, 10, 110, 50};
        // Draws repeatedly: a brush, pen or font left behind by Draw would add up.
        test::ExpectRepeatingLeavesNoGdiObjects([&] {
            EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas, &place, nullptr, nullptr, 0),
                      S_OK);
        });
        const auto pixels = canvas.GetPixels();
        // The mask leaves the three colour bytes; the top byte of a pixel is no part of its
        // colour.
        EXPECT_TRUE(std::ranges::any_of(pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; }))
            << "something of the kind is drawn";
        EXPECT_EQ(canvas.GetPixel({5, 5}), RGB(255, 255, 255)) << "nothing outside its place";
    }
}

// Goes through the view's command routing instead of CControlInserts: first the update that
// enables the command, then the command itself.
TEST_F(ControlInserts, TheViewsCommandOfTheProgramsClassInsertsATickBoxSelectedAsOneStep) {
    const FormControlsServer server;
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    // The update message carries this state to the handler, which enables or disables the command
    // in it.
    CCmdUI state{view_commands::kInsertServerObject};
    ASSERT_TRUE(view->OnCmdMsg(CommandMessage::Update(state)));
    EXPECT_TRUE(state.IsEnabled());
    ASSERT_TRUE(view->OnCmdMsg(CommandMessage::Execute(view_commands::kInsertServerObject)));
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetItem()->IsControl());
    EXPECT_TRUE(object->GetItem()->GetClassID() == kStandInControlClass);
    EXPECT_TRUE(view->GetClientRect().Contains(port.MapToClient(*view, object->GetBounds()).value_or(Rect{}).Center()))
        << "in the middle of what the view shows";
    EXPECT_TRUE(document.GetVbaHelper().IsDesignMode());

    ASSERT_TRUE(document.GetUndoManager().CanUndo());
    document.GetUndoManager().Undo();
    EXPECT_EQ(chart.GetObjectCount(), before);
    // Redo has to bring the control back, so the server must still be there to serve its class.
    document.GetUndoManager().Redo();
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
}

/// The window of a control active in place, or null.
HWND InPlaceWindow(const CGrovCntrItem& item) {
    // Null if the item has no object, if the object cannot be active in place, or if it has no
    // window at this time.
    ComPtr<IOleInPlaceObject> inPlace;
    HWND window = nullptr;
    if (item.GetOleObject() && item.GetOleObject()->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()) == S_OK)
        inPlace->GetWindow(&window);
    return window;
}

/// Where the window lies in its parent's client pixels.
Rect PlaceInParent(HWND window) {
    // Window rectangles are in screen pixels. The rectangle is mapped as its two corner points,
    // hence the 2, from the screen, the null window, to the parent's client area.
    RECT place{};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return FromWin32(place);
}

// The messages are sent, not posted, so the control has dealt with both when this returns. The
// points are in the window's client pixels, and the button may be let go outside the window, as a
// captured mouse allows.
void Click(HWND window, Point down, Point up) {
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    ::SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

// Takes one tick box through its life: a picture in design mode, a window while it runs, back to a
// picture, closed by command and at last deleted while running. The steps build on each other: the
// tick set by the second click is looked for again later.
TEST_F(ControlInserts, TheTickBoxIsAWindowOverItsPlaceThatAClickTicksOutsideDesignModeAndAPictureInIt) {
    const FormControlsServer server;
    CControlInserts inserts{*view};
    ASSERT_TRUE(inserts.Insert(cmd::kCheckBoxControl));
    auto* object = dynamic_cast<COleObject*>(view->GetChart()->GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    CGrovCntrItem& item = *object->GetItem();
    const ComPtr<IDispatch> control = item.GetDispatch();
    ASSERT_TRUE(control);
    EXPECT_FALSE(item.IsInPlaceActive()) << "in design mode it is set up from its picture";

    // Run mode shows it in place in the active view, a window of its own over its place, which takes the click.
    document.GetVbaHelper().SetDesignMode(false);
    // Leaving design mode may already have shown the control. The verb is run only if it has not,
    // so the test holds either way.
    if (!item.IsInPlaceActive()) {
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND window = InPlaceWindow(item);
    ASSERT_TRUE(::IsWindow(window));
    // As the view is the parent, the window's place and the object's mapped bounds are both in the
    // view's client pixels and can be compared.
    EXPECT_EQ(::GetParent(window), view->GetSafeHwnd());
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds()));
    // Pressed inside and let go 20 pixels left of the window's edge.
    Click(window, {4, 4}, {-20, 4});
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_FALSE) << "a press let go off the control is no click";
    // Let go one pixel from where it was pressed, but still inside, so it counts as a click.
    Click(window, {4, 4}, {5, 5});
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE);
    // The press may capture the mouse to see the button let go elsewhere; after the click the
    // capture must be given back.
    EXPECT_EQ(::GetCapture(), nullptr);

    // The window follows its place as the view zooms and scrolls, and as the object moves.
    view->SetZoomPercent(200);
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "zoomed";
    // The bounds are mapped anew in each comparison, so the window has to follow where the object
    // now appears, not where it was.
    view->ScrollToOrigin(view->GetOrigin() + Point{100, 50});
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "scrolled";
    object->Offset(720, 360);
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "moved";
    // Repaints the window at once and repeatedly, so that what its painting leaves behind would
    // show.
    test::ExpectRepeatingLeavesNoGdiObjects([&] {
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    });

    // Back in design mode its window goes, and it is moved as any object.
    document.GetVbaHelper().SetDesignMode(true);
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE) << "it keeps its state";

    // Closing the item in place ends its window; it keeps what it was set to.
    if (!item.IsInPlaceActive()) {
        // Shown by its verb while design mode is still on, which gives the close command an active
        // item to end.
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    ASSERT_TRUE(item.IsInPlaceActive());
    // Kept before closing, since the item can no longer be asked for its window afterwards.
    const HWND closing = InPlaceWindow(item);
    view->OnCmdMsg(CommandMessage::Execute(view_commands::kCloseInPlaceItem));
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(closing));
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE) << "it keeps its state";

    // Deleted while it runs, it takes its window along.
    document.GetVbaHelper().SetDesignMode(false);
    if (!item.IsInPlaceActive()) {
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    // Asked for again: the windows from before were destroyed, so this is a new one.
    const HWND again = InPlaceWindow(item);
    ASSERT_TRUE(::IsWindow(again));
    view->GetChart()->RemoveObject(*object, false);
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(again));
}

// Each block inserts one kind, runs it in the view, sends it input as its window would get it and
// compares its value and its events in order. The controls of earlier blocks stay in the chart;
// each block works on the one just inserted.
TEST_F(ControlInserts, EachKindTakesThePersonsInputInPlaceAsItsKindDoesAndTellsItsCode) {
    const FormControlsServer server;
    // The control put in and run in place in the view: its members and its window.
    const auto run = [&](CommandId command) {
        // Inserting selects the new object and turns design mode on, so the object is taken from
        // the selection and design mode is switched off again before it runs.
        CControlInserts inserts{*view};
        EXPECT_TRUE(inserts.Insert(command));
        auto* object = dynamic_cast<COleObject*>(view->GetChart()->GetSelection().GetFirstObject());
        EXPECT_NE(object, nullptr);
        document.GetVbaHelper().SetDesignMode(false);
        if (!object->GetItem()->IsInPlaceActive()) {
            EXPECT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
        }
        const HWND window = InPlaceWindow(*object->GetItem());
        EXPECT_TRUE(::IsWindow(window));
        // The members are used as code would use them and the window as a person would; most
        // blocks need both.
        return std::pair{object->GetItem()->GetDispatch(), window};
    };
    // A client area starts at 0, 0, so its right and bottom are its width and height.
    const auto size = [](HWND window) {
        RECT area{};
        ::GetClientRect(window, &area);
        return Point{area.right, area.bottom};
    };
    using Heard = std::vector<std::string>;

    {
        // Two clicks on an option give two Click events but one Change: the first chooses it, the
        // second finds it chosen.
        const auto [option, window] = run(cmd::kOptionButtonControl);
        Listening events{*option};
        Click(window, {4, 4}, {4, 4});
        Click(window, {4, 4}, {4, 4});
        EXPECT_EQ(Property(*option, L"Value").boolVal, VARIANT_TRUE) << "an option is chosen, not unchosen";
        EXPECT_EQ(events.Take(), (Heard{"Click", "Change", "Click"}));
    }
    {
        // Unlike the option, a toggle turns with each click: two clicks end at false, with a
        // Change each.
        const auto [toggle, window] = run(cmd::kToggleButtonControl);
        Listening events{*toggle};
        Click(window, {4, 4}, {4, 4});
        Click(window, {4, 4}, {4, 4});
        EXPECT_EQ(Property(*toggle, L"Value").boolVal, VARIANT_FALSE);
        EXPECT_EQ(events.Take(), (Heard{"Click", "Change", "Click", "Change"}));
    }
    {
        // A command button has no value to change, so Click comes alone.
        const auto [button, window] = run(cmd::kCommandButtonControl);
        Listening events{*button};
        Click(window, {4, 4}, {4, 4});
        EXPECT_EQ(events.Take(), (Heard{"Click"}));
    }
    {
        const auto [spin, window] = run(cmd::kSpinButtonControl);
        Listening events{*spin};
        const Point corner = size(window);
        // The points below take the arrows as lying one above the other, which holds for a spin
        // button that is higher than wide.
        ASSERT_GT(corner.y, corner.x) << "upright";
        Click(window, {corner.x / 2, 2}, {corner.x / 2, 2});
        EXPECT_EQ(Property(*spin, L"Value").lVal, 1) << "the upper arrow counts up";
        Click(window, {corner.x / 2, corner.y - 2}, {corner.x / 2, corner.y - 2});
        Click(window, {corner.x / 2, corner.y - 2}, {corner.x / 2, corner.y - 2});
        // From 0 the value went up to 1, down to 0 and then stayed. The third press is therefore a
        // Click without a Change in the events below.
        EXPECT_EQ(Property(*spin, L"Value").lVal, 0) << "not below its least";
        EXPECT_EQ(events.Take(), (Heard{"Click", "Change", "Click", "Change", "Click"}));
        ::SendMessageW(window, WM_KEYDOWN, VK_UP, 0);
        ::SendMessageW(window, WM_KEYDOWN, VK_UP, 0);
        ::SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
        // Two steps up and one down from 0.
        EXPECT_EQ(Property(*spin, L"Value").lVal, 1) << "the arrow keys count";
    }
    {
        // Space let go clicks a button, as the system's do.
        const auto [box, window] = run(cmd::kCheckBoxControl);
        Listening events{*box};
        ::SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessageW(window, WM_KEYUP, VK_SPACE, 0);
        EXPECT_EQ(Property(*box, L"Value").boolVal, VARIANT_TRUE);
        EXPECT_EQ(events.Take(), (Heard{"Click", "Change"}));
    }
    {
        const auto [text, window] = run(cmd::kTextBoxControl);
        // The control wraps a system edit box as its window's child; the person types into that
        // one.
        const HWND edit = ::GetWindow(window, GW_CHILD);
        ASSERT_TRUE(edit);
        Listening events{*text};
        ::SetWindowTextW(edit, L"typed");
        EXPECT_EQ(Property(*text, L"Value").ToText(), "typed");
        // Set by code, the text has to reach the edit box too, which the next lines read back.
        EXPECT_EQ(Put(*text, L"Value", Variant::FromText("by code")), S_OK);
        std::array<wchar_t, 32> shown{};
        ::GetWindowTextW(edit, shown.data(), 32);
        EXPECT_EQ(ToAnsi(shown.data()), "by code");
        // One Change for the text put into the box and one for the code's. If the box's own notice
        // of the code's text were taken for typing, there would be three.
        EXPECT_EQ(events.Take(), (Heard{"Change", "Change"})) << "one each, the code's shown without an echo";
    }
    {
        const auto [list, window] = run(cmd::kListBoxControl);
        Call(*list, L"AddItem", Variant::FromText("North"));
        Call(*list, L"AddItem", Variant::FromText("South"));
        const HWND box = ::GetWindow(window, GW_CHILD);
        ASSERT_TRUE(box);
        // The items were added while the list was already showing, so they must have been passed
        // on to the system's box.
        EXPECT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 2);
        // Listens from here, after the items were added. LB_SETCURSEL selects without telling the
        // parent, so the test sends the LBN_SELCHANGE itself that a person's choice would cause.
        Listening events{*list};
        ::SendMessageW(box, LB_SETCURSEL, 1, 0);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
        EXPECT_EQ(Property(*list, L"Value").ToText(), "South");
        EXPECT_EQ(events.Take(), (Heard{"Click", "Change"}));
    }
    {
        const auto [combo, window] = run(cmd::kComboBoxControl);
        Call(*combo, L"AddItem", Variant::FromText("North"));
        const HWND box = ::GetWindow(window, GW_CHILD);
        ASSERT_TRUE(box);
        ::SendMessageW(box, CB_SETCURSEL, 0, 0);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
        // The combo box too is told by hand, as CB_SETCURSEL sends no notice either.
        EXPECT_EQ(Property(*combo, L"Value").ToText(), "North");

        // Below the system's combo box, which is as high as its font makes it, the window shows no second one.
        RECT inner{};
        ::GetWindowRect(box, &inner);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&inner), 2);
        const Point corner = size(window);
        // Without a strip below the box there would be no rows to look at, and the loop below
        // would pass without checking.
        ASSERT_LT(inner.bottom, corner.y);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The window's pixels are copied into a bitmap of its size, where they can be read after
        // the window's device context has been released.
        const BitmapCanvas copy{{corner.x, corner.y}};
        const HDC shown = ::GetDC(window);
        ::BitBlt(copy, 0, 0, corner.x, corner.y, shown, 0, 0, SRCCOPY);
        ::ReleaseDC(window, shown);
        const COLORREF background = ::GetSysColor(COLOR_WINDOW);
        // Just the rows from the box's lower edge to the window's end: with a box 21 high in a
        // window of 40, rows 21 to 39. Each must be plain background over the whole width.
        for (int y = inner.bottom; y < corner.y; ++y) {
            for (int x = 0; x < corner.x; ++x)
                ASSERT_EQ(copy.GetPixel({x, y}), background) << x << ", " << y;
        }
    }
    {
        // A scroll bar child reports to its parent, so the messages go to the control's window
        // with the child's handle in lParam.
        const auto [bar, window] = run(cmd::kScrollBarControl);
        const HWND scroll = ::GetWindow(window, GW_CHILD);
        ASSERT_TRUE(scroll);
        Listening events{*bar};
        ::SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(scroll));
        EXPECT_EQ(Property(*bar, L"Value").lVal, 1);
        ::SendMessageW(window, WM_HSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(scroll));
        ::SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(scroll));
        // SB_BOTTOM went to 100, and the line after it had nowhere to go.
        EXPECT_EQ(Property(*bar, L"Value").lVal, 100) << "not past its most";
        EXPECT_EQ(Put(*bar, L"Value", Variant::FromInt(50)), S_OK);
        // A value set by code must also move the thumb of the system's scroll bar.
        EXPECT_EQ(::GetScrollPos(scroll, SB_CTL), 50);
        // One each for 0 to 1, 1 to 100 and the code's 50; the step that stayed at 100 is no
        // change.
        EXPECT_EQ(events.Take(), (Heard{"Change", "Change", "Change"}));
    }
}

/// A bitmap file of the colour, a square of the side (a multiple of four, as the rows of a bitmap are).
std::string WriteBitmapFile(const std::string& name, COLORREF color, int side = 4) {
    // Three bytes a pixel. Bitmap rows are padded to a multiple of 4 bytes, and a side that is a
    // multiple of 4 gives such a row without padding: 4 pixels are 12 bytes.
    const int row = side * 3;
    const DWORD size = static_cast<DWORD>(row * side);
    BITMAPINFOHEADER info{sizeof info, side, side, 1, 24, BI_RGB, size, 0, 0, 0, 0};
    // The type is "BM" with its low byte first. The pixels start right after the two headers, at
    // byte 14 + 40 = 54.
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof file + sizeof info + size), 0, 0,
                          sizeof file + sizeof info};
    std::vector<BYTE> pixels;
    // A bitmap stores a pixel as blue, green, red, the reverse of the order in which RGB takes
    // them.
    for (int i = 0; i < side * side; ++i)
        pixels.insert(pixels.end(), {GetBValue(color), GetGValue(color), GetRValue(color)});
    const std::string path = test::TempPath(name);
    // Binary matters here: in text mode a byte of 10, which the tests' colours contain, would be
    // written as 13 and 10 and shift the pixels after it.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
    return path;
}

// Measures the drawn box by its pixels: draws into a place far higher than a line of text and
// finds the top and bottom rows that are not white.
TEST_F(ControlInserts, ATickBoxIsAsHighAsALineOfItsCaptionInTheMiddleOfItsPlace) {
    const FormControlsServer server;
    for (const Kind kind : {Kind::CheckBox, Kind::OptionButton}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const ComPtr<IUnknown> control = server.Make(kind);
        const BitmapCanvas canvas{{120, 60}};
        // 52 pixels high, from 4 to 56, so its middle is at 30, the number checked below.
        const RECTL place{10, 4, 110, 56};
        ASSERT_EQ(QueryAs<IViewObject>(control.Get())
                      ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas, &place, nullptr, nullptr, 0),
                  S_OK);
        // The rows that the box or circle reaches, in the columns before its caption.
        int top = 60;
        int bottom = -1;
        for (int y = 0; y < 60; ++y) {
            for (int x = 10; x < 22; ++x) {
                if ((canvas.GetPixel({x, y}) & 0xFFFFFF) != 0xFFFFFF) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(bottom, top);
        EXPECT_LE(bottom - top, 20) << "a line of text high, not the place's 52 pixels";
        // Two pixels are allowed for rounding, as the box and the place need not have a middle on
        // a whole pixel.
        EXPECT_NEAR((top + bottom) / 2, 30, 2) << "in the middle";
    }
}

// Draws the bar with its value at one end of the range and looks for the thumb at both ends of the
// track.
TEST_F(ControlInserts, AScrollBarsThumbStandsWhereItsValueIsInARangeOfEitherWayAndAnySize) {
    const FormControlsServer server;
    struct Range {
        int minimum;
        int maximum;
        int value;
        // The larger number is at the far end even if the range is given backwards: from 100 to 0,
        // a value of 100 stands at the end and 0 at the start. The range from INT_MIN to INT_MAX
        // spans 4294967295, more than an int holds.
        bool atTheEnd;
    };
    const Range ranges[] = {
        {0, 100, 100, true},
        {100, 0, 100, true},
        {100, 0, 0, false},
        {INT_MIN, INT_MAX, INT_MAX, true},
        {INT_MIN, INT_MAX, INT_MIN, false},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::to_string(range.minimum) + ".." + std::to_string(range.maximum));
        const ComPtr<IUnknown> bar = server.Make(Kind::ScrollBar);
        IDispatch& members = *QueryAs<IDispatch>(bar.Get());
        // The ends come before the value, since a value is held to the range that is set at that
        // time.
        Put(members, L"Min", Variant::FromInt(range.minimum));
        Put(members, L"Max", Variant::FromInt(range.maximum));
        Put(members, L"Value", Variant::FromInt(range.value));
        // 20 pixels high, so that the square arrows take 20 pixels at either end of the 200.
        const BitmapCanvas canvas{{200, 20}};
        const RECTL place{0, 0, 200, 20};
        ASSERT_EQ(QueryAs<IViewObject>(bar.Get())->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas, &place,
                                                        nullptr, nullptr, 0),
                  S_OK);
        // The thumb is a button's face beside one arrow or the other; the track between them is not.
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        // Column 170 is the middle of the 20 pixels before the right arrow, column 30 that of the
        // 20 after the left one. The thumb must be at one and not at the other.
        EXPECT_EQ(canvas.GetPixel({200 - 20 - 10, 10}) == face, range.atTheEnd);
        EXPECT_EQ(canvas.GetPixel({20 + 10, 10}) == face, !range.atTheEnd);
    }
}

/// Whether the control draws any pixel of the colour over a place of 100 by 40 pixels.
bool DrawsColor(IUnknown& control, COLORREF color) {
    // A drawing that fails leaves the canvas without the colour and so answers false, like one
    // that shows something else.
    const BitmapCanvas canvas{{120, 60}};
    const RECTL place{10, 10, 110, 50};
    QueryAs<IViewObject>(&control)->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, canvas, &place, nullptr,
                                         nullptr, 0);
    return std::ranges::any_of(canvas.GetPixels(), [&](std::uint32_t pixel) {
        // A canvas pixel has red in its high colour byte, a COLORREF in its low one: RGB(250, 10,
        // 10) is 0xFA0A0A in the canvas and 0x0A0AFA as COLORREF. So the pixel is taken apart and
        // put together again.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) == color;
    });
}

// The picture goes in by path, comes out as an object, travels through storage and goes into
// another image as that object; the colour drawn shows at each stage whether it arrived.
TEST_F(ControlInserts, AnImageShowsThePictureOfAFileAndKeepsIt) {
    const FormControlsServer server;
    constexpr COLORREF kRed = RGB(250, 10, 10);
    const ComPtr<IUnknown> image = server.Make(Kind::Image);
    IDispatch& members = *QueryAs<IDispatch>(image.Get());
    // The colour must be absent before, or finding it later would prove nothing.
    EXPECT_FALSE(DrawsColor(*image, kRed));
    // A file that cannot be read is refused with the error for a bad picture, and the image can
    // still take a good one afterwards.
    EXPECT_EQ(Put(members, L"Picture", Variant::FromText(test::TempPath("missing.bmp"))), CTL_E_INVALIDPICTURE);
    ASSERT_EQ(Put(members, L"Picture", Variant::FromText(WriteBitmapFile("red.bmp", kRed))), S_OK);
    EXPECT_TRUE(DrawsColor(*image, kRed));
    const Variant picture = Property(members, L"Picture");
    // Put in as text, the property reads as an object, so what is read is not what was written.
    ASSERT_EQ(picture.vt, VT_DISPATCH);
    EXPECT_TRUE(QueryAs<IPicture>(picture.pdispVal)) << "the picture object, which another image takes";

    const ComPtr<IDispatch> copy = SavedAndLoaded(server, Kind::Image, *image);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(DrawsColor(*copy, kRed)) << "stored with the image";
    const ComPtr<IUnknown> other = server.Make(Kind::Image);
    // The same property takes the object as well as a path, so no file is needed for this.
    EXPECT_EQ(Put(*QueryAs<IDispatch>(other.Get()), L"Picture", picture), S_OK);
    EXPECT_TRUE(DrawsColor(*other, kRed));
    EXPECT_EQ(Put(members, L"Picture", Variant::FromText("")), S_OK);
    EXPECT_FALSE(DrawsColor(*image, kRed)) << "an empty path takes the picture away";
}

TEST_F(ControlInserts, AControlOpenedWithoutItsCodeIsDrawnAsItWasSaved) {
    // A document that is opened draws its objects from the pictures that they stored, until their code may run.
    const FormControlsServer server;
    constexpr COLORREF kRed = RGB(250, 10, 10);
    const ComPtr<IUnknown> image = server.Make(Kind::Image);
    ASSERT_EQ(Put(*QueryAs<IDispatch>(image.Get()), L"Picture", Variant::FromText(WriteBitmapFile("saved.bmp", kRed))),
              S_OK);
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    ASSERT_EQ(::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Put()), S_OK);
    ASSERT_EQ(::StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                             storage.Put()),
              S_OK);
    // OleSave also writes the class id before it calls the control's Save, so the storage is that
    // of a complete embedded object.
    ASSERT_EQ(::OleSave(QueryAs<IPersistStorage>(image.Get()).Get(), storage.Get(), FALSE), S_OK);
    ComPtr<IOleObject> stored;
    // The default handler stands in for the object without running its server. What it draws can
    // come only from the picture stored beside the state, so the colour below shows that saving
    // stored one.
    ASSERT_EQ(::OleCreateDefaultHandler(StandInControlClass(Kind::Image), nullptr, IID_IOleObject, stored.PutVoid()),
              S_OK);
    ASSERT_EQ(QueryAs<IPersistStorage>(stored.Get())->Load(storage.Get()), S_OK);
    EXPECT_TRUE(DrawsColor(*stored, kRed));
}

/// The storage of the file's first object, with the path of names that leads to it; null when there is none.
ComPtr<IStorage> FindObjectStorage(IStorage& storage, std::vector<std::string>& path) {
    // Searches depth first; a stream named "Tick" marks the storage of the object sought.
    if (ReadStream(storage, "Tick"))
        return ComPtr<IStorage>{&storage};
    for (const StorageElement& element : ListElements(storage)) {
        if (!element.isStorage)
            continue;
        // The name is added before going down and taken off again if nothing was found there. On
        // success the path holds the names from the outermost storage to the found one; on failure
        // it is as it was.
        path.push_back(element.name);
        // Opened for writing too, because a caller removes an element from what is found. One that
        // cannot be opened is passed over.
        const ComPtr<IStorage> inner = OpenSubStorage(storage, element.name, kStorageReadWrite);
        if (ComPtr<IStorage> found = inner ? FindObjectStorage(*inner, path) : nullptr)
            return found;
        path.pop_back();
    }
    return nullptr;
}

// The bytes of the first object's "Tick" stream, or nothing if the file holds no such object.
// Comparing raw bytes shows a change of the format that a round trip would hide.
std::optional<Bytes> StoredTick(const std::string& file) {
    const ComPtr<IStorage> whole = Peek(file);
    std::vector<std::string> path;
    const ComPtr<IStorage> object = FindObjectStorage(*whole, path);
    return object ? ReadStream(*object, "Tick") : std::nullopt;
}

// Pins the stored form byte by byte, then removes the stored picture from the file and checks that
// it still opens and is saved with the same state.
TEST_F(ControlInserts, ADiagramWithATickBoxStoresItAsBeforeAndReadsAFileFromBefore) {
    const FormControlsServer server;
    CControlInserts inserts{*view};
    ASSERT_TRUE(inserts.Insert(cmd::kCheckBoxControl));
    const ComPtr<IDispatch> control =
        static_cast<COleObject*>(view->GetChart()->GetSelection().GetFirstObject())->GetItem()->GetDispatch();
    ASSERT_EQ(Put(*control, L"Value", Variant::FromBool(true)), S_OK);
    ASSERT_EQ(Put(*control, L"Caption", Variant::FromText("Paid")), S_OK);
    const std::string path = SaveCopy(document, "ticked.gro");

    // The tick, the caption's length and its characters: what the tick box has always written.
    const Bytes before{1, 0, 0, 0, 4, 0, 0, 0, 'P', 0, 'a', 0, 'i', 0, 'd', 0};
    EXPECT_EQ(StoredTick(path), before);

    // A file written before the control kept its look beside its state: it opens, and saved again keeps the state.
    Tamper(path, [](IStorage& file) {
        std::vector<std::string> names;
        const ComPtr<IStorage> object = FindObjectStorage(file, names);
        ASSERT_TRUE(object);
        // The escape ends after the 2, as the letter O is no octal digit. This is the name under
        // which OLE keeps an object's first stored picture.
        EXPECT_TRUE(RemoveElement(*object, "\2OlePres000"));
    });
    // Makes sure that just the picture went and the state is still there before the file is
    // opened.
    EXPECT_EQ(StoredTick(path), before);
    const std::unique_ptr<CGrovDoc> opened = OpenDocument(path);
    ASSERT_TRUE(opened);
    // The page is found by its index, since the opened document has chart objects of its own.
    const std::optional<int> page = document.GetChartIndex(*view->GetChart());
    ASSERT_TRUE(page);
    EXPECT_EQ(opened->GetChart(*page).GetObjectCount(), view->GetChart()->GetObjectCount()) << "the tick box too";
    EXPECT_EQ(StoredTick(SaveCopy(*opened, "again.gro")), before);
}

// What a control accepts and what it agrees to load must have the same bounds; otherwise a
// document could be saved that does not open again. A large picture and a full list try this.
TEST_F(ControlInserts, WhatAControlTakesInItReadsAgainFromItsStorage) {
    const FormControlsServer server;
    // A photograph's worth of picture.
    constexpr COLORREF kBlue = RGB(10, 10, 250);
    const ComPtr<IUnknown> image = server.Make(Kind::Image);
    ASSERT_EQ(
        Put(*QueryAs<IDispatch>(image.Get()), L"Picture", Variant::FromText(WriteBitmapFile("large.bmp", kBlue, 640))),
        S_OK);
    const ComPtr<IDispatch> imageCopy = SavedAndLoaded(server, Kind::Image, *image);
    ASSERT_TRUE(imageCopy);
    EXPECT_TRUE(DrawsColor(*imageCopy, kBlue));

    // A list filled with long items until it takes no more.
    const ComPtr<IUnknown> list = server.Make(Kind::ListBox);
    IDispatch& members = *QueryAs<IDispatch>(list.Get());
    const Variant item = Variant::FromText(std::string(20000, 'x'));
    int added = 0;
    // Counts just the items that were taken. The bound of 10000 ends the loop even if the list
    // never refuses.
    while (added < 10000 && Call(members, L"AddItem", item) == S_OK)
        ++added;
    // More than 100 items of 20000 characters, over two million characters, so the limit is not a
    // trivially small one.
    EXPECT_GT(added, 100);
    EXPECT_LT(added, 10000) << "a list keeps a bounded number of bytes";
    const ComPtr<IDispatch> listCopy = SavedAndLoaded(server, Kind::ListBox, *list);
    ASSERT_TRUE(listCopy);
    // The list filled to its limit has to load whole, not cut and not refused.
    EXPECT_EQ(Property(*listCopy, L"ListCount").lVal, added);
}

// The pictures are for a person to look at: every kind set up in design mode, and running in place.
TEST_F(ControlInserts, EveryKindSideBySideInDesignModeAndRunning) {
    // Checks little beyond the insertions; its result is the two screenshots.
    const FormControlsServer server;
    CControlInserts inserts{*view};
    for (const Kind kind : kFormControlKinds) {
        ASSERT_TRUE(inserts.Insert(InsertControlCommand(kind)));
        CDiagramObject& object = *view->GetChart()->GetSelection().GetFirstObject();
        if (const ComPtr<IDispatch> members = static_cast<COleObject&>(object).GetItem()->GetDispatch();
            MemberId(*members, L"AddItem") != DISPID_UNKNOWN) {
            Call(*members, L"AddItem", Variant::FromText("North"));
            Call(*members, L"AddItem", Variant::FromText("South"));
        }
        // Taken after the insertion, which chose a place of its own; Offset moves by a distance,
        // so the old corner is subtracted from the new one.
        const Rect bounds = object.GetBounds();
        const int place = static_cast<int>(kind);
        // Three to a row: kind 4 is in column 4 % 3 = 1 and row 4 / 3 = 1, so its corner comes to
        // 720 + 2600 = 3320 and 360 + 1700 = 2060.
        object.Offset(720 + 2600 * (place % 3) - bounds.left, 360 + 1700 * (place / 3) - bounds.top);
    }
    // The last insertion is still selected, and its selection marks would be in the picture.
    view->GetChart()->GetSelection().DeselectAll();
    ::UpdateWindow(frame.GetSafeHwnd());
    test::TakeScreenshot(frame.GetSafeHwnd(), "form_controls_design");
    document.GetVbaHelper().SetDesignMode(false);
    ::RedrawWindow(frame.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The redraw before this includes child windows and finishes before it returns, since the
    // running controls are windows inside the view.
    test::TakeScreenshot(frame.GetSafeHwnd(), "form_controls_running");
}

TEST_F(ControlInserts, TheCommandsWaitForTheMacroHostAndControlsRepeatsTheLastInsertion) {
    // Without a macro host there is nothing to run the controls' code, and the commands are off.
    CCmdUI update{cmd::kCheckBoxControl};
    CControlInserts inserts{*view};
    EXPECT_TRUE(inserts.OnCmdMsg(CommandMessage::Update(update)));
    EXPECT_FALSE(update.IsEnabled());
    // A command that is not one of its own is answered with false, which leaves it to other
    // handlers.
    EXPECT_FALSE(inserts.OnCmdMsg(CommandMessage::Execute(cmd::kInsertOleObject)));

    // Controls posts the kept insertion to the main window, as its menu item would send it.
    CWnd main;
    // A bare window that is not shown; it serves just as the target of the posted message.
    main.CreateEx(0, "Static", "Main", WS_OVERLAPPED, {0, 0, 100, 100}, nullptr, 0);
    CWinApp::Get()->SetMainWnd(&main);
    // Stands for an earlier insertion, which would have kept its command here.
    document.GetVbaHelper().SetCurrentControl(cmd::kScrollBarControl);
    EXPECT_TRUE(inserts.OnCmdMsg(CommandMessage::Execute(cmd::kControls)));
    MSG posted{};
    // The message was posted, so it waits in the queue and nothing has run yet. It is taken out,
    // so that no later message loop dispatches it.
    EXPECT_TRUE(::PeekMessageA(&posted, main.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), cmd::kScrollBarControl);
    // The application is made to forget the window before it is destroyed, since it holds the
    // address of a local variable.
    CWinApp::Get()->SetMainWnd(nullptr);
    main.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
