// A host as another program would be one: it loads ledgrove.dll by name, and knows it only through render.h.
#pragma once

#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"

#include <gtest/gtest.h>
#include <ledgrove/render.h>

namespace ledgrove {

// Loads the library and, while the object is being constructed, looks up each listed function by
// name. The pointers have the names and types that render.h declares, so a test that derives from
// this calls them like linked functions.
struct Exports {
    // Has to stay the first member: the initialisers below run in order of declaration and use
    // this handle.
    LibraryHandle library = LoadCompanionLibrary("ledgrove.dll");

    template <class Function>
    Function* Find(const char* name) const {
        // A missing export fails the test but not the construction; its pointer stays null.
        Function* found = FindExport<Function>(library.get(), name);
        EXPECT_TRUE(found) << name;
        return found;
    }

// The leading :: picks the header's declaration, not the member being declared under the same
// name.
#define LEDGROVE_EXPORT(name) decltype(::name)* name = Find<decltype(::name)>(#name)
    LEDGROVE_EXPORT(LoadDrawing);
    LEDGROVE_EXPORT(LoadDrawingEx);
    LEDGROVE_EXPORT(FreeDrawing);
    LEDGROVE_EXPORT(SaveDrawing);
    LEDGROVE_EXPORT(GetDrawingVersion);
    LEDGROVE_EXPORT(GetVRNRenderVersion);
    LEDGROVE_EXPORT(IsDrawingCompoundStorage);
    LEDGROVE_EXPORT(GetNumberOfPages);
    LEDGROVE_EXPORT(GetNumberOfLayers);
    LEDGROVE_EXPORT(SetCurrentPage);
    LEDGROVE_EXPORT(GetCurrentPageSize);
    LEDGROVE_EXPORT(GetPageMargins);
    LEDGROVE_EXPORT(IsPageLandscape);
    LEDGROVE_EXPORT(GetPageName);
    LEDGROVE_EXPORT(DrawPage);
    LEDGROVE_EXPORT(MouseMove);
    LEDGROVE_EXPORT(LButtonDown);
    LEDGROVE_EXPORT(LButtonUp);
    LEDGROVE_EXPORT(LButtonDblClk);
    LEDGROVE_EXPORT(RButtonDown);
    LEDGROVE_EXPORT(RButtonUp);
    LEDGROVE_EXPORT(RButtonDblClk);
    LEDGROVE_EXPORT(CanSupportAnnotations);
    LEDGROVE_EXPORT(OpenAnnotationStream);
    LEDGROVE_EXPORT(CloseAnnotationStream);
#undef LEDGROVE_EXPORT
};

}  // namespace ledgrove
