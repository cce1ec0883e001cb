// Passes each operation of a field on to its component.
#include "core/data/textfields/component_field.h"

#include <array>

#include "core/document/named_classes.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/text/resource_strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// The number by which components know each of our name variants.
constexpr std::array<LONG, 4> kComponentNameVariants{2, 0, 3, 1};

// Null stands both for a field of another kind and for a component field whose component was not
// loaded. The pointer adds no reference, so the field must outlive its use.
IFieldComponent* FindComponent(const CTextField& field) {
    const auto* componentField = dynamic_cast<const CComponentTextField*>(&field);
    return componentField ? componentField->GetComponent() : nullptr;
}

std::optional<CLSID> GetClassId(IFieldComponent& component) {
    CLSID id{};
    return SUCCEEDED(component.GetClassID(&id)) ? std::optional{id} : std::nullopt;
}

/// The string that a call hands out, when the call answers S_OK.
template <typename Call>
std::optional<std::string> ReceiveText(Call call) {
    // The string belongs to the receiver. It gets its owner before the result is tested, so that
    // it is freed even if the call set it and then reported something other than S_OK.
    BSTR received = nullptr;
    const HRESULT result = call(&received);
    const UniqueBstr owner{received};
    return result == S_OK ? std::optional{BstrToAnsi(received)} : std::nullopt;
}

ComPtr<IStream> CreateStreamWith(ByteSpan content) {
    ComPtr<IStream> stream;
    // With no memory block given and TRUE as the second argument, the stream allocates its own
    // block and frees it on the last release.
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
    CStreamFile file{stream};
    file.Write(content);
    // Writing leaves the position at the end, where a reader would find nothing.
    file.SeekToBegin();
    return stream;
}

/// Its class id, then its own data.
Bytes SaveComponent(IFieldComponent& component) {
    CLSID id{};
    ThrowIfFailed(component.GetClassID(&id));
    const ComPtr<IStream> stream = CreateStreamWith({});
    // The class id takes the first 16 bytes, and LoadComponent reads it back from there before it
    // hands the rest to the component.
    ThrowIfFailed(WriteClassStm(stream.Get(), id));
    // TRUE asks the component to clear its changed state, so saving also marks it as saved.
    ThrowIfFailed(component.Save(stream.Get(), TRUE));
    CStreamFile file{stream};
    file.SeekToBegin();
    return file.ReadToEnd();
}

ComPtr<IFieldComponent> LoadComponent(ByteSpan record) {
    ByteReader in{record};
    // A class that cannot be created and data that the component refuses both end in null, and
    // Read then keeps the raw record.
    const auto component = CreateInstance<IFieldComponent>(in.ReadGuid());
    const bool loaded = component && SUCCEEDED(component->Load(CreateStreamWith(in.Take(in.BytesLeft())).Get()));
    return loaded ? component : nullptr;
}

}  // namespace

std::unique_ptr<CTextField> CComponentTextField::Clone() const {
    auto copy = std::make_unique<CComponentTextField>();
    // The raw record is copied as well, so that a copy of a field that could not be loaded still
    // writes out its data.
    copy->m_unloaded = m_unloaded;
    if (m_component)
        m_component->Clone(copy->m_component.Put());
    return copy;
}

bool CComponentTextField::IsSame(const CTextField& other, bool strict) const {
    IFieldComponent* otherComponent = FindComponent(other);
    // A field without a component equals no other, not even itself.
    if (!m_component || !otherComponent)
        return false;
    const auto classId = GetClassId(*m_component);
    // The class ids are compared first, so that a component is asked only about one of its own
    // class. The first test is needed because two failed queries would give two empty values,
    // which compare equal.
    return classId && classId == GetClassId(*otherComponent) && m_component->IsSame(otherComponent, strict) == S_OK;
}

std::string CComponentTextField::GetTextFor(IDispatch* context) const {
    // A missing component, a missing context and a call that does not answer S_OK all lead to the
    // same replacement text.
    if (m_component && context) {
        if (auto text = ReceiveText([&](BSTR* out) { return m_component->GetText(context, out); }))
            return std::move(*text);
    }
    return LoadResString(IDS_FIELD_UNAVAILABLE);
}

std::string CComponentTextField::GetChartText(CChart* chart, const Rect& /*place*/) const {
    // The wrapper is a temporary that lasts until the end of this statement, so the plain pointer
    // holds while GetTextFor runs.
    return GetTextFor(chart ? Port<WrapperPort>::Get().GetOmDiagram(*chart).Get() : nullptr);
}

std::string CComponentTextField::GetText(CDiagramObject* object) const {
    return GetTextFor(object ? Port<WrapperPort>::Get().GetOmObject(*object).Get() : nullptr);
}

std::string CComponentTextField::GetName(FieldNameVariant variant, CGrovDoc* /*document*/) const {
    // The variant serves as an index into the table: variant 0 asks the component for its 2,
    // variant 3 for its 1. A value outside the table gives a question mark.
    const auto index = static_cast<std::size_t>(variant);
    if (!m_component || index >= kComponentNameVariants.size())
        return "?";
    return ReceiveText([&](BSTR* out) { return m_component->GetName(kComponentNameVariants[index], out); })
        .value_or("?");
}

void CComponentTextField::Write(CArchiveEx& ar) const {
    // Without a component the bytes kept by Read go out unchanged. If there are none either, no
    // record is written.
    const Bytes record = m_component ? SaveComponent(*m_component) : m_unloaded;
    if (!record.empty())
        ar.WriteRecord(TextFieldRecord::Data, [&] { ar.WriteBytes(record); });
}

bool CComponentTextField::Read(CArchiveEx& ar) {
    // Another record is left unread for the caller.
    if (ar.RecID<TextFieldRecord>() != TextFieldRecord::Data)
        return false;
    Bytes record = ar.ReadRest();
    // Only a memory archive can name its document; for other archives the check below gets null. A
    // record too short for a class id skips that check, as there is no id to test.
    auto* documentArchive = dynamic_cast<CMemoryArchive*>(&ar);
    // A refused class loses nothing: its record is written back as it came.
    const bool allowed =
        record.size() < sizeof(CLSID) ||
        MayCreateNamedObject(documentArchive ? documentArchive->GetDocument() : nullptr, ByteReader{record}.ReadGuid());
    m_component = allowed ? LoadComponent(record) : nullptr;
    // The bytes are moved only after LoadComponent has read them. They are kept only without a
    // component, so that Write has a single source.
    m_unloaded = m_component ? Bytes{} : std::move(record);
    // A refused class is not noted, only one that was allowed and still gave no component.
    if (documentArchive && allowed && !m_component)
        documentArchive->NoteUncreatableObject();
    // The record has been taken in either way, so the answer is true even without a component.
    return true;
}

bool CComponentTextField::CanEdit() const {
    // The test is for S_OK itself, because S_FALSE is also a success code but means no.
    return m_component && m_component->CanEdit() == S_OK;
}

bool CComponentTextField::Edit(HWND parent, std::span<CTextField* const> fields) {
    // Fields of other kinds and those without a component are left out, so the component may get
    // fewer entries than there are fields.
    std::vector<IFieldComponent*> components;
    for (const CTextField* field : fields) {
        if (IFieldComponent* component = FindComponent(*field))
            components.push_back(component);
    }
    return m_component && m_component->Edit(components.data(), static_cast<LONG>(components.size()), parent) == S_OK;
}

bool CComponentTextField::HasSettingsPanel() const {
    return m_component && m_component->HasSettingsPanel() == S_OK;
}

HWND CComponentTextField::CreateSettingsPanel(HWND parent, Size room, CGrovDoc* document) {
    HWND panel = nullptr;
    // The wrapper is held in a variable so that it lives through the call below. Without a
    // component the panel stays null.
    const ComPtr<IDispatch> wrapper = document ? Port<WrapperPort>::Get().GetOmDocument(*document) : nullptr;
    if (m_component)
        m_component->CreateSettingsPanel(parent, room.cx, room.cy, wrapper.Get(), &panel);
    return panel;
}

std::int32_t CComponentTextField::GetDefaultLabelOption(LabelOption option) const {
    LONG value = 0;
    const bool isKnown = option >= LabelOption::MaxWidth && option <= LabelOption::ShowNames;
    // An unknown option never reaches the component and answers 0. A failed call also answers 0,
    // whatever it may have put into the value.
    if (m_component && isKnown && FAILED(m_component->GetDefaultLabelOption(static_cast<LONG>(option), &value)))
        return 0;
    return value;
}

}  // namespace ledgrove
