// The symbols and shape classes that Qor's symbol codes stand for.
#pragma once

#include "filters/qor/file/document.h"
#include "platform/base/ref.h"

namespace ledgrove {
class CChart;
class CShape;
class CShapeClass;
class CSymbol;
}  // namespace ledgrove

namespace ledgrove::qor {

/// All shapes of a document with one code share a class. A code that the document does not have counts as 0.
class SymbolClasses {
public:
    explicit SymbolClasses(const QorDocEntry& document);
    ~SymbolClasses();

    /// A new symbol at every call; null for a stored picture that is damaged.
    Ref<CSymbol> QorMakeSymbol(int code) const;
    /// The first class made for the code, or a new one when that has another name. Null without a symbol.
    Ref<CShapeClass> QorGetSymbolClass(int code, const std::optional<std::string>& name = {});
    /// A class that is new also joins the chart's shape library.
    void QorSetShapeSymbol(CShape& shape, CChart& chart, int code);
    Size GetDefaultSize(int code) const;

private:
    int Resolve(int code) const;
    /// All zeros when the document has no symbol table.
    QorRecord GetEntry(int code) const;
    ByteSpan GetPicture(const QorRecord& entry) const;

    const QorDocEntry& m_document;
    QorArray m_entries;
    std::map<int, Ref<CShapeClass>> m_classes;
};

}  // namespace ledgrove::qor
