// An embedded control's events reach the procedures `Name_Event` of its chart's module while the document's code may
// run and the control's code item is connected; its code is what a double-click on it opens.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "core/document/vba_helper.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "platform/base/com/variant.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

class ControlCodeTest : public MacroTest {
protected:
    /// A click on the box, as its primary verb is: it ticks and tells Click, then Change.
    static void Click(COleObject& control) { control.GetItem()->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, false); }

    FormControlServer server;
};

TEST_F(ControlCodeTest, AControlsEventsRunItsProceduresInItsChartsModuleWhileItsItemIsConnected) {
    COleObject& agree = AddFormControl("Agree");
    COleObject& unnamed = AddFormControl({});
    EXPECT_EQ(GetObjectCodeName(agree), "Agree");
    const std::string other = GetObjectCodeName(unnamed);
    EXPECT_EQ(other, "Control" + std::to_string(unnamed.GetId()));
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart),
          "Sub Agree_Click()\n  Journal.Add \"click\"\nEnd Sub\n"
          "Sub Agree_Change()\n  Journal.Add \"change\"\nEnd Sub\n"
          "Sub " +
              other + "_Click()\n  Err.Raise 5\nEnd Sub\n");
    host.StartDocumentProjects(document);
    Click(agree);
    EXPECT_EQ(Logged(), "click change");
    log->entries.clear();
    // A change by code is heard too.
    const ComPtr<IDispatch> control = agree.GetItem()->GetDispatch();
    ASSERT_TRUE(control);
    std::wstring value = L"Value";
    LPOLESTR names[] = {value.data()};
    DISPID id = DISPID_UNKNOWN;
    ASSERT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    Variant unticked = Variant::FromBool(false);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&unticked, &named, 1, 1};
    ASSERT_EQ(control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(Logged(), "change");

    // A procedure that fails is reported once the operation is over, and the control goes on.
    Click(unnamed);
    RunDeferredCalls();
    EXPECT_EQ(reported.size(), 1u);

    // Closed, its item hears nothing; connected again, it does.
    log->entries.clear();
    EXPECT_EQ(host.CloseObjectItem(agree), S_OK);
    Click(agree);
    EXPECT_EQ(Logged(), "");
    host.ConnectObjectItem(agree);
    Click(agree);
    EXPECT_EQ(Logged(), "click change");

    // Nothing of the document runs in design mode, nor once the control has left the chart.
    log->entries.clear();
    document.GetVbaHelper().SetDesignMode(true);
    Click(agree);
    document.GetVbaHelper().SetDesignMode(false);
    const Ref<COleObject> kept{&agree};
    chart.RemoveObject(agree);
    Click(agree);
    EXPECT_EQ(Logged(), "");
}

TEST_F(ControlCodeTest, AfterAReloadAControlsCodeRunsOnceThePersonAllowsTheDocumentsCode) {
    AddFormControl("Agree");
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart), "Sub Agree_Click()\n  Journal.Add \"click\"\nEnd Sub\n");
    const std::string path = test::TempPath("control_code.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        allow = allowed;
        log->entries.clear();
        CGrovDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        host.GetDocumentProject(reopened)->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
        const std::vector<CDiagramObject*> controls = ObjectsOf(reopened.GetChart(0), ObjectType::OleObject);
        ASSERT_EQ(controls.size(), 1u);
        Click(static_cast<COleObject&>(*controls.front()));
        EXPECT_EQ(Logged(), allowed ? "click" : "");
    }
}

}  // namespace
}  // namespace ledgrove
