// Scripts of both engines reach the custom view of a document component open in the editor's frame: the component's
// views, which are all of its document's, and the view object of a window that shows no diagram.
#include "editor_fixture.h"

#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_error.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "platform/base/com/com_object.h"
#include "platform/framework/frame.h"
#include "support/core/marker_classes.h"
#include "support/core/test_server.h"
#include "ui/extensions/custom_view.h"

namespace ledgrove::test {
namespace {

/// An extension's view that shows a line of text in a window of its own.
class NoteView final : public ComObject<IComponentView> {
public:
    // viewServer serves the view under this number and OpenComponentView asks for it by the same
    // constant, so the two cannot drift apart.
    static constexpr CLSID kClass{0x51A7C4A0, 7, 11, {0, 0, 0, 0, 0, 0, 0, 11}};

    // The style is passed on as the caller gives it, so the caller decides whether the window is a
    // child and visible. For a child window CreateWindowExA takes the control's id in its menu
    // argument, hence the widening casts.
    STDMETHODIMP CreateViewWindow(DWORD style, HWND parent, UINT id, HWND* window) override {
        *window = ::CreateWindowExA(0, "Static", "component notes", style, 0, 0, 10, 10, parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        return *window ? S_OK : E_FAIL;
    }
    // S_FALSE is the customary COM answer for a key that was not taken; S_OK would claim it.
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }
    // Nothing is written here and LoadViewState reads nothing, so the two agree on the stream's
    // contents.
    STDMETHODIMP SaveViewState(IStream*) override { return S_OK; }
    STDMETHODIMP LoadViewState(IStream*) override { return S_OK; }
    STDMETHODIMP Init(IDispatch*, IUnknown*) override { return S_OK; }
    STDMETHODIMP Activate(BOOL) override { return S_OK; }
};

class ComponentViews : public EditorWindows {
protected:
    // The base's constructor has already started the editor and the two class servers below are
    // already registered, so a document exists and both classes can be created. A fatal assertion
    // cannot be used in a constructor; the early return leaves view null, and the test stops at
    // its first line.
    ComponentViews() {
        document = dynamic_cast<CGrovDoc*>(Frame().GetActiveDocument());
        EXPECT_NE(document, nullptr);
        if (!document)
            return;
        CDocComponent& notes = document->GetComponents().Add(MarkerComponent::kClass, "Notes");
        view = OpenComponentView(*document, NoteView::kClass, ComPtr<IUnknown>{notes.GetComponentObject()});
        PumpMessages();
        ComPtr<IOmDocComponent> wrapper;
        EXPECT_EQ(GetOmDocComponent(&notes, kOmModelVersion, wrapper.Put()), S_OK);
        // Both engines get the same wrapper, so what one script closes is gone for the other too.
        vbscript.AddObject("Notes", wrapper.Get());
        jscript.AddObject("Notes", wrapper.Get());
    }

    const ScopedComClass componentServer = MarkerComponent::Serve();
    const ScopedComClass viewServer{NoteView::kClass,
                                    [] { return ComPtr<IUnknown>{MakeRef<NoteView>()->GetUnknown()}; }};
    CGrovDoc* document = nullptr;
    CCustomView* view = nullptr;
};

TEST_F(ComponentViews, AComponentsCollectionHoldsEveryViewOfItsDocumentAndADiagramsOnlyThoseOfTheDiagram) {
    ASSERT_NE(view, nullptr);
    const std::string frame = std::to_string(HandleToLong(view->GetParentFrame()->GetSafeHwnd()));
    // The diagram's window was there before the component's, so item 1 is the diagram's view and
    // item 2 the component's. The loop counts the members apart from Count, to check the
    // enumerator as well.
    Run(vbscript,
        "Set views = Notes.Views\n"
        "Set shown = views.Item(2)\n"
        "n = 0\n"
        "For Each member In views : n = n + 1 : Next");
    // The collection's parent is the component it was asked of, while the parent of the view in it
    // is the document, as a later line checks.
    EXPECT_EQ(Text(vbscript, "views.Count & \" \" & n & \" \" & views.Parent.Name"), "2 2 Notes");
    EXPECT_EQ(VbError("Set drawn = views.Item(1).Viewport"), S_OK) << "the diagram's window is one of them";
    EXPECT_EQ(Text(vbscript, "shown.Window.WindowHandle = " + frame), "true");
    EXPECT_EQ(Text(vbscript, "shown.Parent.Name = App.ActiveDocument.Name"), "true");
    EXPECT_EQ(VbError("Set none = shown.Viewport"), IDE_OM_NOT_DRAWING_VIEW);
    // With two views, 3 and 0 are the numbers just outside the range, which starts at 1.
    EXPECT_EQ(VbError("Set none = views.Item(3)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("Set none = views.Item(0)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("views.Add"), IDE_OM_NOT_ON_DIAGRAM);
    EXPECT_EQ(VbError("shown.Repaint"), S_OK);

    // The document counts the component's window beside the diagram's; the diagram does not.
    Run(jscript,
        "var all = App.ActiveDocument.Views;\n"
        "var drawing = 0, other = 0;\n"
        "for (var e = new Enumerator(all); !e.atEnd(); e.moveNext()) {\n"
        "  try { e.item().Viewport; drawing++; } catch (error) { other++; }\n"
        "}");
    // Reading Viewport throws for the component's view, so the catch branch counts it: two in all,
    // one drawing, one other.
    EXPECT_EQ(Text(jscript, "all.Count + ' ' + drawing + ' ' + other"), "2 1 1");
    EXPECT_EQ(Text(jscript, "App.ActiveDocument.Diagrams.Item(1).Views.Count"), "1");
    EXPECT_EQ(Text(jscript, "Notes.Views.Item(2).Window.WindowHandle == " + frame), "true");
    TakeScreenshot(Main(), "windows_component_view");

    // Closed by a script, the window leaves every collection and its view object answers no more.
    Run(vbscript, "shown.Close");
    EXPECT_EQ(Text(vbscript, "Notes.Views.Count & \" \" & App.ActiveDocument.Views.Count"), "1 1");
    // The script's variable still holds the view object, so the call reaches it and fails there
    // instead of at the variable.
    EXPECT_EQ(VbError("shown.Repaint"), E_UNEXPECTED);
    // The diagram's view is now the only member, so number 2 lies past the end.
    EXPECT_EQ(JsError("var none = Notes.Views.Item(2)"), IDE_OM_ITEM_NOT_FOUND);
}

}  // namespace
}  // namespace ledgrove::test
