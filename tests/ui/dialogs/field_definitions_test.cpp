// The field definitions dialog: the first state, adding and changing fields, the question before an edit is left,
// the check before values are lost, the document's table replaced for every page, and the work-time dialog.
#include <gmock/gmock.h>

#include "core/data/fields/field_access.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/fields/field_definitions_dialog.h"
#include "ui/shell/document_commands.h"
#include "ui/shell/editor_ports.h"
#include "ui/view/diagram_view_port.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Runs the field definitions and work-time dialogs on a test document, with queued handlers of a
// DialogDriver doing what a person would. The port below names the fixture's chart as the active
// one for code that asks for it. Edits stay in the dialog until OK, which replaces the document's
// field table and converts the values held by shapes; Cancel leaves the table alone. The tests
// read the outcome from the table, the values, the modified mark and the calls made to the diagram
// classes.
class ActiveChartPort final : public DiagramViewPort {
public:
    CChart* GetActiveChart() override { return chart; }
    CChart* chart = nullptr;
};

class FieldDefinitions : public ChartTest {
protected:
    FieldDefinitions() {
        test::UseOwnDesktop();
        // The port starts with no chart, so it has to be given one before a test opens a dialog.
        port.chart = &chart;
    }
    // Needs a selected row. With none, the index is CB_ERR, no text is copied and the zeroed
    // buffer gives an empty string.
    static std::string SelectedText(DialogAtHand& dialog, int combo) {
        HWND control = dialog.GetItem(combo);
        const auto index = ::SendMessageA(control, CB_GETCURSEL, 0, 0);
        char text[128]{};
        ::SendMessageA(control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Reads the value stored with the selected row, so a check does not depend on the wording
    // shown. With no selection the result is CB_ERR, which is -1.
    static LPARAM SelectedData(DialogAtHand& dialog, int combo) {
        HWND control = dialog.GetItem(combo);
        return ::SendMessageA(control, CB_GETITEMDATA, ::SendMessageA(control, CB_GETCURSEL, 0, 0), 0);
    }
    // Finds the row by its stored type and not by its place, so the order of the formats may
    // change without touching the tests. A type that is not in the list fails the test and leaves
    // the selection as it was.
    static void ChooseFormat(DialogAtHand& dialog, FieldType type) {
        HWND control = dialog.GetItem(IDC_FIELDS_FORMAT);
        for (LRESULT index = 0; index < ::SendMessageA(control, CB_GETCOUNT, 0, 0); ++index) {
            if (::SendMessageA(control, CB_GETITEMDATA, index, 0) == static_cast<LPARAM>(type)) {
                dialog.Select(IDC_FIELDS_FORMAT, static_cast<int>(index));
                return;
            }
        }
        ADD_FAILURE() << "no such format";
    }

    ActiveChartPort port;
    // Stands after the port it installs, so that it is destroyed first and withdraws the port
    // while that still exists.
    ScopedPort<ViewPort> installed{port};
    EditorUserPort messages;
    ScopedPort<UserPort> installedMessages{messages};
};

TEST_F(FieldDefinitions, AnEmptyTableOpensOnTheFirstNumberFormatAndAddsATypedField) {
    DialogDriver driver;
    driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
        EXPECT_EQ(SelectedData(dialog, IDC_FIELDS_FORMAT), static_cast<LPARAM>(FieldType::NumberWhole));
        EXPECT_EQ(::GetFocus(), dialog.GetItem(IDC_FIELDS_NAME));
        // Without a name there is nothing to add; typing one below switches the button on.
        EXPECT_FALSE(dialog.IsEnabled(IDC_FIELDS_ADD));
        dialog.SetText(IDC_FIELDS_NAME, "  Cost  ");
        // Only the blanks in front are removed while typing. Those at the end stay in the box, as
        // they may be followed by another word, and are gone from the stored name, which is
        // checked as \"Cost\" below.
        EXPECT_EQ(dialog.GetItemText(IDC_FIELDS_NAME), "Cost  ") << "leading blanks go at once";
        EXPECT_TRUE(dialog.IsEnabled(IDC_FIELDS_ADD));
        ChooseFormat(dialog, FieldType::Currency);
        // The format chosen belongs to another family than the one the dialog opened on, and the
        // family box has to follow it.
        EXPECT_EQ(SelectedData(dialog, IDC_FIELDS_FAMILY), static_cast<LPARAM>(FieldFamily::Currency));
        EXPECT_EQ(SelectedText(dialog, IDC_FIELDS_METHOD), "Sum") << "a new currency field is totalled";
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "field-definitions").empty());
        dialog.Press(IDC_FIELDS_ADD);
        EXPECT_EQ(::SendMessageA(dialog.GetItem(IDC_FIELDS_LIST), LB_GETCOUNT, 0, 0), 1);
        dialog.Press(IDOK);
    });
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 1);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(document.GetFieldTemplates().templates.size(), 1U);
    const FieldTemplate& cost = document.GetFieldTemplates().templates[0];
    EXPECT_EQ(cost.name, "Cost");
    EXPECT_EQ(cost.type, FieldType::Currency);
    EXPECT_EQ(cost.method, AccumulationMethod::Sum);
}

TEST_F(FieldDefinitions, ASameNameOfTheSameFamilyIsAChangeAndLeavingItAsksFirst) {
    // This reference is also read after the dialog has closed: OK changes the contents of the
    // document's table, not which object holds them.
    FieldTemplateTable& table = document.GetFieldTemplates();
    AddFieldTemplate(table, {.name = "Cost", .type = FieldType::Currency});
    AddFieldTemplate(table, {.name = "Hours", .type = FieldType::Hours});
    DialogDriver driver;
    driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_FIELDS_NAME), "Cost");
        // Currency and CurrencyWhole share a family, so with the name unchanged this is an edit of
        // Cost and only Change is offered.
        ChooseFormat(dialog, FieldType::CurrencyWhole);
        EXPECT_TRUE(dialog.IsEnabled(IDC_FIELDS_CHANGE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_FIELDS_ADD));
        ChooseFormat(dialog, FieldType::NumberWhole);
        EXPECT_TRUE(dialog.IsEnabled(IDC_FIELDS_ADD)) << "the same name in another family is a new field";
        // Goes back to the same family, so that an unsaved change to Cost is pending when the
        // other row is selected.
        ChooseFormat(dialog, FieldType::CurrencyWhole);
        std::string question;
        // Queued ahead of the selection, because the question comes up while the row is being
        // changed. No drops the edit and lets the selection move on to Hours.
        driver.ExpectMessageBox(IDNO, &question);
        dialog.Select(IDC_FIELDS_LIST, 1);
        EXPECT_EQ(question, "Save the changes to the field \"Cost\"?");
        EXPECT_EQ(dialog.GetItemText(IDC_FIELDS_NAME), "Hours");
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 0);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(table.templates[0].type, FieldType::Currency) << "Cancel changes nothing";
}

TEST_F(FieldDefinitions, AChangePressedFromTheKeyboardGivesTheFocusToTheNameWhereEnterPressesOk) {
    FieldTemplateTable& table = document.GetFieldTemplates();
    AddFieldTemplate(table, {.name = "Cost", .type = FieldType::Currency});
    DialogDriver driver;
    driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
        ChooseFormat(dialog, FieldType::CurrencyWhole);
        ::SetFocus(dialog.GetItem(IDC_FIELDS_CHANGE));
        dialog.Press(IDC_FIELDS_CHANGE);
        EXPECT_FALSE(dialog.IsEnabled(IDC_FIELDS_CHANGE)) << "nothing is left to change";
        EXPECT_EQ(::GetFocus(), dialog.GetItem(IDC_FIELDS_NAME)) << "the focus left on a disabled button takes no key";
        // DM_GETDEFID returns the button's identifier in the low word and a flag in the high word,
        // hence LOWORD.
        EXPECT_EQ(LOWORD(::SendMessageA(dialog.GetHwnd(), DM_GETDEFID, 0, 0)), IDOK);
        dialog.Press(IDOK);
    });
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 1);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(table.templates[0].type, FieldType::CurrencyWhole);
}

/// A cursor's masks: each load of a resource cursor may make a handle of its own.
std::vector<BYTE> CursorImage(HCURSOR cursor) {
    ICONINFO info{};
    // No cursor, or one that cannot be read, gives an empty image.
    if (!cursor || !::GetIconInfo(cursor, &info))
        return {};
    BITMAP bitmap{};
    ::GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
    // The size is bytes per row times rows. A mask 32 pixels wide and 32 high takes 4 bytes a row,
    // 128 in all; a monochrome cursor of that size stacks two masks, so 64 rows make 256.
    std::vector<BYTE> bits(static_cast<std::size_t>(bitmap.bmWidthBytes) * bitmap.bmHeight);
    ::GetBitmapBits(info.hbmMask, static_cast<LONG>(bits.size()), bits.data());
    ::DeleteObject(info.hbmMask);
    // GetIconInfo hands over bitmaps that the caller must delete. A monochrome cursor has no
    // colour bitmap, so this one may be null.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return bits;
}

TEST_F(FieldDefinitions, DraggingAFieldMovesItWithItsOwnPointerAndOkKeepsTheOrder) {
    FieldTemplateTable& table = document.GetFieldTemplates();
    for (const char* name : {"Cost", "Hours", "Owner"})
        AddFieldTemplate(table, {.name = name, .type = FieldType::Text});
    const std::vector<BYTE> dragCursor =
        CursorImage(::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(IDC_FIELD_DRAG_CURSOR)));
    // An empty image would make the comparisons below meaningless, as any cursor that failed to
    // load would equal it.
    ASSERT_FALSE(dragCursor.empty());
    DialogDriver driver;
    driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
        HWND list = dialog.GetItem(IDC_FIELDS_LIST);
        // The rectangle is in the list's client coordinates, the same ones the mouse messages
        // carry. It is asked for at each call, so it holds for the rows as they then stand.
        const auto center = [&](int item) {
            RECT rect{};
            ::SendMessageA(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
            return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        };
        const Point from = center(0);
        const HCURSOR arrow = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        // A known pointer is set before the press, so that the release can be checked to bring
        // back exactly this one. The former pointer is kept and restored after the check.
        const HCURSOR before = ::SetCursor(arrow);
        test::SendMouse(list, WM_LBUTTONDOWN, from, MK_LBUTTON);
        test::SendMouse(list, WM_MOUSEMOVE, from + Point{0, 1}, MK_LBUTTON);
        EXPECT_NE(CursorImage(::GetCursor()), dragCursor) << "a pixel is not yet a drag";
        test::SendMouse(list, WM_MOUSEMOVE, center(1), MK_LBUTTON);
        EXPECT_EQ(CursorImage(::GetCursor()), dragCursor);
        // Cost starts at row 0, passes Hours at row 1 and then Owner at row 2, which leaves Hours,
        // Owner, Cost.
        test::SendMouse(list, WM_MOUSEMOVE, center(2), MK_LBUTTON);
        test::SendMouse(list, WM_LBUTTONUP, center(2));
        EXPECT_EQ(::GetCursor(), arrow) << "the release gives the pointer back";
        EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
        // Although the mouse was pressed in the list, the focus ends in the name field, ready for
        // the moved field to be edited.
        EXPECT_EQ(::GetFocus(), dialog.GetItem(IDC_FIELDS_NAME));
        EXPECT_EQ(dialog.GetItemText(IDC_FIELDS_NAME), "Cost");
        ::SetCursor(before);

        // Held below the list, the field moves on one place at once and one more at each tick, up to the end.
        RECT client{};
        ::GetClientRect(list, &client);
        // Row 0 is now Hours. Leaving the list downwards gives Owner, Hours, Cost, and the first
        // tick gives Owner, Cost, Hours.
        test::SendMouse(list, WM_LBUTTONDOWN, center(0), MK_LBUTTON);
        test::SendMouse(list, WM_MOUSEMOVE, {center(0).x, client.bottom + 4}, MK_LBUTTON);
        EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
        // The list's scrolling timer; the pointer that the system moves meanwhile is not the test's.
        ::SendMessageA(list, WM_TIMER, 2, 0);
        EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
        ::SendMessageA(list, WM_TIMER, 2, 0);
        test::SendMouse(list, WM_LBUTTONUP, {center(0).x, client.bottom + 4});
        // The second tick found the field already in the last place and left it there.
        EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
        dialog.Press(IDOK);
    });
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 1);
    EXPECT_TRUE(driver.AllAnswered());
    std::vector<std::string> names;
    for (const FieldTemplate& field : table.templates)
        names.push_back(field.name);
    // The order after both drags, which reached the document's table only with OK.
    EXPECT_THAT(names, testing::ElementsAre("Owner", "Cost", "Hours"));
}

TEST_F(FieldDefinitions, RetypingAFieldThatHoldsValuesAsksAndOkConvertsTheValuesOfEveryPage) {
    FieldTemplateTable& table = document.GetFieldTemplates();
    const FieldId id = AddFieldTemplate(table, {.name = "Label", .type = FieldType::Text});
    // A page that is not the active one, to show that the conversion goes through the whole
    // document.
    CChart& second = document.AddChart("Second");
    CShape& other = AddShape(second, {1000, 1000, 2440, 1720});
    CShape& here = AddShapeAt(0);
    CFieldAccess{document}.SetValue(other, id, "12");
    CFieldAccess{document}.SetValue(here, id, "7");
    // No has to come first and leave the field as Text; otherwise the second pass would find no
    // type left to change. Yes then lets the conversion through.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        DialogDriver driver;
        driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
            ChooseFormat(dialog, FieldType::NumberTwoDecimals);
            dialog.Press(IDC_FIELDS_CHANGE);
            std::string warning;
            // The box appears inside the press of OK, so its answer is queued before and its text
            // is there to read once the press returns.
            driver.ExpectMessageBox(static_cast<int>(answer), &warning);
            dialog.Press(IDOK);
            EXPECT_THAT(warning, testing::HasSubstr("lost or converted"));
            if (answer == Answer::No) {
                EXPECT_TRUE(::IsWindow(dialog.GetHwnd())) << "No keeps the dialog open";
                // After No the dialog is still running, and without this press the call that
                // opened it would not return.
                dialog.Press(IDCANCEL);
            }
        });
        // The result is not checked here because the two passes end differently, one with Cancel
        // and one with OK.
        RunFieldDefinitionsDialog(nullptr, 0);
        EXPECT_TRUE(driver.AllAnswered());
    }
    EXPECT_EQ(table.templates[0].type, FieldType::NumberTwoDecimals);
    // Text \"12\" becomes a number with two decimals and reads \"12.00\".
    EXPECT_EQ(CFieldAccess::GetValueText(other, id), "12.00") << "the page that was not active follows the table";
    EXPECT_EQ(CFieldAccess::GetValueText(here, id), "7.00");
}

TEST_F(FieldDefinitions, AValueThatOnlyAnEntityHoldsIsAskedAboutToo) {
    FieldTemplateTable& table = document.GetFieldTemplates();
    const FieldId id = AddFieldTemplate(table, {.name = "Label", .type = FieldType::Text});
    const Ref<CEntity> entity = CreateEntity(AddShapeAt(0));
    // The entity enters the simulation data inside a transaction, which is ended before its value
    // is set and the dialog opens.
    CEntityTransaction edit{chart, kNoUndoLabel, EntityEdit::Insert, *entity};
    ASSERT_TRUE(edit.Begin());
    document.GetSimulationData().AddEntity(*entity);
    edit.End();
    // The value is given to the entity alone and to no shape, so a check that looked only at the
    // pages' shapes would not ask.
    ASSERT_TRUE(CFieldAccess{document}.SetValue(*entity, id, "7"));
    DialogDriver driver;
    driver.Expect(IDD_FIELD_DEFINITIONS, [&](DialogAtHand& dialog) {
        ChooseFormat(dialog, FieldType::DateShort);
        dialog.Press(IDC_FIELDS_CHANGE);
        std::string warning;
        driver.ExpectMessageBox(IDNO, &warning);
        dialog.Press(IDOK);
        EXPECT_THAT(warning, testing::HasSubstr("lost or converted"));
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 0);
    EXPECT_TRUE(driver.AllAnswered());
    // No followed by Cancel leaves the value exactly as it was.
    EXPECT_EQ(CFieldAccess::GetValueText(*entity, id), "7");
}

TEST_F(FieldDefinitions, TheWorkTimeIsLimitedAsItIsTypedAndStoredInTheChart) {
    DialogDriver driver;
    driver.Expect(IDD_WORK_TIME, [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_WORK_HOURS), "8");
        EXPECT_EQ(dialog.GetItemText(IDC_WORK_DAYS), "5");
        dialog.SetText(IDC_WORK_HOURS, "30");
        // 30 is brought down to 24, the hours in a day, as soon as it is typed and not first at
        // OK.
        EXPECT_EQ(dialog.GetItemText(IDC_WORK_HOURS), "24");
        dialog.SetText(IDC_WORK_DAYS, "4");
        dialog.Press(IDOK);
    });
    // Cleared just before the dialog, so that the mark found afterwards comes from the dialog's
    // OK.
    document.SetModifiedFlag(false);
    CWorkTimeDlg dialog{document, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetSettings().hoursPerDay, 24);
    EXPECT_EQ(chart.GetSettings().daysPerWeek, 4);
    EXPECT_TRUE(document.IsModified()) << "a changed work time is saved with the chart";

    // OK with the numbers as they were changes nothing to save.
    document.SetModifiedFlag(false);
    driver.Expect(IDD_WORK_TIME, [&](DialogAtHand& atHand) { atHand.Press(IDOK); });
    // A fresh dialog starts from the stored 24 and 4, and OK gives the same numbers back.
    CWorkTimeDlg again{document, nullptr};
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(document.IsModified());
}

/// The classes that the object model tells that the custom data was set up, with the number of fields and the value of
/// the watched field of the watched shape that they found then.
class ClassesTold final : public WrapperPort {
public:
    // Keeps references to the document and the shape, so both must outlive this object.
    ClassesTold(CGrovDoc& document, const CShape& watched, FieldId field)
        : m_document(document), m_watched(watched), m_field(field) {}
    // Copies the field count and the value at the moment of the call. Reading them after the
    // dialog would not show whether the class was told before or after the table and the total
    // were brought up to date.
    void OnSetupCustomDataFinished(CDiagramClass& diagramClass) override {
        told.push_back({&diagramClass, m_document.GetFieldTemplates().templates.size(),
                        CFieldAccess::GetValueText(m_watched, m_field).value_or("none")});
    }
    struct Told {
        // Compared by address, so a match means the same class object and not merely an equal one.
        CDiagramClass* diagramClass;
        std::size_t fields;
        std::string watched;
        bool operator==(const Told&) const = default;
        // GoogleTest finds this by its name and uses it to print a readable record when a
        // comparison fails.
        friend void PrintTo(const Told& told, std::ostream* out) {
            *out << told.diagramClass << " with " << told.fields << " fields, watched " << told.watched;
        }
    };
    std::vector<Told> told;

private:
    CGrovDoc& m_document;
    const CShape& m_watched;
    FieldId m_field;
};

TEST_F(FieldDefinitions, SetupCustomDataTellsEveryClassInTheDocumentsOrderOnlyOnceThePersonConfirmed) {
    CDiagramClass& first = chart.GetDiagramClass();
    CDiagramClass& second = document.GetDiagramClassList().AddDiagramClass(GUID{0x5E7DA7A, 1, 1, {}});
    // The expected order of the calls rests on this: the chart's own class stands first and the
    // added one follows.
    ASSERT_EQ(document.GetDiagramClassList().GetClasses().front().Get(), &first);
    // A shape that stands for another page, whose total the dialog's OK brings in before the classes hear of it.
    const FieldId amount =
        AddFieldTemplate(document.GetFieldTemplates(),
                         {.name = "Amount", .type = FieldType::NumberWhole, .method = AccumulationMethod::Sum});
    CChart& detail = document.AddChart("Detail");
    // The only amount on Detail is 4, so the sum that the link brings to the summary shape is 4
    // too.
    ASSERT_TRUE(CFieldAccess{document}.SetValue(AddShape(detail, {1000, 1000, 2440, 1720}), amount, "4"));
    CShape& summary = AddShapeAt(1);
    auto link = std::make_unique<CLink>();
    link->SetChartName("Detail");
    link->SetAccumulateData(true);
    // The array takes over the link; the local pointer is empty from here on.
    summary.GetLinks()->Add(std::move(link));
    ClassesTold classes{document, summary, amount};
    // Installed only now, so that nothing done while the document was being prepared is recorded.
    const ScopedPort<WrapperPort> installedClasses{classes};
    EventLog events;
    CDocumentCommandTarget target{document};
    EXPECT_TRUE(target.QueryCommand(cmd::kSetupCustomData).IsEnabled());
    DialogDriver driver;

    driver.Expect(IDD_FIELD_DEFINITIONS, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kSetupCustomData));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(classes.told.empty()) << "a cancelled dialog tells nobody";
    // The event is counted although the dialog was cancelled, which is why it cannot stand for a
    // confirmed change.
    EXPECT_EQ(events.Count({ChartEvent::OnFieldDefinitionsChange}), 1) << "the chart hears of it before the dialog";

    driver.Expect(IDD_FIELD_DEFINITIONS, [](DialogAtHand& dialog) {
        dialog.SetText(IDC_FIELDS_NAME, "Cost");
        dialog.Press(IDC_FIELDS_ADD);
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kSetupCustomData));
    EXPECT_TRUE(driver.AllAnswered());
    using Told = std::vector<ClassesTold::Told>;
    // Amount was there and Cost has been added, which makes 2 fields; the watched value is the 4
    // from Detail.
    EXPECT_EQ(classes.told, (Told{{&first, 2, "4"}, {&second, 2, "4"}}))
        << "after the fields were replaced and the linked page's total came in, in the list's order";

    // The data page of the Shape Properties sheet opens the dialog without the command: the classes hear it too.
    classes.told.clear();
    driver.Expect(IDD_FIELD_DEFINITIONS, [](DialogAtHand& dialog) { dialog.Press(IDOK); });
    // No field is edited this time, yet OK alone is enough for both classes to be told again.
    EXPECT_EQ(RunFieldDefinitionsDialog(nullptr, 0), 1);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(classes.told, (Told{{&first, 2, "4"}, {&second, 2, "4"}}));

    classes.told.clear();
    {
        // Events are off only within this block. The dialog still opens and is confirmed, so the
        // silence comes from the switch and not from a command that did not run.
        const ScopedEventsOff off;
        driver.Expect(IDD_FIELD_DEFINITIONS, [](DialogAtHand& dialog) { dialog.Press(IDOK); });
        EXPECT_TRUE(target.ExecuteCommand(cmd::kSetupCustomData));
        EXPECT_TRUE(driver.AllAnswered());
    }
    EXPECT_TRUE(classes.told.empty()) << "nothing is told while events are off";

    // The veto meets the event sent before the dialog, so the command ends there. It still returns
    // true, and the table keeps its 2 fields.
    events.Veto({ChartEvent::OnFieldDefinitionsChange});
    EXPECT_TRUE(target.ExecuteCommand(cmd::kSetupCustomData));
    EXPECT_TRUE(driver.GetUnexpected().empty()) << "a vetoed command shows no dialog";
    EXPECT_TRUE(classes.told.empty());
    EXPECT_EQ(document.GetFieldTemplates().templates.size(), 2U);
}

}  // namespace
}  // namespace ledgrove
