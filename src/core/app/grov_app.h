// The one application object: the state that all documents of the process share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/application.h"

namespace ledgrove {

class CGrovDoc;

enum class TextMode { SingleByte = 1, DoubleByte = 2 };

/// It needs no main window and no printer.
class CGrovApp : public CWinApp {
public:
    CGrovApp();

    /// Prepares resources and text measurement. Only the first call does anything.
    void InitInstance();
    /// Prepares what the render interface needs. Only the first call does anything.
    void InitRenderHost();

    /// Every document that exists, oldest first.
    std::vector<CGrovDoc*> GetOpenDocuments() const;
    /// Null once that document has been destroyed.
    CGrovDoc* GetCurrentDocument() const;
    void SetCurrentDocument(CGrovDoc* document);

    /// The main window's help, when it gives one; else the system's viewer.
    void WinHelp(DWORD helpId, UINT command) override;

    /// The class that insert and paste commands leave out of their lists.
    static const CLSID& GetAppClsid();

    /// Builds the context that text is measured with: the default printer's, or else the display's.
    void CreateReferenceDC();
    HDC GetReferenceDC() const { return m_referenceDC.get(); }
    /// Empty when there is none.
    const std::string& GetDefaultPrinterName() const { return m_defaultPrinterName; }
    int GetPointsPerInch() const { return m_pointsPerInch; }
    TextMode GetTextMode() const { return m_textMode; }

    /// While an automation client drives the library, or an event pass runs its handlers, the user is asked and told
    /// nothing.
    bool IsAutomationCall() const { return m_automationCall; }
    ScopedValue<bool> BeginAutomationCall() { return {m_automationCall, true}; }

    /// While objects are being moved, no tool is started.
    bool AreObjectsMoving() const { return m_objectsMoving; }
    ScopedValue<bool> BeginMovingObjects() { return {m_objectsMoving, true}; }

    /// The messages that ask the host to open a file and to turn to a page; 0 before InitRenderHost.
    UINT GetFileOpenMessage() const { return m_fileOpenMessage; }
    UINT GetPageToMessage() const { return m_pageToMessage; }

private:
    UniqueHandle<HDC, DeleteDC> m_referenceDC;
    std::string m_defaultPrinterName;
    int m_pointsPerInch;
    TextMode m_textMode = TextMode::SingleByte;
    bool m_automationCall = false;
    bool m_objectsMoving = false;
    UINT m_fileOpenMessage = 0;
    UINT m_pageToMessage = 0;
};

/// The printer that the program prints on: the one chosen through `SelectProgramPrinter`, else the system's default.
/// Empty when there is none.
std::string FindDefaultPrinter();
/// The program prints on this printer from now on, in place of the system's default; empty goes back to that.
/// Another printer than before drops the settings that were chosen for that one.
void SelectProgramPrinter(std::string name);
/// The same, with the printer's settings (a DEVMODE with the driver's part), as Print Setup chose them; a block too
/// short for a DEVMODE keeps the printer's own defaults.
void SelectProgramPrinter(std::string name, std::vector<std::uint8_t> settings);
/// The printer that was selected for the program; empty while it prints on the system's default.
const std::string& GetSelectedProgramPrinter();
/// The settings chosen for the program's printer, or null for the printer's own; the size counts the driver's part.
const DEVMODEA* GetProgramPrinterSettings();
std::size_t GetProgramPrinterSettingsSize();
/// Selects the first local or connected printer whose name is the text in any case, else the first whose name holds
/// it; false, with nothing changed, for an empty text or when no printer matches.
bool SelectProgramPrinterByName(const std::string& name);

/// Starts the application on first use.
CGrovApp& GetGrovApp();

}  // namespace ledgrove
