// Sound examples of what the editor's windows read: workspaces of every generation, the settings that a session leaves,
// and data dropped from other programs, each written as the editor or the system writes it.
#include <array>
#include <span>
#include <vector>

#include <shlobj.h>

#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/editor_inputs.h"
#include "fuzz/editor_run.h"
#include "fuzz/settings_file.h"
#include "fuzz/targets.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/application.h"
#include "resources/doc_windows_ids.h"
#include "support/sandbox.h"
#include "ui/bars/command_bars.h"
#include "ui/bars/toolbars_dialog.h"
#include "ui/common/suppressed_messages.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/web_page_dialogs.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/palette_records.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/workspace.h"
#include "ui/spelling/spell_engine.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"
#include "ui/view/zoom_window.h"

namespace ledgrove::fuzz {
namespace {

using namespace workspace_records;

constexpr std::array<const char*, 2> kListedSamples{"order-process", "org-chart"};
/// A message that a person asked not to see again, and where the zoom window last stood.
constexpr ResourceId kSuppressedMessage = IDS_WORKSPACE_READ_FAILED;
constexpr Point kZoomWindowPlace{120, 80};

std::string Listed(const std::string& folder, const char* sample) {
    return JoinPath(folder, sample) + "." + GetFileTypeExtension(FileType::Document);
}

std::string WorkspacePath(const std::string& folder, const char* name) {
    return JoinPath(folder, name) + "." + GetFileTypeExtension(FileType::Workspace);
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    WriteFileAtomically(path, bytes);
}

/// Two documents, one of them in two windows, and the bars; and a workspace of nothing.
void WriteCurrentWorkspaces(const std::string& folder) {
    EditorRun editor{false};
    SaveWorkspaceFile(WorkspacePath(folder, "empty-workspace"));
    for (const char* sample : kListedSamples) {
        if (!GetGrovApp().OpenDocumentFile(Listed(folder, sample)))
            throw CException{std::string{"could not open "} + sample};
    }
    CMDIChildWnd* active = editor.GetMainFrame().MDIGetActive();
    auto* document = active ? dynamic_cast<CGrovDoc*>(active->GetActiveDocument()) : nullptr;
    if (!document || !OpenChartFrame(document->GetChart(0)))
        throw CException{"could not open a second window"};
    editor.PaintAll();
    SaveWorkspaceFile(WorkspacePath(folder, "workspace"));
}

void WritePlacement(CArchiveEx& ar, const WINDOWPLACEMENT& placement) {
    ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(&placement), sizeof placement});
}

/// The older record form: the main window, each document with a window of its own, the view's state and a pane's.
void WriteVersion6Workspace(const std::string& folder) {
    constexpr std::int32_t kScroll = 240;
    constexpr double kZoom = 1.5;
    WINDOWPLACEMENT placement{.length = sizeof placement, .showCmd = SW_SHOWNORMAL};
    placement.rcNormalPosition = {10, 10, 610, 410};
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(kWorkspaceSignature.data()), kWorkspaceSignature.size()});
    ar.WriteBytes(kWorkspaceVersion6);
    ar.WriteRecord(kOldMainWindow, [&] { WritePlacement(ar, placement); });
    for (std::uint16_t number = 0; number < kListedSamples.size(); ++number) {
        ar.WriteRecord(kOldDocumentPath, [&] { ar.WriteString(Listed(folder, kListedSamples[number])); });
        ar.WriteValueRecord<std::uint16_t>(kOldCurrentDocument, number);
        ar.WriteRecord(kOldFrame, [&] { WritePlacement(ar, placement); });
        ar.WriteRecord(kOldViewState, [&] {
            ar.Write<std::int32_t>(kScroll);
            ar.Write<std::int32_t>(kScroll);
        });
        ar.WriteRecord(kOldPaneState, [&] {
            for (const std::int32_t field : {0, 0, kScroll, kScroll})
                ar.Write<std::int32_t>(field);
            ar.Write<double>(kZoom);
        });
    }
    ar.WriteRecord(kEnd);
    WriteBytes(WorkspacePath(folder, "workspace-version6"), file.TakeBytes());
}

/// The oldest form: its header, the item with the count, and an item with each document's path.
void WriteOldestWorkspace(const std::string& folder) {
    constexpr std::uint16_t kHeaderMark = 24;
    ByteWriter out;
    Bytes header(old_workspace::kHeaderSize);
    header[1] = kHeaderMark & 0xFF;
    header[2] = kHeaderMark >> 8;
    std::memcpy(&header[3], "KXV", 3);
    header[19] = old_workspace::kWorkspaceKind;
    out.WriteBytes(header);
    const auto item = [&](std::uint8_t tag, Bytes data) {
        data.resize(old_workspace::kItemSize);
        out.Write<std::uint8_t>(tag);
        out.Write<std::uint16_t>(static_cast<std::uint16_t>(old_workspace::kItemSize));
        out.WriteBytes(data);
    };
    Bytes counts(old_workspace::kItemSize);
    counts[old_workspace::kCountOffset] = static_cast<std::uint8_t>(kListedSamples.size());
    item(old_workspace::kCountTag, counts);
    for (const char* sample : kListedSamples)
        item(old_workspace::kDocumentTag, ToBytes(AsBytes(Listed(folder, sample))));
    WriteBytes(WorkspacePath(folder, "workspace-oldest"), out.GetBytes());
}

/// The palettes open in the host, as the palette layout setting holds them; nothing in the editor writes it.
Bytes PaletteLayout(const CShapePaletteHost& host) {
    using namespace palette_records;
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    ar.WriteValueRecord<std::int32_t>(HostRecord::Visible, host.ArePalettesVisible() ? 1 : 0);
    for (const Ref<CShapePalette>& palette : host.GetPalettes()) {
        ar.WriteRecord(HostRecord::Palette, [&] {
            ar.WriteStringRecord(PaletteRecord::Collection, palette->GetCollection());
            ar.WriteStringRecord(PaletteRecord::Subject, palette->GetSubject());
            RECT shown{};
            ::GetClientRect(palette->GetWindowHandle(), &shown);
            ar.WriteRecord(PaletteRecord::ViewSize, [&] {
                ar.Write<std::int32_t>(shown.right);
                ar.Write<std::int32_t>(shown.bottom);
            });
            ar.WriteValueRecord<std::int32_t>(PaletteRecord::ViewStyle, host.GetViewStyle());
            ar.WriteRecord(PaletteRecord::End);
        });
    }
    ar.WriteValueRecord<std::int32_t>(HostRecord::Unused, 0);
    ar.WriteRecord(HostRecord::End);
    return file.TakeBytes();
}

/// A session that opens documents and palettes, hides a bar, makes one of its own, asks not to see a message again
/// and moves the zoom window leaves all of those in the settings as it closes; the palettes' layout is kept beside.
void WriteSettings(const std::string& folder) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, GetSettingsKey().c_str());
    CSuppressedMessageSet::Get().Reload();
    {
        const CatalogueInstalled catalogue;
        EditorRun editor{true};
        for (const char* sample : kListedSamples)
            GetGrovApp().OpenDocumentFile(Listed(folder, sample));
        CMainFrame& frame = editor.GetMainFrame();
        if (CShapePaletteHost* host = frame.GetPaletteHost()) {
            for (const char* subject : {"Flowchart", "Organization Chart"})
                host->OpenShapePalette(subject, "Business Diagrams", nullptr, true, nullptr);
            if (host->GetPalettes().empty())
                throw CException{"no palette opened"};
            GetGrovApp().WriteProfileBinary(palette_records::kSection, palette_records::kValue, PaletteLayout(*host));
        }
        if (CFrameCommandBars* bars = frame.GetCommandBars(); bars && !bars->GetBars().empty()) {
            bars->GetBars().back()->Show(!bars->GetBars().back()->IsUp());
            // A bar of the user's own, floating, with a few buttons.
            CToolbarsDlgModel model{*bars};
            CBarWnd& own = model.CreateBar(model.ProposeNewName());
            for (int place = 0; const CommandId command : {cmd::kSave, cmd::kCopy, cmd::kBold})
                own.InsertItem(place++, CGrovBarApp::Get().CreateItem(command));
        }
        // What the dialogs write when a person takes their choices: the web page's, the spelling options and the
        // Options sheet's folders; and the Shape Properties sheet keeps the tab it showed as it closes.
        CDiagramObject* shape = nullptr;
        if (CGrovView* view = editor.GetActiveView(); view && view->GetChart()) {
            for (CDiagramObject& object : view->GetChart()->GetAllObjects().GetObjects())
                shape = shape ? shape : object.AsShape();
        }
        if (!ShowShapePropertiesFor(shape))
            throw CException{"the Shape Properties sheet did not open"};
        editor.PaintAll();
        CloseShapePropertiesSheet();
        SaveWebPageSettings(LoadWebPageSettings());
        SpellingSettings::Get().Save();
        for (const char* setting : {"TemplateDirectory", "LastChartDir"})
            GetGrovApp().WriteProfileString("Settings", setting, folder);
        // Read by the editor, though only a person writes them.
        GetGrovApp().WriteProfileInt("Settings", "VerticalText", 0);
        SetLineSpacing(GetLineSpacing());
        CSuppressedMessageSet::Get().Suppress(kSuppressedMessage);
        GetGrovApp().WriteProfilePair(CZoomWnd::kProfileSection, CZoomWnd::kProfileKey, kZoomWindowPlace);
        editor.PaintAll();
    }
    WriteBytes(JoinPath(folder, "editor.") + kSettingsExtension, CaptureSettings(HKEY_CURRENT_USER, GetSettingsKey()));
    ::RegDeleteTreeA(HKEY_CURRENT_USER, GetSettingsKey().c_str());
    CSuppressedMessageSet::Get().Reload();
}

/// A file list as the shell drags it: the header, then each name ending in a 0, and a 0 after the last.
Bytes FileDrop(const std::string& path) {
    DROPFILES header{};
    header.pFiles = sizeof header;
    ByteWriter out;
    out.WriteBytes({reinterpret_cast<const std::uint8_t*>(&header), sizeof header});
    out.WriteTerminatedString(path);
    out.Write<std::uint8_t>(0);
    return out.TakeBytes();
}

/// The shell's own form: the folder's id list and the file's within it, each found by an offset after the count.
Bytes ShellItems(const std::string& path) {
    const UniqueHandle<PIDLIST_ABSOLUTE, ILFree> full{::ILCreateFromPathA(path.c_str())};
    if (!full)
        throw CException{"the shell does not know " + path};
    const auto* start = reinterpret_cast<const std::uint8_t*>(full.get());
    const auto* last = reinterpret_cast<const std::uint8_t*>(::ILFindLastID(full.get()));
    const auto folderSize = static_cast<std::uint32_t>(last - start);
    constexpr std::uint32_t kOffsets = 3 * sizeof(std::uint32_t);
    constexpr std::uint32_t kTerminator = sizeof(std::uint16_t);
    ByteWriter out;
    out.Write<std::uint32_t>(1);
    out.Write<std::uint32_t>(kOffsets);
    out.Write<std::uint32_t>(kOffsets + folderSize + kTerminator);
    out.WriteBytes({start, folderSize});
    out.Write<std::uint16_t>(0);
    out.WriteBytes({last, ::ILGetSize(reinterpret_cast<PCUIDLIST_RELATIVE>(last))});
    return out.TakeBytes();
}

/// Files dragged from the shell, a document of this program and another, and every clipboard bundle dragged too.
void WriteDrops(const std::string& folder) {
    const SystemClipFormats& formats = SystemClipFormats::Get();
    const auto drop = [&](const std::string& name, const ComPtr<DataSource>& data) {
        WriteBytes(JoinPath(folder, name) + "." + kDropExtension, CaptureBundle(*data));
    };
    const std::string document = Listed(folder, "connectors");
    const std::string picture = JoinPath(folder, "specimens.emf");
    const auto files = MakeRef<DataSource>();
    files->CacheData(CF_HDROP, FileDrop(picture));
    files->CacheData(formats.fileName, ToBytes(AsBytes(picture + '\0')));
    drop("picture-file", files);
    const auto own = MakeRef<DataSource>();
    own->CacheData(CF_HDROP, FileDrop(document));
    drop("document-file", own);
    const auto wide = MakeRef<DataSource>();
    const std::wstring name{document.begin(), document.end()};
    wide->CacheData(formats.wideFileName, Bytes(reinterpret_cast<const std::uint8_t*>(name.c_str()),
                                                reinterpret_cast<const std::uint8_t*>(name.c_str() + name.size() + 1)));
    drop("document-wide-name", wide);
    const auto items = MakeRef<DataSource>();
    items->CacheData(formats.shellItems, ShellItems(document));
    drop("document-shell-items", items);
    for (const std::string& clip : test::ListFolder(folder)) {
        if (HasFileExtension(clip, kClipboardExtension))
            ::CopyFileA(JoinPath(folder, clip).c_str(),
                        (JoinPath(folder, GetFileTitleString(clip)) + "." + kDropExtension).c_str(), FALSE);
    }
}

/// A file list as the system hands it to the main window: the header, then each name ending in a 0, and a 0 after the
/// last; in wide characters when `wide`.
Bytes FileList(std::span<const std::string> paths, bool wide) {
    DROPFILES header{.pFiles = sizeof header, .fWide = wide};
    ByteWriter out;
    out.WriteBytes({reinterpret_cast<const std::uint8_t*>(&header), sizeof header});
    for (const std::string& path : paths) {
        if (wide) {
            for (const wchar_t c : ToWide(path))
                out.Write<std::uint16_t>(static_cast<std::uint16_t>(c));
            out.Write<std::uint16_t>(0);
        } else {
            out.WriteTerminatedString(path);
        }
    }
    if (wide)
        out.Write<std::uint16_t>(0);
    else
        out.Write<std::uint8_t>(0);
    return out.TakeBytes();
}

/// A shortcut of the shell's to the target; false when the shell makes none.
bool WriteShortcut(const std::string& path, const std::string& target) {
    const ComPtr<IShellLinkW> link = CreateInstance<IShellLinkW>(CLSID_ShellLink);
    const ComPtr<IPersistFile> file = link.As<IPersistFile>();
    return file && SUCCEEDED(link->SetPath(ToWide(target).c_str())) &&
           SUCCEEDED(file->Save(ToWide(path).c_str(), TRUE));
}

/// Files let go over the main window and over a diagram window: documents and other files, one at a time and many at
/// once; names of what is missing, of folders, devices, programs, libraries and links, and names too long for any file.
/// What they name that is not in the corpus lies in the folder beside it, so that it is not an input itself.
void WriteFileLists(const std::string& folder) {
    constexpr std::size_t kLongName = 400;
    constexpr std::size_t kLongestName = 40'000;
    const std::string beside = JoinPath(std::string{GetDirectoryPart(folder)}, "dropped");
    ::CreateDirectoryA(beside.c_str(), nullptr);
    // Each list is dropped on the main window, and dragged onto a diagram window too.
    const auto write = [&](const char* name, const std::vector<std::string>& paths) {
        for (const bool wide : {false, true}) {
            const std::string path = JoinPath(folder, name) + (wide ? "-wide." : ".");
            const Bytes list = FileList(paths, wide);
            WriteBytes(path + kFileListExtension, list);
            const auto files = MakeRef<DataSource>();
            files->CacheData(CF_HDROP, list);
            WriteBytes(path + kDropExtension, CaptureBundle(*files));
        }
    };
    const std::string document = Listed(folder, "connectors");
    write("document", {document});
    // Several at once, of several kinds, the same one twice: as many as an input opens well within its time on a busy
    // machine, where sixteen took more.
    constexpr std::size_t kOneIn = 24;
    std::vector<std::string> many{document};
    for (std::size_t place = 0; const std::string& name : test::ListFolder(folder)) {
        if (place++ % kOneIn == 0)
            many.push_back(JoinPath(folder, name));
    }
    many.push_back(document);
    write("many", many);

    const std::string library = JoinPath(beside, "extension.dll");
    ::CopyFileA(JoinPath(GetOwnFolder(), "checklist.dll").c_str(), library.c_str(), FALSE);
    const std::string program = JoinPath(GetOwnFolder(), "ledgrove-samples.exe");
    write("not-documents", {JoinPath(folder, "specimens.emf"), JoinPath(folder, "formats.rtf"),
                            JoinPath(folder, "editor.settings"), program, library, document});
    write("missing", {JoinPath(beside, "missing.gro"), beside, folder + "\\", JoinPath(beside, "") + "*.gro",
                      JoinPath(beside, std::string(kLongName, 'n') + ".gro"), std::string(kLongestName, 'n'),
                      R"(\\?\)" + JoinPath(beside, std::string(kLongName, 'n')), ".gro", document});
    write("devices", {"NUL", "CON", "CONIN$", "COM1", "LPT1", "AUX", "PRN", R"(\\.\NUL)", R"(\\.\pipe\ledgrove)",
                      JoinPath(beside, "nul.gro"), R"(\\.\PhysicalDrive0)", document});

    std::vector<std::string> links;
    for (const auto& [name, target] :
         {std::pair{"document.lnk", document}, {"program.lnk", program}, {"library.lnk", library}}) {
        if (WriteShortcut(JoinPath(beside, name), target))
            links.push_back(JoinPath(beside, name));
    }
    const std::string address = JoinPath(beside, "program.url");
    WriteBytes(address, ToBytes(AsBytes("[InternetShortcut]\r\nURL=file:///" + program + "\r\n")));
    links.push_back(address);
    write("links", links);
}

}  // namespace

void WriteEditorCorpus(const std::string& folder) {
    WriteCurrentWorkspaces(folder);
    WriteVersion6Workspace(folder);
    WriteOldestWorkspace(folder);
    WriteSettings(folder);
    WriteDrops(folder);
    // Last: one of them lists every input.
    WriteFileLists(folder);
}

}  // namespace ledgrove::fuzz
