"""The senders of each event interface: the wrapper that sends events is itself a handler of them.

An event interface is a dual interface whose dispatch form is a dispinterface written as `interface` of it. For the
pair IOmThingEvents / IOmThingEventsDisp the sender is `IOmThingEventsSender<Derived>`, a base of the sending class:
it implements IOmThingEvents, whose methods send the event, and IConnectionPointContainer with two connection
points, the dispatch form's first and the vtable form's second.

An event method sends to the dispatch sinks first, through Invoke with the event's DISPID and the arguments in reverse
order, filled afresh for each sink: values with their own type, strings and objects as the caller's, by-reference
arguments as the caller's pointers. An [in, out] VARIANT is the exception: the dispatch sinks share one copy of it,
and each vtable sink gets a copy of its own, so that the caller's value stays as it was. Then it calls the same method
of each vtable sink, unless the class sends to its dispatch sinks only (`SendsToDispatchSinksOnly`). Results are
ignored and the method answers S_OK; it never looks at the wrapper's object.

Beside each sender, `EventNames<IOmThingEvents>::byPlace` names the interface's events by their place in it, the
first at 0, as a macro procedure of the event is named after its scope; a hidden method is no event, and has none.
"""

import cpp_types
import dual_emitter

HEADER = """// Generated from the IDL by tools/automation/generate.py: the senders of the event interfaces.
#pragma once

#include <array>
#include <string_view>

#include "automation/com/connection_point.h"
#include "automation/com/dual_dispatch.h"
#include "automation/com/sink_arguments.h"
#include "platform/base/com/variant.h"
#include "{include}/{name}_idl.h"

namespace ledgrove {{

/// The events of an event interface by their place in it.
template <class Events>
struct EventNames;
"""

# How a value of an event's parameter goes into a VARIANTARG: its type and the member that takes it.
_BY_VALUE = {
    "BSTR": ("VT_BSTR", "bstrVal"),
    "VARIANT_BOOL": ("VT_BOOL", "boolVal"),
    "SHORT": ("VT_I2", "iVal"),
    "LONG": ("VT_I4", "lVal"),
    "INT": ("VT_INT", "intVal"),
    "DOUBLE": ("VT_R8", "dblVal"),
    "FLOAT": ("VT_R4", "fltVal"),
    "DATE": ("VT_DATE", "date"),
    "IUnknown*": ("VT_UNKNOWN", "punkVal"),
}
_BY_REFERENCE = {
    "BSTR": ("VT_BSTR", "pbstrVal"),
    "VARIANT_BOOL": ("VT_BOOL", "pboolVal"),
    "SHORT": ("VT_I2", "piVal"),
    "LONG": ("VT_I4", "plVal"),
    "INT": ("VT_INT", "pintVal"),
    "DOUBLE": ("VT_R8", "pdblVal"),
    "FLOAT": ("VT_R4", "pfltVal"),
    "DATE": ("VT_DATE", "pdate"),
    "VARIANT": ("VT_VARIANT", "pvarVal"),
    "IUnknown*": ("VT_UNKNOWN", "ppunkVal"),
}


def _variant_parts(c_type, by_reference):
    table = _BY_REFERENCE if by_reference else _BY_VALUE
    if c_type in table:
        return table[c_type]
    if c_type.endswith("*"):  # IDispatch and the model's interfaces, which derive from it
        return ("VT_DISPATCH", "ppdispVal" if by_reference else "pdispVal")
    raise ValueError(f"an event cannot carry {c_type!r}")


def _is_shared_copy(param):
    return param.direction != "in" and cpp_types.c_type(param.type) == "VARIANT*"


def _fill(method):
    """Statements that put the arguments into `arguments`, last parameter first."""
    lines = []
    count = len(method.params)
    for position, param in enumerate(method.params):
        slot = f"arguments[{count - 1 - position}]"
        c = cpp_types.c_type(param.type)
        if param.direction == "in" and c == "VARIANT":
            lines.append(f"{slot} = {param.name};")
            continue
        by_reference = param.direction != "in"
        vt, member = _variant_parts(c[:-1] if by_reference else c, by_reference)
        if _is_shared_copy(param):
            lines += [f"{slot}.vt = VT_BYREF | VT_VARIANT;", f"{slot}.pvarVal = &{param.name}Copy;"]
        elif by_reference:
            lines += [f"{slot}.vt = VT_BYREF | {vt};", f"{slot}.{member} = {param.name};"]
        else:
            lines += [f"{slot}.vt = {vt};", f"{slot}.{member} = {param.name};"]
    return lines


def _event_method(interface, method):
    params = ", ".join(f"{cpp_types.c_type(param.type)} {param.name}" for param in method.params)
    names = [param.name for param in method.params]
    copies = [param for param in method.params if _is_shared_copy(param)]
    lines = [f"    STDMETHODIMP {dual_emitter.vtable_name(method)}({params}) override {{", "        try {"]
    for param in copies:
        lines.append(f"            Variant {param.name}Copy = {param.name} ? Variant{{*{param.name}}} : Variant{{}};")
    count = len(method.params)
    lines.append(f"            SinkArguments<{count}> arguments;")
    lines.append(f"            m_dispatchSinks.ForEachSink<IDispatch>([&](IDispatch* sink) {{")
    if count:
        lines.append("                arguments.Clear();")
        lines += ["                " + line for line in _fill(method)]
    lines.append(f"                InvokeEventSink(*sink, {method.dispid:#010x}, arguments.Get());")
    lines.append("            });")
    vtable_arguments = []
    for param in method.params:
        vtable_arguments.append(f"&{param.name}Own" if _is_shared_copy(param) else param.name)
    lines.append("            if constexpr (!SendsToDispatchSinksOnly<Derived>) {")
    lines.append(f"                m_vtableSinks.ForEachSink<{interface.name}>([&]({interface.name}* sink) {{")
    for param in copies:
        lines.append(f"                    Variant {param.name}Own = {param.name} ? Variant{{*{param.name}}} : Variant{{}};")
    lines.append(f"                    sink->{dual_emitter.vtable_name(method)}({', '.join(vtable_arguments)});")
    lines.append("                });")
    lines.append("            }")
    lines += ["        } catch (...) {",
              "            // Without memory for a copy no sink is called.",
              "            return E_OUTOFMEMORY;",
              "        }",
              "        return S_OK;",
              "    }"]
    if not names:
        lines = [line for line in lines if "arguments.Clear" not in line]
    return lines


def emit_sender(library, dispatch_form, number):
    events = library.interface(dispatch_form.like)
    name = events.name
    lines = [
        f"/// Sends the events of {name} to the sinks of {dispatch_form.name} and then to those of {name}.",
        "template <class Derived>",
        f"class {name}Sender : public {name}, public IConnectionPointContainer {{",
        "public:",
        dual_emitter.DISPATCH.format(interface=name).rstrip("\n"),
        "",
        "    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override {",
        "        return ledgrove::EnumConnectionPoints(GetPoints(), points);",
        "    }",
        "    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override {",
        "        return ledgrove::FindConnectionPoint(GetPoints(), id, point);",
        "    }",
    ]
    for method in events.methods:
        if method.dispid is None:
            raise ValueError(f"{name}.{method.name} needs its DISPID")
        lines.append("")
        lines += _event_method(events, method)
    lines += [
        "",
        "    void* FindOwnInterface(const GUID& id) {",
        "        if (id == IID_IConnectionPointContainer)",
        "            return static_cast<IConnectionPointContainer*>(this);",
        f"        return id == __uuidof({name}) ? static_cast<{name}*>(this) : nullptr;",
        "    }",
        "",
        f"    static const GUID& GetEventInterfaceId() {{ return __uuidof({name}); }}",
        f"    static const GUID& GetEventDispatchId() {{ return __uuidof({dispatch_form.name}); }}",
        "    CConnectionPoint& GetDispatchPoint() { return m_dispatchSinks; }",
        "    CConnectionPoint& GetVtablePoint() { return m_vtableSinks; }",
        "",
        "protected:",
        f"    {name}Sender() = default;",
        f"    ~{name}Sender() = default;",
        "",
        "private:",
        f"    using Dispatch = DualDispatch<{name}, {number}>;",
        "",
        "    std::array<CConnectionPoint*, 2> GetPoints() { return {&m_dispatchSinks, &m_vtableSinks}; }",
        "",
        f"    CConnectionPoint m_dispatchSinks{{*this, __uuidof({dispatch_form.name})}};",
        f"    CConnectionPoint m_vtableSinks{{*this, __uuidof({name})}};",
        "};",
        "",
    ]
    return lines


def emit_names(library, dispatch_form):
    events = library.interface(dispatch_form.like)
    names = ["" if method.attributes.has("hidden") else method.name for method in events.methods]
    return [
        f"/// The events of {events.name} by their place in it, the first at 0; a hidden method has no name.",
        "template <>",
        f"struct EventNames<{events.name}> {{",
        f"    static constexpr std::array<std::string_view, {len(names)}> byPlace{{",
        *[f'        "{name}",' for name in names],
        "    };",
        "};",
        "",
    ]


def emit(library, context):
    lines = [HEADER.format(**context)]
    for interface in library.interfaces.values():
        if interface.in_library and interface.kind == "dispinterface" and interface.like:
            lines += emit_sender(library, interface, context["number"])
            lines += emit_names(library, interface)
    lines.append("}  // namespace ledgrove")
    return "\n".join(lines) + "\n"
