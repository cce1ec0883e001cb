// The file that the tests of the library and of the viewer look at.
#pragma once

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/model/page/page_layout.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/core/document_fixture.h"

namespace ledgrove {

/// Page 1 is 8 by 10 inches without margins, and has a row of shapes that are an inch square. Page 2 is landscape.
class ThreePages : public DocumentFixture {
protected:
    /// The place of each shape in the row.
    enum Slot { kNoteAndPageLink, kWebLink, kDeadLink, kHiddenNote, kEmptyPaper };
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr int kInch = kUnitsPerInch;

    ThreePages() {
        // AddChart is called in page order, so the numbers used by the tests follow from here:
        // Order entry is page 1 and Wide page 2.
        chart.SetName("Order entry");
        SetPaper(chart, {8 * kInch, 10 * kInch}, {});
        CChart& wide = document.AddChart("Wide");
        SetPaper(wide, {8 * kInch, 10 * kInch}, {kInch, kInch / 2, kInch / 4, 2 * kInch});
        wide.GetPageLayout().SwapOrientation();
        // The paper and margins are set again after the turn, so page 2 is 10 by 8 inches with
        // these four margins whatever the swap made of them.
        SetPaper(wide, {10 * kInch, 8 * kInch}, {kInch, kInch / 2, kInch / 4, 2 * kInch});
        const CChart& gone = document.AddChart("Gone");
        const CChart& last = document.AddChart("Last");

        CShape& first = Add(kNoteAndPageLink);
        first.SetAttributes({{Attribute::FillColor, kRed}});
        AddNote(first);
        AddLink(first).SetChart(last);
        AddLink(Add(kWebLink)).SetPath("http://example.org/a");
        AddLink(Add(kDeadLink)).SetChart(gone);
        // Index 2 counts from zero and means Gone. It is removed only after the dead link was set
        // to it, and Last moves up to page 3.
        document.RemoveChart(2);
        // The second layer comes after the first three shapes, so they stay on layer 0 and remain
        // visible when layer 1 is hidden.
        chart.AddLayer();
        AddNote(Add(kHiddenNote));
        chart.SetCurrentLayerIndex(0);
        chart.SetLayerVisible(1, false);
        path = SaveCopy(document, "three.gro");
    }

    /// In logical units.
    static Rect PlaceOf(Slot slot) {
        // The multiplication comes before the division, so no half inch is lost: slot 0 starts at
        // 0.5 inch, slot 1 at 2, and slot 4 at 6.5, which ends at 7.5 on paper 8 inches wide.
        return Rect::FromSize({kInch / 2 + slot * kInch * 3 / 2, 2 * kInch}, {kInch, kInch});
    }

    CShape& Add(Slot slot) { return AddShape(chart, PlaceOf(slot), "Step"); }

    static CLink& AddLink(CShape& shape) {
        shape.GetLinks()->Add(std::make_unique<CLink>());
        // The first link is the new one only on a shape that had none, so call this once for a
        // shape.
        return *shape.GetLinks()->GetFirst();
    }

    std::string path;

private:
    static void SetPaper(CChart& page, Size paper, Margins margins) {
        PageSetup setup = page.GetPageLayout().GetSetup();
        setup.paper = paper;
        setup.margins = margins;
        setup.overlapPages = false;
        page.GetPageLayout().SetSetup(setup);
    }

    static void AddNote(CShape& shape) {
        // The note starts as a copy of the shape's first text area, so the shape must have one.
        shape.SetNote(shape.GetTextArea(0)->Clone());
        shape.GetNote()->SetText("Check the address first.\rThen the credit.");
    }
};

}  // namespace ledgrove
