// The property lists of documents and diagrams through the dual model: lists and values found by exact name or by
// position, names that must be unique, deletion that leaves the wrappers failing, and the change events.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_property_list.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/properties/property_lists.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Checks the property lists of a document and of a diagram through their COM wrappers, then
// through scripts. The fixture installs a wrapper port, gets the document's wrapper and from it
// the collection of lists; tests add lists to that collection and properties to a list. Names are
// matched in their exact case, and positions count from 1. Several tests keep a wrapper while the
// object behind it is deleted, to see that it fails from then on. The scripted fixture adds a
// diagram and binds the change events of both objects.
class PropertyListObjects : public DocumentFixture {
protected:
    PropertyListObjects() {
        // Members are initialized before this body runs, so the wrapper port is already installed
        // when the first wrapper is asked for.
        EXPECT_EQ(GetOmDocument(&document, kOmModelVersion, m_document.Put()), S_OK);
        EXPECT_EQ(m_document->get_PropertyLists(m_lists.Put()), S_OK);
    }

    // A caller that expects a refusal passes the error code and ignores the returned pointer. The
    // name is added to the failure message, since many calls share this line.
    ComPtr<IOmPropertyList> AddList(const char* name, HRESULT expected = S_OK) {
        ComPtr<IOmPropertyList> list;
        EXPECT_EQ(m_lists->Add(MakeBstr(name).get(), list.Put()), expected) << name;
        return list;
    }
    ComPtr<IOmProperty> AddProperty(IOmPropertyList& list, const char* name, HRESULT expected = S_OK) {
        ComPtr<IOmProperty> property;
        EXPECT_EQ(list.Add(MakeBstr(name).get(), property.Put()), expected) << name;
        return property;
    }

    OmWrapperPort m_port;
    // Refers to m_port, so it must be declared after it. The wrappers below are destroyed first,
    // then the installation ends, then the port itself goes.
    ScopedPort<WrapperPort> m_installed{m_port};
    ComPtr<IOmDocument> m_document;
    ComPtr<IOmPropertyLists> m_lists;
};

TEST_F(PropertyListObjects, ListsHaveNamesOfTheirOwnInTheirExactCase) {
    ComPtr<IOmPropertyList> found;
    EXPECT_EQ(m_lists->get_Item(Variant::FromInt(1), found.Put()), IDE_OM_ITEM_NOT_FOUND);  // none yet
    const ComPtr<IOmPropertyList> costs = AddList("Costs");
    // A repeated name is refused, while "costs" in the next line is a different name and is taken.
    // With the empty name refused too, two lists remain.
    AddList("Costs", IDE_OM_NAME_IN_USE);
    const ComPtr<IOmPropertyList> lower = AddList("costs");
    AddList("", IDE_OM_BAD_ARGUMENT);
    LONG count = 0;
    EXPECT_EQ(m_lists->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(m_lists->get_Item(Variant::FromText("costs"), found.Put()), S_OK);
    // Comparing pointers shows that a lookup gives back the wrapper that Add returned and not a
    // second one for the same list.
    EXPECT_EQ(found.Get(), lower.Get());
    // An unknown name and a position out of range give different errors, so a caller can tell them
    // apart.
    EXPECT_EQ(m_lists->get_Item(Variant::FromText("COSTS"), found.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(m_lists->get_Item(Variant::FromInt(3), found.Put()), IDE_OM_ITEM_NOT_FOUND);
    VARIANT_BOOL exists = VARIANT_FALSE;
    EXPECT_EQ(m_lists->Exists(MakeBstr("Costs").get(), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_TRUE);

    ComPtr<IDispatch> parent;
    ASSERT_EQ(m_lists->get_Parent(parent.Put()), S_OK);
    // The parent comes back as IDispatch, so the document's pointer is converted to that base
    // before the addresses are compared.
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(m_document.Get()));
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ComPtr<IOmPropertyLists> chartLists;
    ASSERT_EQ(diagram->get_PropertyLists(chartLists.Put()), S_OK);
    // The diagram has its own collection, whose parent is the diagram and not the document.
    EXPECT_NE(chartLists.Get(), m_lists.Get());
    ASSERT_EQ(chartLists->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(diagram.Get()));

    EXPECT_EQ(costs->Delete(), S_OK);
    EXPECT_EQ(m_lists->Exists(MakeBstr("Costs").get(), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_FALSE);
    BSTR name = nullptr;
    // The test still holds a reference, so the wrapper exists, but its list is gone and its calls
    // fail.
    EXPECT_EQ(costs->get_Name(&name), E_UNEXPECTED);
}

TEST_F(PropertyListObjects, ValuesAreFoundByExactNameOrPositionAndDeletedForGood) {
    const ComPtr<IOmPropertyList> list = AddList("Data");
    const ComPtr<IOmProperty> price = AddProperty(*list.Get(), "Price");
    AddProperty(*list.Get(), "price");
    AddProperty(*list.Get(), "Price", IDE_OM_NAME_IN_USE);
    Variant value;
    ASSERT_EQ(price->get_Value(&value), S_OK);
    // A new property has no value until one is put.
    EXPECT_EQ(value.vt, VT_EMPTY);
    EXPECT_EQ(price->put_Value(Variant::FromInt(12)), S_OK);

    ComPtr<IOmProperty> found;
    ASSERT_EQ(list->get_Item(Variant::FromText("Price"), found.Put()), S_OK);
    EXPECT_EQ(found.Get(), price.Get());
    // Here an unknown name gives another error than in the collection of lists above.
    EXPECT_EQ(list->get_Item(Variant::FromText("PRICE"), found.Put()), IDE_OM_NO_SUCH_PROPERTY);
    // The second "Price" was refused, so the list holds two properties and position 3 is past the
    // end.
    EXPECT_EQ(list->get_Item(Variant::FromInt(3), found.Put()), IDE_OM_ITEM_NOT_FOUND);
    const Variant real = Variant::FromDouble(1);
    // A first property exists, but a floating-point 1 is not accepted as a position.
    EXPECT_EQ(list->get_Item(real, found.Put()), IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IOmPropertyList> parent;
    ASSERT_EQ(price->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), list.Get());
    EXPECT_EQ(price->Delete(), S_OK);
    BSTR name = nullptr;
    EXPECT_EQ(price->get_Name(&name), E_UNEXPECTED);
    VARIANT_BOOL exists = VARIANT_TRUE;
    EXPECT_EQ(list->Exists(MakeBstr("Price").get(), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_FALSE);

    // The values are saved with the document.
    const std::unique_ptr<CGrovDoc> reopened = SaveAndReopen(document);
    // Read from the reopened document's own model: the property that was kept is there, and the
    // deleted one did not come back with saving.
    CPropertyList* kept = reopened->GetPropertyLists().FindList("Data");
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->FindProperty("price"), nullptr);
    EXPECT_EQ(kept->FindProperty("Price"), nullptr);
}

// Adds a diagram next to the document and gives scripts both under the names Doc and Page. Events
// are bound by those names, so a handler is called Doc_OnPropertyChange or Page_OnPropertyChange.
class ScriptedProperties : public PropertyListObjects {
protected:
    void AddScriptObjects(ScriptHost& host) {
        EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, m_diagram.Put()), S_OK);
        host.AddObject("Doc", m_document.Get());
        host.AddObject("Page", m_diagram.Get());
        host.BindEvents("Doc");
        host.BindEvents("Page");
    }

    ComPtr<IOmDiagram> m_diagram;
};

using VBScriptProperties = InVBScript<ScriptedProperties>;
using JScriptProperties = InJScript<ScriptedProperties>;

TEST_F(VBScriptProperties, HearsEachChangeOfAValueOnce) {
    // Adding lists and properties raises no change event, and neither does putting "Ann" a second
    // time, since the value stays the same. That leaves one event for the document and one for the
    // diagram.
    ASSERT_TRUE(m_host.Run(
        "Dim heard\n"
        "Sub Doc_OnPropertyChange(P) : heard = heard & \"doc \" & P.Name & \"=\" & P.Value & \";\" : End Sub\n"
        "Sub Page_OnPropertyChange(P) : heard = heard & \"page \" & P.Name & \"=\" & P.Value & \";\" : End Sub\n"
        "Set owner = Doc.PropertyLists.Add(\"Owner\")\n"
        "Set who = owner.Add(\"Name\")\n"
        "who.Value = \"Ann\"\n"
        "who.Value = \"Ann\"\n"
        "Page.PropertyLists.Add(\"Size\").Add(\"Width\").Value = 4\n"
        "Dim names\n"
        "For Each l In Doc.PropertyLists : names = names & l.Name & \";\" : Next\n"))
        << m_host.DescribeError();
    // Each change reaches only the handler of the object that owns the list; the document does not
    // hear the diagram's.
    EXPECT_EQ(Evaluate("heard"), "doc Name=Ann;page Width=4;");
    EXPECT_EQ(Evaluate("names"), "Owner;");
    // Goes through default members alone: the collection by list name, the list by property name,
    // and the property to its value.
    EXPECT_EQ(Evaluate("Doc.PropertyLists(\"Owner\")(\"Name\")"), "Ann");
}

TEST_F(JScriptProperties, ReadsValuesAndSeesTheModelsErrors) {
    // The enumerator walks the properties of one list. The lookup of 'count' fails because the
    // property is called 'Count', and the exception's number is kept for the check.
    ASSERT_TRUE(
        m_host.Run("var list = Doc.PropertyLists.Add('Data');\n"
                   "list.Add('Count').Value = 3;\n"
                   "var total = 0;\n"
                   "for (var e = new Enumerator(list); !e.atEnd(); e.moveNext()) total += e.item().Value;\n"
                   "var missing = 0;\n"
                   "try { var none = list.Item('count'); } catch (x) { missing = x.number; }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("total"), "3");
    // The number arrives as a negative 32-bit value; adding 0x100000000 turns it into the usual
    // eight hexadecimal digits.
    EXPECT_EQ(Evaluate("(missing + 0x100000000).toString(16)"), "80050624");
}

}  // namespace
}  // namespace ledgrove::test
