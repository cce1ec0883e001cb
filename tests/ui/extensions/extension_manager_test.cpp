// The extension manager reads the registry and switches extensions with their contexts; extension commands have ids
// of their own and the public numbers name the editor's commands.
#include <gmock/gmock.h>

#include "platform/base/com/com_object.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

std::vector<std::string> g_calls;

/// An extension that records its activation and deactivation under its name, and refuses to start when told.
class FakeExtension final : public ComObject<IGrovExtension, IGrovSheetPages> {
public:
    FakeExtension(std::string name, HRESULT answer) : m_name(std::move(name)), m_answer(answer) {}
    STDMETHODIMP Activate(IGrovUIServices* services) override {
        g_calls.push_back("on " + m_name);
        return services ? m_answer : E_POINTER;
    }
    STDMETHODIMP Deactivate() override {
        g_calls.push_back("off " + m_name);
        return S_OK;
    }
    STDMETHODIMP AddPages(ExtensibleSheetKind, IExtensibleSheetSite*) override { return S_OK; }
    STDMETHODIMP RemovePages(ExtensibleSheetKind, IExtensibleSheetSite*) override { return S_OK; }

private:
    std::string m_name;
    HRESULT m_answer;
};

class FakeFactory final : public ComObject<IClassFactory> {
public:
    FakeFactory(std::string name, HRESULT answer) : m_name(std::move(name)), m_answer(answer) {}
    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** out) override {
        const auto made = MakeRef<FakeExtension>(m_name, m_answer);
        return made->QueryInterface(id, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    std::string m_name;
    HRESULT m_answer;
};

CLSID ClassNumber(unsigned number) {
    return CLSID{0x91C40000u + number, 0x1E2F, 0x4A3B, {0x8C, 0x4D, 0x5E, 0x6F, 0x70, 0x81, 0x92, 0xA3}};
}

/// Served from this process for as long as the test runs, as a registered in-process server is.
class ServedClasses {
public:
    void Serve(const CLSID& id, const std::string& name, HRESULT answer = S_OK) {
        DWORD cookie = 0;
        const auto factory = MakeRef<FakeFactory>(name, answer);
        ASSERT_EQ(::CoRegisterClassObject(id, factory->GetUnknown(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        m_cookies.push_back(cookie);
    }
    ~ServedClasses() {
        for (const DWORD cookie : m_cookies)
            ::CoRevokeClassObject(cookie);
    }

private:
    std::vector<DWORD> m_cookies;
};

void RegisterExtension(const std::string& group, const CLSID& id, const std::string& context, int sequence = 0) {
    const std::string path = std::string{kExtensionsKey} + (group.empty() ? "" : "\\" + group) + "\\" + GuidToText(id);
    const RegKey key = RegKey::OpenForWriting(HKEY_CURRENT_USER, path);
    key.SetStringValue("Context", context);
    if (sequence != 0)
        key.SetNumValue("Sequence", sequence);
}

class ExtensionManagerTest : public testing::Test {
protected:
    ExtensionManagerTest() {
        ::CoInitialize(nullptr);
        g_calls.clear();
        manager.SetFailureReporter([this](const CLSID& id, bool refused) {
            failures.push_back((refused ? "refused " : "missing ") + GuidToText(id));
        });
    }
    ~ExtensionManagerTest() override {
        manager.Reset();
        ::CoUninitialize();
    }

    ServedClasses served;
    CExtensionManager manager;
    std::vector<std::string> failures;
};

TEST_F(ExtensionManagerTest, ReadsGroupsOnceInSequenceOrderAndLeavesOutWhatCannotStart) {
    served.Serve(ClassNumber(1), "first five");
    served.Serve(ClassNumber(2), "unordered");
    served.Serve(ClassNumber(3), "second five");
    served.Serve(ClassNumber(5), "refuses", E_FAIL);
    RegisterExtension("", ClassNumber(1), "default diagram", 5);
    RegisterExtension("", ClassNumber(2), "Default Diagram");
    // Groups nest; keys are read in the order of their names, so this one comes after those above.
    RegisterExtension("~Group A\\Deeper", ClassNumber(3), "DEFAULT DIAGRAM", 5);
    // Registered again in a later group: the first key read wins, so it is made once.
    RegisterExtension("~Group B", ClassNumber(3), "Default Diagram", 1);
    RegisterExtension("", ClassNumber(4), "Default Diagram");  // no class behind it
    RegisterExtension("", ClassNumber(5), "Default Diagram");
    RegisterExtension("", ClassNumber(6), "Nowhere");  // a context that does not exist
    RegisterExtension("", ClassNumber(7), "Application");

    manager.Activate(ExtensionContext::DefaultDiagram, nullptr);
    EXPECT_THAT(g_calls, ElementsAre("on first five", "on second five", "on unordered", "on refuses"));
    EXPECT_THAT(failures,
                ElementsAre("missing " + GuidToText(ClassNumber(4)), "refused " + GuidToText(ClassNumber(5))));
    EXPECT_EQ(manager.GetActive().size(), 3U);
    // The application's extension is never started from the registry.
    ASSERT_EQ(manager.GetRegistered().size(), 1U);
    EXPECT_EQ(manager.GetRegistered().front()->classId, ClassNumber(7));

    // Off and on again: the objects are kept, and the ones that failed are not tried again.
    g_calls.clear();
    failures.clear();
    manager.Deactivate(ExtensionContext::DefaultDiagram, nullptr);
    EXPECT_THAT(g_calls, ElementsAre("off first five", "off second five", "off unordered"));
    EXPECT_TRUE(manager.GetActive().empty());
    manager.Activate(ExtensionContext::DefaultDiagram, nullptr);
    EXPECT_EQ(manager.GetActive().size(), 3U);
    EXPECT_TRUE(failures.empty());
    // Interfaces of a context come from the active extensions, in their order.
    EXPECT_EQ(manager.GetExtensionsForContext(ExtensionUiContext::PropertySheets).size(), 3U);
    EXPECT_TRUE(manager.GetExtensionsForContext(ExtensionUiContext::Select).empty());
}

TEST_F(ExtensionManagerTest, AGuidContextMatchesOnlyItsOwnGuidAndAHandedInApplicationObjectIsActiveAtOnce) {
    const GUID kind = ClassNumber(100);
    served.Serve(ClassNumber(8), "of the kind");
    RegisterExtension("", ClassNumber(8), "Component In Document");
    RegKey::OpenForWriting(HKEY_CURRENT_USER, std::string{kExtensionsKey} + "\\" + GuidToText(ClassNumber(8)))
        .SetStringValue("ContextGUID", GuidToText(kind));

    manager.Activate(ExtensionContext::ComponentInDocument, nullptr);
    const GUID other = ClassNumber(101);
    manager.Activate(ExtensionContext::ComponentInDocument, &other);
    EXPECT_TRUE(g_calls.empty());
    manager.Activate(ExtensionContext::ComponentInDocument, &kind);
    EXPECT_THAT(g_calls, ElementsAre("on of the kind"));

    g_calls.clear();
    manager.AddExtensionObject(MakeRef<FakeExtension>("handed in", S_OK)->GetUnknown(), ExtensionContext::Application,
                               nullptr);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(manager.GetActive().size(), 2U);
}

TEST(ExtensionCommands, PublicNumbersNameTheEditorsCommandsAndExtensionNumbersTheirOwn) {
    struct Case {
        LONG number;
        CommandId expected;
    };
    for (const Case& row : {Case{0x5, 0}, Case{0, 0}, Case{0xD001, 57600}, Case{0xD089, 0}, Case{0xD0D2, 0},
                            Case{0xD0F9, 33303}, Case{0xD0FA, 0}}) {
        EXPECT_EQ(MapExtensionCommandId(nullptr, row.number), row.expected) << std::hex << row.number;
    }
    // The numbers after an unused one move on by one: Fullscreen is the 39th command.
    EXPECT_EQ(MapExtensionCommandId(nullptr, 0xD027), 32815U);
    EXPECT_EQ(MapCommandToExtension(57600)->number, 0xD001);
    EXPECT_FALSE(MapCommandToExtension(57600)->extension);

    const GUID extension = ClassNumber(200);
    const GrovCommandDescription descriptions[] = {
        {ExtensionCommandKind::Button, 4, 7, 0, nullptr},
        {ExtensionCommandKind::Button, 12, 0xD001, 1, nullptr},
    };
    CExtensionCommandSet set{nullptr, extension, nullptr, descriptions, nullptr, 0};
    const CommandId own = set.GetItemId(0);
    EXPECT_NE(own, 0U);
    EXPECT_EQ(MapExtensionCommandId(&extension, 7), own);
    // The extension's own number shadows the public one; with no GUID the public one counts.
    EXPECT_EQ(MapExtensionCommandId(&extension, 0xD001), set.GetItemId(1));
    EXPECT_EQ(MapExtensionCommandId(nullptr, 0xD001), 57600U);
    const GUID stranger = ClassNumber(201);
    EXPECT_EQ(MapExtensionCommandId(&stranger, 7), 0U);
    const std::optional<ExtensionCommandName> name = MapCommandToExtension(own);
    ASSERT_TRUE(name && name->extension);
    EXPECT_EQ(name->number, 7);
    EXPECT_EQ(*name->extension, extension);

    // A menu handed in takes program ids; a number that maps to nothing becomes 0, separators stay.
    HMENU menu = ::CreatePopupMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 7, "Own");
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
    ::AppendMenuA(sub, MF_STRING, 0xD0F9, "Public");
    ::AppendMenuA(sub, MF_STRING, 99, "Nothing");
    CExtensionBarRegistry::RemapMenu(&extension, menu);
    EXPECT_EQ(::GetMenuItemID(menu, 0), own);
    EXPECT_EQ(::GetMenuItemID(menu, 1), 0U);
    EXPECT_EQ(::GetMenuItemID(sub, 0), 33303U);
    EXPECT_EQ(::GetMenuItemID(sub, 1), 0U);
    ::DestroyMenu(menu);
}

}  // namespace
}  // namespace ledgrove
