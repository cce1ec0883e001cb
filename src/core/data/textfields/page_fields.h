// The fields of page headers and footers, which belong to no diagram object.
#pragma once

#include <variant>

#include "core/data/textfields/standard_fields.h"

namespace ledgrove {

class PageLayoutComponent;

/// The page that is being printed or previewed.
struct PageCounters {
    int page = 1;
    int pageCount = 1;
};

/// The printing code sets them before it draws each page.
PageCounters& GetPageCounters();

/// Stored as a plain standard field: whoever reads a header or footer binds its fields again.
class CDateTimeTextField final : public CStdTextField {
public:
    /// It must outlive the field.
    using Owner = std::variant<CChart*, const PageLayoutComponent*>;

    CDateTimeTextField(Owner owner, TextFieldKind kind, std::int32_t parameter, std::uint32_t tag)
        : CStdTextField{kind, parameter, tag}, m_owner{owner} {}

    std::unique_ptr<CTextField> Clone() const override;
    /// Both give `GetOwnerText`, whatever they are asked for.
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override;
    std::string GetOwnerText() const;

private:
    Owner m_owner;
};

std::unique_ptr<CTextField> CreateDateTextFieldOfChart(CChart& chart, TextFieldKind kind, std::int32_t parameter = 0,
                                                       std::uint32_t tag = 0);
std::unique_ptr<CTextField> CreateDateTextFieldOfOwner(const PageLayoutComponent& owner, TextFieldKind kind,
                                                       std::int32_t parameter = 0, std::uint32_t tag = 0);

}  // namespace ledgrove
