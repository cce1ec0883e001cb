// The document's and the diagram's requests for an object and their user events, which scripts raise through the dual
// model: the module bound to the wrapper hears them first, then the procedures of the scopes of every level.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "core/model/events/macro_events.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

// Calls QueryObject and UserEvent on the wrappers of a document and of a chart, and reads from the
// journal which procedures heard them, in what order and with what values. Request and Raise are
// templates so that both kinds of wrapper go through the same steps. AddExtension supplies a
// listener outside the document, and the log doubles as the object that the procedures hand back.
class ModelRaisedEvents : public MacroTest {
protected:
    /// An extension's project whose module has the text, with the log known to it.
    void AddExtension(std::string code) {
        const auto project = MakeRef<CMacroProject>(MacroProjectKind::Extension, "Extension");
        const std::string module{GetOwnerModuleName(MacroProjectKind::Extension)};
        project->EnsureModule(module);
        project->SetModuleText(module, std::move(code));
        // The module text and the journal are in place before the project is attached, so it is
        // complete when the host gets it.
        project->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
        host.AttachExtensionProject("Sample", project);
    }
    /// The object that the request for the name yields, and what the request answered.
    template <class Wrapper>
    static std::pair<HRESULT, ComPtr<IDispatch>> Request(Wrapper& wrapper, std::string_view name) {
        ComPtr<IDispatch> found;
        // The string must stay alive until the call returns; the holder frees it afterwards.
        const UniqueBstr text = MakeBstr(name);
        const HRESULT answer = wrapper.QueryObject(text.get(), found.Put());
        return {answer, found};
    }
    // COM guarantees a stable identity for IUnknown alone, so both pointers are compared through
    // it and not as IDispatch.
    bool IsLog(const ComPtr<IDispatch>& found) const {
        return found && QueryAs<IUnknown>(found.Get()) == QueryAs<IUnknown>(log.Get());
    }
    template <class Wrapper>
    static HRESULT Raise(Wrapper& wrapper, std::string_view name, Variant& value) {
        const UniqueBstr text = MakeBstr(name);
        return wrapper.UserEvent(text.get(), value);
    }
};

TEST_F(ModelRaisedEvents, TheDocumentsRequestAndUserEventReachTheExtensionsAfterItsOwnModule) {
    // This module supplies an object for "Mine" and the extension for "Theirs", so the three
    // requests below cover each supplier and, with "Nobody's", neither.
    Write(Project(), "ThisDocument",
          "Sub ThisDocument_OnQueryObject(name, found)\n"
          "  Journal.Add \"own:\" & name\n"
          "  If name = \"Mine\" Then Set found = Journal\n"
          "End Sub\n"
          "Sub ThisDocument_OnUserEvent(name, value)\n  Journal.Add \"own:\" & name & \"=\" & value\nEnd Sub\n");
    // It logs whether an object was already found before it may set one, and it overwrites the
    // event's value after logging it, which the check on the caller's value relies on.
    AddExtension(
        "Sub AnyDocument_OnQueryObject(name, found)\n"
        "  Journal.Add \"ext:\" & name & \":\" & (found Is Nothing) & \":\" & AnyDocument.Name\n"
        "  If name = \"Theirs\" Then Set found = Journal\n"
        "End Sub\n"
        "Sub AnyDocument_OnUserEvent(name, value)\n"
        "  Journal.Add \"ext:\" & name & \"=\" & value\n  value = 0\nEnd Sub\n");
    host.StartDocumentProjects(document);
    ComPtr<IOmDocument> wrapper;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, wrapper.Put()), S_OK);

    auto [answer, found] = Request(*wrapper, "Theirs");
    EXPECT_EQ(answer, S_OK);
    EXPECT_TRUE(IsLog(found)) << "the extension's object";
    const std::string title = document.GetTitle();
    // The document's module leaves the object unset for "Theirs", so the extension logs True for
    // Is Nothing; the entries are joined with a space.
    EXPECT_EQ(Logged(), "own:Theirs ext:Theirs:True:" + title);
    log->entries.clear();
    std::tie(answer, found) = Request(*wrapper, "Mine");
    EXPECT_TRUE(IsLog(found));
    EXPECT_EQ(Logged(), "own:Mine ext:Mine:False:" + title) << "the extension sees what the module supplied";
    log->entries.clear();
    std::tie(answer, found) = Request(*wrapper, "Nobody's");
    // Both procedures run but neither sets an object, and that is answered with this error and a
    // null pointer.
    EXPECT_EQ(answer, IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_FALSE(found);

    log->entries.clear();
    Variant value = Variant::FromInt(7);
    EXPECT_EQ(Raise(*wrapper, "Ping", value), S_OK);
    // The extension logs 7 and then sets its parameter to 0; the caller's variant must still hold
    // the integer 7.
    EXPECT_EQ(Logged(), "own:Ping=7 ext:Ping=7");
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 7) << "the procedures change a copy";

    log->entries.clear();
    {
        // Lasts to the end of the block. With events off a request fails as if no procedure had
        // supplied an object, while a user event still succeeds.
        const ScopedEventsOff off;
        EXPECT_EQ(Request(*wrapper, "Theirs").first, IDE_OM_NO_OBJECT_FROM_HANDLER);
        EXPECT_EQ(Raise(*wrapper, "Ping", value), S_OK);
    }
    EXPECT_EQ(Logged(), "") << "nobody hears while events are off";
    EXPECT_TRUE(reported.empty());
}

TEST_F(ModelRaisedEvents, TheDiagramsRequestAndUserEventReachTheDiagramScopesOfTheDocumentAndTheExtensions) {
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    // The procedures take their prefix from the chart module's name, so the text is built around
    // whatever name the host found. They log without setting an object, which leaves the request
    // open for the document's scope.
    Write(project, module,
          "Sub " + module + "_OnQueryObject(name, found)\n  Journal.Add \"own:\" & name\nEnd Sub\n" + "Sub " + module +
              "_OnUserEvent(name, value)\n  Journal.Add \"own:\" & name\nEnd Sub\n");
    Write(project, "ThisDocument",
          "Sub AnyDiagram_OnQueryObject(name, found)\n"
          "  Journal.Add \"document:\" & name & \":\" & AnyDiagram.Name\n"
          "  Set found = Journal\n"
          "End Sub\n"
          "Sub AnyDiagram_OnUserEvent(name, value)\n  Journal.Add \"document:\" & name & \"=\" & value\nEnd Sub\n");
    // This logs False in the request, because the document's AnyDiagram procedure has already set
    // the journal as the object.
    AddExtension(
        "Sub AnyDiagram_OnQueryObject(name, found)\n  Journal.Add \"ext:\" & (found Is Nothing)\nEnd Sub\n"
        "Sub AnyDiagram_OnUserEvent(name, value)\n  Journal.Add \"ext:\" & name & \"=\" & value\nEnd Sub\n");
    host.StartDocumentProjects(document);
    ComPtr<IOmDiagram> wrapper;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, wrapper.Put()), S_OK);

    const auto [answer, found] = Request(*wrapper, "Page");
    EXPECT_EQ(answer, S_OK);
    EXPECT_TRUE(IsLog(found));
    // The order is the chart's own module, then ThisDocument, then the extension.
    EXPECT_EQ(Logged(), "own:Page document:Page:" + chart.GetName() + " ext:False");
    log->entries.clear();
    // A text value this time: the AnyDiagram procedures of the document and the extension must
    // both receive "on".
    Variant value = Variant::FromText("on");
    EXPECT_EQ(Raise(*wrapper, "Mode", value), S_OK);
    EXPECT_EQ(Logged(), "own:Mode document:Mode=on ext:Mode=on");
    EXPECT_TRUE(reported.empty());
}

}  // namespace
}  // namespace ledgrove
