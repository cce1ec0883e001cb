// The application object's source, and the diagram object behind a wrapper.
#include "automation/dispatch/application_access.h"

#include "automation/dispatch/dispatch_target.h"

namespace ledgrove {
namespace {

// Returns the one stored function pointer by reference, so the setter assigns through the call and
// the getter reads the same slot.
ComPtr<IDispatch> (*&ApplicationSource())() {
    static ComPtr<IDispatch> (*source)() = nullptr;
    return source;
}

}  // namespace

ComPtr<IDispatch> GetApplicationDispatch() {
    // Copied once, so the test and the call use the same pointer.
    const auto source = ApplicationSource();
    return source ? source() : nullptr;
}

void SetApplicationDispatchSource(ComPtr<IDispatch> (*source)()) {
    ApplicationSource() = source;
}

CDiagramObject* AutoObjectFromDispatch(IDispatch* object) {
    const CDispatchTarget* target = CDispatchTarget::FromDispatch(object);
    // Null from the lookup ends here; otherwise the wrapper's class answers.
    return target ? target->GetDiagramObject() : nullptr;
}

}  // namespace ledgrove
