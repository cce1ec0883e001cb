// How the dispatch model's objects reach the application object and the diagram objects behind wrappers that a
// script passes back, before and after the classes that answer for them exist.
#pragma once

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

class CDiagramObject;

/// The application object, with a reference for the caller; null while no application class has installed itself.
ComPtr<IDispatch> GetApplicationDispatch();
/// The application's class installs the function that hands out its object; null uninstalls it.
void SetApplicationDispatchSource(ComPtr<IDispatch> (*source)());

/// The diagram object behind a wrapper of this module, as the wrapper's class answers (`GetDiagramObject`); null for
/// a null pointer, an object of another module, or a class that stands for no diagram object.
CDiagramObject* AutoObjectFromDispatch(IDispatch* object);

}  // namespace ledgrove
