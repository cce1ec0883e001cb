"""The glue of each dual interface: a base class template whose vtable methods do what every method does.

For interface IOmThing the glue is `IOmThingGlue<Derived>`. Each method checks its out-pointers (E_POINTER), clears
them, makes the owner check (E_UNEXPECTED once the wrapper's object has gone), converts its arguments and calls the
behaviour that `Derived` writes by hand, inside the one guard that turns an exception into the method's result and
error information. IDispatch is served from the interface's description in the type library.

The behaviour of a property `Name` is `GetName` and `SetName` (a leading underscore is dropped), of a method its own
name; a method whose arguments are all [in] numbers or interfaces (or that has none) would then have the vtable
method's own signature, so its behaviour is `DoName`. A hidden method that hands nothing out only keeps its slot, and the
class answers it itself. BSTR arrives as `const std::string&`, VARIANT_BOOL as `bool`, VARIANT as `const VARIANT&`, an interface as its
plain pointer; results are `std::string`, `bool`, `Variant`, `ComPtr<...>` or numbers; a method that hands nothing out
returns the HRESULT that its behaviour answers, when it answers one. An [in, out] argument is the
pointer to the caller's variable, which may not be aligned.
"""

import cpp_types

HEADER = """// Generated from the IDL by tools/automation/generate.py: the glue of the dual interfaces.
#pragma once

#include <cstdint>
#include <string>

#include "automation/com/dual_dispatch.h"
#include "automation/objectmodel/om_object.h"
#include "platform/base/com/variant.h"
#include "{include}/{name}_idl.h"

namespace ledgrove {{
"""

DISPATCH = """    STDMETHODIMP GetTypeInfoCount(UINT* count) override {{ return Dispatch::GetTypeInfoCount(count); }}
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {{ return Dispatch::GetTypeInfo(index, info); }}
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {{
        return Dispatch::GetIDsOfNames(id, names, count, ids);
    }}
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {{
        return Dispatch::Invoke(static_cast<{interface}*>(this), member, id, flags, params, result, exception,
                                argumentError);
    }}
"""


# Arguments whose behaviour has a type of its own; any other [in] argument reaches the behaviour as the vtable has it.
_CONVERTED = {"BSTR", "VARIANT_BOOL", "VARIANT"}


def _has_vtable_signature(method):
    """Whether the behaviour of a method would take exactly the vtable method's own parameters."""
    return all(param.direction == "in" and cpp_types.c_type(param.type) not in _CONVERTED for param in method.params)


def behaviour_name(method):
    """`GetName`/`SetName` for a property; a method's own name, or `DoName` where that name would be the vtable's."""
    name = method.name.lstrip("_")
    if method.kind == "method":
        return ("Do" + name) if _has_vtable_signature(method) else name
    return {"get": "Get", "put": "Set", "putref": "Set"}[method.kind] + name


def is_placeholder(method):
    """A hidden method that hands nothing out keeps a slot (`Reserved1`...): its answer is a fixed result that the
    class gives itself, so it has no glue."""
    return (method.kind == "method" and method.attributes.has("hidden")
            and all(param.direction == "in" for param in method.params))


def vtable_name(method):
    return {"get": "get_", "put": "put_", "putref": "putref_"}.get(method.kind, "") + method.name


def _parameter_list(method):
    return ", ".join(f"{cpp_types.c_type(param.type)} {param.name}" for param in method.params)


def method_body(method, indent="    "):
    """The statements of one glue method."""
    checks, clears, locals_, arguments, writes = [], [], [], [], []
    result_expression = None
    for param in method.params:
        c = cpp_types.c_type(param.type)
        if param.direction == "in":
            value = cpp_types.value_of(c)
            arguments.append(value.to_behaviour.format(param.name))
            continue
        value = cpp_types.value_of(c[:-1])
        checks.append(param.name)
        if param.direction == "inout":
            # The caller's variable may lie at an address that a C++ reference may not bind to (a script engine's
            # variables are not always aligned): the behaviour gets the pointer and copies through it.
            arguments.append(param.name)
            continue
        clears.append(f"::VariantInit({param.name});" if value.initial is None
                      else f"*{param.name} = {value.initial};")
        if param.is_retval:
            result_expression = (param.name, value)
            continue
        local = f"{param.name}Out"
        locals_.append(f"{value.behaviour} {local}{{}};")
        arguments.append(local)
        writes.append(f"*{param.name} = {value.from_behaviour.format(local)};")

    call = f"self.{behaviour_name(method)}({', '.join(arguments)})"
    body = locals_[:]
    if result_expression:
        name, value = result_expression
        body.append(f"*{name} = {value.from_behaviour.format(call)};")
    elif writes:
        body.append(f"{call};")
    else:
        # A behaviour may answer a success of its own (S_FALSE), which the method then returns.
        body.append(f"return {call};")
    body += writes

    lines = []
    if checks and method.kind == "get" and method.name == "_NewEnum":
        # A collection's enumerator asked for into no place answers the code alone, without error information.
        test = " || ".join(f"!{name}" for name in checks)
        lines += [f"if ({test}) {{", "    ::SetErrorInfo(0, nullptr);", "    return E_POINTER;", "}"]
    elif checks:
        test = " || ".join(f"!{name}" for name in checks)
        lines += [f"if ({test})", "    return Derived::Guard([] { return E_POINTER; });"]
    lines += clears
    lines += ["Derived& self = static_cast<Derived&>(*this);",
              "if (IsOmOwnerGone(self))",
              "    return E_UNEXPECTED;",
              "return Derived::Guard([&] {"]
    lines += ["    " + line for line in body]
    lines.append("});")
    return [indent + line for line in lines]


def emit_interface(interface, number):
    name = interface.name
    lines = [
        f"/// The glue of {name}: `Derived` writes the behaviour of its members.",
        "template <class Derived>",
        f"class {name}Glue : public {name} {{",
        "public:",
        f"    using Interface = {name};",
        f"    static constexpr int kTypeLibrary = {number};",
        "",
        DISPATCH.format(interface=name).rstrip("\n"),
    ]
    for method in interface.methods:
        if is_placeholder(method):
            continue
        lines.append("")
        lines.append(f"    STDMETHODIMP {vtable_name(method)}({_parameter_list(method)}) override {{")
        lines += method_body(method, indent="        ")
        lines.append("    }")
    lines += [
        "",
        "private:",
        f"    using Dispatch = DualDispatch<{name}, {number}>;",
        "};",
        "",
    ]
    return lines


def emit(library, context):
    lines = [HEADER.format(**context)]
    # An event interface is implemented by its sender (event_emitter.py), not by glue.
    events = {interface.like for interface in library.interfaces.values() if interface.like}
    for interface in library.interfaces.values():
        if interface.in_library and interface.is_dual and interface.name not in events:
            lines += emit_interface(interface, context["number"])
    lines.append("}  // namespace ledgrove")
    return "\n".join(lines) + "\n"
