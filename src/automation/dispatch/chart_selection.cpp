// The chart object's members that select, delete, copy and paste objects, arrange them and set the chart's defaults
// from one of them.
#include <array>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/font.h"
#include "automation/dispatch/object.h"
#include "automation/dispatch/objects.h"
#include "automation/dispatch/preferences.h"
#include "core/app/grov_app.h"
#include "core/data/links/group_and_link.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/select_matching.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/paste.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/editing/formatter.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "core/text/search/find_replace.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

constexpr std::int16_t kSelectShapes = 0;
constexpr std::int16_t kSelectLines = 1;
constexpr std::int16_t kSelectEverything = 2;
constexpr std::int16_t kSelectNothing = 3;

/// The place in logical units, when it lies on the drawing.
std::optional<Point> PastePlace(double x, double y) {
    const std::optional<std::int32_t> left = AutoUserUnitsToInternal(x, AutoIsMetric());
    const std::optional<std::int32_t> top = AutoUserUnitsToInternal(y, AutoIsMetric());
    if (!left || !top || !kDrawingBounds.Contains(Point{*left, *top}))
        return std::nullopt;
    return Point{*left, *top};
}

/// The format of a clipboard code; 0 when the clipboard offers no object descriptor.
CLIPFORMAT ClipboardFormatOf(std::int16_t code) {
    switch (code) {
    case 0:
        return GetNativeClipboardFormat();
    case 1:
        return SystemClipFormats::Get().embeddedObject;
    case 2:
        return GetNativeTextFormat();
    case 3:
        return GetRTFClipboardFormat();
    case 4:
        return CF_TEXT;
    case 5:
        return CF_METAFILEPICT;
    case 6:
        return CF_DIB;
    case 7:
        return CF_BITMAP;
    default:
        break;
    }
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
        std::array<char, 256> name{};
        if (::GetClipboardFormatNameA(format, name.data(), static_cast<int>(name.size())) > 0 &&
            ::lstrcmpiA(name.data(), "Object Descriptor") == 0)
            return static_cast<CLIPFORMAT>(format);
    }
    return 0;
}

HWND MainWindowHandle() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

ComPtr<IDispatch> CAutoChart::GetObjects() {
    CChart* chart = GetChart();
    return chart ? CAutoObjects::Make(this, chart, CAutoObjects::Fill::AllObjects) : nullptr;
}

ComPtr<IDispatch> CAutoChart::MakeCollection() {
    CChart* chart = GetChart();
    return chart ? CAutoObjects::Make(this, chart, CAutoObjects::Fill::Empty) : nullptr;
}

std::int32_t CAutoChart::GetSelectedLineCount() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSelection().GetFormat().lines : 0;
}

std::int32_t CAutoChart::GetSelectedObjectCount() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSelection().GetFormat().objects : 0;
}

std::int32_t CAutoChart::GetSelectedOtherCount() const {
    return GetSelectedObjectCount() - GetSelectedLineCount() - GetSelectedShapeCount();
}

std::int32_t CAutoChart::GetSelectedShapeCount() const {
    const CChart* chart = GetChart();
    return chart ? chart->GetSelection().GetFormat().shapes : 0;
}

bool CAutoChart::Clear() {
    CChart* chart = GetChart();
    if (!chart)
        return false;
    CObjectSet selected;
    selected.SetFromSelection(chart->GetSelection());
    chart->DeleteObjects(selected);
    return true;
}

bool CAutoChart::Copy() {
    CChart* chart = GetChart();
    return chart && chart->OnCmdMsg(CommandMessage::Execute(cmd::kCopy));
}

bool CAutoChart::Cut() {
    CChart* chart = GetChart();
    return chart && chart->OnCmdMsg(CommandMessage::Execute(cmd::kCut));
}

void CAutoChart::DeselectAll() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    chart->RequestDeleteSelection();
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().DeselectAll();
    RefreshViews();
}

bool CAutoChart::RunSelectionCommand(CommandId id) {
    CChart* chart = GetChart();
    return chart && chart->GetSelection().ExecuteCommand(id);
}

bool CAutoChart::Duplicate() {
    return RunSelectionCommand(cmd::kDuplicate);
}

void CAutoChart::ToBack() {
    RunSelectionCommand(cmd::kSendToBack);
}

void CAutoChart::ToFront() {
    RunSelectionCommand(cmd::kBringToFront);
}

ComPtr<IDispatch> CAutoChart::GroupAndLink(const VARIANT& /*path*/, const VARIANT& accumulate) {
    // The objects go to a new page of the document, as the editor's command takes them; no file is named.
    CChart* chart = GetChart();
    CShape* shape =
        chart ? GroupAndLinkSelection(*chart, std::nullopt, AutoVariantToBool(accumulate, 1) != 0) : nullptr;
    if (!shape || !shape->GetChart())
        return CAutoObject::NewEmpty();
    shape->Recalc();
    ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(shape);
    RefreshViews();
    return wrapper;
}

bool CAutoChart::Paste(double x, double y) {
    // No code of PasteSpecial's: the paste takes the best format that the clipboard offers.
    return PasteSpecial(-1, Variant{}, x, y);
}

bool CAutoChart::PasteSpecial(std::int16_t format, const VARIANT& /*link*/, double x, double y) {
    CChart* chart = GetChart();
    const std::optional<Point> place = PastePlace(x, y);
    if (!chart || !place)
        return false;
    PasteOptions options{.point = place};
    switch (format) {
    case 5:
        options.format = CF_METAFILEPICT;
        break;
    case 6:
        options.format = CF_DIB;
        break;
    case 7:
        options.format = CF_BITMAP;
        break;
    case 8:
        options.format = SystemClipFormats::Get().embeddedObject;
        break;
    default:
        options.format = format == 0 ? GetNativeClipboardFormat() : CLIPFORMAT{0};
        break;
    }
    bool pasted = false;
    {
        const ScopedValue<bool> quiet = GetGrovApp().BeginAutomationCall();
        pasted = PasteData(*chart, nullptr, options);
    }
    AdvanceDrawPosition();
    return pasted;
}

void CAutoChart::Select(std::int16_t what) {
    CChart* chart = GetChart();
    if (!chart || what < kSelectShapes || what > kSelectNothing)
        return;
    chart->RequestDeleteSelection();
    if (IsTextEditActive())
        EndTextEdit();
    SelectCriteria criteria;
    switch (what) {
    case kSelectShapes:
        criteria.shapes = true;
        SelectMatching(*chart, criteria);
        break;
    case kSelectLines:
        criteria.lines = true;
        SelectMatching(*chart, criteria);
        break;
    case kSelectEverything:
        chart->OnCmdMsg(CommandMessage::Execute(cmd::kSelectAll));
        break;
    default:
        chart->UpdateAllViews(ViewHint::BeforeChange);
        chart->GetSelection().DeselectAll();
        chart->UpdateAllViews(ViewHint::AfterChange);
        break;
    }
}

void CAutoChart::SelectShapeType(const std::string& type) {
    CChart* chart = GetChart();
    if (!chart)
        return;
    chart->RequestDeleteSelection();
    SelectCriteria criteria;
    criteria.shapes = true;
    criteria.shapeName = type;
    SelectMatching(*chart, criteria);
}

void CAutoChart::SetDefaults(IDispatch* object) {
    CChart* chart = GetChart();
    CDiagramObject* model = AutoObjectFromDispatch(object);
    if (!chart || !model || model->GetChart() != chart)
        return;
    const bool shape = model->IsKindOf(ObjectType::Shape);
    const bool line = model->IsKindOf(ObjectType::Line);
    const bool textBlock = model->IsKindOf(ObjectType::TextBlock);
    if (shape || line) {
        CAttributeSet look;
        model->GetAttributes(look);
        look.ApplyTo(chart->GetDefaultAttributes(shape ? DefaultAttributes::Shape : DefaultAttributes::Line));
    }
    if (shape || textBlock) {
        // The font of the object's first character, as a font object reads it.
        auto* wrapper = CDispatchTarget::FromDispatch<CAutoObject>(object);
        const Ref<CAutoFont> font = MakeRef<CAutoFont>(wrapper, FontTarget::ObjectText);
        CFontStyle taken;
        taken.faceName = font->GetName();
        if (const double points = font->GetSize(); points >= 1.0)
            taken.size = PointsToSize(static_cast<int>(points));
        taken.bold = ToOnOff(font->GetBold());
        taken.italic = ToOnOff(font->GetItalic());
        taken.underline = ToOnOff(font->GetUnderline());
        taken.strikeOut = ToOnOff(font->GetStrikethrough());
        taken.color = static_cast<COLORREF>(font->GetColor());
        taken.opaque = ToOnOff(font->GetOpaque());
        // The text's alignment goes with its font, so that new objects place their text as this one does.
        if (CRichText* text = model->GetTextCount() > 0 ? model->GetTextArea(0) : nullptr) {
            CFontStyle placed;
            CRTFormatter{*text}.GetFontStyle(placed);
            taken.horizontalAlign = placed.horizontalAlign;
            taken.verticalAlign = placed.verticalAlign;
        }
        chart->GetDefaultFontStyle(DefaultFont::Shape).ApplySetFields(taken);
    }
    chart->SetModifiedFlag();
}

std::int32_t CAutoChart::ReplaceText(const std::string& find, const std::string& replacement, const VARIANT& matchCase,
                                     const VARIANT& wholeWord) {
    CGrovDoc* document = GetDocument();
    if (!document || find.empty())
        return 0;
    FindRequest request{find, replacement};
    if (AutoVariantToBool(matchCase, 0) != 0)
        request.options |= FindOption::MatchCase;
    if (AutoVariantToBool(wholeWord, 0) != 0)
        request.options |= FindOption::WholeWord;
    return ReplaceAllText(*document, request);
}

bool CAutoChart::HasSizedSelection() const {
    const CChart* chart = GetChart();
    if (!chart)
        return false;
    const SelectionFormat& format = chart->GetSelection().GetFormat();
    return format.shapes + format.textBlocks > 0;
}

bool CAutoChart::SpaceEvenly(std::int16_t how) {
    static constexpr std::array kSpacings{Spacing::AcrossCenters, Spacing::DownCenters, Spacing::AcrossEdges,
                                          Spacing::DownEdges};
    CChart* chart = GetChart();
    if (!chart || how < 0 || how >= static_cast<std::int16_t>(kSpacings.size()))
        return false;
    chart->GetSelection().GetCmdTarget().SpaceEvenly(kSpacings[static_cast<std::size_t>(how)], 0);
    return true;
}

bool CAutoChart::MakeSameSize(std::int16_t how) {
    if (how < 0 || how > 3 || !HasSizedSelection())
        return false;
    GetChart()->GetSelection().GetCmdTarget().MakeSameSize(static_cast<SameSize>(how));
    return true;
}

bool CAutoChart::Align(std::int16_t how) {
    static constexpr std::array kAlignments{Alignment::Left,       Alignment::Center,    Alignment::Right,
                                            Alignment::Top,        Alignment::Middle,    Alignment::Bottom,
                                            Alignment::PageCenter, Alignment::PageMiddle};
    if (how < 0 || how >= static_cast<std::int16_t>(kAlignments.size()) || !HasSizedSelection())
        return false;
    GetChart()->GetSelection().GetCmdTarget().Align(kAlignments[static_cast<std::size_t>(how)]);
    return true;
}

bool CAutoChart::GetClipboardFormatAvailable(std::int16_t code) const {
    if (!GetChart() || code < 0 || code > 8 || !::OpenClipboard(MainWindowHandle()))
        return false;
    const CLIPFORMAT format = ClipboardFormatOf(code);
    const bool available = format != 0 && ::IsClipboardFormatAvailable(format);
    ::CloseClipboard();
    return available;
}

ComPtr<IDispatch> CAutoChart::Group(IDispatch* objects) {
    CChart* chart = GetChart();
    if (!chart)
        return nullptr;
    if (auto* collection = CDispatchTarget::FromDispatch<CAutoObjects>(objects)) {
        if (ComPtr<IDispatch> group = collection->Group())
            return group;
    }
    return CAutoObject::NewEmpty(chart);
}

}  // namespace ledgrove
