// Scripts, their names and their passwords through records.
#include "core/model/scripts/event_script.h"

#include "core/data/simulation/runplan_data.h"
#include "core/model/scripts/event_handler_table.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

// Written and ReadFrom run a writer or reader on an in-memory archive, and StoredPassword uses
// both to make a password from its stored form. With them the tests follow script items, passwords
// and handler tables through their records. The later tests attach scripts to shapes and a
// document, where a shape without a password of its own falls under the document's.
template <typename Write>
Bytes Written(Write&& write) {
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    write(ar);
    return file.TakeBytes();
}

template <typename Read>
auto ReadFrom(Bytes bytes, Read&& read) {
    CMemFile file{std::move(bytes)};
    CArchiveEx ar{file, ArchiveMode::Load};
    return read(ar);
}

// Form 1 holds scrambled text and form 2 a digest of 52 characters. The string is passed on as it
// stands, so a test can also store one that fits neither.
ScriptPassword StoredPassword(std::uint32_t form, std::string_view stored) {
    return ReadFrom(Written([&](CArchiveEx& ar) {
                        ar.Write<std::uint32_t>(form);
                        ar.WriteString(stored);
                    }),
                    ScriptPassword::Read);
}

TEST(ScriptItem, RenumberingRenamesOnlyItsOwner) {
    // A name counts when no further digit follows it, so Object12 stays, while letters before it
    // do not matter. The first %u alone stands for the number, and other percent signs are plain
    // text. A pattern without a number, or an empty one, renames nothing.
    const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
        {"Object%u", "Object1_OnMove Object12 xObject1", "Object34_OnMove Object12 xObject34"},
        {"%s%n%u%u", "%s%n1%u", "%s%n34%u"},
        {"Fixed", "Fixed1", "Fixed1"},
        {"", "Object1", "Object1"},
    };
    for (const auto& [pattern, before, after] : cases) {
        CScriptItem item;
        item.SetNamePattern(pattern);
        item.SetId(1);
        item.Set(CLSID_NULL, std::string{before}, std::nullopt);
        // The new number replaces the old name in the text that is already set, so the order of
        // these calls matters.
        item.SetId(34);
        EXPECT_EQ(item.GetScriptText(), after);
    }
}

TEST(ScriptItem, ComesBackFromItsRecordsWhichHideTheText) {
    // Three cases that must stay distinct: no list of handlers, an empty list, and a list of two.
    for (const CScriptItem::HandlerIds& handlers : {CScriptItem::HandlerIds{}, {std::vector<int>{}}, {{4, 19}}}) {
        CScriptItem item;
        item.SetId(5);
        item.SetNamePattern(kChartNamePattern);
        item.SetDelimiter("</end>");
        item.Set(IID_IStream, "Sub Secret", handlers);
        const Bytes bytes = Written([&](CArchiveEx& ar) { item.Write(ar); });
        // The text is scrambled in the record, so a plain search in the bytes does not find it.
        EXPECT_EQ(AsText(bytes).find("Secret"), std::string_view::npos);

        const CScriptItem read = ReadFrom(bytes, CScriptItem::Read);
        EXPECT_EQ(read.GetObjectName() + read.GetDelimiter() + read.GetScriptText(), "Chart5</end>Sub Secret");
        EXPECT_EQ(read.GetEngine(), IID_IStream);
        EXPECT_EQ(read.GetHandlerIds(), handlers);
        // Without a list it is unknown which handlers exist, and any id may have one. With a list,
        // even an empty one, id 5 is known to be absent.
        EXPECT_EQ(read.HasHandler(5), !handlers);
    }
}

TEST(ScriptItem, RefusesAnotherTextVersionAndAnImpossibleCount) {
    // Each pair is a single record holding a value that the reader must refuse: a text version of
    // 2, and a count of 0x40000000 ids, far more than the few bytes that follow.
    for (const auto& [id, value] : {std::pair{0xF000002, 2}, {0xF000004, 0x40000000}}) {
        const Bytes bytes = Written([&](CArchiveEx& ar) {
            ar.WriteValueRecord<std::int64_t>(id, value);
            ar.WriteRecord(0xF000FFF);
        });
        EXPECT_THROW(ReadFrom(bytes, CScriptItem::Read), CArchiveException);
    }
}

TEST(ScriptPasswords, AnOlderOneIsWrittenAsOneLastingDigest) {
    const ScriptPassword password = StoredPassword(1, ScrambleScriptText("secret"));
    EXPECT_TRUE(password.Matches("secret"));
    const auto write = [&](CArchiveEx& ar) { password.Write(ar); };
    const Bytes bytes = Written(write);
    // The form in four bytes, one byte of string length, and the digest's 52 characters.
    EXPECT_EQ(bytes.size(), 4u + 1 + 52);
    // Writing again gives the same bytes, so an unchanged document does not differ from one save
    // to the next.
    EXPECT_EQ(Written(write), bytes);

    const ScriptPassword read = ReadFrom(bytes, ScriptPassword::Read);
    EXPECT_TRUE(read.Matches("secret"));
    EXPECT_FALSE(read.Matches(" secret"));
    EXPECT_FALSE(read.Matches(""));
}

TEST(ScriptPasswords, ADamagedOneProtectsAndMatchesNothing) {
    // A digest that is too short or unreadable, and a form that is not known, even around the
    // right text.
    for (const ScriptPassword& password :
         {StoredPassword(2, "short"), StoredPassword(2, std::string(52, '\xFF')),
          StoredPassword(2, std::string(52, '\0')), StoredPassword(3, ScrambleScriptText("secret"))}) {
        // It must not count as empty, or damage would lift the protection.
        EXPECT_FALSE(password.IsEmpty());
        EXPECT_FALSE(password.Matches("secret"));
    }
}

using EventScripts = ChartTest;

TEST_F(EventScripts, ACopyCarriesTheDocumentsPasswordUntilItComesHome) {
    CShape& shape = AddShapeAt(0);
    shape.SetEventScript(NewObjectEventScript(shape));
    // Neither the shape nor the document has a password yet, so there is none for the clone to
    // take along.
    EXPECT_FALSE(FindScriptPassword(*shape.Clone()));

    const CEventScriptRef documentScript = NewDocumentEventScript(document);
    documentScript->SetPassword(StoredPassword(1, ScrambleScriptText("secret")));
    document.GetSimulationData().SetEventScripts(documentScript);
    const CObjectRef copy = shape.Clone();
    // Outside its document the copy could no longer look up the document's password, so the clone
    // holds one of its own.
    EXPECT_TRUE(copy->GetEventScript()->GetPassword().Matches("secret"));

    // Back home the password equals the document's and is dropped, so the object follows the
    // document again.
    DropInheritedScriptPassword(*copy, document);
    EXPECT_TRUE(copy->GetEventScript()->GetPassword().IsEmpty());
    // The shape was never given a password, and the search ends at the very object that the
    // document's script holds.
    EXPECT_EQ(FindScriptPassword(shape), &documentScript->GetPassword());
}

TEST_F(EventScripts, ObjectsOfAnOlderFileLoseWhatTheyOnlyCopiedFromTheDocument) {
    const auto fill = [](const CEventScriptRef& script, const char* text, const char* password) {
        script->GetItem().Set(CLSID_NULL, text, std::nullopt);
        script->SetPassword(StoredPassword(1, ScrambleScriptText(password)));
        return script;
    };
    // The document holds the text "Shared" and the password "secret". Each shape repeats one of
    // the two and differs in the other.
    document.GetSimulationData().SetEventScripts(fill(NewDocumentEventScript(document), "Shared", "secret"));
    CShape& inheriting = AddShapeAt(0);
    inheriting.SetEventScript(fill(NewObjectEventScript(inheriting), "Own", "secret"));
    CShape& repeating = AddShapeAt(1);
    repeating.SetEventScript(fill(NewObjectEventScript(repeating), "Shared", "other"));

    // Text and password are compared one by one: what equals the document's is cleared and the
    // rest is kept.
    document.ClearCopiedEventScripts();
    EXPECT_TRUE(inheriting.GetEventScript()->GetPassword().IsEmpty());
    EXPECT_EQ(inheriting.GetEventScript()->GetItem().GetScriptText(), "Own");
    EXPECT_TRUE(repeating.GetEventScript()->GetPassword().Matches("other"));
    EXPECT_EQ(repeating.GetEventScript()->GetItem().GetScriptText(), "");
}

TEST_F(EventScripts, TheOlderLayoutReplacesAnEarlierItem) {
    const Bytes bytes = Written([](CArchiveEx& ar) {
        // An item in the newer layout comes first, then an unknown record to be skipped. The older
        // record after them must win.
        ar.WriteRecord(0xA000003, [&] { CScriptItem{}.Write(ar); });
        ar.WriteRecord(0xA000077);
        ar.WriteRecord(0xA000001, [&] {
            ar.Write<std::int32_t>(9);
            ar.WriteGuid(CLSID_NULL);
            // The strings are the text, the name pattern and the delimiter. With the number 9 the
            // pattern gives "Thing9".
            for (const char* text : {"Plain text", "Thing%u", ""})
                ar.WriteString(text);
        });
        ar.WriteRecord(0xA000FFF);
    });
    const CEventScriptRef script = NewDocumentEventScript(document);
    ReadFrom(bytes, [&](CArchiveEx& ar) { script->Read(ar); });
    EXPECT_EQ(script->GetItem().GetObjectName() + script->GetItem().GetScriptText(), "Thing9Plain text");
}

TEST(EventHandlerTable, StoresAllScopesButTheLast) {
    CEventHandlerTable table;
    table.SetControlId(EventScope::AnyDiagram, 4);
    table.SetControlId(EventScope::AnyDocument, 5);
    const Bytes bytes = Written([&](CArchiveEx& ar) { table.Write(ar); });
    // The AnyDocument scope has no place in these 20 bytes, so its control comes back as
    // kNoControl although it was set to 5.
    EXPECT_EQ(bytes.size(), 20u);

    CEventHandlerTable read;
    ReadFrom(bytes, [&](CArchiveEx& ar) { read.Read(ar); });
    EXPECT_EQ(read.GetControlId(EventScope::AnyDiagram), 4);
    EXPECT_EQ(read.GetControlId(EventScope::AnyDocument), CEventHandlerTable::kNoControl);
}

}  // namespace
}  // namespace ledgrove
