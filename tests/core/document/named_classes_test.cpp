// The classes that a document names make no object, load no library and start no program unless the person allows.
#include "core/document/named_classes.h"
#include "core/data/textfields/component_field.h"
#include "core/data/textfields/field_insertion.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/properties/property_lists.h"
#include "core/model/properties/property_value_format.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "file_helpers.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"
#include "resources/document_ids.h"
#include "support/core/marker_classes.h"

namespace ledgrove {
namespace {

using test::MarkerComponent;
using test::MarkerCounts;
using test::MarkerField;
using test::MarkerValue;
using test::PrivateClasses;
using test::TempPath;
using testing::AllOf;
using testing::Each;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// A class that only says which class it is to be treated as.
constexpr CLSID kFieldAlias{0x51A7C4A0, 7, 9, {0, 0, 0, 0, 0, 0, 0, 9}};

/// The first object of the first chart.
CDiagramObject& FirstObject(const CGrovDoc& document) {
    // The iterator's first object is dereferenced unchecked, so the first chart must hold at least
    // one.
    return *CObjectIterator{document.GetChart(0), IteratorKind::MasterAndLayers}.First();
}

// Expects the field in the first text area of the first object. The cast to a reference throws
// std::bad_cast if a field of another type stands there, so a wrong setup fails loudly.
const CComponentTextField& FindField(const CGrovDoc& document) {
    const CRichText& text = *FirstObject(document).GetTextArea(0);
    return dynamic_cast<const CComponentTextField&>(*text.GetFields()[0].field);
}

/// What came back of the stored objects: the components' texts, the property's byte and the field's letter. Each is
/// empty or zero when its object was not made.
auto DescribeObjects(const CGrovDoc& document) {
    std::vector<std::string> texts;
    for (const auto& component : document.GetComponents().GetAll()) {
        // A component that was not made has a null object and adds an empty text, so the list
        // keeps one entry for each component in either case.
        const auto* object = static_cast<MarkerComponent*>(component->GetComponentObject());
        texts.push_back(object ? object->text : "");
    }
    // The list and the property are used unchecked: the document must come from SaveObjects, which
    // stores them under these names.
    const CPropertyValue* property = document.GetPropertyLists().FindList("List")->FindProperty("Thing");
    // The dynamic cast yields null both for a missing object and for one of another class, and
    // either is reported as 0.
    const auto* value = dynamic_cast<MarkerValue*>(static_cast<IDispatch*>(GetValueObject(property->GetValue())));
    const auto* field = static_cast<MarkerField*>(FindField(document).GetComponent());
    return std::tuple{texts, value ? int{value->value} : 0, field ? field->letter : '\0'};
}

// The fixture saves objects of three marker classes, enters those classes in the registry
// afterwards, and serves them from this process. A class that is allowed can thus be made, while
// the counter and the library and program checks tell whether anything ran.
class NamedClasses : public DocumentFixture {
protected:
    /// Two components of one class, a property whose value is an object, and a field with a component.
    std::string SaveObjects() {
        // Two components share one class on purpose: the document then holds four objects of three
        // classes, which separates a question for each class from a question for each object.
        for (const char* name : {"Notes", "More"}) {
            auto* made = static_cast<MarkerComponent*>(
                document.GetComponents().Add(MarkerComponent::kClass, name).GetComponentObject());
            made->text = std::string{"kept "} + name;
        }
        const Ref<MarkerValue> value = MakeRef<MarkerValue>();
        value->value = 7;
        Variant stored;
        stored.vt = VT_DISPATCH;
        // The variant takes over one reference. Detaching from a second Ref supplies it, so the
        // local value keeps its own and neither side releases the other's.
        stored.pdispVal = Ref<MarkerValue>{value}.Detach();
        document.GetPropertyLists().GetList("List")->SetValue("Thing", std::move(stored));
        InsertFieldIntoObject(AddShapeAt(0, 0, "Field "), 0,
                              std::make_unique<CComponentTextField>(MakeRef<MarkerField>('k').Get()), false);
        return SaveCopy(document);
    }

    /// Saves the objects, and then enters their classes as installed programs would, to be served from here.
    std::string SaveAndEnterClasses() {
        // The objects are made and saved before their classes are entered. The counter is cleared
        // last, since making them here has raised it and the tests want to count what opening
        // makes.
        const std::string path = SaveObjects();
        EnterClasses();
        MarkerCounts::made = 0;
        return path;
    }

    /// A library, a program, and a class that stands for a library's.
    void EnterClasses() {
        // The value's class is a program and the other two are libraries, so both kinds of entry
        // are covered. The alias gets no library of its own and merely points to the field's
        // class.
        classes.EnterLibrary(MarkerComponent::kClass, "Marker Component");
        classes.EnterProgram(MarkerValue::kClass, "Marker Value");
        classes.EnterLibrary(MarkerField::kClass, "Marker Field");
        classes.EnterTreatAs(kFieldAlias, MarkerField::kClass);
    }

    static void ExpectNothingRan() {
        // Holds only after SaveAndEnterClasses, which clears the counter that SaveObjects has
        // raised.
        EXPECT_EQ(MarkerCounts::made, 0);
        EXPECT_FALSE(PrivateClasses::IsLibraryLoaded("Marker Component"));
        EXPECT_FALSE(PrivateClasses::IsLibraryLoaded("Marker Field"));
        EXPECT_FALSE(PrivateClasses::HasProgramStarted("Marker Value"));
    }

    PrivateClasses classes;
    const ScopedComClass componentServer = MarkerComponent::Serve();
    const ScopedComClass valueServer = MarkerValue::Serve();
    const ScopedComClass fieldServer = MarkerField::Serve();
};

TEST_F(NamedClasses, EachIsAskedAboutOnceADocumentByNameAndProgramWithNoForTheDefault) {
    const std::string path = SaveAndEnterClasses();

    user.answer = Answer::No;
    const auto opened = OpenDocument(path);
    ASSERT_TRUE(opened);
    // Takes the whole messages and leaves the list empty. TakeMessages would return the ids alone,
    // and the texts and buttons are needed here.
    const std::vector<UserMessage> asked = std::exchange(user.messages, {});
    ASSERT_THAT(asked, SizeIs(3));
    // The second of the two buttons is No, so pressing Enter without reading allows nothing.
    EXPECT_THAT(asked, Each(AllOf(Field(&UserMessage::id, IDS_RUN_NAMED_CLASS),
                                  Field(&UserMessage::buttons, MessageButtons::YesNo),
                                  Field(&UserMessage::defaultButton, DefaultButton::Second))));
    // The questions come in a fixed order: the property's value, then the field in the chart, then
    // the components. The indexes below depend on it.
    EXPECT_THAT(asked[0].text,
                AllOf(HasSubstr("Marker Value"), HasSubstr(PrivateClasses::ProgramLine("Marker Value"))));
    EXPECT_THAT(asked[1].text,
                AllOf(HasSubstr("Marker Field"), HasSubstr(PrivateClasses::LibraryPath("Marker Field"))));
    EXPECT_THAT(asked[2].text,
                AllOf(HasSubstr("Marker Component"), HasSubstr(PrivateClasses::LibraryPath("Marker Component"))));
    EXPECT_EQ(DescribeObjects(*opened), std::tuple(std::vector<std::string>{"", ""}, 0, '\0'));
    EXPECT_FALSE(opened->IsReadOnly()) << "nothing is lost by a save";
    // Drawing and saving are further occasions on which an object might be made. Both must manage
    // without one, and without a second question.
    ColorDrawnBy(FirstObject(*opened));
    const std::string again = SaveCopy(*opened, "again.gro");
    ExpectNothingRan();
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // Another document asks again; one that names classes that have no code of their own needs no question.
    ASSERT_TRUE(::CopyFileA(path.c_str(), TempPath("second.gro").c_str(), TRUE));
    // The copy has to carry another name because the first document is still open and keeps its
    // file in use. The answers given for that document do not carry over, so all three questions
    // come again.
    EXPECT_THAT(OpenDocument(TempPath("second.gro"))->GetComponents().GetAll(), SizeIs(2));
    EXPECT_THAT(TakeMessages(), SizeIs(3));
    for (const CLSID& classId : {MarkerComponent::kClass, MarkerValue::kClass, MarkerField::kClass})
        classes.Remove(classId);
    // With the entries removed there is nothing to ask about, and the classes served here are
    // made. Their contents come from the file that was saved after every No, which shows that
    // refused objects keep their stored data through a save.
    const auto revived = OpenDocument(again);
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_EQ(DescribeObjects(*revived), std::tuple(std::vector<std::string>{"kept Notes", "kept More"}, 7, 'k'));
}

TEST_F(NamedClasses, WhatThePersonAllowsIsMadeAndWorks) {
    const std::string path = SaveAndEnterClasses();

    user.answer = Answer::Yes;
    const auto opened = OpenDocument(path);
    EXPECT_THAT(TakeMessages(), SizeIs(3));
    EXPECT_EQ(DescribeObjects(*opened), std::tuple(std::vector<std::string>{"kept Notes", "kept More"}, 7, 'k'));
    // Two components, one value and one field make four objects, though three questions were
    // enough.
    EXPECT_EQ(MarkerCounts::made, 4);
}

TEST_F(NamedClasses, AClassIsKnownByWhatTheRegistryRunsForIt) {
    EnterClasses();
    // Puts name and program into one text, with "none" for a class that has no entry, so each case
    // below is a single comparison.
    const auto program = [](const CLSID& classId) {
        const std::optional<ClassProgram> found = FindClassProgram(classId);
        return found ? found->name + " | " + found->program : "none";
    };
    EXPECT_EQ(program(MarkerComponent::kClass),
              "Marker Component | " + PrivateClasses::LibraryPath("Marker Component"));
    EXPECT_EQ(program(MarkerValue::kClass), "Marker Value | " + PrivateClasses::ProgramLine("Marker Value"));
    // The alias has no name of its own, so its id in text form stands in, while the program is
    // that of the class it is treated as.
    EXPECT_EQ(program(kFieldAlias), GuidToText(kFieldAlias) + " | " + PrivateClasses::LibraryPath("Marker Field"));
    EXPECT_EQ(program(Swatch::kClass), "none");
    // Now the alias points to itself. Following it must come to an end, and the result is an entry
    // with an empty program rather than none.
    classes.EnterTreatAs(kFieldAlias, kFieldAlias);
    EXPECT_EQ(program(kFieldAlias), GuidToText(kFieldAlias) + " | ") << "a loop ends";
}

TEST_F(NamedClasses, AnEmbeddedObjectIsDrawnFromItsPictureAndItsServerRunsOnlyWhenActivated) {
    int served = 0;
    // The factory counts each object it hands out. It captures the counter by reference, so the
    // counter is declared first and outlives the registration.
    const ScopedComClass server{Swatch::kClass, [&] {
                                    ++served;
                                    return ComPtr<IUnknown>{MakeRef<Swatch>()->GetUnknown()};
                                }};
    // The colour is set before the save, so the picture stored with the object is blue and can be
    // recognised later without its server.
    Swatch::Of(AddSwatch(chart, {1000, 1000, 3000, 2000})).color = RGB(0, 0, 200);
    const std::string path = SaveCopy(document);
    classes.EnterLibrary(Swatch::kClass, "Marker Swatch");
    // Adding the swatch has already used the server. From here the count covers what the opened
    // documents cause.
    served = 0;

    const auto opened = OpenDocument(path);
    auto& object = dynamic_cast<COleObject&>(FirstObject(*opened));
    EXPECT_TRUE(object.GetItem()->IsDrawnFromCache());
    EXPECT_EQ(ColorDrawnBy(object), RGB(0, 0, 200));
    // Resizing the object, saving it and opening the result again must all work from the stored
    // picture, so the count is still 0 afterwards.
    object.SetRect({0, 0, 4000, 4000});
    const auto again = OpenDocument(SaveCopy(*opened, "again.gro"));
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(PrivateClasses::IsLibraryLoaded("Marker Swatch"));
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // Activation asks first, naming the class and its library; No leaves the object as it was stored.
    auto& kept = dynamic_cast<COleObject&>(FirstObject(*again));
    user.answer = Answer::No;
    // A double click and a direct verb are two ways to activate. Each asks anew, because a No is
    // not remembered, and neither adds a message about the failure.
    kept.OnDoubleClick(nullptr);
    EXPECT_FALSE(kept.GetItem()->DoVerb(OLEIVERB_SHOW));
    const std::vector<UserMessage> asked = std::exchange(user.messages, {});
    ASSERT_THAT(asked, SizeIs(2)) << "asked each time, and nothing more said";
    EXPECT_THAT(asked, Each(AllOf(Field(&UserMessage::id, IDS_RUN_NAMED_CLASS),
                                  Field(&UserMessage::defaultButton, DefaultButton::Second))));
    EXPECT_THAT(asked[0].text,
                AllOf(HasSubstr("Marker Swatch"), HasSubstr(PrivateClasses::LibraryPath("Marker Swatch"))));
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(PrivateClasses::IsLibraryLoaded("Marker Swatch"));
    EXPECT_TRUE(kept.GetItem()->IsDrawnFromCache());
    EXPECT_EQ(ColorDrawnBy(kept), RGB(0, 0, 200));

    user.answer = Answer::Yes;
    // The first verb asks and makes the object, and the second finds it running. Two verbs
    // therefore give one question and one served object, and both verbs reach that object.
    EXPECT_TRUE(kept.GetItem()->DoVerb(OLEIVERB_SHOW));
    EXPECT_TRUE(kept.GetItem()->DoVerb(OLEIVERB_SHOW));
    EXPECT_THAT(TakeMessages(), SizeIs(1)) << "a yes holds for the document";
    EXPECT_EQ(served, 1);
    EXPECT_FALSE(kept.GetItem()->IsDrawnFromCache());
    // The running object has the colour that was saved, so activation loads the stored data and
    // does not start from an empty one.
    EXPECT_EQ(Swatch::Of(kept).color, RGB(0, 0, 200));
    EXPECT_THAT(Swatch::Of(kept).verbs, testing::ElementsAre(OLEIVERB_SHOW, OLEIVERB_SHOW));
}

TEST_F(NamedClasses, AnEmbeddedObjectWhoseClassIsAProgramStartsNothingUntilThePersonAllows) {
    const ScopedComClass server = Swatch::Register();
    AddSwatch(chart, {1000, 1000, 3000, 2000});
    const std::string path = SaveCopy(document);
    classes.EnterProgram(Swatch::kClass, "Marker Program");

    const auto opened = OpenDocument(path);
    auto& object = dynamic_cast<COleObject&>(FirstObject(*opened));
    user.answer = Answer::No;
    object.Launch(nullptr, MK_CONTROL, {});
    const std::vector<UserMessage> asked = std::exchange(user.messages, {});
    ASSERT_THAT(asked, SizeIs(1));
    EXPECT_THAT(asked[0].text,
                AllOf(HasSubstr("Marker Program"), HasSubstr(PrivateClasses::ProgramLine("Marker Program"))));
    EXPECT_TRUE(object.GetItem()->IsDrawnFromCache());
    ::Sleep(300);
    // A program that had been launched would need a moment to leave its trace, so this check
    // follows the pause. Looking at once could pass although a start was under way.
    EXPECT_FALSE(PrivateClasses::HasProgramStarted("Marker Program"));
}

/// The stored object made a link to the source, as the system's link object keeps one: its OLE stream says it is a link
/// and holds the source's absolute moniker.
Bytes MakeStoredLink(ByteSpan embedded, const std::string& source) {
    const ComPtr<IStorage> storage = OpenMemoryStorage(embedded);
    ComPtr<IMoniker> moniker;
    EXPECT_EQ(::CreateFileMoniker(ToWide(source).c_str(), moniker.Put()), S_OK);
    ComPtr<IStream> saved;
    EXPECT_EQ(::CreateStreamOnHGlobal(nullptr, TRUE, saved.Put()), S_OK);
    // OleSaveToStream puts the class id in front of the moniker's own data, so that a reader knows
    // which kind of moniker to make.
    EXPECT_EQ(::OleSaveToStream(moniker.As<IPersistStream>().Get(), saved.Get()), S_OK);
    HGLOBAL memory = nullptr;
    ::GetHGlobalFromStream(saved.Get(), &memory);
    STATSTG stat{};
    saved->Stat(&stat, STATFLAG_NONAME);
    // The size comes from the stream and not from the memory block, which may be larger than what
    // was written to it.
    const auto size = static_cast<std::uint32_t>(stat.cbSize.QuadPart);

    constexpr std::uint32_t kVersion = 0x02000001;
    constexpr std::uint32_t kLinkFlag = 1;
    ByteWriter stream;
    // Seven 32-bit values go before the moniker: version, flags, update option, three zeros, and
    // the length in bytes of the moniker that follows.
    for (const std::uint32_t field : {kVersion, kLinkFlag, std::uint32_t{OLEUPDATE_ALWAYS}, 0U, 0U, 0U, size})
        stream.Write<std::uint32_t>(field);
    stream.WriteBytes({static_cast<const std::uint8_t*>(::GlobalLock(memory)), size});
    ::GlobalUnlock(memory);
    // Takes the place of the embedded object's own stream of this name. The rest of the storage
    // stays, so the object still has its picture to be drawn from.
    WriteStream(*storage, "\1Ole", stream.GetBytes());
    storage->Commit(STGC_DEFAULT);
    return StorageToBytes(*storage);
}

TEST_F(NamedClasses, ALinkWhoseSourceIsOnAnotherComputerNamesItBeforeAnythingIsReached) {
    const ScopedComClass server = Swatch::Register();
    AddSwatch(chart, {1000, 1000, 3000, 2000});
    const std::string path = SaveCopy(document);
    classes.EnterLibrary(Swatch::kClass, "Marker Swatch");
    const std::string remote = R"(\\127.0.0.1\share\source.txt)";

    // Both sources go through the same steps on a freshly opened document, so the only difference
    // is whether the path leads to another computer.
    for (const std::string& source : {remote, TempPath("source.txt")}) {
        const auto opened = OpenDocument(path);
        CGrovCntrItem& item = *dynamic_cast<COleObject&>(FirstObject(*opened)).GetItem();
        item.LoadFromImage(MakeStoredLink(item.SaveToImage(), source));
        // The source must be readable from the stored data alone, since the question has to name
        // it before the link is followed.
        ASSERT_EQ(item.GetStoredLinkSource(), source);
        user.answer = Answer::No;
        EXPECT_FALSE(item.DoVerb(OLEIVERB_SHOW));
        const std::vector<UserMessage> asked = std::exchange(user.messages, {});
        ASSERT_THAT(asked, SizeIs(1)) << source;
        if (source == remote) {
            // For the remote path the question about the other computer comes first, and No ends
            // the attempt there: the question about the class is not reached.
            EXPECT_EQ(asked[0].id, IDS_LINK_OTHER_COMPUTER);
            EXPECT_THAT(asked[0].text, AllOf(HasSubstr("127.0.0.1"), HasSubstr(remote)));
        } else {
            EXPECT_EQ(asked[0].id, IDS_RUN_NAMED_CLASS) << "a source on this computer is not asked about";
        }
        EXPECT_TRUE(item.IsDrawnFromCache());
        EXPECT_FALSE(PrivateClasses::IsLibraryLoaded("Marker Swatch"));
    }
}

}  // namespace
}  // namespace ledgrove
