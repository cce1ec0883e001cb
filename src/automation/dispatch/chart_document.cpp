// The chart object's members that act on its document and on the window that shows the chart.
#include <array>

#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/undo_block.h"
#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/paths/paths.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "ui/server/grov_server_doc.h"
#include "ui/view/full_screen.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"
#include "ui/view/view_update.h"

namespace ledgrove {
namespace {

/// The frame that holds the chart's view, or null.
CFrameWnd* ViewFrame(const CAutoChart& wrapper) {
    // The frame is looked up through the view on each call rather than stored, so a closed window
    // yields null here and not a stale pointer.
    CGrovView* view = wrapper.FindChartView();
    return view ? view->GetParentFrame() : nullptr;
}

// Without a view or frame this does nothing, so Maximize, Minimize and Restore are silent on a
// chart that has no window.
void ShowViewFrame(const CAutoChart& wrapper, int command) {
    if (CFrameWnd* frame = ViewFrame(wrapper))
        ::ShowWindow(frame->GetSafeHwnd(), command);
}

/// What a save's format code asks for: the extension that a path without one takes, and the version written.
/// Nothing is saved for the codes of formats that cannot be written.
struct SaveFormat {
    // Empty when the caller chose no format; Save then leaves a path without an extension as it
    // is.
    std::optional<FileType> extension;
    int version = kCurrentFormatVersion;
};

// Nothing returned means the format is refused. A default SaveFormat means that the caller left
// the choice open, and the save uses the current version. Codes without a case of their own, such
// as 4 or 9, are written as the current document format.
std::optional<SaveFormat> FindSaveFormat(const VARIANT& format) {
    const VARIANT& given = AutoUnwrapVariant(format);
    // Automation passes an omitted optional argument as VT_ERROR, so it has to be caught before
    // the value is read as a number.
    if (given.vt == VT_ERROR || given.vt == VT_EMPTY)
        return SaveFormat{};
    switch (AutoVariantPeekShort(given)) {
    case 0:
    case 2:
        return SaveFormat{FileType::Version3, 3};
    case 1:
    case 3:
        return std::nullopt;
    // The codes do not follow the version numbers: 5 gives version 7, while 6 gives version 5.
    case 5:
        return SaveFormat{FileType::Version7, 7};
    case 6:
        return SaveFormat{FileType::Version5, 5};
    default:
        return SaveFormat{FileType::Document, kCurrentFormatVersion};
    }
}

}  // namespace

// Brings the document's first frame to the front; further frames of the same document stay where
// they are. An MDI child is activated inside its main window first, and then the main window
// itself is raised, because activating the child alone would not bring the application forward.
void ActivateDocumentWindow(CGrovDoc& document) {
    const std::vector<CFrameWnd*> frames = document.GetFrames();
    if (frames.empty())
        return;
    CFrameWnd* frame = frames.front();
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) {
        child->MDIActivate();
        if (CMDIFrameWnd* main = child->GetMDIFrame()) {
            // A maximized window is shown maximized again, so that activation does not change its
            // size.
            HWND window = main->GetSafeHwnd();
            ::ShowWindow(window, ::IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_SHOW);
            ::SetForegroundWindow(window);
        }
        return;
    }
    // A frame that is no MDI child is a top-level window itself. SW_RESTORE also brings it back
    // when it is minimized, but it would shrink a maximized window, hence the test.
    HWND window = frame->GetSafeHwnd();
    ::ShowWindow(window, ::IsZoomed(window) ? SW_SHOWMAXIMIZED : SW_RESTORE);
    ::SetForegroundWindow(window);
}

// A type name set through SetType wins over the name of the diagram type. Setting it to an empty
// string brings the diagram type's name back.
std::string GetDocumentTypeName(const CGrovDoc& document) {
    if (!document.GetOptions().typeName.empty())
        return document.GetOptions().typeName;
    const CDiagramType* type = document.GetDiagramType();
    return type ? type->name : std::string{};
}

std::string CAutoChart::GetFullName() const {
    const CGrovDoc* document = GetDocument();
    if (!document)
        return {};
    // A document without a path has not been tied to a file, so its title stands in for the full
    // name.
    return document->GetPathName().empty() ? document->GetTitle() : document->GetPathName();
}

bool CAutoChart::GetHasDiskFile() const {
    const CGrovDoc* document = GetDocument();
    return document && !document->GetPathName().empty();
}

std::string CAutoChart::GetName() const {
    const CGrovDoc* document = GetDocument();
    return document ? document->GetTitle() : std::string{};
}

// The option is stored the other way round, as permission to repaint, so getter and setter both
// negate it. Without a document the answer is false.
bool CAutoChart::GetNoRepaint() const {
    const CGrovDoc* document = GetDocument();
    return document && !document->GetOptions().repaint;
}

void CAutoChart::SetNoRepaint(bool value) {
    if (CGrovDoc* document = GetDocument())
        document->GetOptions().repaint = !value;
}

bool CAutoChart::GetProtected() const {
    const CChart* chart = GetChart();
    return chart && chart->IsProtected();
}

bool CAutoChart::GetReadOnly() const {
    const CGrovDoc* document = GetDocument();
    // Without a document the chart counts as read-only, so a caller is not told that it could
    // write.
    return !document || document->IsReadOnly();
}

bool CAutoChart::GetSaved() const {
    const CGrovDoc* document = GetDocument();
    return document && !document->IsModified();
}

void CAutoChart::SetSaved(bool value) {
    if (CGrovDoc* document = GetDocument())
        document->SetModifiedFlag(!value);
}

std::string CAutoChart::GetType() const {
    const CGrovDoc* document = GetDocument();
    return document ? GetDocumentTypeName(*document) : std::string{};
}

void CAutoChart::SetType(const std::string& value) {
    if (CGrovDoc* document = GetDocument())
        document->GetOptions().typeName = value;
}

// True as soon as GetType finds a name, whether it was set by a caller or comes from the diagram
// type.
bool CAutoChart::GetTypeUsesEXE() const {
    return !GetType().empty();
}

std::int32_t CAutoChart::GetWindowHandle() const {
    const CFrameWnd* frame = ViewFrame(*this);
    // Window handles carry 32 significant bits even in 64-bit Windows, so the narrowing loses
    // nothing. 0 stands for no window.
    return frame ? HandleToLong(frame->GetSafeHwnd()) : 0;
}

void CAutoChart::Activate() {
    if (CGrovDoc* document = GetDocument())
        ActivateDocumentWindow(*document);
}

void CAutoChart::CancelFullScreen() {
    // The qualified name is needed: inside this class the plain name would find the member and
    // call it again without end.
    if (GetChart())
        ::ledgrove::CancelFullScreen();
}

// Returns whether full screen is showing this chart's document at the end, not whether this call
// started it. A second call while it is showing changes nothing and returns true.
bool CAutoChart::FullScreen() {
    CChart* chart = GetChart();
    if (!chart)
        return false;
    const auto runsForDocument = [chart] {
        const CFullScreen* shown = CFullScreen::Get();
        // Documents are compared, not charts, so full screen on another chart of the same document
        // counts as well.
        return shown && shown->GetChart() && &shown->GetChart()->GetDocument() == &chart->GetDocument();
    };
    if (!runsForDocument()) {
        chart->SetEditAllLayers(false);
        RefreshViews();
        ShowFullScreen(*chart);
    }
    return runsForDocument();
}

void CAutoChart::Maximize() {
    ShowViewFrame(*this, SW_SHOWMAXIMIZED);
}

void CAutoChart::Minimize() {
    ShowViewFrame(*this, SW_SHOWMINIMIZED);
}

void CAutoChart::Restore() {
    ShowViewFrame(*this, SW_RESTORE);
}

void CAutoChart::Repaint() {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    // Repainting is switched on for this call only, and the earlier setting returns when the scope
    // ends. An explicit Repaint therefore works even while NoRepaint is set.
    const ScopedValue<bool> repainting{document->GetOptions().repaint, true};
    document->UpdateAllViews(nullptr, ToHint(ViewUpdate::RepaintNow));
    document->UpdateAllViews(nullptr, ToHint(ViewUpdate::Extents));
    if (CNoteViewer::IsVisible())
        CNoteViewer::OnNotify(NoteNotice::ObjectChanged, nullptr);
}

// Needs a document that has a path and a template to open it again; otherwise nothing happens.
void CAutoChart::RevertToSaved() {
    CGrovDoc* document = GetDocument();
    if (!document || document->GetPathName().empty() || !document->GetDocTemplate())
        return;
    const ScopedValue<bool> quiet = GetGrovApp().BeginAutomationCall();
    // The path is copied, and the template fetched, before the close, because the document must
    // not be used after it.
    const std::string path = document->GetPathName();
    CDocTemplate& docTemplate = *document->GetDocTemplate();
    // The document is read into a new one, which takes the place of this one and its windows.
    document->SetModifiedFlag(false);
    if (!docTemplate.CloseDocument(*document))
        return;
    if (auto* reopened = dynamic_cast<CGrovDoc*>(docTemplate.OpenDocumentFile(path)); reopened) {
        if (reopened->GetChartCount() > 0) {
            // The repaint goes through the wrapper of the reopened document's first chart, as this
            // wrapper was bound to the document that has been closed.
            const ComPtr<IDispatch> chart = GetAutoChart(reopened->GetChart(0));
            AutoChartFromDispatch(chart.Get())->Repaint();
        }
    }
}

// A refused format returns before the document is touched. After that the version is set on the
// document, because DoSave takes only a name. With format 5, "Plan" gets the version 7 extension,
// "Plan." is saved as "Plan", and a path that has an extension keeps it whatever the format.
bool CAutoChart::Save(const VARIANT& path, const VARIANT& format) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return false;
    std::string target = AutoVariantToString(path, document->GetPathName());
    const std::optional<SaveFormat> chosen = FindSaveFormat(format);
    if (!chosen)
        return false;
    const ScopedValue<bool> quiet = GetGrovApp().BeginAutomationCall();
    document->SetFormatVersion(chosen->version);
    // Neither the caller nor the document supplied a path, so DoSave gets no name. The return also
    // keeps the call of back() below off an empty string.
    if (target.empty())
        return document->DoSave(std::nullopt, SaveName::Replace);
    // A path that ends in a point is saved without an extension; one without an extension takes the format's.
    if (target.back() == '.')
        target.pop_back();
    else if (!HasFileExtension(target) && chosen->extension)
        AddFileExtension(target, GetFileTypeExtension(*chosen->extension));
    return document->DoSave(target, SaveName::Replace);
}

// True means that there was a document to send, not that mail went out: the command's result is
// not looked at, and a missing main window still gives true.
bool CAutoChart::SendMail() {
    if (!GetDocument())
        return false;
    if (CWinApp* application = CWinApp::Get(); application && application->GetMainWnd())
        application->GetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kSendMail, 0));
    return true;
}

void CAutoChart::SetProtection(bool protect, const std::string& password) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return;
    // Whoever changes the password of a protected document, or lifts its protection, must know the present one.
    if (document->IsProtected() && !document->CheckProtectionPassword(password))
        return;
    // Lifting protection that is not there stops here, so the document is not marked as modified
    // for nothing.
    if (!protect && !document->IsProtected())
        return;
    document->SetProtectionPassword(protect ? std::optional<std::string_view>{password} : std::nullopt);
    document->SetModifiedFlag();
}

void CAutoChart::PrintPreview() {
    if (CGrovView* view = FindChartView())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kPrintPreview, 0));
}

std::string CAutoChart::NewFullName() const {
    const CGrovDoc* document = GetDocument();
    if (!document)
        return {};
    // The path the document was opened from comes first; GetFullName, with its own fallback to the
    // title, is used when there is none.
    return document->GetOpenPath().empty() ? GetFullName() : document->GetOpenPath();
}

std::int32_t CAutoChart::GetExternalID() const {
    const CGrovDoc* document = GetDocument();
    // -1 tells the caller that there is no document; with one, the stored number is returned as it
    // is.
    return document ? document->GetOptions().externalId : -1;
}

void CAutoChart::SetExternalID(std::int32_t value) {
    if (CGrovDoc* document = GetDocument())
        document->GetOptions().externalId = value;
}

bool CAutoChart::GetCustomSave() const {
    const CGrovDoc* document = GetDocument();
    return document && document->GetOptions().customSave;
}

void CAutoChart::SetCustomSave(bool value) {
    if (CGrovDoc* document = GetDocument())
        document->GetOptions().customSave = value;
}

// Writes the document into the caller's storage by making it the root storage for the length of
// the save. The object passed in must offer IStorage, or nothing is changed.
bool CAutoChart::SaveToStorage(IUnknown* storage) {
    CGrovDoc* document = GetDocument();
    if (!document || !storage)
        return false;
    ComPtr<IStorage> target;
    if (FAILED(storage->QueryInterface(IID_IStorage, target.PutVoid())) || !target)
        return false;
    // This holds a reference to the old root storage, which keeps it alive while the document
    // points at the other one.
    const ComPtr<IStorage> previous{document->GetRootStorage()};
    bool saved = true;
    try {
        document->SetRootStorage(target);
        document->OnSaveEmbedding(*target);
    } catch (...) {
        // Every exception is turned into a false result, so that the line that puts the old
        // storage back runs in either case and nothing is thrown at the caller.
        saved = false;
    }
    document->SetRootStorage(previous);
    return saved;
}

ComPtr<IUnknown> CAutoChart::GetStorage() const {
    const CGrovDoc* document = GetDocument();
    return document ? ComPtr<IUnknown>{document->GetRootStorage()} : nullptr;
}

ComPtr<IDispatch> CAutoChart::GetAutoUndo(const std::string& text) const {
    // The undo object is made even without a document, and then receives null in its place.
    return MakeRef<CAutoUndo>(GetDocument(), text)->Share();
}

bool CAutoChart::GetUndoBusy() const {
    const CGrovDoc* document = GetDocument();
    return document && document->GetUndoManager().IsBusy();
}

bool CAutoChart::UpdateDataFromDatabase() {
    CGrovDoc* document = GetDocument();
    return document && document->UpdateDataFromDatabase(true);
}

// In-place activation is found through the view's window: the server document that belongs to it
// must have an in-place frame. Without a view the answer is false.
bool CAutoChart::GetInPlaceActive() const {
    const CGrovView* view = FindChartView();
    const CGrovServerDoc* served = view ? FindServerDocument(view->GetSafeHwnd()) : nullptr;
    return served && served->GetInPlaceFrameWnd() != nullptr;
}

}  // namespace ledgrove
