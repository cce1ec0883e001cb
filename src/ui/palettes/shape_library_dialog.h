// The Shape Library dialog: the entries of a diagram class's shape library, ticked when the Shapes bar shows them, to
// reorder, copy and remove, and a panel of the media catalogue whose selected shapes it adds.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/media_catalog.h"
#include "resources/palettes_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/palettes/shape_entry_list.h"

namespace ledgrove {

class CShapeLibraryDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SHAPE_LIBRARY;

    explicit CShapeLibraryDlg(CShapeClassList& library, CWnd* parent = nullptr);
    ~CShapeLibraryDlg() override;

    CShapeClassList& GetLibrary() const { return m_library; }
    /// Null until the catalogue panel is open.
    ICatalogSubject* GetSubject() const { return m_subject.Get(); }
    HWND GetPanel() const { return m_panel; }

    // The buttons' work, which a click runs.
    /// Opens the panel at the first press; adds the catalogue's selected shapes at the later ones.
    void OnCatalogue();
    void OnRemove();
    void OnCopy();
    void OnMove(bool up);
    /// The Define Shape dialog for the selected entry; its OK has the shapes of the entry's class follow.
    void OnEdit();
    /// Brings the library's classes up to date from the catalogue, asking first.
    void OnUpdate();

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    /// Both apply the ticks.
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    void Fill();
    /// The shapes of each class that an edit or an update changed are drawn again.
    void RepaintChangedClasses(CGrovDoc& document) const;
    CShapeLibEntry* SelectedEntry() const;
    int SelectedRow() const;
    void AppendRow(CShapeLibEntry& entry, bool checked);
    bool OpenPanel();
    void OpenCatalogSubject();
    void AddCatalogSelection();

    CShapeClassList& m_library;
    CShapeEntryListBox m_entries;
    HWND m_panel = nullptr;
    ComPtr<ICatalogSubject> m_subject;
};

}  // namespace ledgrove
