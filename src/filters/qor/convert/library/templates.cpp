// One library entry for each Qor template, with its labels, its format and what its activities start with.
#include "filters/qor/convert/library/templates.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/shapes/shape.h"
#include "filters/qor/convert/activities.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/labels.h"
#include "platform/base/text/resource_strings.h"

namespace ledgrove::qor {
namespace {

// Empties the library of a diagram class and fills it with an entry for each template whose symbol
// can be made. An entry is built around the shape class for its symbol and name, and then gets
// labels, fill format and a default activity where the template and the installed components
// provide them. Entries for decisions also start with two outcomes of equal share, named by the
// sibling application's resources or, without these, by a built-in text.
constexpr std::string_view kSiblingResources = "qorres.dll";
constexpr UINT kAnswerSetString = 38;
constexpr std::size_t kLongestAnswerSet = 128;
constexpr std::string_view kBuiltInAnswerSet = "YesNo\r\nNo\r\nYes";
constexpr double kEvenShare = 50.0;

/// The name of the set and its two answers, a line each.
std::string LoadAnswerSet() {
    const LibraryHandle library = LoadCompanionResources(kSiblingResources);
    char text[kLongestAnswerSet];
    // LoadString cuts a longer text to fit the buffer, ends it with a zero, and returns 0 when
    // there is no such string.
    if (library && ::LoadStringA(library.get(), kAnswerSetString, text, sizeof text) > 0)
        return text;
    return std::string{kBuiltInAnswerSet};
}

std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\r'));
    // The minimum covers a last line without a carriage return, where one more than its length
    // would pass the end. Of the built-in set, the first call returns "YesNo" and leaves the lines
    // "No" and "Yes".
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    if (text.starts_with('\n'))
        text.remove_prefix(1);
    return line;
}

void AddDefaultOutcomes(CShapeLibEntry& entry) {
    const std::string answerSet = LoadAnswerSet();
    std::string_view rest = answerSet;
    // Drops the name of the set, so the built-in text gives the outcomes "No" and "Yes", in this
    // order.
    TakeLine(rest);
    entry.AddRecord({.name = std::string{TakeLine(rest)}, .value = kEvenShare});
    entry.AddRecord({.name = std::string{rest}, .value = kEvenShare});
}

void AddDefaultActivity(CShapeLibEntry& entry, const QorRecord& source) {
    // The shape is never put on a chart; it only carries the activity over to the entry.
    const Ref<CShape> shape = MakeRef<CShape>();
    if (AttachTemplateActivity(*shape, source))
        entry.StorePropertyLists(*shape);
}

Ref<CShapeLibEntry> MakeEntry(DocumentImport& import, const QorRecord& source) {
    using namespace template_entry;
    const std::string name = source.GetText(kName);
    const int code = source.Get(kSymbol);
    // Passing the name gives templates that share a symbol, but not a name, separate classes.
    const Ref<CShapeClass> shapeClass = import.symbols.QorGetSymbolClass(code, name);
    if (!shapeClass)
        return nullptr;

    const Ref<CShapeLibEntry> entry = MakeRef<CShapeLibEntry>(shapeClass);
    entry->SetName(name);
    entry->SetShown(true);
    if (source.Get(kLabels.count) > 0) {
        QorImportLabelItems(import, entry->GetNumberItems(), import.source.heap.Entries(source, kLabels),
                            import.symbols.GetDefaultSize(code).cx);
    }
    // A negative index means that the template has no format.
    if (source.Get(kFormat) >= 0)
        QorApplyFillFormat(entry->GetAttributes(), import.ReadFormat(source.Get(kFormat)), WithShadowAndBorder::Yes);
    if (import.hasComponents)
        AddDefaultActivity(*entry, source);
    if (source.Get(kItemKind) == lane_item::kDecisionKind)
        AddDefaultOutcomes(*entry);
    return entry;
}

}  // namespace

void QorImportTemplates(DocumentImport& import, CDiagramClass& diagramClass) {
    CShapeClassList& library = diagramClass.GetShapeClassList();
    library.RemoveAll();
    for (const QorRecord& source : import.source.heap.Entries(import.source.GetInfo(), doc_info::kTemplates)) {
        if (const Ref<CShapeLibEntry> entry = MakeEntry(import, source))
            library.AddEntry(*entry);
    }
}

}  // namespace ledgrove::qor
