// Classes entered in a private registry as installed programs enter theirs, to show what opening a document runs.
#pragma once

#include "core/data/textfields/field_component.h"
#include "ledgrove/components.h"
#include "platform/base/com/com_object.h"
#include "platform/base/system/handles.h"
#include "support/core/stub_component.h"
#include "support/core/test_server.h"

#include <string>

namespace ledgrove::test {

/// While it lives, HKEY_CLASSES_ROOT is a key of the running test's own. Each class entered in it names a library
/// and a program in the test's folder that leave a trace when they run: the library is a real one, which the system
/// would map into this process, and the program is a command that writes a file.
class PrivateClasses : NonCopyable {
public:
    PrivateClasses();
    ~PrivateClasses();

    void EnterLibrary(const CLSID& classId, const std::string& name);
    void EnterProgram(const CLSID& classId, const std::string& name);
    /// A class whose own entry names no code, but which the system treats as another.
    void EnterTreatAs(const CLSID& classId, const CLSID& treatedAs);
    void Remove(const CLSID& classId);

    static std::string LibraryPath(const std::string& name);
    static std::string ProgramLine(const std::string& name);
    static bool IsLibraryLoaded(const std::string& name);
    static bool HasProgramStarted(const std::string& name);

private:
    UniqueHandle<HKEY, RegCloseKey> m_root;
};

/// Objects made of each marker class since the test began. The system's COM looks for classes only where the
/// machine keeps them, not in a private registry; so each class is also served from this process, and its count
/// tells whether anything asked for one.
struct MarkerCounts {
    static inline int made = 0;
};

/// A document component that stores a text.
class MarkerComponent final : public StubComponent<> {
public:
    static constexpr CLSID kClass{0x51A7C4A0, 7, 1, {0, 0, 0, 0, 0, 0, 0, 1}};
    static ScopedComClass Serve();

    STDMETHODIMP CanCopy() override { return S_OK; }
    STDMETHODIMP CopyTo(IStorage* target) override { return Save(target, FALSE); }
    STDMETHODIMP InitFromCopy(IStorage* source, IStorage*) override { return Load(source); }

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL) override;

    std::string text;
};

/// A value of a property that stores one byte.
class MarkerValue final : public ComObject<IDispatch, IPersistStream> {
public:
    static constexpr CLSID kClass{0x51A7C4A0, 7, 2, {0, 0, 0, 0, 0, 0, 0, 2}};
    static ScopedComClass Serve();

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStream* stream) override { return stream->Read(&value, 1, nullptr); }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream->Write(&value, 1, nullptr); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    std::uint8_t value = 0;

private:
    void* FindInterface(REFIID id) override {
        return id == IID_IPersist ? static_cast<IPersistStream*>(this) : ComObject::FindInterface(id);
    }
};

/// A field component whose text is one letter.
class MarkerField final : public ComObject<IFieldComponent> {
public:
    static constexpr CLSID kClass{0x51A7C4A0, 7, 3, {0, 0, 0, 0, 0, 0, 0, 3}};
    static ScopedComClass Serve();

    explicit MarkerField(char letter = '?') : letter{letter} {}

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override { return stream->Read(&letter, 1, nullptr); }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream->Write(&letter, 1, nullptr); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP GetText(IDispatch*, BSTR* text) override;
    STDMETHODIMP IsSame(IFieldComponent*, BOOL) override { return S_FALSE; }
    STDMETHODIMP GetName(LONG, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP CanEdit() override { return S_FALSE; }
    STDMETHODIMP Edit(IFieldComponent**, LONG, HWND) override { return S_FALSE; }
    STDMETHODIMP HasSettingsPanel() override { return S_FALSE; }
    STDMETHODIMP CreateSettingsPanel(HWND, LONG, LONG, IDispatch*, HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IFieldComponent** copy) override { return *copy = MakeRef<MarkerField>(letter).Detach(), S_OK; }
    STDMETHODIMP GetDefaultLabelOption(LONG, LONG* value) override { return *value = 0, S_OK; }

    char letter;

private:
    void* FindInterface(REFIID id) override {
        return id == IID_IPersist || id == IID_IPersistStream ? static_cast<IFieldComponent*>(this)
                                                              : ComObject::FindInterface(id);
    }
};

}  // namespace ledgrove::test
