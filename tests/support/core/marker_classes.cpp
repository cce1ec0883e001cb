// The private registry, and the marker classes served from the test process.
#include "support/core/marker_classes.h"

#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"

#include <filesystem>

namespace ledgrove::test {
namespace {

constexpr char kPrivateRoot[] = "Software\\LedgrovePrivateClasses";
/// Any library will do as a marker: this one has no code to run.
constexpr char kMarkerLibrary[] = "RUVOZID.DLL";

std::string ClassKey(const CLSID& classId) {
    return "CLSID\\" + GuidToText(classId);
}

// Makes the two levels that COM expects: the class key with its readable name, and below it the
// entry that says where the code is, such as InprocServer32 with the path of a library.
void Enter(const CLSID& classId, const std::string& name, const std::string& entry, const std::string& value) {
    const RegKey key = RegKey::OpenForWriting(HKEY_CLASSES_ROOT, ClassKey(classId));
    key.SetStringValue({}, name);
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, ClassKey(classId) + "\\" + entry).SetStringValue({}, value);
}

// The factory runs after this function has returned, so it captures the arguments by value. The
// count rises for each object requested, before it is made.
template <class Marker, class... Arguments>
ScopedComClass ServeCounted(Arguments... arguments) {
    return {Marker::kClass, [=] {
                ++MarkerCounts::made;
                return ComPtr<IUnknown>{MakeRef<Marker>(arguments...)->GetUnknown()};
            }};
}

}  // namespace

PrivateClasses::PrivateClasses() {
    HKEY root = nullptr;
    ThrowIfFailed(HRESULT_FROM_WIN32(::RegCreateKeyA(HKEY_CURRENT_USER, kPrivateRoot, &root)));
    // The handle gets its owner before the next call that can throw, so a failed override still
    // closes it.
    m_root.reset(root);
    // From here on, whatever this process opens under HKEY_CLASSES_ROOT lands in the private key,
    // which the Enter methods rely on.
    ThrowIfFailed(HRESULT_FROM_WIN32(::RegOverridePredefKey(HKEY_CLASSES_ROOT, root)));
    MarkerCounts::made = 0;
}

// The body runs before the members are destroyed, so the override is lifted while m_root is still
// open.
PrivateClasses::~PrivateClasses() {
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
}

void PrivateClasses::EnterLibrary(const CLSID& classId, const std::string& name) {
    // Each name gets its own copy of the library, so IsLibraryLoaded can tell by the path which
    // class was loaded.
    std::filesystem::copy_file(JoinPath(GetOwnFolder(), kMarkerLibrary), LibraryPath(name),
                               std::filesystem::copy_options::overwrite_existing);
    Enter(classId, name, "InprocServer32", LibraryPath(name));
}

void PrivateClasses::EnterProgram(const CLSID& classId, const std::string& name) {
    Enter(classId, name, "LocalServer32", ProgramLine(name));
}

void PrivateClasses::EnterTreatAs(const CLSID& classId, const CLSID& treatedAs) {
    RegKey::OpenForWriting(HKEY_CLASSES_ROOT, ClassKey(classId) + "\\TreatAs")
        .SetStringValue({}, GuidToText(treatedAs));
}

void PrivateClasses::Remove(const CLSID& classId) {
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ClassKey(classId).c_str());
}

std::string PrivateClasses::LibraryPath(const std::string& name) {
    return TempPath(name + ".dll");
}

// The redirection creates the file that HasProgramStarted looks for: the name "a" leaves
// "a.started" in the test's folder.
std::string PrivateClasses::ProgramLine(const std::string& name) {
    return "cmd.exe /c echo started > \"" + TempPath(name + ".started") + "\"";
}

// GetModuleHandle neither loads the library nor adds a reference, so asking does not change the
// answer.
bool PrivateClasses::IsLibraryLoaded(const std::string& name) {
    return ::GetModuleHandleA(LibraryPath(name).c_str()) != nullptr;
}

bool PrivateClasses::HasProgramStarted(const std::string& name) {
    return std::filesystem::exists(TempPath(name + ".started"));
}

ScopedComClass MarkerComponent::Serve() {
    return ServeCounted<MarkerComponent>();
}

STDMETHODIMP MarkerComponent::Load(IStorage* storage) {
    return GuardComMethod([&] {
        // A storage without the stream gives an empty text and still succeeds.
        text = AsText(ReadStream(*storage, "Text").value_or(Bytes{}));
        return S_OK;
    });
}

STDMETHODIMP MarkerComponent::Save(IStorage* storage, BOOL) {
    return GuardComMethod([&] { return WriteStream(*storage, "Text", AsBytes(text)), S_OK; });
}

ScopedComClass MarkerValue::Serve() {
    return ServeCounted<MarkerValue>();
}

ScopedComClass MarkerField::Serve() {
    return ServeCounted<MarkerField>('?');
}

STDMETHODIMP MarkerField::GetText(IDispatch*, BSTR* text) {
    // The letter has no terminator, so its length of 1 is passed along; release hands the string
    // to the caller, who must free it.
    return *text = MakeBstr({&letter, 1}).release(), S_OK;
}

}  // namespace ledgrove::test
