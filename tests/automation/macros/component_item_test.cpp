// A document component that describes itself is a module of its document's project: named after it, standing for the
// component's own wrapper, whose procedures hear the component's events; the module goes with the component.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "support/core/stub_component.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// A component class that describes itself, with an icon or without, or not at all, and stores nothing.
template <bool kDescribed, bool kIcon = false>
class Sheet final : public test::StubComponent<IComponentDefinition> {
public:
    // The third field keeps the class ids apart: 1 for a described sheet, 3 for one with an icon,
    // 2 for one that is not described. Without a description the icon flag makes no difference to
    // the id.
    static constexpr CLSID kClass{0x6C0E51A2, 7, kDescribed ? (kIcon ? 3 : 1) : 2, {0, 0, 0, 0, 0, 0, 0, 3}};

    // A sheet that does not describe itself still succeeds and leaves the result null, so a caller
    // has to look at the pointer as well as at the return code. A described one hands itself out
    // with a reference added, which the caller releases.
    STDMETHODIMP GetDefinition(IUnknown** definition) override {
        *definition = nullptr;
        if (kDescribed)
            (*definition = static_cast<IComponentDefinition*>(this))->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }

    STDMETHODIMP GetName(ComponentNameKind, BSTR* name) override { return *name = ::SysAllocString(L"Sheet"), S_OK; }
    // Answers only for 16 pixels, and only in the variant with an icon; a request for 32 gives
    // null and E_NOTIMPL. The system's icon is shared and must not be destroyed, so the caller
    // receives a copy that it can destroy.
    STDMETHODIMP GetIcon(LONG size, HICON* icon) override {
        *icon = kIcon && size == 16 ? ::CopyIcon(::LoadIconA(nullptr, IDI_APPLICATION)) : nullptr;
        return *icon ? S_OK : E_NOTIMPL;
    }
    STDMETHODIMP GetDefaultViewClass(CLSID* viewClass) override { return *viewClass = GUID_NULL, E_NOTIMPL; }
};
using DescribedSheet = Sheet<true>;
using PlainSheet = Sheet<false>;
using IconSheet = Sheet<true, true>;

class ComponentItemTest : public MacroTest {
protected:
    // Each class stays registered for as long as the fixture lives, so a test can add components
    // by class id from its first line.
    ScopedComClass m_described{DescribedSheet::kClass,
                               [] { return ComPtr<IUnknown>{MakeRef<DescribedSheet>()->GetUnknown()}; }};
    ScopedComClass m_plain{PlainSheet::kClass, [] { return ComPtr<IUnknown>{MakeRef<PlainSheet>()->GetUnknown()}; }};
    ScopedComClass m_icon{IconSheet::kClass, [] { return ComPtr<IUnknown>{MakeRef<IconSheet>()->GetUnknown()}; }};
    CDocComponents& components = document.GetComponents();
};

TEST_F(ComponentItemTest, AComponentsModuleHearsItsEventsAndGoesWithIt) {
    CMacroProject& project = Project();
    CDocComponent& sheet = components.Add(DescribedSheet::kClass, "Budget");
    components.Add(PlainSheet::kClass, "Plain");
    const std::string module = host.FindComponentModule(sheet);
    EXPECT_EQ(module, "Budget");
    ASSERT_TRUE(project.FindModule(module));
    EXPECT_FALSE(project.FindModule("Plain")) << "a component that does not describe itself takes no part";

    // The procedure carries the module's name, and its argument is the name the component had
    // before the rename.
    Write(project, module, "Sub Budget_OnRename(previous)\n  Journal.Add \"renamed from \" & previous\nEnd Sub\n");
    host.StartDocumentProjects(document);
    components.Rename(DescribedSheet::kClass, "Budget", "Costs");
    EXPECT_EQ(Logged(), "renamed from Budget");

    components.Remove(DescribedSheet::kClass, "Costs");
    EXPECT_FALSE(project.FindModule(module)) << "its code goes with it";
    EXPECT_EQ(host.FindComponentModule(sheet), "");
}

TEST_F(ComponentItemTest, AComponentsModuleShowsTheIconThatItsDefinitionGivesAndTheDocumentsModuleADocument) {
    Project();
    CDocComponent& drawn = components.Add(IconSheet::kClass, "Drawn");
    CDocComponent& plain = components.Add(DescribedSheet::kClass, "Bare");
    MacroPort& port = host;
    // The icon that the port returns belongs to the caller, so it is destroyed here once its
    // presence is known.
    const auto hasIcon = [&](const std::string& module) {
        const HICON icon = port.GetModuleIcon(document, {0, module});
        if (icon)
            ::DestroyIcon(icon);
        return icon != nullptr;
    };
    EXPECT_TRUE(hasIcon(host.FindComponentModule(drawn)));
    EXPECT_FALSE(hasIcon(host.FindComponentModule(plain))) << "a definition without an icon gives none";
    EXPECT_TRUE(hasIcon("ThisDocument")) << "the document's own module shows a document";
    // The expected value comes from the chart's own diagram type, so the check holds whether or
    // not that type is registered.
    EXPECT_EQ(hasIcon(host.FindChartModule(chart)), chart.GetDiagramClass().GetDiagramType() != nullptr)
        << "a chart's module shows the icon of its registered type";
}

TEST_F(ComponentItemTest, ANewComponentsModuleWrittenBeforeHearsThatItWasCreated) {
    CMacroProject& project = Project();
    // The module is written and the project started before the component exists, because the
    // creation event comes while the component is being added: code started later would miss it.
    Write(project, "Budget", "Sub Budget_OnCreate()\n  Journal.Add \"created \" & Budget.Name\nEnd Sub\n");
    host.StartDocumentProjects(document);
    ASSERT_TRUE(project.IsRunning());
    CDocComponent& sheet = components.Add(DescribedSheet::kClass, "Budget");
    EXPECT_EQ(host.FindComponentModule(sheet), "Budget") << "the module that waited under its name";
    EXPECT_EQ(Logged(), "created Budget");
}

TEST_F(ComponentItemTest, ARenamedComponentsCodeIsFoundByItsNewNameAfterASaveAndReload) {
    CMacroProject& project = Project();
    CDocComponent& sheet = components.Add(DescribedSheet::kClass, "Budget");
    const std::string module = host.FindComponentModule(sheet);
    Write(project, module, "Sub Budget_OnRename(previous)\n  Journal.Add \"renamed from \" & previous\nEnd Sub\n");
    components.Rename(DescribedSheet::kClass, "Budget", "Costs");
    const std::string path = test::TempPath("renamed_component.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));

    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CDocComponent* read = reopened.GetComponents().Find(DescribedSheet::kClass, "Costs");
    ASSERT_NE(read, nullptr);
    // Renaming the component leaves its module's name alone: the component is now "Costs", its
    // module still "Budget", and so Budget_OnRename goes on hearing its events.
    EXPECT_EQ(host.FindComponentModule(*read), module) << "found by the new name, not made again";
    CMacroProject* readProject = host.GetDocumentProject(reopened);
    ASSERT_NE(readProject, nullptr);
    // An equal count shows that loading made no second module for "Costs" beside the one that was
    // saved.
    EXPECT_EQ(readProject->GetModules().size(), project.GetModules().size());
    // The procedure writes to Journal, so the reopened project is given the same log under that
    // name before it starts. Clearing the log then leaves only what the next rename writes.
    readProject->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    host.StartDocumentProjects(reopened);
    log->entries.clear();
    reopened.GetComponents().Rename(DescribedSheet::kClass, "Costs", "Spend");
    EXPECT_EQ(Logged(), "renamed from Costs") << "its code runs";
}

TEST_F(ComponentItemTest, AProjectMadeLaterTakesInTheComponentsAndAChartOfTheSameNameKeepsItsOwnModule) {
    // Chart and components are named before the project is made, so their modules are named
    // together. The chart takes "Plan", the first component falls back to "Plan_1", and "Plan 2"
    // becomes "Plan_2", its space replaced.
    chart.SetName("Plan");
    CDocComponent& first = components.Add(DescribedSheet::kClass, "Plan");
    CDocComponent& second = components.Add(DescribedSheet::kClass, "Plan 2");
    CMacroProject& project = Project();
    const std::string chartModule = host.FindChartModule(chart);
    EXPECT_EQ(chartModule, "Plan");
    EXPECT_EQ(host.FindComponentModule(first), "Plan_1");
    EXPECT_EQ(host.FindComponentModule(second), "Plan_2");
    // The document's own module, the chart's and one for each of the two components.
    EXPECT_EQ(project.GetModules().size(), 4u);
}

}  // namespace
}  // namespace ledgrove
