// The Format Object sheet's pages, caption and sample, and its modal run.
#include "ui/dialogs/format/format_object_sheet.h"

#include <algorithm>

#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

/// The sample of a selection that is neither one shape nor one line: a square.
constexpr Rect kSampleSquare{0, 0, 100, 100};

/// A line's place in the preview: the whole of it, or its middle across an axis along which the line has no extent,
/// so that a straight line is drawn through the middle rather than along an edge.
CPosition2D PlaceLine(const CLine& line, const Rect& whole) {
    // For a whole of 300 by 200 from the origin, a horizontal line has height 0 and gets top =
    // bottom = 100 while still spanning 0 to 300. A line without any extent lands on the centre
    // point.
    const Rect bounds = GetBoundingBox(line.GetPoints());
    Rect place = whole;
    if (bounds.Width() == 0)
        place.left = place.right = (whole.left + whole.right) / 2;
    if (bounds.Height() == 0)
        place.top = place.bottom = (whole.top + whole.bottom) / 2;
    return CPosition2D{place};
}

}  // namespace

// The copy is given all that shapes its course before the single Recalc at the end: routing style,
// points, chart, end sides and attributes.
CLineSample::CLineSample(const CLine& line) : m_line(MakeRef<CLine>()) {
    m_line->SetRoutingStyle(line.GetRoutingStyle());
    m_line->SetPoints(line.GetPoints());
    // A line that lies on no chart is accepted; its copy then has none either.
    if (CChart* chart = line.GetChart())
        m_line->SetChart(*chart, false);
    for (const LineEnd end : {LineEnd::Source, LineEnd::Destination})
        m_line->SetEndSide(end, line.GetEndSide(end));
    // The set is kept twice: m_attributes takes the pages' edits, while the copy's own set stays
    // as it is here except during a paint.
    line.GetAttributes(m_attributes);
    m_line->SetAttributes(m_attributes);
    m_line->Recalc();
}

void CLineSample::Draw(CDrawInfo& info, Rect target) {
    // Returns before the drawing info is touched, so a line without points or a target without
    // area leaves it as it was.
    if (m_line->IsEmpty() || target.Width() <= 0 || target.Height() <= 0)
        return;
    // Each axis is converted with its own resolution, since a device may have different dots per
    // inch across and down.
    const Rect whole{PixelsToLogical(target.left, ::GetDeviceCaps(info.GetDC(), LOGPIXELSX)),
                     PixelsToLogical(target.top, ::GetDeviceCaps(info.GetDC(), LOGPIXELSY)),
                     PixelsToLogical(target.right, ::GetDeviceCaps(info.GetDC(), LOGPIXELSX)),
                     PixelsToLogical(target.bottom, ::GetDeviceCaps(info.GetDC(), LOGPIXELSY))};
    info.SetLogicalRect(whole);
    // A filled line leaves room for its width; the logical rectangle stays, so the line is drawn a little smaller.
    info.SetOutputRect(
        m_attributes.GetAttribute(Attribute::FilledLine, 0)
            ? Rect{target.left + 16, target.top + 21, target.right - 16, target.bottom - 21}.Translated({17, -11})
            : target);
    // The logical units are the screen's, so widths and arrowheads are drawn at the size that they have on the chart.
    // The copy is given back its points, which are exact, rather than its place.
    const CPtsArray saved = m_line->GetPoints();
    // Saves the copy's own set, which can differ from m_attributes once a page has made an edit.
    CAttributeSet savedAttributes;
    m_line->GetAttributes(savedAttributes);
    // Stretches the copy over the preview, going by the points it had before this paint. Recalc
    // has to follow both the new place and the new set, or Draw would work from the old course.
    m_line->SetPosition(PlaceLine(*m_line, whole), PositionChange::Initial);
    m_line->SetAttributes(m_attributes);
    m_line->Recalc();
    m_line->Draw(info);
    // Undoes the stretch, so that the next paint measures the line's real extent again and not the
    // result of this one.
    m_line->SetPoints(saved);
    m_line->SetAttributes(savedAttributes);
    m_line->Recalc();
}

// The sheet refers to the target without owning it, so the target must outlive the sheet.
CFormatObjectSheet::CFormatObjectSheet(std::string caption, CAttributeFormatTarget& target, CWnd* parent,
                                       UINT firstPage)
    : CGrovPropertySheet(std::move(caption), parent, firstPage), m_target(target) {}

CFormatObjectSheet::~CFormatObjectSheet() = default;

void CFormatObjectSheet::Apply() {
    m_target.Commit();
}

// Works without a window: it reads the selection and the target's set and decides the caption, the
// pages and the sample before the sheet is built.
FormatSheetPlan PlanFormatSheet(CAttributeFormatTarget& target) {
    FormatSheetPlan plan;
    const CSelection& selection = target.GetChart().GetSelection();
    const int count = selection.GetCount();
    // Null unless exactly one object is selected, which is why the tests below check it before
    // using it.
    const CDiagramObject* only = count == 1 ? selection.GetFirstObject() : nullptr;
    const SelectionFormat& format = selection.GetFormat();
    const UINT caption = count == 0                                    ? IDS_FORMAT_DEFAULTS
                         : count > 1                                   ? IDS_FORMAT_SEVERAL
                         : only && only->GetType() == ObjectType::Line ? IDS_FORMAT_ONE_LINE
                                                                       : IDS_FORMAT_ONE_OBJECT;
    plan.caption = LoadResString(caption);
    // An empty selection has 0 lines among 0 objects and would pass the comparison, so the count
    // is tested too. Two lines among two objects give true, two among three give false.
    plan.linesOnly = count > 0 && format.lines == format.objects;

    if (only && only->AsLine()) {
        plan.sample = std::make_unique<CLineSample>(*only->AsLine());
        plan.hasLine = true;
    } else {
        Ref<CSymbol> symbol;
        Size size = kSampleSquare.GetSize();
        // The symbol is duplicated so that trying out a format does not recolour the shape on the
        // chart; the size comes from the shape's place, which keeps its proportions.
        if (only && only->AsShape() && only->GetSymbol()) {
            symbol = only->GetSymbol()->Duplicate();
            size = only->GetPosition().GetRect().GetSize();
        } else {
            // Covers an empty selection, several objects, and a single one that offers no shape
            // symbol. Only several objects with a line among them count as having a line here.
            symbol = CreateRectangle(kSampleSquare);
            plan.hasLine = count > 1 && format.lines > 0;
        }
        auto sample = std::make_unique<CPreviewSample>(symbol.Get(), size);
        sample->SetAttributes(target.GetAttributes());
        plan.sample = std::move(sample);
    }
    // One shape gives no line-ends page; a shape with a line does. With nothing selected the page
    // is there as well, since the defaults are being edited.
    plan.lineEndsPage = count == 0 || plan.hasLine;
    return plan;
}

INT_PTR DoFormatObjectSheet(CAttributeFormatTarget* target, CWnd* parent, FormatPage firstPage) {
    if (!target)
        return IDCANCEL;
    FormatSheetPlan plan = PlanFormatSheet(*target);
    // With the line-ends page, Shadow is index 3. Without it, both Shadow and LineEnds lead to
    // index 2, where the shadow page then stands.
    UINT first = static_cast<UINT>(firstPage);
    // Without the line-ends page the shadow page is the third.
    if (!plan.lineEndsPage && firstPage >= FormatPage::LineEnds)
        first = static_cast<UINT>(FormatPage::LineEnds);
    CFormatObjectSheet sheet{plan.caption, *target, parent, first};
    // Must come before the pages are built, because each takes the sheet's sample pointer in its
    // constructor and would otherwise get null.
    sheet.SetSample(std::move(plan.sample));
    // The pages share the target's one set, so what is edited on each of them gathers there until
    // the commit.
    CAttributeSet* attributes = &target->GetAttributes();
    CFillPage fill{attributes, sheet.GetSample(), &sheet};
    CLinePage line{attributes, sheet.GetSample(), &sheet, plan.linesOnly};
    CLineEndsPage ends{attributes, sheet.GetSample(), &sheet, true, plan.hasLine};
    CShadow3DPage shadow{attributes, &sheet, sheet.GetSample()};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    if (plan.lineEndsPage)
        sheet.AddPage(ends);
    sheet.AddPage(shadow);
    const INT_PTR result = sheet.DoModal();
    // Cancel or a failure to show the sheet returns without this commit.
    if (result == IDOK)
        sheet.Apply();
    return result;
}

namespace {

/// The text block sheet's set, written into the selected text blocks on OK or Apply.
class CTextBlockFormatSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    CTextBlockFormatSheet(CChart& chart, CWnd* parent)
        : CGrovPropertySheet(LoadResString(IDS_TEXT_BLOCK_FORMAT), parent), m_chart(chart) {
        // Other kinds of object in the selection are left out here and so are not changed by this
        // sheet.
        m_blocks = chart.GetSelection().GetObjectsOfType(ObjectType::TextBlock);
        if (m_blocks.IsEmpty()) {
            m_attributes = chart.GetDefaultAttributes(DefaultAttributes::Polygon);
        } else {
            // Starts from an empty set and merges in the attributes of each block, so the pages
            // open on what the blocks have between them.
            for (const CDiagramObject& block : m_blocks) {
                CAttributeSet own;
                block.GetAttributes(own);
                m_attributes.PickUpFrom(own);
            }
        }
        m_written = m_attributes;
        // The preview gets its own copy, drawn without a filled line; the set that will be written
        // keeps the value it had.
        CAttributeSet shown = m_attributes;
        shown.SetAttribute(Attribute::FilledLine, 0);
        const CPtsArray square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        m_sample = std::make_unique<CPreviewSample>(CreatePolygon(square, true).Get(), Size{100, 100});
        m_sample->SetAttributes(shown);
    }

    /// A second press without a change writes nothing.
    void Apply() override {
        if (m_attributes == m_written)
            return;
        m_written = m_attributes;
        if (!m_blocks.IsEmpty()) {
            // The transaction covers the blocks whose format is about to change. If it cannot
            // begin, the blocks are left alone.
            CObjectTransaction edit{m_chart, IDS_TEXT_BLOCK_FORMAT, m_blocks, Record::Format};
            if (edit.Begin()) {
                for (CDiagramObject& block : m_blocks) {
                    // The sheet's set is laid over each block's own attributes and the result is
                    // put back, rather than giving all blocks one identical set.
                    CAttributeSet own;
                    block.GetAttributes(own);
                    m_attributes.ApplyTo(own);
                    block.SetAttributes(own);
                }
                edit.End();
            }
        }
        // Runs with or without selected blocks, and outside the transaction. With none selected it
        // is the only thing written.
        m_attributes.ApplyTo(m_chart.GetDefaultAttributes(DefaultAttributes::Polygon));
    }

    CAttributeSet* GetAttributes() { return &m_attributes; }
    CFormatSample* GetSample() const { return m_sample.get(); }

private:
    CChart& m_chart;
    CObjectSet m_blocks;
    CAttributeSet m_attributes;
    CAttributeSet m_written;
    std::unique_ptr<CPreviewSample> m_sample;
};

}  // namespace

INT_PTR DoTextBlockFormatSheet(CChart& chart, CWnd* parent) {
    CTextBlockFormatSheet sheet{chart, parent};
    // Both pages work on the sheet's own set and sample, and the sheet is passed as applier, so
    // their edits stay in that set until Apply copies them out.
    CFillPage fill{sheet.GetAttributes(), sheet.GetSample(), &sheet};
    CLinePage line{sheet.GetAttributes(), sheet.GetSample(), &sheet, false};
    sheet.AddPage(fill);
    sheet.AddPage(line);
    return sheet.DoModal();
}

}  // namespace ledgrove
