// The header and footer editor: the three texts of one band of a page layout, left, centre and right, each typed in
// a box of its own, with a row of buttons that put page numbers, the page count, the date, the time, the file name
// and the diagram's name into the text that had the focus last.
#pragma once

#include <array>
#include <memory>

#include "core/editing/commands/command_ids.h"
#include "core/model/page/header_footer.h"
#include "resources/page_setup_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CPageLayout;
class CRichText;
class CRichTextEditor;
enum class TextFieldKind : std::int32_t;

namespace header_footer_commands {
constexpr UINT kSelectFont = cmd::kHeaderSelectFont;
constexpr UINT kInsertPageNumber = cmd::kHeaderInsertPageNumber;
constexpr UINT kInsertPageCount = cmd::kHeaderInsertPageCount;
constexpr UINT kInsertDate = cmd::kHeaderInsertDate;
constexpr UINT kInsertTime = cmd::kHeaderInsertTime;
constexpr UINT kInsertFileName = cmd::kHeaderInsertFileName;
constexpr UINT kInsertDiagramName = cmd::kHeaderInsertDiagramName;
constexpr UINT kInsertField = cmd::kHeaderInsertField;
}  // namespace header_footer_commands

class CHeaderFooterDialog final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_HEADER_FOOTER_EDIT;
    /// The date and time formats that the date and time buttons give their fields.
    static constexpr int kDateFormat = 1;
    static constexpr int kTimeFormat = 12;

    /// Edits the band of the layout; OK stores the three texts into it, Cancel leaves it as it was.
    CHeaderFooterDialog(CWnd* parent, CPageLayout& layout, PageBand band);
    ~CHeaderFooterDialog() override;

    PageBand GetBand() const { return m_band; }
    /// The copy of a part being edited; valid while the dialog is open.
    CRichText& GetEditedText(BandPart part) const;
    CRichTextEditor* GetEditor(BandPart part) const;
    /// The box that the field buttons act on: the one that had the focus last; the left one before any had it.
    CRichTextEditor* GetTargetEditor() const;
    /// A field of that kind in place of the target's selection, or at its caret.
    void InsertField(TextFieldKind kind, int parameter);
    /// The Format Font sheet on the format of the target's selection; what it changes goes to that selection.
    void SelectFont();
    /// The Insert Field dialog; a field that a page band can show goes in as a field button's does.
    void ChooseField();
    HWND GetFieldBar() const { return m_fieldBar; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void CreateFieldBar();
    void CreateEditors();
    /// The working copy of the layout's text, and its box in place of the template's placeholder.
    bool CreateEditor(BandPart part, UINT placeholderId);

    CPageLayout& m_layout;
    PageBand m_band;
    std::array<std::unique_ptr<CRichText>, 3> m_texts;
    std::array<std::unique_ptr<CRichTextEditor>, 3> m_editors;
    std::array<HWND, 3> m_containers{};
    HWND m_fieldBar = nullptr;
};

/// Runs the editor modally on the band of the layout, over the parent (null: the main window); true when it ended
/// with OK and the texts were stored.
bool EditHeaderFooter(CWnd* parent, CPageLayout& layout, PageBand band);

}  // namespace ledgrove
