// The commands that format text.
#include "ui/text/text_format_commands.h"

#include "core/app/system_text.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/formatter.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "platform/controls/color_well.h"
#include "resources/editing_ids.h"
#include "resources/text_ids.h"
#include "ui/common/command_ui_items.h"
#include "ui/common/window_helpers.h"
#include "ui/controls/font_boxes.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {
namespace {

using Self = CTextFormatCmdTarget;

/// What each style switch turns, and whether the style has it on.
struct StyleSwitch {
    CommandId id;
    OnOff FontStyleFields::*value;
};

// OnFontStyle and OnUpdateFontStyle look a command up here and use the row found without testing
// for the end, so every id routed to them needs a row. The one exception is `kVerticalText`, which
// both handle apart because it sets a rotation and not an on-off field.
constexpr StyleSwitch kSwitches[] = {
    {cmd::kBold, &FontStyleFields::bold},           {cmd::kItalic, &FontStyleFields::italic},
    {cmd::kUnderline, &FontStyleFields::underline}, {cmd::kStrikethrough, &FontStyleFields::strikeOut},
    {cmd::kOpaque, &FontStyleFields::opaque},
};

/// The value that each alignment command gives, across or down.
struct TextAlignment {
    CommandId id;
    StyleAlign FontStyleFields::*axis;
    StyleAlign value;
};

// The ids from `kAlignTextLeft` to `kAlignTextMiddle` are dispatched as one range, so each
// alignment id within it must have a row. The member pointer in a row also tells OnAlignText
// whether the command works across or down.
constexpr TextAlignment kAlignments[] = {
    {cmd::kAlignTextLeft, &FontStyleFields::horizontalAlign, StyleAlign::Start},
    {cmd::kAlignTextCenter, &FontStyleFields::horizontalAlign, StyleAlign::Center},
    {cmd::kAlignTextRight, &FontStyleFields::horizontalAlign, StyleAlign::End},
    {cmd::kAlignTextTop, &FontStyleFields::verticalAlign, StyleAlign::Start},
    {cmd::kAlignTextMiddle, &FontStyleFields::verticalAlign, StyleAlign::Center},
    {cmd::kAlignTextBottom, &FontStyleFields::verticalAlign, StyleAlign::End},
};

// The id must be one of the table's: the result of the search is dereferenced without a test for
// the end.
const TextAlignment& FindAlignment(CommandId id) {
    return *std::ranges::find(kAlignments, id, &TextAlignment::id);
}

// Both quarter turns count as vertical, so text turned either way shows the switch as on, and the
// switch sets it upright.
bool IsVertical(StyleRotation rotation) {
    return rotation == StyleRotation::Quarter || rotation == StyleRotation::ThreeQuarters;
}

// For these two kinds the commands change the one text directly and then refresh the windows that
// show it.
bool IsBeingTyped(TextFormatKind kind) {
    return kind == TextFormatKind::Editor || kind == TextFormatKind::Note;
}

/// Applies the target's style, and shows the result in the editor window of the text when one is open.
void Apply(CTextFormatTarget& target) {
    // The style has to reach the text before the refresh, because the editor windows fit
    // themselves to the text as it then stands.
    ApplyTextFormat(target);
    if (CRichText* text = target.GetText(); text && IsBeingTyped(target.GetKind()))
        RefreshEditorsOf(*text);
    FocusTextEditor();
}

/// The paragraphs that the paragraph commands change: those of the selection, else while the text is typed the
/// caret's, else all that have characters.
TextRange GetCommandParagraphs(const CRichText& text) {
    // A selection wins over the caret, so several selected paragraphs change together although the
    // caret stands in only one of them.
    if (text.HasSelection())
        return text.GetParagraphsOf(text.GetSelection());
    // The caret is passed as an empty range, with both ends at the insertion position, and gives
    // the paragraph around it.
    if (text.IsBeingEdited())
        return text.GetParagraphsOf({text.GetInsertionPosition(), text.GetInsertionPosition()});
    // The range is half open: three paragraphs with characters give {0, 3}, which is the indexes
    // 0, 1 and 2. A text without characters still gives {0, 1}, so callers may read the first
    // paragraph without testing for an empty range.
    return {0, std::max(text.GetParagraphs().GetCountWithChars(), 1)};
}

/// Runs a change of paragraphs on the text being typed, or on every text of the selected objects as one undo step.
template <typename Change>
void ChangeParagraphs(CChart& chart, Change change) {
    // `change` is called once for each text and has to reformat it itself: nothing here does so
    // between the change and the refresh or redraw.
    CTextFormatTarget target{chart, false};
    // The typed text is changed and shown at once, and the return keeps it away from the
    // transaction below, which is for the selected objects.
    if (CRichText* text = target.GetText(); text && IsBeingTyped(target.GetKind())) {
        change(*text);
        RefreshEditorsOf(*text);
        FocusTextEditor();
        return;
    }
    // With any other kind of target there is no text whose paragraphs could change, so the command
    // ends without opening an undo step.
    if (target.GetKind() != TextFormatKind::Selection)
        return;
    CFontTransaction edit{chart, IDS_UNDO_PARAGRAPH_FORMAT, chart.GetSelection().GetObjects()};
    // When the transaction does not begin, no text has been touched yet and the command simply
    // ends.
    if (!edit.Begin())
        return;
    // The loop takes the objects from the transaction and not from the selection, so that only
    // what it covers is changed.
    for (CDiagramObject& object : edit.GetObjects()) {
        // A text block answers every index with its one text, and a shape may have an area without one.
        for (int area = 0; area < object.GetTextCount(); ++area) {
            if (CRichText* text = object.GetTextArea(area); text && !text->IsEmpty())
                change(*text);
        }
        // A text block that follows its characters takes the size of the changed paragraphs, as after typing.
        object.Recalc();
        object.Redraw();
    }
    edit.End();
}

}  // namespace

// The single commands are tried first, and the ranges only when none of those took the message.
// The answer is false when neither table handles it.
bool CTextFormatCmdTarget::OnCmdMsg(const CommandMessage& message) {
    // The two alignment wells have no handler, only an update: what they offer arrives as the
    // separate alignment commands in the ranges below.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kFontName, &Self::OnFontName, &Self::OnUpdateFontBox},
        {cmd::kFontSize, &Self::OnFontSize, &Self::OnUpdateFontBox},
        {cmd::kTextColorWell, &Self::OnTextColor, &Self::OnUpdateTextColor},
        {cmd::kTextColorControl, &Self::OnTextColorControl, &Self::OnUpdateTextColor},
        {cmd::kVerticalTextAlignWell, nullptr, &Self::OnUpdateAlignWell},
        {cmd::kHorizontalTextAlignWell, nullptr, &Self::OnUpdateAlignWell},
        {cmd::kIncreaseLineSpacing, &Self::OnIncreaseLineSpacing, &Self::OnUpdateLineSpacing},
        {cmd::kDecreaseLineSpacing, &Self::OnDecreaseLineSpacing, &Self::OnUpdateLineSpacing},
        {cmd::kBullets, &Self::OnBullets, &Self::OnUpdateParagraphs},
        {cmd::kIncreaseIndent, &Self::OnIncreaseIndent, &Self::OnUpdateParagraphs},
        {cmd::kDecreaseIndent, &Self::OnDecreaseIndent, &Self::OnUpdateParagraphs},
    };
    // Handlers in this table receive the command's id, so one handler can serve many commands.
    // That is why strikethrough, opaque and vertical text stand here as ranges of a single id.
    static constexpr CommandRangeEntry<Self> kRanges[] = {
        {cmd::kBold, cmd::kUnderline, &Self::OnFontStyle, &Self::OnUpdateFontStyle},
        {cmd::kStrikethrough, cmd::kStrikethrough, &Self::OnFontStyle, &Self::OnUpdateFontStyle},
        {cmd::kOpaque, cmd::kOpaque, &Self::OnFontStyle, &Self::OnUpdateFontStyle},
        {cmd::kVerticalText, cmd::kVerticalText, &Self::OnFontStyle, &Self::OnUpdateFontStyle},
        {cmd::kAlignTextLeft, cmd::kAlignTextMiddle, &Self::OnAlignText, &Self::OnUpdateAlignText},
    };
    return Dispatch(*this, std::span{kCommands}, message) || Dispatch(*this, std::span{kRanges}, message);
}

bool CTextFormatCmdTarget::IsProtected() const {
    return m_chart.IsProtected();
}

// The font boxes: only a choice made in a box changes the text.

void CTextFormatCmdTarget::OnFontName() {
    // The choice is read from the control that sent the command. If the sender is not a font name
    // box the cast gives null, and like a box without a usable name it leaves the text as it is.
    const auto* box = dynamic_cast<CFontNameComboBox*>(GetCommandSenderWnd());
    std::string face;
    if (!box || !box->GetFontName(face) || face.empty())
        return;
    CTextFormatTarget target{m_chart, true};
    target.GetStyle().faceName = face;
    Apply(target);
}

void CTextFormatCmdTarget::OnFontSize() {
    const auto* box = dynamic_cast<CFontSizeComboBox*>(GetCommandSenderWnd());
    // A sender that is no size box counts as size 0, so the one test below turns away both it and
    // a box without a valid size.
    const int size = box ? box->GetFontSize() : 0;
    if (size <= 0)
        return;
    CTextFormatTarget target{m_chart, true};
    target.GetStyle().size = size;
    Apply(target);
}

void CTextFormatCmdTarget::OnUpdateFontBox(CCmdUI& ui) {
    const HWND control = GetCmdUIControl(ui);
    if (!control)
        return;
    // Enabling comes before the test for an open list, so the box follows the chart's protection
    // even while its contents are left alone.
    ui.Enable(!IsProtected());
    // While its list is open the box shows what is being chosen.
    if (::SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return;
    const CTextFormatTarget target{m_chart, true};
    const CFontDesc format = target.GetStyle().GetTextFormat();
    // One update serves both boxes, and the class of the control decides whether the face or the
    // size of the same format is shown.
    if (auto* names = dynamic_cast<CFontNameComboBox*>(CWnd::FromHandle(control)))
        names->ShowFormatFont(format);
    else if (auto* sizes = dynamic_cast<CFontSizeComboBox*>(CWnd::FromHandle(control)))
        sizes->ShowFormatSize(format);
}

// The switches.

void CTextFormatCmdTarget::OnFontStyle(CommandId id) {
    CTextFormatTarget target{m_chart, true};
    CFontStyle& style = target.GetStyle();
    if (id == cmd::kVerticalText) {
        // Either vertical direction goes to None, and anything else to Quarter. Text at
        // ThreeQuarters therefore becomes None at the first use and Quarter at the second, not
        // ThreeQuarters again.
        style.rotation = IsVertical(style.rotation) ? StyleRotation::None : StyleRotation::Quarter;
    } else {
        // The reference leads into the target's own style, so the new value is already in place
        // when Apply runs.
        OnOff& value = style.*(std::ranges::find(kSwitches, id, &StyleSwitch::id)->value);
        // A mixed value turns on.
        value = value == OnOff::On ? OnOff::Off : OnOff::On;
    }
    Apply(target);
}

void CTextFormatCmdTarget::OnUpdateFontStyle(CCmdUI& ui) {
    const CTextFormatTarget target{m_chart, true};
    const CFontStyle& style = target.GetStyle();
    // A note has no opaque switch, while its other switches depend only on protection.
    if (target.GetKind() == TextFormatKind::Note)
        ui.Enable(ui.GetId() != cmd::kOpaque && !IsProtected());
    else
        ui.Enable(!IsProtected());
    // The rotation must be tested first, as `kVerticalText` has no row in the table searched
    // below. There only On shows a check, so a mixed value looks off, in keeping with a click that
    // turns it on.
    if (ui.GetId() == cmd::kVerticalText)
        ui.SetCheck(IsVertical(style.rotation));
    else
        ui.SetCheck(style.*(std::ranges::find(kSwitches, ui.GetId(), &StyleSwitch::id)->value) == OnOff::On);
}

// The alignments.

void CTextFormatCmdTarget::OnAlignText(CommandId id) {
    const TextAlignment& alignment = FindAlignment(id);
    CTextFormatTarget target{m_chart, true};
    target.GetStyle().*alignment.axis = alignment.value;
    CRichText* text = target.GetText();
    // Only the horizontal alignment of a text being typed goes to paragraphs. Vertical alignment,
    // and both directions for other targets, go through Apply.
    if (alignment.axis == &FontStyleFields::horizontalAlign && text && IsBeingTyped(target.GetKind())) {
        // While text is typed the alignment is the paragraphs', as they are set below the caret.
        CFontStyle paragraphs;
        // All fields are unset first, so that the style carries nothing but the alignment to the
        // formatter and the paragraphs' other settings stay.
        paragraphs.MakeUnset();
        paragraphs.paragraphAlign = alignment.value;
        CRTFormatter{*text}.ApplyParagraphStyle(paragraphs);
        // The lines have to be laid out anew before the editor windows refresh, since those take
        // their size and caret place from the layout.
        text->Reformat();
        RefreshEditorsOf(*text);
        FocusTextEditor();
        return;
    }
    Apply(target);
}

void CTextFormatCmdTarget::OnUpdateAlignText(CCmdUI& ui) {
    const TextAlignment& alignment = FindAlignment(ui.GetId());
    const CTextFormatTarget target{m_chart, true};
    // The alignment of the text's style is the starting value. While text is typed, a paragraph
    // alignment that is set replaces it: Center in the style with End in the paragraphs marks the
    // right button, but with Unset in the paragraphs the centre button stays marked.
    StyleAlign shown = target.GetStyle().*alignment.axis;
    if (const CRichText* text = target.GetText();
        alignment.axis == &FontStyleFields::horizontalAlign && text && IsBeingTyped(target.GetKind()))
        shown = target.GetStyle().paragraphAlign == StyleAlign::Unset ? shown : target.GetStyle().paragraphAlign;
    ui.SetRadio(shown == alignment.value);
}

void CTextFormatCmdTarget::OnUpdateAlignWell(CCmdUI& ui) {
    const CTextFormatTarget target{m_chart, true};
    ui.Enable(target.GetKind() != TextFormatKind::Note && !IsProtected());
}

// The text colour: the button gives the default colour, the well a chosen one.

void CTextFormatCmdTarget::OnTextColor() {
    CTextFormatTarget target{m_chart, true};
    target.GetStyle().color = m_chart.GetDefaultFontStyle(DefaultFont::Shape).color;
    Apply(target);
}

void CTextFormatCmdTarget::OnTextColorControl() {
    // The command itself carries no colour. The window message behind it names the well in
    // `lParam` and its notification in the high word of `wParam`.
    const MSG& current = CWnd::GetCurrentMessage();
    const auto well = reinterpret_cast<HWND>(current.lParam);
    // Other notifications of the well, and commands that came without a control, end here, so no
    // window is asked for a colour it may not have.
    if (current.message != WM_COMMAND || !well || HIWORD(current.wParam) != kColorWellChosen)
        return;
    OnTextColorChosen(static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0)));
}

void CTextFormatCmdTarget::OnTextColorChosen(COLORREF color) {
    const SelectionFormat& format = m_chart.GetSelection().GetFormat();
    // The defaults follow the mix of the selection. With 1 department among 3 objects both
    // defaults take the colour, with 2 departments among 2 objects only the department default
    // does, and with no department or nothing selected only the shape default does.
    if (format.departments == 0 || format.departments != format.objects)
        m_chart.GetDefaultFontStyle(DefaultFont::Shape).color = color;
    if (format.departments > 0)
        m_chart.GetDefaultFontStyle(DefaultFont::Department).color = color;
    // The text takes the colour chosen, also where only departments are selected and the shapes' default is not it.
    CTextFormatTarget target{m_chart, true};
    target.GetStyle().color = color;
    Apply(target);
}

void CTextFormatCmdTarget::OnUpdateTextColor(CCmdUI& ui) {
    ui.Enable(!IsProtected());
    // The button shows the colour that it gives: that of the default text style.
    if (ui.GetId() == cmd::kTextColorWell) {
        // An unset default has no colour to draw, so the button shows the window text colour in
        // its place.
        const COLORREF color = m_chart.GetDefaultFontStyle(DefaultFont::Shape).color;
        SetCmdUIItemValue0(ui, static_cast<LONG_PTR>(color == kUnsetColor ? kWindowTextColor : color));
    }
}

// Line spacing, bullets and indents.

void CTextFormatCmdTarget::ChangeLineSpacing(bool increase) {
    // This works on the selected objects without a text format target, so it is their spacing that
    // changes even while a text is being typed.
    CObjectTransaction edit{m_chart, IDS_UNDO_LINE_SPACING, m_chart.GetSelection().GetObjects(), Record::Geometry};
    if (!edit.Begin())
        return;
    // The namespace must be written out: within this method the plain name finds the member of the
    // same name, which takes only a bool, and the call would not compile.
    for (CDiagramObject& object : edit.GetObjects())
        ledgrove::ChangeLineSpacing(object, increase);
    edit.End();
}

void CTextFormatCmdTarget::OnUpdateLineSpacing(CCmdUI& ui) {
    const CSelection& selection = m_chart.GetSelection();
    // `all_of` is true for an empty selection, so the test for emptiness below is needed as well.
    // Only the first text area of each object counts.
    const bool allHaveText = std::ranges::all_of(
        selection.GetObjects(), [](const CDiagramObject& object) { return object.GetTextArea(0) != nullptr; });
    ui.Enable(!IsProtected() && !selection.IsEmpty() && allHaveText);
}

void CTextFormatCmdTarget::OnBullets() {
    ChangeParagraphs(m_chart, [](CRichText& text) {
        const TextRange paragraphs = GetCommandParagraphs(text);
        // All of them take a bullet, or all lose theirs, as the first one has it.
        const bool remove = text.GetParagraphs()[paragraphs.first].HasBullet();
        // When bullets are added, paragraphs that have one keep it as it is. With bullets on the
        // second of two paragraphs only, the first command gives one to the first, and the next
        // command removes both.
        for (int index = paragraphs.first; index < paragraphs.end; ++index) {
            if (remove)
                text.RemoveBullet(index);
            else if (!text.GetParagraphs()[index].HasBullet())
                text.SetBullets(index);
        }
        text.Reformat();
    });
}

void CTextFormatCmdTarget::ChangeIndent(bool increase) {
    ChangeParagraphs(m_chart, [increase](CRichText& text) {
        // The range is taken once, before any indent changes, and the text is laid out once after
        // the last paragraph.
        const TextRange paragraphs = GetCommandParagraphs(text);
        for (int index = paragraphs.first; index < paragraphs.end; ++index)
            text.ChangeIndent(index, increase);
        text.Reformat();
    });
}

void CTextFormatCmdTarget::OnUpdateParagraphs(CCmdUI& ui) {
    const CTextFormatTarget target{m_chart, false};
    // These are the kinds on which ChangeParagraphs acts, so the buttons are not offered where it
    // would return without a change. The two must be kept in step.
    const bool canChange = IsBeingTyped(target.GetKind()) || target.GetKind() == TextFormatKind::Selection;
    ui.Enable(!IsProtected() && canChange);
    // The check follows the first paragraph, the same one that decides in OnBullets, so a checked
    // button means that the next click removes bullets.
    if (ui.GetId() == cmd::kBullets && target.GetText()) {
        const CRichText& text = *target.GetText();
        ui.SetCheck(text.GetParagraphs()[GetCommandParagraphs(text).first].HasBullet());
    }
}

void ApplyInputMethodFont(CChart& chart) {
    CTextFormatTarget target{chart, true};
    constexpr BYTE kDoubleByteSets[] = {SHIFTJIS_CHARSET, HANGEUL_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET};
    // A face whose character set is one of these four can already show what is composed, and the
    // person's choice of font stays.
    if (std::ranges::count(kDoubleByteSets, GetScreenFonts().GetCharset(target.GetStyle().faceName)) > 0)
        return;
    const std::string face = GetFontFaceForFamily(FF_SWISS);
    // Without a face to offer, or when the text already has it, nothing is applied and the text is
    // not reformatted for no gain.
    if (face.empty() || face == target.GetStyle().faceName)
        return;
    target.GetStyle().faceName = face;
    Apply(target);
}

}  // namespace ledgrove
