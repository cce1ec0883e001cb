// Stand-ins for the handlers of script menus: JScript objects that tell the registry their version and id, and log
// each call that they get.
#pragma once

#include <string>
#include <string_view>

namespace ledgrove::test {

/// The JScript text of `MakeHandler(id)`. Each call of its handler pushes `logged`, a JScript expression over `id`
/// and the call's arguments (`index, app, chart, object, second, field, menu, item, number, value`), onto `log` and
/// answers false; `Log()` gives what was logged, joined by "; ", and forgets it.
inline std::string MenuHandlersScript(std::string_view logged) {
    return R"(
var log = [];
function MakeHandler(id) {
    return {
        GetVersion: function() { return 65537; },
        _UniqueGrovID: id,
        RegisterAck: function(app) {},
        UnRegisterAck: function(app) {},
        Call: function(index, app, chart, object, second, field, menu, item, number, value) {
            log.push()" +
           std::string{logged} + R"();
            return false;
        }
    };
}
function Log() { var text = log.join('; '); log = []; return text; }
)";
}

}  // namespace ledgrove::test
