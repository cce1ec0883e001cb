// The dual model's wrappers that a test names for its scripts.
#include "support/automation/om_script_objects.h"

#include <gtest/gtest.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"

namespace ledgrove::test {
namespace {

/// Names what `get` hands out, which must succeed with an object.
template <class Interface, class Item>
void AddWrapper(ScriptHost& host, const std::string& name, Item* item,
                HRESULT (*get)(Item*, int version, Interface** result)) {
    ComPtr<Interface> wrapper;
    ASSERT_EQ(get(item, kOmModelVersion, wrapper.Put()), S_OK) << name;
    ASSERT_NE(wrapper.Get(), nullptr) << name;
    host.AddObject(name, wrapper.Get());
}

}  // namespace

void AddOmDocument(ScriptHost& host, const std::string& name, CGrovDoc& document) {
    AddWrapper<IOmDocument>(host, name, &document, GetOmDocument);
}

void AddOmDiagram(ScriptHost& host, const std::string& name, CChart& chart) {
    AddWrapper<IOmDiagram>(host, name, &chart, GetOmDiagram);
}

void AddOmObject(ScriptHost& host, const std::string& name, CDiagramObject& object) {
    AddWrapper<IOmObject>(host, name, &object, GetOmObject);
}

bool TakesErrorInfo() {
    ComPtr<IErrorInfo> info;
    return ::GetErrorInfo(0, info.Put()) == S_OK && info;
}

}  // namespace ledgrove::test
