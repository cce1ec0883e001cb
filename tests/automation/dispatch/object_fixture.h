// A chart whose drawing objects a script reaches through their wrappers, in either engine.
#pragma once

#include <string>

#include "automation/dispatch/object.h"
#include "support/automation/engine_test.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {

class ObjectScriptTest : public EngineTest<ChartTest> {
protected:
    /// The object's wrapper, known to scripts by the name.
    void Name(const std::string& name, CDiagramObject& object) {
        host.AddObject(name, CAutoObject::GetObjectDispatch(&object).Get());
    }

    /// An inch is 1440 units.
    static CPosition2D Inches(double left, double top, double width, double height) {
        return {static_cast<int>(left * 1440), static_cast<int>(top * 1440), static_cast<int>(width * 1440),
                static_cast<int>(height * 1440)};
    }
};

}  // namespace ledgrove::test

#define LEDGROVE_OBJECT_ENGINES(Suite) LEDGROVE_BOTH_ENGINES(Suite)
