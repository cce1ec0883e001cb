// The modeless Shape Properties sheet, which follows the selection of one chart and edits the one shape selected, and
// the functions through which the rest of the program reaches it.
#pragma once

#include <memory>
#include <string>

#include "core/model/objects/diagram_object.h"
#include "platform/base/observable.h"
#include "ui/dialogs/properties/shape_properties_frame.h"
#include "ui/extensions/extensible_sheet.h"

namespace ledgrove {

class CChart;
class CDataFieldPage;
class CDiagramObject;
class CGrovDoc;
class CPropertyGeneralPage;
class CShape;
struct CActiveViewInfo;

/// The message that the sheet sends its active page when the shape it shows may have changed; pages answer 0.
UINT GetShapeSelChangeMessage();

class CShapePropertiesSheet final : public CExtensiblePropertySheet, private Observer {
    friend class CShapePropertiesFrame;

public:
    /// The profile value that holds the caption of the tab last shown.
    static constexpr const char* kProfileSection = "Shape Properties";
    static constexpr const char* kLastTabEntry = "LastTab";

    CShapePropertiesSheet(HWND frame, CChart& chart);
    ~CShapePropertiesSheet() override;

    /// Null while no single shape is selected.
    CShape* GetShape() const;
    bool IsReadOnly() const override { return m_readOnly; }
    /// The automation object of the shape shown; none while no single shape is.
    void GetObject(REFIID id, void** object) override;
    CChart& GetChart() const { return *m_chart; }
    CGrovDoc& GetDocument() const;
    HWND GetFrame() const { return m_frame; }

    CPropertyGeneralPage& GetGeneralPage() const { return *m_generalPage; }
    CDataFieldPage& GetDataFieldPage() const { return *m_dataFieldPage; }

    /// Hands a change code to the data fields page while its window exists.
    void UpdateFieldsPage(int code);
    /// Turns now to a selection that changed since, rather than when the posted notice arrives.
    void FollowPendingSelection();
    /// Presses Apply as the sheet itself does; false when nothing was applied.
    bool Apply();
    /// Makes the tab with that caption the current one; false when no tab has it.
    bool SelectTabByText(const std::string& text);

protected:
    bool OnInitDialog() override;
    bool OnWndMsg(Message& message) override;
    void PostNcDestroy() override;

private:
    /// Apply Now applies in one transaction, and not at all on a protected chart; other buttons pass on.
    bool OnPressButton(Message& message);
    /// Apply, OK and Cancel of the modeless sheet; other commands pass on.
    bool OnButton(Message& message);
    /// Keeps the tab shown for the next sheet, and passes the message on.
    bool OnDestroy(Message& message);
    void OnSubjectChanged(Observable& subject) override;
    void OnSelectionChanged();
    void PickShape();
    void LayoutButtons();
    void UpdateCaption();
    /// The caption of the current tab; empty when there is none.
    std::string GetCurrentTabText() const;
    LRESULT ApplyInTransaction(Message& message);
    static void OnFrameViewChanged(const CActiveViewInfo& previous, const CActiveViewInfo& current, HWND frame);

    HWND m_frame;
    /// The frame that keeps the sheet, while both are there.
    CShapePropertiesFrame* m_owner;
    CChart* m_chart;
    CObjectRef m_shape;
    bool m_readOnly = false;
    bool m_selectionPending = false;
    bool m_applying = false;
    std::unique_ptr<CPropertyGeneralPage> m_generalPage;
    std::unique_ptr<CDataFieldPage> m_dataFieldPage;
};

/// Opens the sheet for the chart over the main window, or brings the open one forward, whatever chart it follows;
/// false when the main window keeps no sheet.
bool ShowShapePropertiesSheet(CChart& chart);
/// Closes an open sheet without applying what it holds.
void CloseShapePropertiesSheet();

// What the document, the views and the search use.
bool IsShapePropertiesOpen();
/// Selects the object alone, when it lies on a chart, opens the sheet for the active chart and shows its data fields
/// page. Answers whether a sheet is open.
bool ShowShapePropertiesFor(CDiagramObject* object);
/// False when no sheet is open. Code `kFieldDefinitionsChanged` means that the definitions changed, and
/// `kFieldValuesChanged` that values of objects changed; the page reloads on both.
bool UpdateShapePropertiesFields(int code);
inline constexpr int kFieldValuesChanged = 1;
inline constexpr int kFieldDefinitionsChanged = 8;
/// The window of the value grid on the data fields page; null when there is none.
HWND GetDataFieldGridWindow();
/// The editor of the field's value in the open sheet, which opens first when needed; null when there is none.
HWND GetDataFieldEntryWindow(int fieldId);

}  // namespace ledgrove
