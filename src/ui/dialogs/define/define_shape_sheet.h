// The Define Shape sheet, which edits one shape class in its graphic, text areas and connect points pages, and the
// dialog that lays out the text areas of one shape on a chart.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/ref.h"
#include "platform/graphics/geometry/primitives.h"
#include "resources/define_shape_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;
class CShape;
class CShapeClass;
class CTextAreaLayoutDlg;
class CTextAreaRef;

/// The pages find the sheet as their parent and ask it for the class and the preview that the graphic page shows.
class CShapeProjectDlg final : public CGrovPropertySheet {
public:
    CShapeProjectDlg(CTextAreaRef& textAreas, CShapeClass& shapeClass, CChart* chart, UINT startPage);
    ~CShapeProjectDlg() override;

    CShapeClass& GetShapeClass() const { return *m_class; }
    CChart* GetChart() const { return m_chart; }
    CTextAreaRef& GetTextAreas() const { return m_textAreas; }
    /// The class's graphic at its default size; null until the sheet runs.
    CPreviewSample* GetPreviewSample() const { return m_sample.get(); }
    void SetPreviewSample(std::unique_ptr<CPreviewSample> sample) { m_sample = std::move(sample); }
    /// Each page tells the sheet when it has written into the class.
    void SetApplyListener(std::function<void()> listener) { m_applyListener = std::move(listener); }
    void NotifyApplied() const {
        if (m_applyListener)
            m_applyListener();
    }
    /// The sheet of a page, or null.
    static CShapeProjectDlg* Of(const CPropertyPage& page);

private:
    Ref<CShapeClass> m_class;
    std::unique_ptr<CPreviewSample> m_sample;
    CChart* m_chart;
    CTextAreaRef& m_textAreas;
    std::function<void()> m_applyListener;
};

/// Runs the sheet on the class, whose text areas `textAreas` reaches with the document being edited, and answers
/// IDOK or IDCANCEL. What OK or Apply writes into the class is one undo step of that document, which every shape of
/// the class follows; Cancel leaves the class as it was, graphic included, but for what an Apply wrote.
INT_PTR DoDefineShapeSheet(CTextAreaRef& textAreas, CShapeClass& shapeClass, CChart* chart, int startPage = 0);

/// The dialog of the text areas of one shape: the layout editor over the shape, and OK and Cancel.
class CTextAreaLayoutHostDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_TEXT_AREA_HOST;

    CTextAreaLayoutHostDlg(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart, Size referenceSize,
                           CWnd* parent = nullptr);
    ~CTextAreaLayoutHostDlg() override;

    CTextAreaLayoutDlg* GetEditor() const { return m_editor.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<CTextAreaLayoutDlg> m_editor;
    CShapeClass& m_class;
    CTextAreaRef& m_textAreas;
    CChart& m_chart;
    Size m_referenceSize;
};

/// Lays out the text areas of the shape in the dialog above; OK writes them as one undo step, gives each new area an
/// empty text and grows the shape to hold its texts.
void DoShapeTextAreaLayout(CShape& shape);

}  // namespace ledgrove
