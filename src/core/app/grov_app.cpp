// Start-up of the application.
#include "core/app/grov_app.h"

#include <winspool.h>
// The spooler's functions are no names of the program.
#undef GetPrinter
#undef SetPrinter

#include "core/document/grov_doc.h"
#include "core/ports/help_port.h"
#include "core/ports/view_port.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace ledgrove {

namespace {

std::string& ChosenPrinter() {
    static std::string name;
    return name;
}

std::vector<std::uint8_t>& ChosenPrinterSettings() {
    static std::vector<std::uint8_t> settings;
    return settings;
}

}  // namespace

void SelectProgramPrinter(std::string name) {
    // The settings were the last printer's.
    if (!EqualsNoCase(name, ChosenPrinter()))
        ChosenPrinterSettings().clear();
    ChosenPrinter() = std::move(name);
}

void SelectProgramPrinter(std::string name, std::vector<std::uint8_t> settings) {
    SelectProgramPrinter(std::move(name));
    if (settings.size() >= sizeof(DEVMODEA))
        ChosenPrinterSettings() = std::move(settings);
}

const std::string& GetSelectedProgramPrinter() {
    return ChosenPrinter();
}

const DEVMODEA* GetProgramPrinterSettings() {
    const std::vector<std::uint8_t>& settings = ChosenPrinterSettings();
    return settings.empty() ? nullptr : reinterpret_cast<const DEVMODEA*>(settings.data());
}

std::size_t GetProgramPrinterSettingsSize() {
    return ChosenPrinterSettings().size();
}

bool SelectProgramPrinterByName(const std::string& name) {
    if (name.empty())
        return false;
    constexpr DWORD kFlags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersA(kFlags, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !::EnumPrintersA(kFlags, nullptr, 2, buffer.data(), needed, &needed, &count))
        return false;
    std::vector<std::string> printers;
    const auto* infos = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD index = 0; index < count; ++index) {
        if (infos[index].pPrinterName)
            printers.emplace_back(infos[index].pPrinterName);
    }
    const std::string wanted = ToUpper(name);
    auto chosen =
        std::ranges::find_if(printers, [&](const std::string& printer) { return ToUpper(printer) == wanted; });
    if (chosen == printers.end())
        chosen = std::ranges::find_if(
            printers, [&](const std::string& printer) { return ToUpper(printer).find(wanted) != std::string::npos; });
    if (chosen == printers.end())
        return false;
    SelectProgramPrinter(*chosen);
    return true;
}

std::string FindDefaultPrinter() {
    if (!ChosenPrinter().empty())
        return ChosenPrinter();
    // The user's profile names the default printer as "name,driver,port", and a printer's name holds no comma. Asking
    // the profile, not the spooler, leaves the printing system unloaded until something is printed: under Wine, loading
    // it asks the host for its printers, which takes longer than drawing a page.
    std::array<char, 4096> device{};
    ::GetProfileStringA("windows", "device", "", device.data(), static_cast<DWORD>(device.size()));
    const std::string_view line = device.data();
    return std::string{line.substr(0, line.find(','))};
}

CGrovApp::CGrovApp() : CWinApp("Varnholt", "Ledgrove\\8.0"), m_pointsPerInch(kDefaultPointsPerInch) {}

void CGrovApp::InitInstance() {
    if (m_referenceDC)
        return;
    GetResourceModule();
    CreateReferenceDC();
    const int pointsPerInch = GetProfileInt("Settings", "PointsPerInch", kDefaultPointsPerInch);
    m_pointsPerInch = pointsPerInch > 0 ? pointsPerInch : kDefaultPointsPerInch;
    InitScreenFonts(GetReferenceDC(), m_pointsPerInch);
    m_textMode = GetScreenFonts().IsDoubleByteSystem() ? TextMode::DoubleByte : TextMode::SingleByte;
}

void CGrovApp::CreateReferenceDC() {
    m_defaultPrinterName = FindDefaultPrinter();
    m_referenceDC.reset(m_defaultPrinterName.empty()
                            ? nullptr
                            : ::CreateICA("WINSPOOL", m_defaultPrinterName.c_str(), nullptr, nullptr));
    if (!m_referenceDC)
        m_referenceDC.reset(::CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    CDrawInfo::SetDCLogInch(GetReferenceDC(), kUnitsPerInch);
}

void CGrovApp::InitRenderHost() {
    if (m_fileOpenMessage != 0)
        return;
    m_fileOpenMessage = ::RegisterWindowMessageA("ORVVW_FILEOPEN");
    m_pageToMessage = ::RegisterWindowMessageA("ORVVW_PAGETO");
}

std::vector<CGrovDoc*> CGrovApp::GetOpenDocuments() const {
    std::vector<CGrovDoc*> documents;
    for (CDocument* document : GetDocuments()) {
        if (auto* diagramDocument = dynamic_cast<CGrovDoc*>(document))
            documents.push_back(diagramDocument);
    }
    return documents;
}

CGrovDoc* CGrovApp::GetCurrentDocument() const {
    return dynamic_cast<CGrovDoc*>(CurrentDocument());
}

void CGrovApp::SetCurrentDocument(CGrovDoc* document) {
    CurrentDocument() = document;
}

void CGrovApp::WinHelp(DWORD helpId, UINT command) {
    if (!Port<HelpPort>::Get().ShowHelp(helpId, command))
        CWinApp::WinHelp(helpId, command);
}

const CLSID& CGrovApp::GetAppClsid() {
    static constexpr CLSID kClassId{0x6B1F5C20, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
    return kClassId;
}

CGrovApp& GetGrovApp() {
    static CGrovApp app;
    app.InitInstance();
    return app;
}

}  // namespace ledgrove
