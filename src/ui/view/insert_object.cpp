// Inserting OLE objects into the view's chart: from the system's Insert Object dialog, of a class that the program
// names, and from the clipboard in a format that the user picks.
#include "ui/view/grov_view.h"

#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "core/editing/transfer/paste.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/clipboard/text_formats.h"
#include "platform/base/exceptions.h"
#include "platform/base/scope.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/transfer_ids.h"
#include "resources/view_ids.h"
#include "ui/text/text_paste_special.h"
#include "ui/view/control_inserts.h"

#include <oledlg.h>

namespace ledgrove {
namespace {

/// The size that an object takes when its server reports none.
constexpr int kDefaultSide = 480;

/// Shows the wait cursor while it lives.
class WaitCursor : NonCopyable {
public:
    WaitCursor() : m_previous(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

/// The object's own size from its server, or a default square.
Size ExtentOf(CGrovCntrItem& item) {
    const Size extent = CDrawInfo::HIMETRICtoLP(item.GetExtent().value_or(Size{}));
    return {extent.cx > 0 ? extent.cx : kDefaultSide, extent.cy > 0 ? extent.cy : kDefaultSide};
}

/// The icon picture that the OLE dialogs hand back: a block that holds a metafile.
void FreeIconPicture(HGLOBAL picture) {
    if (!picture)
        return;
    if (const auto* held = static_cast<const METAFILEPICT*>(::GlobalLock(picture))) {
        ::DeleteMetaFile(held->hMF);
        ::GlobalUnlock(picture);
    }
    ::GlobalFree(picture);
}

bool IsOwnClassId(const CLSID& classId) {
    return classId == CGrovApp::GetAppClsid();
}

/// What the clipboard's object is called, for the entries that embed or link it: the name its descriptor gives, or
/// the one its class is registered under.
std::string NameOfCopiedObject(IDataObject& data) {
    const std::optional<ObjectDescriptor> descriptor = ObjectDescriptor::Of(data);
    if (descriptor && !descriptor->typeName.empty())
        return descriptor->typeName;
    LPOLESTR registered = nullptr;
    if (descriptor && SUCCEEDED(::OleRegGetUserType(descriptor->classId, USERCLASSTYPE_FULL, &registered)) &&
        registered) {
        std::string name = ToAnsi(registered);
        ::CoTaskMemFree(registered);
        if (!name.empty())
            return name;
    }
    return LoadResString(IDS_PASTE_ANY_OBJECT);
}

}  // namespace

void CGrovView::OnInsertOLEObject() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_OBJECT};
    if (!edit.Begin())
        return;
    ::SendMessageA(GetTrackerFrame(), WM_COMMAND, frame_commands::kFinished, 0);

    char file[MAX_PATH]{};
    CLSID excluded = CGrovApp::GetAppClsid();
    OLEUIINSERTOBJECTA dialog{.cbStruct = sizeof dialog,
                              .dwFlags = IOF_SELECTCREATENEW,
                              .hWndOwner = ::GetAncestor(m_hWnd, GA_ROOT),
                              .lpszFile = file,
                              .cchFile = sizeof file,
                              .cClsidExclude = 1,
                              .lpClsidExclude = &excluded};
    if (::OleUIInsertObjectA(&dialog) != OLEUI_OK) {
        edit.End();
        return;
    }
    const ScopeExit freeIcon{[&] { FreeIconPicture(dialog.hMetaPict); }};
    // The system's dialog may hand back the choice that it was opened with whatever the person chose; a file name
    // that it wrote into the empty buffer tells that a file was chosen.
    const bool createNew = (dialog.dwFlags & IOF_SELECTCREATENEW) != 0 &&
                           (dialog.dwFlags & IOF_SELECTCREATEFROMFILE) == 0 && file[0] == '\0';
    if (!createNew) {
        // A document of this program is not embedded in itself.
        CLSID fileClass{};
        if (SUCCEEDED(::GetClassFile(ToWide(file).c_str(), &fileClass)) && IsOwnClassId(fileClass)) {
            ShowMessageById(IDS_INSERT_OBJECT_FAILED);
            edit.End();
            return;
        }
    }
    const WaitCursor wait;
    const auto object = MakeRef<COleObject>(GetGrovDocument());
    CGrovCntrItem& item = *object->GetItem();
    try {
        if (createNew)
            item.CreateNewItem(dialog.clsid);
        else if (dialog.dwFlags & IOF_CHECKLINK)
            item.CreateLinkFromFile(file);
        else
            item.CreateFromFile(file);
    } catch (const CException&) {
        ShowMessageById(IDS_INSERT_OBJECT_FAILED);
        edit.End();
        return;
    }
    if ((dialog.dwFlags & IOF_CHECKDISPLAYASICON) && dialog.hMetaPict) {
        item.SetIconicMetafile(dialog.hMetaPict);
        item.SetDrawAspect(DVASPECT_ICON);
    }
    item.UpdateExtent();
    object->SetRect(GetInsertRect(ExtentOf(item)));
    chart->AddObject(*object);
    edit.GetObjects().Append(*object);
    object->Redraw();
    if (createNew)
        item.DoVerb(OLEIVERB_SHOW, m_hWnd);
    // What was put in is set up before it runs.
    GetGrovDocument()->GetVbaHelper().SetDesignMode(true);
    edit.End();
}

void CGrovView::OnInsertServerObject() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    ::SendMessageA(GetTrackerFrame(), WM_COMMAND, frame_commands::kFinished, 0);
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_OBJECT};
    if (!edit.Begin())
        return;
    if (InsertObjectOfClass(kStandInControlClass)) {
        if (CDiagramObject* object = chart->GetSelection().GetFirstObject())
            edit.GetObjects().Append(*object);
    }
    edit.End();
}

bool CGrovView::InsertObjectOfClass(const CLSID& classId) {
    CChart* chart = GetChart();
    if (!chart)
        return false;
    const WaitCursor wait;
    const auto object = MakeRef<COleObject>(GetGrovDocument());
    CGrovCntrItem& item = *object->GetItem();
    try {
        item.CreateNewItem(classId);
    } catch (const CException&) {
        ShowMessageById(IDS_INSERT_OBJECT_FAILED);
        return false;
    }
    item.UpdateExtent();
    object->SetRect(GetInsertRect(ExtentOf(item)));
    chart->AddObject(*object);
    object->Redraw();
    item.DoVerb(item.IsControl() ? OLEIVERB_HIDE : OLEIVERB_SHOW, m_hWnd);
    GetGrovDocument()->GetVbaHelper().SetDesignMode(true);
    if (!object->IsSelected()) {
        Update(nullptr, ViewUpdate::HideHandles);
        chart->GetSelection().SelectOnly(*object);
        Update(nullptr, ViewUpdate::ShowHandles);
    }
    return true;
}

void CGrovView::OnPasteSpecial() {
    CChart* chart = GetChart();
    ComPtr<IDataObject> clipboard;
    if (!chart || FAILED(::OleGetClipboard(clipboard.Put())) || !clipboard)
        return;
    // While a text is edited, the choice is among the formats of text, and the paste goes into the text.
    if (IsAnyTextEditActive()) {
        PasteSpecialIntoText(*clipboard, ::GetAncestor(m_hWnd, GA_ROOT));
        return;
    }
    // The program's own objects first, then pictures and text, then what OLE can embed or link.
    std::string nativeName = LoadResString(IDS_NATIVE_FORMAT_NAME);
    const std::string embedName = NameOfCopiedObject(*clipboard);
    const std::string& embedResult = embedName;
    OLEUIPASTEENTRYA entries[] = {
        {{GetNativeClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
         nativeName.c_str(),
         nativeName.c_str(),
         OLEUIPASTE_PASTEONLY,
         0},
        {{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF},
         "Picture (Enhanced Metafile)",
         "a picture",
         OLEUIPASTE_PASTEONLY,
         0},
        {{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
         "Device Independent Bitmap",
         "a bitmap",
         OLEUIPASTE_PASTEONLY,
         0},
        {{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, "Unformatted Text", "text", OLEUIPASTE_PASTEONLY, 0},
        {{SystemClipFormats::Get().embedSource, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTORAGE},
         embedName.c_str(),
         embedResult.c_str(),
         OLEUIPASTE_PASTE | OLEUIPASTE_ENABLEICON,
         0},
        {{SystemClipFormats::Get().linkSource, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM},
         embedName.c_str(),
         embedResult.c_str(),
         OLEUIPASTE_LINKTYPE1 | OLEUIPASTE_ENABLEICON,
         0},
    };
    UINT linkTypes[] = {SystemClipFormats::Get().linkSource};
    CLSID excluded = CGrovApp::GetAppClsid();
    OLEUIPASTESPECIALA dialog{.cbStruct = sizeof dialog,
                              .dwFlags = PSF_SELECTPASTE,
                              .hWndOwner = ::GetAncestor(m_hWnd, GA_ROOT),
                              .lpSrcDataObj = clipboard.Get(),
                              .arrPasteEntries = entries,
                              .cPasteEntries = static_cast<int>(std::size(entries)),
                              .arrLinkTypes = linkTypes,
                              .cLinkTypes = static_cast<int>(std::size(linkTypes)),
                              .cClsidExclude = 1,
                              .lpClsidExclude = &excluded};
    const UINT result = ::OleUIPasteSpecialA(&dialog);
    const ScopeExit freeIcon{[&] { FreeIconPicture(dialog.hMetaPict); }};
    if (result != OLEUI_OK || dialog.nSelectedIndex < 0)
        return;
    const PasteOptions options{.format = entries[dialog.nSelectedIndex].fmtetc.cfFormat,
                               .link = dialog.fLink != FALSE,
                               .asIcon = (dialog.dwFlags & PSF_CHECKDISPLAYASICON) != 0};
    // The embedding entries stand for any object that OLE can make: the paste picks its own format for them.
    const bool anyObject = dialog.nSelectedIndex >= 4;
    if (PasteData(*chart, clipboard.Get(),
                  anyObject ? PasteOptions{.link = options.link, .asIcon = options.asIcon} : options))
        GetGrovDocument()->GetVbaHelper().SetDesignMode(true);
}

void CGrovView::OnUpdatePasteSpecial(CCmdUI& ui) {
    ComPtr<IDataObject> clipboard;
    const bool offered = SUCCEEDED(::OleGetClipboard(clipboard.Put())) && clipboard;
    ui.Enable(offered && (IsAnyTextEditActive() ? IsTextPasteAvailable(*clipboard) : CanPasteData(*clipboard)));
}

}  // namespace ledgrove
