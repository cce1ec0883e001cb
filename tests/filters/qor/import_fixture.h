// Imports built Qor files as a document's open operation does.
#pragma once

#include "core/model/objects/object_iterator.h"
#include "core/ports/filter_port.h"
#include "filters/qor/convert/import.h"
#include "platform/base/io/atomic_file.h"
#include "samples/charts/qor_builder.h"
#include "support/core/document_fixture.h"

#include <gmock/gmock.h>

namespace ledgrove::qor {

/// Throws when no object of that type has the text.
inline CDiagramObject& FindByText(const CChart& chart, std::string_view text, ObjectType type = ObjectType::Shape) {
    for (CDiagramObject* object : ObjectsOf(chart, type)) {
        if (object->GetText() == text)
            return *object;
    }
    throw std::runtime_error{"no object says " + std::string{text}};
}

class ImportFixture : public testing::Test, private FilterPort {
protected:
    /// Null when the import fails.
    static std::unique_ptr<CGrovDoc> Import(ByteSpan file) {
        const std::string path = test::TempPath("process.qor");
        WriteFileAtomically(path, file);
        return OpenDocument(path);
    }

    /// Imports what `qor` holds into `document`, and answers the first chart.
    CChart& ImportChart() {
        document = Import(qor.ToFile());
        if (!document)
            throw std::runtime_error{"the import failed"};
        return document->GetChart(0);
    }

    QorBuilder qor;
    ScriptedUser user;
    std::unique_ptr<CGrovDoc> document;

private:
    bool IsQorDocument(const std::string& path) override { return qor::IsQorDocument(path); }
    bool ImportQorDocument(const std::string& path, CGrovDoc& target, bool) override {
        return QorImportDocument(path, target);
    }

    ScopedPort<FilterPort> m_installed{*this};
};

}  // namespace ledgrove::qor
