// A diagram's layers through the dual model: adding under a name of its own, finding by name or position, making
// current, hiding and locking with their limits, moving, deleting, and the diagram's layer events in scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/layers/layer.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Exercises a chart's layers through the diagram's wrapper and the layer collection it gives out,
// first directly and then from scripts that listen to layer events. Add and Item make the calls
// and check the result code, while the chart itself is asked for order, current layer and flags.
// Positions in the object model start at 1 and those in the chart at 0, so the same layer has two
// numbers in these tests.
class LayerObjects : public DocumentFixture {
protected:
    // The body runs after the members are built, so the port is already installed when the first
    // wrappers are made.
    LayerObjects() {
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, m_diagram.Put()), S_OK);
        EXPECT_EQ(m_diagram->get_Layers(m_layers.Put()), S_OK);
    }

    // The flags go in as locked, visible and printable; the last is fixed to true here. A caller
    // that expects a refusal passes its code, and the name is printed if the result differs.
    ComPtr<IOmLayer> Add(const char* name, bool locked = false, bool visible = true, HRESULT expected = S_OK) {
        ComPtr<IOmLayer> layer;
        EXPECT_EQ(m_layers->Add(MakeBstr(name).get(), locked ? VARIANT_TRUE : VARIANT_FALSE,
                                visible ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_TRUE, layer.Put()),
                  expected)
            << name;
        return layer;
    }
    // Takes a raw VARIANT because the type of the index matters as well as its value.
    ComPtr<IOmLayer> Item(const VARIANT& index, HRESULT expected = S_OK) {
        ComPtr<IOmLayer> layer;
        EXPECT_EQ(m_layers->get_Item(index, layer.Put()), expected);
        return layer;
    }
    std::int16_t IndexOf(IOmLayer& layer) {
        SHORT index = -1;
        EXPECT_EQ(layer.get_Index(&index), S_OK);
        return index;
    }
    // Reads the chart directly, in its own order, so that a fault in the wrappers cannot hide a
    // wrong order.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int position = 0; position < chart.GetLayerCount(); ++position)
            names.push_back(chart.GetLayer(position)->GetName());
        return names;
    }

    // Declared before the wrappers, so that on destruction the wrappers are let go while the port
    // is still installed.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDiagram> m_diagram;
    ComPtr<IOmLayers> m_layers;
};

TEST_F(LayerObjects, AddsLayersUnderNamesOfTheirOwnAndFindsThem) {
    const std::string first = chart.GetLayer(0)->GetName();
    const ComPtr<IOmLayer> notes = Add("Notes");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);  // visible and unlocked: current
    Add("Notes", false, true, IDE_OM_NAME_IN_USE);
    // Names are compared with their case, so "notes" is free although "Notes" is taken.
    const ComPtr<IOmLayer> other = Add("notes");
    const ComPtr<IOmLayer> hidden = Add("Hidden", false, false);
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 2);  // stays where it was
    // An empty name is accepted, and the layer is given one that is not empty.
    const ComPtr<IOmLayer> unnamed = Add("");
    EXPECT_THAT(Names(), testing::ElementsAre(first, "Notes", "notes", "Hidden", testing::Not(testing::IsEmpty())));

    LONG count = 0;
    EXPECT_EQ(m_layers->get_Count(&count), S_OK);
    // The first layer and four additions; the refused second "Notes" left nothing behind.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Item(Variant::FromText("Notes")).Get(), notes.Get());
    // Number 2 is the layer at position 1 in the chart, and both ways of finding it give the
    // wrapper that Add returned.
    EXPECT_EQ(Item(Variant::FromInt(2)).Get(), notes.Get());
    EXPECT_EQ(IndexOf(*hidden.Get()), 4);
    Item(Variant::FromText("NOTES"), IDE_OM_ITEM_NOT_FOUND);
    // With five layers the valid numbers are 1 to 5, so 0 and 6 lie just outside.
    Item(Variant::FromInt(0), IDE_OM_ITEM_NOT_FOUND);
    Item(Variant::FromInt(6), IDE_OM_ITEM_NOT_FOUND);
    // A floating-point 1 finds nothing although number 1 exists: the variant's type is not
    // converted.
    const Variant real = Variant::FromDouble(1);
    Item(real, IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IOmLayer> active;
    ASSERT_EQ(m_diagram->get_ActiveLayer(active.Put()), S_OK);
    // The unnamed layer was the last one added visible and unlocked, which made it current.
    EXPECT_EQ(active.Get(), unnamed.Get());
    chart.SetEditAllLayers(true);
    ASSERT_EQ(m_diagram->get_ActiveLayer(active.Put()), S_OK);
    EXPECT_EQ(active.Get(), unnamed.Get()) << "editing all layers keeps the current layer";
    chart.SetEditAllLayers(false);
    chart.SetMasterLayerCurrent(true);
    ASSERT_EQ(m_diagram->get_ActiveLayer(active.Put()), S_OK);
    EXPECT_EQ(IndexOf(*active.Get()), 0);  // the master layer
    // While the master layer is current, no layer can be added and an ordinary one cannot be made
    // current.
    Add("While master", false, true, E_UNEXPECTED);
    EXPECT_EQ(notes->Activate(), IDE_OM_LAYER_CANNOT_BE_CURRENT);
}

TEST_F(LayerObjects, WhatTheMasterLayerForbidsIsToldByTheCodeAloneAndARefusedLayerIsNoFailure) {
    // GetErrorInfo answers S_FALSE when the thread holds no error object. Asking also removes one
    // that is there, so one check does not disturb the next.
    const auto withoutInformation = [] {
        ComPtr<IErrorInfo> information;
        return ::GetErrorInfo(0, information.Put()) == S_FALSE;
    };
    const ComPtr<IOmLayer> notes = Add("Notes");
    chart.SetMasterLayerCurrent(true);
    // Taken while the master layer is current, because ActiveLayer is what hands it out; the
    // wrapper is used again after the switch back.
    ComPtr<IOmLayer> master;
    ASSERT_EQ(m_diagram->get_ActiveLayer(master.Put()), S_OK);
    Add("While master", false, true, E_UNEXPECTED);
    EXPECT_TRUE(withoutInformation());
    // The three methods share a signature, so a pointer to member runs the same check on each.
    for (HRESULT (STDMETHODCALLTYPE IOmLayer::*change)() :
         {&IOmLayer::Delete, &IOmLayer::MoveBack, &IOmLayer::MoveForward}) {
        EXPECT_EQ((notes.Get()->*change)(), E_UNEXPECTED);
        EXPECT_TRUE(withoutInformation());
    }
    // The master layer itself has no place in the order to move from.
    chart.SetMasterLayerCurrent(false);
    // A different code from the one above: E_UNEXPECTED while the master layer is current, E_FAIL
    // for moving the master layer itself.
    EXPECT_EQ(master->MoveForward(), E_FAIL);
    EXPECT_TRUE(withoutInformation());
    // None of the refused calls has deleted or moved the layer.
    EXPECT_THAT(Names(), testing::ElementsAre(testing::_, "Notes"));

    // A layer that the history, busy undoing, refuses is no failure: the object handed out stands for no layer.
    HRESULT answered = E_FAIL;
    // Declared outside the callback so that the object can be examined after the undo has
    // finished.
    ComPtr<IOmLayer> refused;
    ASSERT_TRUE(CallWhileUndoing(document, [&] {
        answered = m_layers->Add(MakeBstr("Refused").get(), VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE, refused.Put());
    }));
    EXPECT_EQ(answered, S_OK);
    ASSERT_TRUE(refused);
    BSTR name = nullptr;
    EXPECT_EQ(refused->get_Name(&name), E_UNEXPECTED);
    // The first layer and "Notes": the refused one was not added, although Add answered S_OK.
    EXPECT_EQ(chart.GetLayerCount(), 2);
}

TEST_F(LayerObjects, OnlyAVisibleUnlockedLayerBecomesCurrentAndTheCurrentOneStaysEditable) {
    const ComPtr<IOmLayer> first = Item(Variant::FromInt(1));
    const ComPtr<IOmLayer> hidden = Add("Hidden", false, false);
    const ComPtr<IOmLayer> locked = Add("Locked", true, true);
    // Neither addition took over as current: one layer is hidden, the other locked.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
    EXPECT_EQ(hidden->Activate(), IDE_OM_LAYER_CANNOT_BE_CURRENT);
    EXPECT_EQ(locked->Activate(), IDE_OM_LAYER_CANNOT_BE_CURRENT);
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);

    // The current layer can be neither hidden nor locked, and the refusal leaves its flag as it
    // was.
    EXPECT_EQ(first->put_Visible(VARIANT_FALSE), IDE_OM_NOT_ON_CURRENT_LAYER);
    EXPECT_EQ(first->put_Locked(VARIANT_TRUE), IDE_OM_NOT_ON_CURRENT_LAYER);
    EXPECT_TRUE(chart.GetLayer(0)->IsVisible());
    EXPECT_EQ(hidden->put_Visible(VARIANT_TRUE), S_OK);
    EXPECT_EQ(hidden->Activate(), S_OK);
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
    // Activate came after the showing, yet a single Undo takes the showing back, so making a layer
    // current added no step in between.
    ASSERT_TRUE(Undo());  // showing it was one step
    EXPECT_FALSE(chart.GetLayer(1)->IsVisible());

    // A lock does not stop the layer's own name or printable flag from being changed.
    EXPECT_EQ(locked->put_Name(MakeBstr("Fixed").get()), S_OK);
    EXPECT_EQ(chart.GetLayer(2)->GetName(), "Fixed");
    EXPECT_EQ(locked->put_Printable(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(chart.GetLayer(2)->IsPrintable());
}

TEST_F(LayerObjects, AnotherLayersLockIsItsFlagAloneWithNoStepOfTheHistory) {
    const ComPtr<IOmLayer> locked = Add("Locked", true, true);
    ASSERT_EQ(chart.GetLayerCount(), 2);
    // Had either change of the lock been recorded, the Undo below would take that back and the
    // count would stay at 2.
    EXPECT_EQ(locked->put_Locked(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(chart.GetLayer(1)->IsLocked());
    EXPECT_EQ(locked->put_Locked(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(chart.GetLayer(1)->IsLocked());
    // The last step is still the layer's adding.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetLayerCount(), 1);
}

TEST_F(LayerObjects, AddingAHiddenOrLockedLayerIsUndoneAndRedoneWithTheCurrentLayerKept) {
    // The first pass adds a hidden, unlocked layer and the second a visible, locked one. The
    // second starts with the first pass's layer in place, since that was redone.
    for (const bool locked : {false, true}) {
        const int current = chart.GetCurrentLayerIndex();
        const Bytes before = GetRecords(chart);
        Add(locked ? "Locked" : "Hidden", locked, /*visible=*/locked);
        const Bytes after = GetRecords(chart);
        // Checked after the addition and again after the redo, because redoing must not make the
        // layer current either.
        EXPECT_EQ(chart.GetCurrentLayerIndex(), current);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(GetRecords(chart), before);
        ASSERT_TRUE(Redo());
        EXPECT_EQ(chart.GetCurrentLayerIndex(), current) << locked;
        EXPECT_EQ(GetRecords(chart), after);
    }
}

TEST_F(LayerObjects, MovesAPlaceAtATimeAndDeletesForGood) {
    const ComPtr<IOmLayer> first = Item(Variant::FromInt(1));
    const ComPtr<IOmLayer> second = Add("Second");
    const ComPtr<IOmLayer> third = Add("Third");
    // At the ends of the order a move answers S_OK and does nothing, so a script need not test for
    // them.
    EXPECT_EQ(first->MoveBack(), S_OK);  // already first: nothing moves
    EXPECT_EQ(third->MoveForward(), S_OK);
    EXPECT_EQ(IndexOf(*first.Get()), 1);
    EXPECT_EQ(third->MoveBack(), S_OK);
    // From first, Second, Third the move gives first, Third, Second: Third is now number 2, at
    // position 1 in the chart.
    EXPECT_EQ(IndexOf(*third.Get()), 2);
    EXPECT_EQ(IndexOf(*second.Get()), 3);
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);  // the moved layer is current
    EXPECT_TRUE(document.IsModified());

    AddShapeAt(0);  // on the current layer, the third
    // Deleting the layer takes its shape along, and the single Undo below brings both back.
    EXPECT_EQ(third->Delete(), S_OK);
    EXPECT_EQ(chart.GetLayerCount(), 2);
    BSTR name = nullptr;
    // The wrapper outlives its layer; calls on it then fail with E_UNEXPECTED.
    EXPECT_EQ(third->get_Name(&name), E_UNEXPECTED);
    EXPECT_EQ(third->Activate(), E_UNEXPECTED);
    EXPECT_EQ(chart.GetObjectCount(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetLayerCount(), 3);
    EXPECT_EQ(chart.GetObjectCount(), 1);
    EXPECT_EQ(third->Activate(), E_UNEXPECTED);  // the layer brought back is another
}

TEST_F(LayerObjects, EditAllLayersSwitchesAsOneStepOnlyWhenItChanges) {
    VARIANT_BOOL all = VARIANT_TRUE;
    EXPECT_EQ(m_layers->get_EditAllLayers(&all), S_OK);
    EXPECT_EQ(all, VARIANT_FALSE);
    // Writing the value that is already set must not leave an empty step in the history.
    EXPECT_EQ(m_layers->put_EditAllLayers(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    EXPECT_EQ(m_layers->put_EditAllLayers(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(chart.GetEditAllLayers());
}

class ScriptedLayers : public LayerObjects {
protected:
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Page", m_diagram.Get());
        // Connects procedures named Page_ followed by the event's name to the diagram's events, so
        // the name must match that of the object added above.
        host.BindEvents("Page");
    }
};

/// The page's layer events, each told into `heard`.
constexpr const char* kLayerListeners =
    "Dim heard\n"
    "Sub Page_OnLayerAdd(Layer) : heard = heard & \"add \" & Layer.Name & \";\" : End Sub\n"
    "Sub Page_OnLayerChange(OldName, Layer)\n"
    "    heard = heard & OldName & \">\" & Layer.Name & \";\"\n"
    "End Sub\n"
    "Sub Page_OnLayerDelete(Index) : heard = heard & \"delete \" & Index & \";\" : End Sub\n";

using VBScriptLayers = InVBScript<ScriptedLayers>;
using JScriptLayers = InJScript<ScriptedLayers>;

TEST_F(VBScriptLayers, HearsALayerAddedRenamedAndDeleted) {
    // On Error Resume Next stands just before the last addition, so a failure in the earlier lines
    // still makes Run fail. That addition reuses the active layer's name and is refused.
    ASSERT_TRUE(m_host.Run(std::string{kLayerListeners} + "Set notes = Page.Layers.Add(\"Notes\", False, True, True)\n"
                                                          "notes.Name = \"Remarks\"\n"
                                                          "Page.Layers(\"Remarks\").Delete\n"
                                                          "On Error Resume Next\n"
                                                          "Page.Layers.Add Page.ActiveLayer.Name, False, True, True\n"
                                                          "taken = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // The deletion reports the number 2, counted from 1, where the other two events pass the layer
    // itself.
    EXPECT_EQ(Evaluate("heard"), "add Notes;Notes>Remarks;delete 2;");
    EXPECT_EQ(Evaluate("taken"), "80050625");
}

TEST_F(VBScriptLayers, HearsTheLayersThatUndoAndRedoBringBackOrTakeAway) {
    // The script empties heard at its end, so that what follows is due to Undo and Redo alone.
    ASSERT_TRUE(m_host.Run(std::string{kLayerListeners} + "Set notes = Page.Layers.Add(\"Notes\", False, True, True)\n"
                                                          "notes.Name = \"Remarks\"\nheard = \"\""))
        << m_host.DescribeError();
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Evaluate("heard"), "Remarks>Notes;Notes>Remarks;");
    ASSERT_TRUE(m_host.Run("heard = \"\"")) << m_host.DescribeError();
    // The first Undo reverses the rename and the second the addition, which is heard as a
    // deletion. The Redo then brings back the addition alone, so the layer is called "Notes"
    // again.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());  // the addition
    ASSERT_TRUE(Redo());
    // A layer brought back is made without a name and given the one it had: the rename is heard before the addition.
    EXPECT_EQ(Evaluate("heard"), "Remarks>Notes;delete 2;>Notes;add Notes;");
    // Undoing a deletion is heard in the same way as redoing an addition: the rename from an empty
    // name, then the addition.
    ASSERT_TRUE(m_host.Run("heard = \"\"\nPage.Layers(2).Delete")) << m_host.DescribeError();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("heard"), "delete 2;>Notes;add Notes;");
    // A name given again is no change, though the layers' count of changes moves.
    ASSERT_TRUE(m_host.Run("heard = \"\"")) << m_host.DescribeError();
    const auto changes = chart.GetLayerChangeCount();
    // Position 1 in the chart is the layer the scripts know as number 2.
    chart.SetLayerName(1, "Notes");
    EXPECT_GT(chart.GetLayerChangeCount(), changes);
    EXPECT_EQ(Evaluate("heard"), "");
}

TEST_F(JScriptLayers, AddsHidesAndWalksTheLayers) {
    // "Back" is hidden and "Front" not printable. The enumerator visits the hidden layer as well,
    // but Activate on it is refused.
    ASSERT_TRUE(
        m_host.Run("var layers = Page.Layers;\n"
                   "layers.Add('Back', false, false, true);\n"
                   "layers.Add('Front', false, true, false);\n"
                   "var names = '';\n"
                   "for (var e = new Enumerator(layers); !e.atEnd(); e.moveNext()) names += e.item().Name + ';';\n"
                   "var refused = 0;\n"
                   "try { layers.Item('Back').Activate(); } catch (x) { refused = x.number; }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("names"), chart.GetLayer(0)->GetName() + ";Back;Front;");
    // JScript holds the error number as a negative signed value; adding 0x100000000 gives the hex
    // digits of the unsigned one.
    EXPECT_EQ(Evaluate("(refused + 0x100000000).toString(16)"), "80050680");
    EXPECT_EQ(Evaluate("Page.ActiveLayer.Name"), "Front");
    EXPECT_FALSE(chart.GetLayer(2)->IsPrintable());
}

}  // namespace
}  // namespace ledgrove::test
