// The Replace Shape dialog: a new definition for a shape class, picked in the media catalogue, in the drawing's shape
// library or from the clipboard, with a preview. It changes nothing: its caller reads the pick after OK.
#pragma once

#include <string>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/media_catalog.h"
#include "resources/palettes_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/palettes/shape_entry_list.h"

namespace ledgrove {

class CShapeClassList;

class CReplaceShapeDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_REPLACE_SHAPE;
    enum Tab { kCatalogTab = 0, kLibraryTab = 1 };

    /// `library` may be null; an empty title keeps the template's.
    CReplaceShapeDlg(CShapeClass& shapeClass, CShapeClassList* library, std::string title, CWnd* parent = nullptr);
    ~CReplaceShapeDlg() override;

    /// Null when nothing was picked.
    CShapeLibEntry* GetChosenEntry() const { return m_chosen.Get(); }
    /// The script project that came with a catalogue pick, or null.
    IStorage* GetChosenStorage() const { return m_chosenStorage.Get(); }
    void SetChosen(Ref<CShapeLibEntry> entry, ComPtr<IStorage> storage);

    /// The catalogue's subject whose view the dialog shows; null without catalogue.
    ICatalogSubject* GetSubject() const { return m_subject.Get(); }
    /// Picks what is selected on the current tab.
    void UseSelection();
    /// Picks the clipboard's shape: a native one before a picture.
    void PasteShape();

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void OpenCatalogSubject();
    void ShowTab(int tab);
    int GetCurrentTab() const;
    bool IsTabsShown() const;
    void DrawPreview(const DRAWITEMSTRUCT& item) const;

    Ref<CShapeClass> m_shapeClass;
    CShapeClassList* m_library;
    std::string m_title;
    CShapeEntryListBox m_entries;
    ComPtr<ICatalogSubject> m_subject;
    Ref<CShapeLibEntry> m_chosen;
    ComPtr<IStorage> m_chosenStorage;
};

}  // namespace ledgrove
