// The Application's object lists: each diagram of a document once, the items taken over from another list, and an
// enumerator of the items of its time.
#include <gmock/gmock.h>

#include "application_fixture.h"
#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_events.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_object_list.h"
#include "automation/objectmodel/om_timer_handlers.h"
#include "automation/objectmodel/wrapper_port.h"
#include "automation/scripting/script_consent.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/data/textfields/text_field.h"
#include "core/data/textfields/variant_fields.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/line_types.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "core/ports/help_port.h"
#include "core/ports/user_port.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "ledgrove/extension.h"
#include "platform/base/com/com_object.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "resources/dispatch_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/windows.h"
#include "ui/common/help_library.h"
#include "ui/common/main_window_messages.h"
#include "ui/extensions/extension_manager.h"
#include "ui/extensions/ui_services.h"
#include "ui/shell/editor.h"
#include "ui/shell/output_window.h"
#include "ui/shell/percent_gauge.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::ApplicationTest;

// The fixture makes two object lists for one document and wrappers for its three diagrams. Tests
// change the lists through their COM interface and read them back with Items, which turns each
// entry into its position in `diagrams`, so an expected content is a short row of numbers such as
// 0, 2. Both lists belong to the same document, which is what lets one take over or drop the
// entries of the other.
class ObjectListTest : public ApplicationTest {
protected:
    ObjectListTest() {
        document = GetGrovApp().GetCurrentDocument();
        // The lists are made while the second and third charts do not exist yet, so adding those
        // later also shows that a list is not limited to the charts of its first moment.
        EXPECT_EQ(GetOmObjectList(document, kOmModelVersion, list.Put()), S_OK);
        EXPECT_EQ(GetOmObjectList(document, kOmModelVersion, other.Put()), S_OK);
        document->AddChart("Second");
        document->AddChart("Third");
        // The document already has one chart, and the two added above make three.
        for (int index = 0; index < 3; ++index) {
            // The conversion gives an empty pointer when the wrapper does not offer the interface,
            // hence the check after each step.
            diagrams.push_back(Port<WrapperPort>::Get().GetOmDiagram(document->GetChart(index)).As<IOmDiagram>());
            EXPECT_TRUE(diagrams.back());
        }
    }

    /// The positions in `diagrams` of the list's items, in its order.
    std::vector<int> Items(IOmObjectList& from) {
        std::vector<int> found;
        LONG count = 0;
        EXPECT_EQ(from.get_Count(&count), S_OK);
        // The list counts from 1, while `diagrams` counts from 0.
        for (LONG position = 1; position <= count; ++position) {
            ComPtr<IDispatch> item;
            EXPECT_EQ(from.get_Item(Variant::FromInt(position), item.Put()), S_OK);
            for (int index = 0; index < 3; ++index) {
                // COM promises a stable pointer for one object only for IUnknown; other interfaces
                // of the same object may have different addresses. Both sides are therefore asked
                // for IUnknown before they are compared. An item that is none of the three adds
                // nothing to the answer.
                if (QueryAs<IUnknown>(item.Get()) == QueryAs<IUnknown>(diagrams[index].Get()))
                    found.push_back(index);
            }
        }
        return found;
    }

    CGrovDoc* document = nullptr;
    ComPtr<IOmObjectList> list;
    ComPtr<IOmObjectList> other;
    std::vector<ComPtr<IOmDiagram>> diagrams;
};

TEST_F(ObjectListTest, HoldsEachDiagramOfItsDocumentOnce) {
    for (const auto& diagram : diagrams)
        EXPECT_EQ(list->Add(diagram.Get()), S_OK);
    // A second Add is reported as an error of its own and does not make a second entry, as the
    // contents checked below show.
    EXPECT_EQ(list->Add(diagrams[1].Get()), IDE_OM_ALREADY_IN_LIST);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(list->Remove(diagrams[1].Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    EXPECT_EQ(list->Remove(diagrams[1].Get()), IDE_OM_NOT_IN_LIST);
    // Two items are left, so 0 and 3 lie just outside the valid positions 1 and 2. The text "1" is
    // not turned into a number.
    for (const Variant& bad : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("1")}) {
        ComPtr<IDispatch> item;
        EXPECT_EQ(list->get_Item(bad, item.Put()), IDE_OM_ITEM_NOT_FOUND);
    }

    // An object that is no diagram, and a diagram of another document, are refused.
    ComPtr<IOmGrid> grid;
    ASSERT_EQ(application->get_Grid(grid.Put()), S_OK);
    // The cast passes a grid where the signature promises a diagram. Only the IUnknown methods,
    // with which each COM interface begins, fit such a pointer, so Add has to ask the object for
    // the diagram interface before it uses it as one.
    EXPECT_EQ(list->Add(reinterpret_cast<IOmDiagram*>(grid.Get())), E_INVALIDARG);
    ASSERT_TRUE(vbscript.Run("App.ExecuteCommand 53249")) << vbscript.DescribeError();
    CGrovDoc* another = GetGrovApp().GetCurrentDocument();
    // The foreign diagram below is only foreign if the command really made another document
    // current, so the test stops here otherwise.
    ASSERT_NE(another, document);
    const auto foreign = Port<WrapperPort>::Get().GetOmDiagram(another->GetChart(0)).As<IOmDiagram>();
    EXPECT_EQ(list->Add(foreign.Get()), IDE_OM_OTHER_DOCUMENT);
    // Neither refused object changed the list.
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    ComPtr<IOmDocument> parent;
    ASSERT_EQ(list->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(QueryAs<IUnknown>(parent.Get()),
              QueryAs<IUnknown>(Port<WrapperPort>::Get().GetOmDocument(*document).Get()));
}

TEST_F(ObjectListTest, TakesOverAndDropsTheItemsOfAnotherList) {
    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[2].Get()), S_OK);
    // Only the missing items join, and the call succeeds.
    EXPECT_EQ(list->AddItems(other.Get()), S_OK);
    // A null list counts as nothing to add and succeeds, unlike Add, which refuses a null diagram.
    EXPECT_EQ(list->AddItems(nullptr), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0, 2));
    EXPECT_EQ(other->Remove(diagrams[0].Get()), S_OK);
    EXPECT_EQ(other->Add(diagrams[1].Get()), S_OK);
    // At this point `list` holds 0 and 2, and `other` holds 2 and 1. Diagram 2 goes, and diagram
    // 1, which `list` does not have, is passed over without an error.
    EXPECT_EQ(list->RemoveItems(other.Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::ElementsAre(0));
    // A list that drops its own items drops them all.
    EXPECT_EQ(list->AddItems(other.Get()), S_OK);
    // The list is 0, 2, 1 here and is both the one being read and the one being emptied. Walking
    // it by index while it shrinks would take 0, then 1, and leave 2 behind.
    EXPECT_EQ(list->RemoveItems(list.Get()), S_OK);
    EXPECT_THAT(Items(*list), testing::IsEmpty());
    EXPECT_EQ(other->RemoveAll(), S_OK);
    // Emptying a list that is already empty succeeds as well.
    EXPECT_EQ(other->RemoveAll(), S_OK);
    EXPECT_THAT(Items(*other), testing::IsEmpty());
}

TEST_F(ObjectListTest, AnEnumeratorKeepsTheItemsOfItsTimeAndAClosedDocumentEndsTheList) {
    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    EXPECT_EQ(list->Add(diagrams[1].Get()), S_OK);
    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(list->get__NewEnum(enumerator.Put()), S_OK);
    // The enumerator exists before the list is emptied, so the two items fetched below can only
    // come from its own copy.
    EXPECT_EQ(list->RemoveAll(), S_OK);
    const auto items = enumerator.As<IEnumVARIANT>();
    ASSERT_TRUE(items);
    std::array<Variant, 3> fetched;
    ULONG count = 0;
    // Three items are asked for and two exist. Next hands over what it has, reports the number in
    // `count`, and tells the shortfall with S_FALSE instead of S_OK.
    EXPECT_EQ(items->Next(3, fetched.data(), &count), S_FALSE);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(fetched[1].vt, VT_DISPATCH);

    EXPECT_EQ(list->Add(diagrams[0].Get()), S_OK);
    // The fixture's references to the diagrams are let go before their document closes. After this
    // neither `document` nor Items may be used.
    diagrams.clear();
    test::CloseDiscardingChanges(main());
    LONG listed = 0;
    EXPECT_EQ(list->get_Count(&listed), E_UNEXPECTED);
    EXPECT_EQ(list->RemoveAll(), E_UNEXPECTED);
    // The closed document is noticed before the argument is looked at: with an open document the
    // same null gives E_INVALIDARG.
    EXPECT_EQ(list->Add(nullptr), E_UNEXPECTED);
}

}  // namespace
}  // namespace ledgrove
