// Reads and writes the older drawing format (.QDW).
#pragma once

namespace ledgrove {

class CChart;
class CFile;
class CGrovDoc;

class CLegacyDrawingConverter {
public:
    enum class Form {
        File,      ///< It fills an empty document.
        Transfer,  ///< Clipboard or drag data, which has a prefix and goes to the target, by default the current chart.
    };

    struct ExportOptions {
        bool selectedOnly = false;
        bool quiet = false;  ///< A refusal is not reported to the user.
    };

    /// False, with the document as it was, when the data is not of this format. Data that is cut short is read as far
    /// as it goes. Throws CArchiveException for groups nested too deeply and for a damaged OLE object.
    static bool Import(CFile& file, CGrovDoc& document, Form form, CChart* target = nullptr);

    /// Writes the records, without the prefix of the transfer form. False, with nothing written, for a drawing that is
    /// too large for the format.
    static bool Export(CFile& file, CGrovDoc& document, ExportOptions options);
    /// Writes the selected objects in the transfer form. A refusal is not reported to the user.
    static bool ExportSelection(CFile& file, CGrovDoc& document);
};

}  // namespace ledgrove
