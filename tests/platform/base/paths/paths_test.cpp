// Splitting, relating and checking paths.
#include "platform/base/paths/paths.h"

#include <gmock/gmock.h>

#include "platform/base/paths/path_syntax.h"

namespace ledgrove {
namespace {

// Two readings of a final backslash stand side by side: GetFileNameFromPath finds no name after
// it, while GetFileNamePart gives the last component with the backslash still on it.
TEST(Paths, NamesAndFolders) {
    EXPECT_EQ(GetFileNameFromPath(R"(C:\dir\)"), "");
    EXPECT_EQ(GetFileNameFromPath("a/b.txt"), "b.txt");
    EXPECT_EQ(GetFileNamePart(R"(C:\dir\)"), R"(dir\)");
    // The title ends at the first point of the name, so c.d.e gives c; the point in the folder a.b
    // does not count.
    EXPECT_EQ(GetFileTitleString(R"(C:\a.b\c.d.e)"), "c");
    // A limit of 4 yields three characters, as with a buffer that keeps one place for the
    // terminating 0.
    EXPECT_EQ(CopyFileNamePart(R"(C:\report.txt)", 4), "rep");
    // Only the blanks right before the file name go; the one that begins the folder's name stays.
    EXPECT_EQ(TrimFileNameBlanks(R"(C:\ a\  b.txt)"), R"(C:\ a\b.txt)");
    for (const auto& [path, folder] : {std::pair{R"(C:\x)", R"(C:\)"}, {R"(.\x)", R"(.\)"}, {R"(d\x)", "d"}, {"x", ""}})
        EXPECT_EQ(GetDirectoryPart(path), folder);
    // Each path is taken by value because the call edits it. A root keeps its backslash, and so
    // does a path that ends in two.
    for (auto [path, removed] :
         {std::pair<std::string, bool>{R"(dir\)", true}, {R"(C:\)", false}, {R"(\)", false}, {R"(a\\)", false}})
        EXPECT_EQ(RemoveTrailingBackslash(path), removed) << path;
}

TEST(Paths, APointInAFolderNameStartsNoExtension) {
    std::string path = R"(dir.old\file)";
    EXPECT_EQ(GetExtensionPart(path), "");
    EXPECT_EQ(GetFileExtensionString(path), "");
    // These calls edit one string in turn, so their order matters. After the last one the name
    // carries a single extension, and dir.old is untouched.
    EXPECT_FALSE(SetFileExtension(path, ".GRO"));
    EXPECT_FALSE(AddFileExtension(path, "gro"));
    EXPECT_TRUE(SetFileExtension(path, "txt"));
    EXPECT_EQ(path, R"(dir.old\file.txt)");
}

TEST(Paths, SplitIntoParts) {
    // The folder keeps its backslashes and the extension its point, so the four parts joined give
    // the path again. A path with a forward slash is not split at all: every part stays empty.
    const std::pair<const char*, PathParts> cases[] = {
        {R"(C:\a\b.txt)", {"C:", R"(\a\)", "b", ".txt"}},
        {R"(\file.txt)", {"", R"(\)", "file", ".txt"}},
        {R"(dir\file)", {"", R"(dir\)", "file", ""}},
        {"C:b.txt", {"C:", "", "b", ".txt"}},
        {"C:b", {"C:", "", "b", ""}},
        {R"(..\x)", {"", R"(..\)", "x", ""}},
        {"a/b", {}},
    };
    for (const auto& [path, parts] : cases)
        EXPECT_EQ(SplitPathParts(path), parts) << path;
}

TEST(Paths, SplitAtTheRoot) {
    using enum PathShape;
    const std::pair<const char*, RootedPath> cases[] = {
        {R"(C:\d1\d2\f.txt)", {Full, "C:", R"(d1\d2\)", "f.txt"}},
        {R"(\\server\share\f)", {Full, R"(\\)", R"(server\share\)", "f"}},
        {R"(C:\)", {RootFolder, "C:", R"(\)"}},
        {R"(C:\f)", {NameInRoot, "C:", R"(\)", "f"}},
        {"http:", {RootAlone}},
        {"f", {NameAlone, "", "", "f"}},
    };
    for (const auto& [path, parts] : cases)
        EXPECT_EQ(SplitPathRootDirName(path), parts) << path;
    // With the extension split off too, the same kind of path is Full, not NameInRoot, and the
    // extension starts at the first point.
    EXPECT_EQ(SplitPathNameExt(R"(C:\f.a.b)"), (RootedPath{Full, "C:", R"(\)", "f", ".a.b"}));
}

TEST(Paths, AreMadeRelativeWhereTheyShareARoot) {
    // The base is the document's folder, C:\a\b, two levels deep: C:\x.gro needs two steps up, and
    // a third step would leave the root, which gives an empty text. Case and the kind of slash do
    // not matter.
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\A\b\c\x.gro)", R"(.\c\x.gro)"},
        {"C:/a/x.gro", R"(..\x.gro)"},
        {R"(C:\x.gro)", R"(..\..\x.gro)"},
        {R"(D:\x.gro)", R"(D:\x.gro)"},
        {R"(..\x.gro)", R"(..\x.gro)"},
        {R"(..\..\..\x.gro)", ""},
        {" x.gro ", R"(.\x.gro)"},
        {R"(\\s\x.gro)", R"(\\s\x.gro)"},
    };
    for (const auto& [path, relative] : cases)
        EXPECT_EQ(MakeRelativePath(path, R"(C:\a\b\doc.gro)"), relative) << path;
    EXPECT_EQ(MakeRelativePathEx(R"(..\x.gro)", R"(C:\a\b\doc.gro)").absolute, R"(C:\a\x.gro)");
    EXPECT_EQ(MakeRelativePathEx("http://host/x", R"(C:\doc.gro)").relative, "http://host/x");
}

TEST(PathSyntax, LongNames) {
    using enum PathSyntax;
    // Blanks are refused at either end of a component but allowed inside, and a component may have
    // 255 characters, not 256.
    const std::pair<std::string, PathSyntax> cases[] = {
        {"", Invalid},
        {"\\", Directory},
        {"C:", Directory},
        {R"(C:\My Documents\Long Report.txt)", File},
        {"name ", Invalid},
        {R"(C:\..)", Directory},
        {R"(C:\.)", Invalid},
        {R"(\\server\share\)", Directory},
        {R"(\\server\share\f)", File},
        {"C:\\R\xE9sum\xE9.gro", File},
        {"a*b", Invalid},
        {R"(C:\ a)", Invalid},
        {"C:\\" + std::string(255, 'n'), File},
        {"C:\\" + std::string(256, 'n'), Invalid},
    };
    for (const auto& [path, syntax] : cases)
        EXPECT_EQ(ValidatePathSyntax(path), syntax) << path;
    EXPECT_FALSE(IsValidFileName("a:b"));
    EXPECT_TRUE(IsValidFileName("a b"));
}

TEST(PathSyntax, ShortNames) {
    using enum PathSyntax;
    // REPORTNAME has ten characters where eight fit, and TEXT four where three fit. A bare name
    // without a folder is not held to these lengths, and an empty path is a File here, though
    // Invalid as a long name.
    const std::pair<std::string, PathSyntax> cases[] = {
        {R"(C:\)", Directory},
        {R"(C:\DATA\REPORT.TXT)", File},
        {R"(C:\DATA\12345678.TXT)", File},
        {R"(C:\DATA\REPORTNAME.TXT)", Invalid},
        {R"(C:\DATA\REPORT.TEXT)", Invalid},
        {std::string(200, 'n'), File},
        {"A.TXT more words", File},
        {"A.TXT \t", Invalid},
        {R"(\\S)", Invalid},
        {"", File},
        {"..", Directory},
    };
    for (const auto& [path, syntax] : cases)
        EXPECT_EQ(ValidateShortPathSyntax(path), syntax) << path;
}

}  // namespace
}  // namespace ledgrove
