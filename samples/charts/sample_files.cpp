// Which sample is saved under which name, and in which format.
#include "samples/charts/sample_files.h"

#include "core/app/file_types.h"
#include "core/document/file_ref.h"
#include "core/document/grov_doc.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/paths/paths.h"
#include "samples/charts/qor_process.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::samples {
namespace {

// One file to write: `build` fills a new document, `type` gives the extension, and `version` is
// set on the document before it is saved. Rows may share a name, as the order process does, if
// their extensions differ. WriteTemplateDocuments reads neither `version` nor `macros`.
struct SampleFile {
    const char* name;
    void (*build)(CGrovDoc&);
    FileType type = FileType::Document;
    int version = kCurrentFormatVersion;
    /// Whether the sample carries a macro project, when the program that writes it can make one.
    bool macros = false;
};

constexpr SampleFile kSampleFiles[] = {
    {"order-process", BuildOrderProcess, FileType::Document, kCurrentFormatVersion, true},
    {"order-process", BuildOrderPageAlone, FileType::Version7, 7},
    {"order-process", BuildOrderPageAlone, FileType::Version5, 5},
    {"order-process", BuildOrderPageAlone, FileType::Version3, 3},
    {"order-process", BuildOrderPageAlone, FileType::LegacyDrawing, kLegacyDrawingVersion},
    {"org-chart", BuildOrgChart},
    {"cause-and-effect", BuildCauseAndEffect},
    {"connectors", BuildConnectors},
};

constexpr SampleFile kTemplateFiles[] = {
    {"Process map", BuildProcessMapTemplate, FileType::Template},
    {"Organization chart", BuildOrgChartTemplate, FileType::Template},
    {"Cause and effect", BuildCauseAndEffectTemplate, FileType::Template},
};

}  // namespace

void WriteSampleDocuments(const std::string& folder, const AddMacros& addMacros) {
    for (const SampleFile& sample : kSampleFiles) {
        CGrovDoc document;
        // A builder expects a new document without charts, so each row starts from its own instead
        // of sharing one.
        document.OnNewDocument();
        sample.build(document);
        // An empty std::function throws when called, so a caller that passes no `addMacros` gets
        // the same sample without the project.
        if (sample.macros && addMacros)
            addMacros(document);
        // Set once the content is complete, so the builder and `addMacros` have run before the
        // document is switched to an older format.
        document.SetFormatVersion(sample.version);
        const std::string path = JoinPath(folder, sample.name) + "." + GetFileTypeExtension(sample.type);
        // A failure ends the run: files already written stay, and the later ones, imported.qor
        // among them, are not made.
        if (!document.OnSaveDocument(path, SaveName::Keep))
            throw CException{"could not write " + path};
    }
    // Stands outside the table because its bytes are built directly, without a CGrovDoc.
    WriteFileAtomically(JoinPath(folder, "imported.qor"), BuildQorProcess());
}

void WriteTemplateDocuments(const std::string& folder) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (const SampleFile& sample : kTemplateFiles) {
        // Worked out before a document is made, so a template that is already there costs no
        // building.
        const std::string path = JoinPath(folder, sample.name) + "." + GetFileTypeExtension(sample.type);
        // A template that a person has changed stays as it is.
        if (CFileRef::FileExists(path))
            continue;
        CGrovDoc document;
        document.OnNewDocument();
        sample.build(document);
        document.SetTemplate(true);
        if (!document.DoSave(path))
            throw CException{"could not write " + path};
    }
}

}  // namespace ledgrove::samples
