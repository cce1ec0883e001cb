// A document's defaults, protection, events, extent and windows.
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/protection.h"
#include "core/document/vba_helper.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/document/windows/window_layout.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "file_helpers.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/document_ids.h"
#include "support/core/event_log.h"

#include <olectl.h>

#include <deque>

namespace ledgrove {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Document = DocumentFixture;

// Both changes come before InitDefaultStyles because that call brings the other defaults into line
// with the shape's. Afterwards the line attributes equal the shape's, the line label differs from
// them in two attributes, and the text block and shape fonts are equal.
TEST_F(Document, DerivedDefaultsFollowTheShapeDefaults) {
    document.GetDefaultAttributes(DefaultAttributes::Shape).SetAttribute(Attribute::LineWidth, 60);
    document.GetDefaultFontStyle(DefaultFont::TextBlock).bold = OnOff::On;
    document.InitDefaultStyles();

    // A copy, not a reference: the two edits below turn it into the expected label attributes, and
    // the document's own shape defaults must stay as they are.
    CAttributeSet expected = document.GetDefaultAttributes(DefaultAttributes::Shape);
    EXPECT_EQ(document.GetDefaultAttributes(DefaultAttributes::Line), expected);
    expected.SetAttribute(Attribute::FillKind, FillKind::None);
    expected.SetAttribute(Attribute::LineColor, kWindowColor);
    EXPECT_EQ(document.GetDefaultAttributes(DefaultAttributes::LineLabel), expected);
    EXPECT_TRUE(
        document.GetDefaultFontStyle(DefaultFont::TextBlock).Equals(document.GetDefaultFontStyle(DefaultFont::Shape)));
    // Two blank fonts would also count as equal, so the face name has to be filled in as well.
    EXPECT_FALSE(document.GetDefaultFontStyle(DefaultFont::Shape).faceName.empty());
    EXPECT_EQ(document.GetTextStyles().GetCount(), 1);
}

TEST_F(Document, ANewDocumentTakesTheHalfCentimetreGridWhileLengthsAreInCentimetresElseTheEighthInch) {
    // The copy holds the values as they were before the loop. GetPreferences hands out one shared
    // object, so a changed metric setting would otherwise reach later tests.
    const PreferenceValues kept = GetPreferences();
    // Both snap settings run through the same checks to show that snapping has no say in the grid:
    // with metric off the option is 0, with metric on it is 3, whichever way snap stands.
    for (const bool snap : {true, false}) {
        GetPreferences().snapToGrid = snap;
        GetPreferences().metric = false;
        EXPECT_EQ(CGrovDoc{}.GetOptions().alignToRulers, 0) << snap;
        GetPreferences().metric = true;
        EXPECT_EQ(CGrovDoc{}.GetOptions().alignToRulers, 3) << snap;
    }
    // The cast picks the base part of the preferences object, so the assignment puts back the
    // plain values and touches nothing that the derived class adds.
    static_cast<PreferenceValues&>(GetPreferences()) = kept;
    GetGrovApp().SetCurrentDocument(&document);
}

TEST_F(Document, StylesTakeTheFormOfTheVersionAndComeBackFromEach) {
    // The reads below name black as the fallback for a missing attribute, so a colour other than
    // black is needed to tell a value that came back from one that was lost.
    constexpr COLORREF kTeal = RGB(0, 128, 128);
    CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    defaults.SetAttribute(Attribute::LineColor, kTeal);
    document.GetLineStyles().SetStyle(CShapeOrLineStyle{defaults}, {}, "Teal");
    // Each list holds the ids in writing order for one version. 0x11FFF closes the default formats
    // and then the style lists, which is why ReadStyleRecords is called twice below. The id before
    // the last 0x11FFF stands twice because the line style list holds two styles, the first one
    // and Teal.
    const std::vector<std::pair<int, std::vector<std::uint32_t>>> cases{
        {8, {0x11101, 0x11201, 0x11FFF, 0x11004, 0x11005, 0x11006, 0x11107, 0x11202, 0x11203, 0x11203, 0x11FFF}},
        {7, {0x11101, 0x11102, 0x11FFF, 0x11004, 0x11005, 0x11006, 0x11107, 0x11108, 0x11109, 0x11109, 0x11FFF}},
        {5,
         {0x11101, 0x11002, 0x11003, 0x11FFF, 0x11004, 0x1110A, 0x1110B, 0x11107, 0x11008, 0x11009, 0x11009, 0x11FFF}}};
    for (const auto& [version, ids] : cases) {
        CMemFile file;
        CMemoryArchive out{file, ArchiveMode::Store, &document, version};
        document.WriteDefaultFormats(out);
        document.WriteStyleLists(out);
        EXPECT_EQ(RecordIds(file.GetBytes()), ids);

        CGrovDoc read;
        read.OnNewDocument();
        // Writing left the position at the end of the file. Without the step back the reading
        // archive would find no records.
        file.SeekToBegin();
        CMemoryArchive in{file, ArchiveMode::Load, &read, version};
        read.ReadStyleRecords(in);
        read.ReadStyleRecords(in);
        EXPECT_EQ(read.GetDefaultAttributes(DefaultAttributes::Shape).GetAttribute(Attribute::LineColor, kBlack),
                  kTeal);
        ASSERT_EQ(read.GetLineStyles().GetCount(), 2) << version;
        EXPECT_EQ(read.GetLineStyles().GetAt(1)->GetName(), "Teal");
    }
}

TEST_F(Document, APasswordIsKeptAsADigestAndMatchesInAnyCase) {
    document.SetProtectionPassword("Secret");
    const std::string path = SaveCopy(document);
    // Reads the stream straight from the file, past the document's own reading code, so that the
    // check sees the form in which the password is stored.
    const Bytes contents = *ReadStream(*Peek(path), "Contents");
    EXPECT_THAT(std::string{AsText(contents)}, testing::HasSubstr("$pbkdf2-sha256$i="));

    const auto reopened = OpenDocument(path);
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_DOCUMENT_IS_PROTECTED));
    EXPECT_TRUE(reopened->GetChart(0).IsProtected());
    // Letter case makes no difference to a match, but length does: one more character, or no
    // password at all, must fail.
    EXPECT_TRUE(reopened->CheckProtectionPassword("sECRET"));
    EXPECT_FALSE(reopened->CheckProtectionPassword("Secret2"));
    EXPECT_FALSE(reopened->CheckProtectionPassword(""));
}

TEST(Protection, ReadsTheOlderFormAndDigestsMadeElsewhere) {
    // Feeds a handmade record, a 16-bit 1 followed by the stored text, through CProtection::Read
    // and returns what Matches says. This way a text that Protect did not write can be tried.
    const auto matches = [](std::string_view stored, std::string_view password) {
        ByteWriter record;
        record.Write<std::uint16_t>(1);
        record.WriteString(stored);
        CMemFile file{record.TakeBytes()};
        CArchive ar{file, ArchiveMode::Load};
        CProtection protection;
        protection.Read(ar);
        return protection.Matches(password);
    };
    // The older form has no scheme prefix. Eight stored characters match an eight-letter password
    // here, and the same password one letter shorter must fail.
    EXPECT_TRUE(matches("@@@@@@@@", "abcdefgh"));
    EXPECT_FALSE(matches("@@@@@@@@", "abcdefg"));
    EXPECT_TRUE(
        matches("$pbkdf2-sha256$i=10000$MDEyMzQ1Njc4OWFiY2RlZg$E1U49hTpVWDTyMU7ZvnqvqkgwhWbPNZmY9dRxpwO9DE", "open"));
    // The salt and digest are those of the matching case above, with the iteration count raised to
    // two thousand million. The answer has to be no, and it has to come without working through
    // that many iterations.
    EXPECT_FALSE(matches(
        "$pbkdf2-sha256$i=2000000000$MDEyMzQ1Njc4OWFiY2RlZg$E1U49hTpVWDTyMU7ZvnqvqkgwhWbPNZmY9dRxpwO9DE", "open"));
    // A text in neither form must not pass for a missing password, so even the empty password is
    // turned down.
    EXPECT_FALSE(matches("neither of the forms", ""));
    // A password longer than the digest's block, as digested elsewhere.
    std::string longer;
    // Four letters 25 times make 100 characters. That is more than the 64-byte block of SHA-256,
    // and HMAC hashes such a key down before using it.
    for (int times = 0; times < 25; ++times)
        longer += "open";
    EXPECT_TRUE(
        matches("$pbkdf2-sha256$i=10000$MDEyMzQ1Njc4OWFiY2RlZg$JWusV+jwSeA5vFOGtC+GeZ1eWKVkLgYudeQzoJ8dYlo", longer));
}

TEST(Protection, AVeryLongPasswordIsDigestedAndMatchedAtOnce) {
    // The digest of a long password took as long as its length times the iterations.
    const std::string password(100'000, 'x');
    CProtection protection;
    const ULONGLONG start = ::GetTickCount64();
    protection.Protect(password);
    EXPECT_TRUE(protection.Matches(password));
    // At 100,001 characters this differs from the password in its last character alone, so cutting
    // long input short would show up as a false match.
    EXPECT_FALSE(protection.Matches(password + "x"));
    EXPECT_LT(::GetTickCount64() - start, 10'000U);
}

// Answers the document's password questions from a queue. Setting a new password and asking for
// the present one both draw on it, so a test lists its answers in the order in which they will be
// asked for.
class TypedPasswords final : public DocumentPort {
public:
    std::optional<std::string> AskNewPassword(CGrovDoc& document) override { return AskPassword(document); }
    std::optional<std::string> AskPassword(CGrovDoc&) override {
        // An empty queue plays the person who cancels the dialog.
        if (typed.empty())
            return std::nullopt;
        // The front entry is removed when the scope ends, after the return value has been copied
        // from it. Popping first would destroy the string before it could be returned.
        const ScopeExit pop{[this] { typed.pop_front(); }};
        return typed.front();
    }

    std::deque<std::string> typed;
    // Declared after the queue, so it is built later and destroyed earlier: the port is no longer
    // installed when the queue goes away.
    ScopedPort<DocumentPort> installed{*this};
};

TEST_F(Document, LiftingTheProtectionTakesTheRightPassword) {
    TypedPasswords dialogs;
    // ProtectDocument works as a switch, so each call below starts from the state that the one
    // before it left. For {"wrong", "KEY"} the first answer brings a message and a second
    // question, and the second lifts the protection.
    const auto protectedAfter = [&](std::deque<std::string> typed) {
        dialogs.typed = std::move(typed);
        document.ProtectDocument();
        return document.IsProtected();
    };
    EXPECT_FALSE(protectedAfter({}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(protectedAfter({"key"}));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(protectedAfter({"wrong"}));
    EXPECT_FALSE(protectedAfter({"wrong", "KEY"}));
    EXPECT_THAT(TakeMessages(), ElementsAre(IDS_WRONG_PASSWORD, IDS_WRONG_PASSWORD));
    // An empty password protects as well. Lifting it asks no question, which is why the empty
    // queue on the next line does not act as a cancel.
    EXPECT_TRUE(protectedAfter({""}));
    EXPECT_FALSE(protectedAfter({})) << "without a password nothing is asked";
}

TEST_F(Document, SavingAndClosingFireTheirEventsInOrder) {
    const CShape* shape = &AddShapeAt(0);
    // The log starts after the shape is added, so that the first Take holds the events of the save
    // and nothing earlier.
    EventLog events;
    SaveCopy(document);
    EXPECT_EQ(events.Take(), (LoggedEvents{{DocumentMacroEvent::OnSave},
                                           {ObjectMacroEvent::OnSave, shape},
                                           {DocumentMacroEvent::OnSaveFinished},
                                           {ChartEvent::OnSaveFinished},
                                           {DiagramMacroEvent::OnSaveFinished},
                                           {ObjectEvent::OnSaveFinished, shape}}));
    EXPECT_TRUE(document.OnCloseDocument());
    EXPECT_EQ(events.Take(), (LoggedEvents{{DiagramMacroEvent::OnQueryClose},
                                           {DocumentMacroEvent::OnQueryClose},
                                           {ChartEvent::OnDeactivate},
                                           {DiagramMacroEvent::OnClose},
                                           {ObjectMacroEvent::OnClose, shape},
                                           {ObjectEvent::OnClose, shape},
                                           {DocumentMacroEvent::OnClose},
                                           {ChartEvent::OnClose}}));
}

TEST_F(Document, AHandlerOrARunKeepsItOpen) {
    struct Run final : SimulationRun {
        void RequestStop() override { stopped = true; }
        bool stopped = false;
    } run;
    AddShapeAt(0);
    // While a run is set, closing asks it to stop and is refused. The pointer is cleared again
    // below, because otherwise the next refusal could come from the run and not from the veto.
    document.SetCurrentRun(&run);
    EXPECT_FALSE(document.OnCloseDocument());
    EXPECT_TRUE(run.stopped);
    document.SetCurrentRun(nullptr);

    EventLog events;
    events.Veto({DiagramMacroEvent::OnQueryClose});
    EXPECT_FALSE(document.OnCloseDocument());
    // A full close asks the diagram first and the document second. The veto on the first question
    // ends the attempt, so the second is not fired.
    EXPECT_EQ(events.Take(), LoggedEvents{{DiagramMacroEvent::OnQueryClose}});
    EXPECT_TRUE(document.OnReactivateAndUndo()) << "the undo history is still there";
}

TEST_F(Document, ShapeProjectNamesSkipThoseInUse) {
    // With "Formlet1" taken, the first call gives the plain name and the second moves on to 2.
    // Nothing is created under the first name, so the document has to remember what it has handed
    // out.
    CreateSubStorage(*document.GetRootStorage(), "Formlet1");
    EXPECT_EQ(document.NewShapeProjectStorageName(), "Formlet");
    EXPECT_EQ(document.NewShapeProjectStorageName(), "Formlet2");
}

TEST_F(Document, TheFirstRectangleOfAnActivationSetsTheZoom) {
    // The extent of 4 by 3 inches is the base for the zooms below. 768 by 576 gives 2, so zoom 1
    // is 384 by 288. That smaller rectangle still answers 2 until the activation ends. After it,
    // 768 by 288 would allow 2 across but 1 down, and the smaller wins.
    EXPECT_EQ(document.GetServerExtent(), (Rect{0, 0, 4 * kUnitsPerInch, 3 * kUnitsPerInch}));
    // An empty rectangle answers 1 and does not count as the first of the activation, since the
    // next call still sets the zoom.
    EXPECT_EQ(document.OnSetItemRects({}), 1.0);
    EXPECT_EQ(document.OnSetItemRects({0, 0, 768, 576}), 2.0);
    EXPECT_EQ(document.OnSetItemRects({0, 0, 384, 288}), 2.0);
    document.OnDeactivateUI();
    EXPECT_EQ(document.OnSetItemRects({0, 0, 768, 288}), 1.0);

    document.GetOptions().serverExtent = {};
    // With no stored extent the objects decide. A document without objects gets a margin of 12
    // units on each side of the origin, and the same margin surrounds the shape added below.
    EXPECT_EQ(document.GetServerExtent(), (Rect{-12, -12, 12, 12}));
    const Rect bounds = AddShapeAt(1).GetBounds();
    EXPECT_EQ(document.CalcObjectsRect(), bounds.Inflated(12));
}

/// A macro host that runs nothing: the macro commands are offered.
class HostedMacros : public MacroPort {
public:
    bool HasHost() override { return true; }
};

TEST_F(Document, DesignModeIsTheOppositeOfTheControlsUserMode) {
    CVbaHelper& helper = document.GetVbaHelper();
    EXPECT_FALSE(document.QueryCommand(cmd::kDesignMode).IsEnabled()) << "with no macro host there is no design mode";
    HostedMacros macros;
    const ScopedPort<MacroPort> hosted{macros};
    EXPECT_TRUE(document.QueryCommand(cmd::kDesignMode).IsEnabled());
    EXPECT_EQ(helper.GetAmbientProperty(DISPID_AMBIENT_USERMODE)->boolVal, VARIANT_TRUE);
    EXPECT_TRUE(document.ExecuteCommand(cmd::kDesignMode));
    EXPECT_EQ(helper.GetAmbientProperty(DISPID_AMBIENT_USERMODE)->boolVal, VARIANT_FALSE);
    EXPECT_EQ(document.QueryCommand(cmd::kDesignMode).GetCheck(), CheckState::Checked);
    EXPECT_FALSE(helper.GetAmbientProperty(DISPID_AMBIENT_FONT));
}

TEST(WindowLayout, DistrustsZoomsAndSizes) {
    // Writes the layout, drops the given number of bytes from the end and reads the rest back.
    const auto read = [](const CWindowLayout& layout, std::size_t cut) {
        CMemFile written;
        CArchive out{written, ArchiveMode::Store};
        layout.Write(out);
        CMemFile file{ByteSpan{written.GetBytes()}.first(written.GetLength() - cut)};
        CArchive in{file, ArchiveMode::Load};
        CWindowLayout result;
        result.Read(in);
        return result;
    };
    // Zero, negative, not-a-number and infinite zooms must each come back as a default pane. The
    // positions are defaults already, so the zoom is all that has to be replaced.
    const CWindowLayout split{{{{}, DiagramFrame{1, 5, 5, {{{}, 0}, {{}, -1}, {{}, NAN}, {{}, INFINITY}}}}}};
    EXPECT_EQ(std::get<DiagramFrame>(read(split, 0).windows.at(0).frame).panes, std::vector<PaneState>(4));
    EXPECT_THROW(read({{{{}, ComponentFrame{.viewState = Bytes(100)}}}}, 1), CArchiveException);
}

struct ChartView final : TrackedView {
    explicit ChartView(CChart& shown) : chart{shown} {}
    CActiveViewInfo Describe() const override { return CActiveViewInfo::OfChart(chart); }
    CChart& chart;
};

TEST_F(Document, TheTrackerTellsOfChangesAndForgetsWhatIsDestroyed) {
    // Being static, the string can be used by the callbacks without a capture. It also keeps its
    // contents from one run to the next, hence the clear.
    static std::string calls;
    calls.clear();
    CActiveViewTracker tracker{nullptr};
    tracker.AddViewCallback([](const CActiveViewInfo&, const CActiveViewInfo&, HWND) { calls += 'v'; });
    tracker.AddDocumentCallback([](CGrovDoc*, HWND) { calls += 'd'; });
    const ChartView first{chart};
    const ChartView second{document.AddChart("Second")};
    for (const ChartView* view : {&first, &second}) {
        tracker.AddView();
        tracker.SetActiveView(view);
        tracker.SetActiveView(view);
    }
    // The first view changes both view and document, "vd". Setting it again adds nothing, and the
    // second view belongs to the same document and adds a single "v".
    EXPECT_EQ(calls, "vdv");

    document.RemoveChart(1);
    // The tracker lets go of the removed chart by itself, before its view is taken away, and keeps
    // the document until the last view has gone.
    EXPECT_EQ(tracker.GetCurrent().chart, nullptr);
    EXPECT_EQ(tracker.GetCurrent().document, &document);
    tracker.RemoveView(first);
    tracker.RemoveView(second);
    EXPECT_EQ(calls, "vdvvd");
    EXPECT_EQ(tracker.GetCurrent().document, nullptr);
}

}  // namespace
}  // namespace ledgrove
