// An open shape palette of the editor through the dual model: its subject's names and count, selecting entries by
// name or number, closing it; and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_palette.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/script_host.h"
#include "ui/palettes/palettes_fixture.h"

namespace ledgrove {
namespace {

class PaletteWrappers : public Palettes {
protected:
    void SetUp() override {
        Start();
        m_palette = host()->GetPaletteAt(0);
        ASSERT_EQ(GetOmPalette(m_palette, kOmModelVersion, m_wrapper.Put()), S_OK);
    }
    /// The one entry selected in the palette's subject, or -1.
    int Selected() const {
        ICatalogSubject* subject = m_palette->GetSubjectInterface();
        return subject->GetSelectionCount() == 1 ? subject->GetSelectedIndex(0) : -1;
    }
    bool Select(const Variant& entry, HRESULT expected = S_OK) {
        VARIANT_BOOL found = VARIANT_FALSE;
        EXPECT_EQ(m_wrapper->SelectShape(entry, &found), expected);
        return found == VARIANT_TRUE;
    }

    CShapePalette* m_palette = nullptr;
    ComPtr<IOmPalette> m_wrapper;
};

TEST_F(PaletteWrappers, NamesItsSubjectAndCountsItsEntries) {
    ComPtr<IOmPalette> again;
    ASSERT_EQ(GetOmPalette(m_palette, kOmModelVersion, again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    LONG count = 0;
    EXPECT_EQ(m_wrapper->get_Count(&count), S_OK);
    EXPECT_EQ(count, m_palette->GetItemCount());
    EXPECT_GT(count, 2);
    BSTR text = nullptr;
    ASSERT_EQ(m_wrapper->get_Subject(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), "Flowchart");
    ::SysFreeString(text);
    ASSERT_EQ(m_wrapper->get_Collection(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), m_palette->GetCollection());
    ::SysFreeString(text);
}

TEST_F(PaletteWrappers, SelectsAnEqualNameBeforeOneThatContainsItAndNumbersFromOne) {
    const int decision = m_palette->FindItem("decision", false, false);
    ASSERT_GE(decision, 0);
    EXPECT_TRUE(Select(Variant::FromText("DECISION")));
    EXPECT_EQ(Selected(), decision);
    EXPECT_TRUE(Select(Variant::FromText("ecisio")));
    EXPECT_EQ(Selected(), m_palette->FindItem("ecisio", true, false));
    EXPECT_FALSE(Select(Variant::FromText("no such shape at all")));

    EXPECT_TRUE(Select(Variant::FromInt(2)));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Select(Variant::FromShort(static_cast<std::int16_t>(m_palette->GetItemCount() + 1))));
    EXPECT_EQ(Selected(), 0);
    EXPECT_FALSE(Select(Variant::FromBool(true), IDE_OM_ITEM_NOT_FOUND));
}

TEST_F(PaletteWrappers, AClosedPaletteAnswersUnexpected) {
    EXPECT_EQ(m_wrapper->Close(), S_OK);
    test::PumpMessages();
    EXPECT_THAT(PaletteNames(), testing::IsEmpty());
    LONG count = 0;
    EXPECT_EQ(m_wrapper->get_Count(&count), E_UNEXPECTED);
}

TEST_F(PaletteWrappers, ScriptsSelectAndReadThroughThePalette) {
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        test::ScriptHost script{language};
        script.AddObject("Shapes", m_wrapper.Get());
        const bool vb = language == ScriptLanguage::VBScript;
        ASSERT_TRUE(script.Run(vb ? "found = Shapes.SelectShape(\"Process\")\n"
                                    "subject = Shapes.Subject\n"
                                  : "var found = Shapes.SelectShape('Process');\n"
                                    "var subject = Shapes.Subject;\n"))
            << script.DescribeError();
        const std::optional<Variant> found = script.Evaluate("found");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->vt, VT_BOOL);
        EXPECT_EQ(found->boolVal, VARIANT_TRUE);
        EXPECT_EQ(Selected(), m_palette->FindItem("Process", false, false));
        const std::optional<Variant> subject = script.Evaluate("subject");
        ASSERT_TRUE(subject);
        EXPECT_EQ(subject->ToText(), "Flowchart");
    }
}

}  // namespace
}  // namespace ledgrove
