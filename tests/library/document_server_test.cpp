// The document class as other programs find it: the library enters itself where the system looks, and a container
// gets a diagram from the system by the class alone.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "host.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

std::string LibraryPath(HMODULE library) {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(library, path, MAX_PATH);
    return {path, length};
}

TEST(DocumentServer, TheLibraryEntersItselfWhereTheSystemLooksAndAContainerEmbedsADiagramByTheClassAlone) {
    const std::string classKey = "CLSID\\" + GuidToText(CGrovApp::GetAppClsid());
    // The library among the machine's classes would serve every container of the class from then on, not the editor.
    const Exports exports;
    using Entry = HRESULT __stdcall();
    Entry* const enter = FindExport<Entry>(exports.library.get(), "DllRegisterServer");
    ASSERT_NE(enter, nullptr);
    const std::string machineKey = "Software\\Classes\\" + classKey;
    const ScopeExit takenOut{[&] { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, (machineKey + "\\InprocServer32").c_str()); }};
    ASSERT_EQ(enter(), S_OK);
    // This system's COM reads the machine's classes alone.
    EXPECT_EQ(RegKey::OpenForReading(HKEY_LOCAL_MACHINE, machineKey + "\\InprocServer32").GetStringValue({}),
              LibraryPath(exports.library.get()));
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, "Software\\Classes\\" + classKey + "\\InprocServer32")
                  .GetStringValue({}),
              LibraryPath(exports.library.get()))
        << "and for the user, as on a system that shows the user's classes";
    EXPECT_FALSE(RegKey::OpenForReading(HKEY_CURRENT_USER, "Software\\Classes\\" + classKey + "\\LocalServer32"))
        << "the program that loaded the library serves nothing";

    // The container knows the class's name and nothing else of ours.
    CLSID named{};
    ASSERT_EQ(::CLSIDFromProgID(L"Ledgrove.Diagram", &named), S_OK);
    EXPECT_EQ(named, CGrovApp::GetAppClsid());
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ComPtr<IOleObject> made;
    ASSERT_EQ(::OleCreate(named, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, storage.Get(), made.PutVoid()),
              S_OK);
    SIZEL extent{};
    EXPECT_EQ(made->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_GT(extent.cx, 0);
    CLSID served{};
    EXPECT_EQ(made->GetUserClassID(&served), S_OK);
    EXPECT_EQ(served, CGrovApp::GetAppClsid());
    EXPECT_EQ(made->Close(OLECLOSE_NOSAVE), S_OK);
}

}  // namespace
}  // namespace ledgrove
