// A page layout's life, its setup and its records.
#include "core/model/page/page_layout.h"

#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/records/memory_archive.h"
#include "platform/base/text/strings.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

namespace {

// Stores a page layout as a run of tagged records closed by an end record, and reads it back.
// Values that come from a file or a caller pass through SetSetup, which repairs them, so the rest
// of the class can rely on a positive paper with room between its margins. The constructors meet
// in the private one, which binds the owner and creates the header and footer; those that start a
// new layout then load the printer's paper, while the copy constructor takes over the other
// layout's setup and texts.
enum class LayoutRecord : std::uint32_t {
    Margins = 0xAA0000,
    PageCounts = 0xAA0001,
    Scale = 0xAA0002,
    HeaderFooter = 0xAA0003,
    Options = 0xAA0004,
    Paper = 0xAA0005,
    ViewClass = 0xAA0006,
    End = 0xAA0FFF,
};

constexpr int kLargestPaper = 1000 * kUnitsPerInch;
/// The ids of the layout's records differ from its end record's in these bits only.
constexpr std::uint32_t kFamilyIds = 0xFFF;

/// Whether two margins leave some of the paper between them.
bool LeavesRoom(int paper, int first, int second) {
    // The second margin is compared with what the first leaves, as a sum of two huge margins could
    // overflow. On a paper of 100, margins of 60 and 39 pass, but 60 and 40 do not.
    return first >= 0 && second >= 0 && first < paper && second < paper - first;
}

// Replaces both margins even when one alone is wrong. The paper must be positive already. On a
// paper one inch wide, two standard margins of 3/4 inch do not fit, so both become 0.
void RepairMargins(int paper, int& first, int& second) {
    if (!LeavesRoom(paper, first, second)) {
        const int standard = PageSetup{}.margins.left;
        first = second = LeavesRoom(paper, standard, standard) ? standard : 0;
    }
}

PageSetup Repaired(PageSetup setup) {
    const PageSetup standard;
    // Written as a negated range check so that a NaN, for which both comparisons are false, is
    // replaced too.
    if (!(setup.scale >= PageSetup::kSmallestScale && setup.scale <= PageSetup::kLargestScale)) {
        setup.scale = standard.scale;
    }
    setup.pagesAcross = std::clamp(setup.pagesAcross, 1, PageSetup::kMostPages);
    setup.pagesDown = std::clamp(setup.pagesDown, 1, PageSetup::kMostPages);
    Size& paper = setup.paper;
    if (std::min(paper.cx, paper.cy) <= 0 || std::max(paper.cx, paper.cy) > kLargestPaper) {
        // The standard paper is upright, while a setup holds its paper as printed, so a landscape
        // setup needs it turned.
        paper = standard.paper;
        if (setup.orientation == PageOrientation::Landscape) {
            std::swap(paper.cx, paper.cy);
        }
    }
    // Margins and overlap are measured against the paper, so they must come after its repair.
    RepairMargins(paper.cx, setup.margins.left, setup.margins.right);
    RepairMargins(paper.cy, setup.margins.top, setup.margins.bottom);
    if (setup.overlapWidth < 0 || setup.overlapWidth >= std::min(paper.cx, paper.cy)) {
        setup.overlapWidth = standard.overlapWidth;
    }
    return setup;
}

// Enums and flags are widened to 32 bits as well. The values are written from left to right, and
// ReadSetupRecord has to read them in that same order.
void WriteValues(CArchive& ar, auto... values) {
    (ar.Write<std::int32_t>(static_cast<std::int32_t>(values)), ...);
}

/// A flag or a choice of two is on only when it is stored as 1.
template <class T>
T ReadChoice(CArchive& ar) {
    // A damaged value such as 7 therefore reads as false or as the enumerator 0, never as an
    // enumerator that does not exist.
    return static_cast<T>(ar.Read<std::int32_t>() == 1);
}

// Returns false, with nothing read from the archive, for an id that is not part of the setup. The
// values are taken as stored; Read has them repaired at the end.
bool ReadSetupRecord(CArchiveEx& ar, LayoutRecord id, PageSetup& setup) {
    const auto next = [&] { return ar.Read<std::int32_t>(); };
    switch (id) {
    case LayoutRecord::Paper:
        setup.orientation = ReadChoice<PageOrientation>(ar);
        // Braces guarantee that the calls run from left to right, so the width is read before the
        // height; the margins below depend on this too.
        setup.paper = {next(), next()};
        return true;
    case LayoutRecord::Margins:
        setup.margins = {next(), next(), next(), next()};
        return true;
    case LayoutRecord::PageCounts:
        // The scale mode has no field of its own: which of the two records is present decides it.
        // If a file held both, the later one would win.
        setup.scaleMode = PageScaleMode::FixedPages;
        setup.pagesDown = ar.Read<std::int16_t>();
        setup.pagesAcross = ar.Read<std::int16_t>();
        return true;
    case LayoutRecord::Scale:
        setup.scaleMode = PageScaleMode::FixedScale;
        setup.scale = ar.Read<double>();
        return true;
    case LayoutRecord::Options:
        setup.overlapPages = ReadChoice<bool>(ar);
        setup.overlapWidth = next();
        setup.printBorder = ReadChoice<bool>(ar);
        setup.printNotes = ReadChoice<bool>(ar);
        setup.pageOrder = ReadChoice<PageOrder>(ar);
        return true;
    default:
        return false;
    }
}

}  // namespace

CPageLayout::CPageLayout(CGrovDoc& document, CChart* chart, PageLayoutComponent* component, const CLSID& viewClass,
                         const CPageBandSource* bandSource)
    : m_document{&document},
      m_chart{chart},
      m_component{component},
      m_viewClass{viewClass},
      m_bandSource{bandSource},
      m_headerFooter{std::make_unique<CPageHeaderFooter>(*this)} {}

// The chart also serves as band source; the other public constructors that start a layout pass
// none. The setup and the header and footer exist by the time the printer's paper is applied.
CPageLayout::CPageLayout(CChart& chart) : CPageLayout{chart.GetDocument(), &chart, nullptr, kDiagramViewClass, &chart} {
    LoadPrinterDefaults();
}

CPageLayout::CPageLayout(CChart& chart, const CLSID& viewClass)
    : CPageLayout{chart.GetDocument(), &chart, nullptr, viewClass, nullptr} {
    LoadPrinterDefaults();
}

CPageLayout::CPageLayout(CGrovDoc& document, PageLayoutComponent& component, const CLSID& viewClass)
    : CPageLayout{document, nullptr, &component, viewClass, nullptr} {
    LoadPrinterDefaults();
}

CPageLayout::CPageLayout(const CPageLayout& other)
    : CPageLayout{*other.m_document, other.m_chart, other.m_component, other.m_viewClass, other.m_bandSource} {
    *this = other;
}

CPageLayout& CPageLayout::operator=(const CPageLayout& other) {
    // The header and footer are assigned by content, not by pointer, since each belongs to one
    // layout for life.
    m_setup = other.m_setup;
    *m_headerFooter = *other.m_headerFooter;
    return *this;
}

// Defined here because the header only declares CPageHeaderFooter, and its unique_ptr needs the
// complete type to delete it.
CPageLayout::~CPageLayout() = default;

void CPageLayout::SetSetup(const PageSetup& setup) {
    m_setup = Repaired(setup);
}

// Each pair of margins moves with the side of the paper it was checked against, so a valid setup
// stays valid without another repair. Calling it twice restores the setup.
void CPageLayout::SwapOrientation() {
    m_setup.orientation = IsLandscape() ? PageOrientation::Portrait : PageOrientation::Landscape;
    std::swap(m_setup.paper.cx, m_setup.paper.cy);
    std::swap(m_setup.margins.left, m_setup.margins.top);
    std::swap(m_setup.margins.right, m_setup.margins.bottom);
}

Size CPageLayout::GetPortraitPaperSize() const {
    return IsLandscape() ? Size{m_setup.paper.cy, m_setup.paper.cx} : m_setup.paper;
}

// Positive both ways, as the repaired margins leave room. The default setup gives 7 by 9.5 inches.
Size CPageLayout::GetPrintableSize() const {
    const Margins& margins = m_setup.margins;
    return {m_setup.paper.cx - margins.left - margins.right, m_setup.paper.cy - margins.top - margins.bottom};
}

void CPageLayout::Write(CMemoryArchive& ar) const {
    const PageSetup& s = m_setup;
    ar.WriteRecord(LayoutRecord::Paper, [&] { WriteValues(ar, s.orientation, s.paper.cx, s.paper.cy); });
    ar.WriteRecord(LayoutRecord::Margins,
                   [&] { WriteValues(ar, s.margins.left, s.margins.top, s.margins.right, s.margins.bottom); });
    // Only the value that the user gave is stored. The other follows from the drawing, so a change
    // in it alone does not make two stored layouts differ, which the undo action's comparison
    // relies on.
    if (s.scaleMode == PageScaleMode::FixedPages) {
        ar.WriteRecord(LayoutRecord::PageCounts, [&] {
            ar.Write<std::int16_t>(static_cast<std::int16_t>(s.pagesDown));
            ar.Write<std::int16_t>(static_cast<std::int16_t>(s.pagesAcross));
        });
    } else {
        ar.WriteRecord(LayoutRecord::Scale, [&] { ar.Write<double>(s.scale); });
    }
    ar.WriteRecord(LayoutRecord::HeaderFooter, [&] { m_headerFooter->Write(ar); });
    ar.WriteRecord(LayoutRecord::Options,
                   [&] { WriteValues(ar, s.overlapPages, s.overlapWidth, s.printBorder, s.printNotes, s.pageOrder); });
    ar.WriteRecord(LayoutRecord::ViewClass, [&] { ar.WriteString(GuidToText(m_viewClass)); });
    ar.WriteRecord(LayoutRecord::End);
}

void CPageLayout::Read(CMemoryArchive& ar) {
    // Starting from the present setup lets a value whose record is absent stay as it is.
    PageSetup setup = m_setup;
    ar.ReadRecords(LayoutRecord::End, [&](LayoutRecord id) {
        switch (id) {
        case LayoutRecord::HeaderFooter:
            m_headerFooter->Read(ar);
            return true;
        case LayoutRecord::ViewClass:
            // A text that is not a GUID leaves the view class unchanged.
            m_viewClass = GuidFromText(ar.ReadString()).value_or(m_viewClass);
            return true;
        default:
            if (ReadSetupRecord(ar, id, setup)) {
                return true;
            }
            // A record of another family cannot stand here: the file is damaged, but what follows is still read.
            if ((static_cast<std::uint32_t>(id) | kFamilyIds) != static_cast<std::uint32_t>(LayoutRecord::End)) {
                ar.OnBadRecord();
                return true;
            }
            // An unknown id of the layout's own family, such as 0xAA0009: with the low bits set it
            // becomes 0xAA0FFF, the end record's id. By contrast, 0xBB0001 becomes 0xBB0FFF and is
            // reported above.
            return false;
        }
    });
    // Taken over only after the last record, because the margins can be judged only once the paper
    // is known, whatever the order of the records.
    SetSetup(setup);
}

}  // namespace ledgrove
