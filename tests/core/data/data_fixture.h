// A document with custom data that can be saved and opened again.
#pragma once

#include <memory>

#include "core/data/fields/field_access.h"
#include "support/core/chart_edit_test.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {

// Gives data tests a document, short ways to add fields, pages and shapes with values, and a round
// trip through a file. Every helper goes through Doc(), so the same calls work on the original
// document before a reload and on the one read from the file after it.
class DataFixture : public ChartEditTest {
protected:
    /// After `SaveAndReload`, these are the ones that were read.
    CGrovDoc& Doc() { return m_reloaded ? *m_reloaded : document; }
    CChart& Chart() { return Doc().GetChart(0); }
    CFieldAccess Fields() { return CFieldAccess{Doc()}; }

    CChart& AddPage(std::string_view name) { return Doc().AddChart(name); }

    FieldId AddField(std::string name, FieldType type, AccumulationMethod method = AccumulationMethod::Sum) {
        return AddFieldTemplate(Doc().GetFieldTemplates(), {std::move(name), type, method});
    }

    CShape& AddShape(Point centre = {2000, 2000}) { return AddShapeOn(Chart(), centre); }

    CShape& AddShapeWith(FieldId id, std::string_view text) { return AddShapeWith(id, text, Chart()); }

    CShape& AddShapeWith(FieldId id, std::string_view text, CChart& page) {
        CShape& shape = AddShapeOn(page, {2000, 2000});
        EXPECT_TRUE(Fields().SetValue(shape, id, text));
        return shape;
    }

    // "none" stands for a missing value, which keeps it apart from a value with empty text.
    static std::string Shown(const CDiagramObject& object, FieldId id) {
        return CFieldAccess::GetValueText(object, id).value_or("none");
    }

    // The counter gives each save its own file. A second call destroys the document of the first,
    // so references into that one end here.
    void SaveAndReload() { m_reloaded = SaveAndReopen(Doc(), "data" + std::to_string(++m_saves) + ".gro"); }

private:
    static CShape& AddShapeOn(CChart& page, Point centre) {
        // An empty rectangle at the centre grows to both sides, giving a shape one inch wide and
        // half an inch high.
        return ledgrove::AddShape(page, Rect::FromSize(centre, {}).Inflated(kUnitsPerInch / 2, kUnitsPerInch / 4));
    }

    std::unique_ptr<CGrovDoc> m_reloaded;
    int m_saves = 0;
};

}  // namespace ledgrove::test
