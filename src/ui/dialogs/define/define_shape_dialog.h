// The Define Shape dialog of a shape library entry: its default format, its numbering, its name and its class's
// graphic, text areas and connect points.
#pragma once

#include <memory>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/define_shape_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"
#include "ui/extensions/extensible_sheet.h"

namespace ledgrove {

class CDiagramClass;
class CGrovDoc;
class CShape;

class CDefineShapeDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_DEFINE_SHAPE;

    /// `outside`: the entry belongs to no document's library. A given sample is shown and kept up to date in place of
    /// the dialog's own.
    CDefineShapeDlg(CShapeLibEntry& entry, CGrovDoc& document, bool outside, CDiagramClass* diagramClass, CWnd* parent,
                    CPreviewSample* sample = nullptr);
    ~CDefineShapeDlg() override;

    CAttributeSet& GetWorkingAttributes() { return m_attributes; }
    bool IsDefaultFormat() const { return m_defaultFormat != 0; }
    bool IsDefaultNumbering() const { return m_defaultNumbering != 0; }

    /// The format sheet on the working attributes, at its Fill (0), Line (1) or Shadow and 3-D (2) page.
    void FormatPage(int page);
    /// The Format Font sheet on the entry's text style.
    void FormatFont();
    /// The Define Shape sheet on the entry's class.
    void DefineGraphic();
    /// The entry's name in a sheet of its own.
    void EditProperties();
    /// The class's script project in the macro host's editor; only with a host.
    void EditScript();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateChecks();
    void RepaintPreview();
    void ShowFormatMenu();

    Ref<CShapeLibEntry> m_entry;
    CGrovDoc& m_document;
    bool m_outside;
    CDiagramClass* m_diagramClass;
    CAttributeSet m_attributes;
    int m_defaultFormat = 0;
    int m_defaultNumbering = 0;
    std::unique_ptr<CPreviewSample> m_ownSample;
    CPreviewSample* m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
    /// The script button's own caption, which it shows once the class has a project.
    std::string m_scriptCaption;
};

/// Runs the dialog modally; IDOK or IDCANCEL.
INT_PTR ShowDefineShapeDialog(CShapeLibEntry& entry, CGrovDoc& document, bool outside, CDiagramClass* diagramClass,
                              CWnd* parent, CPreviewSample* sample = nullptr);

/// The sheet of an entry's properties, whose first page holds the entry's name; extensions add theirs, which edit a
/// shape of the entry's class in a document that no window shows.
class CShapeEntrySheet final : public CExtensiblePropertySheet {
public:
    CShapeEntrySheet(CShapeLibEntry& entry, CShape& shape, CWnd* parent);

    CShapeLibEntry& GetEntry() const { return m_entry; }
    /// The shape that the extensions' pages edit.
    CShape& GetShape() const { return m_shape; }
    void GetObject(REFIID id, void** object) override;

private:
    CShapeLibEntry& m_entry;
    CShape& m_shape;
};

/// The entry's first name; its apply also renames the entry's class.
class CShapeLibEntryPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_SHAPE_ENTRY_PAGE;

    explicit CShapeLibEntryPage(CShapeLibEntry& entry);

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnApply() override;

private:
    CShapeLibEntry& m_entry;
    std::string m_name;
};

}  // namespace ledgrove
