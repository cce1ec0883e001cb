"""The dispatch tables of the dispatch model's classes.

Each dispinterface that is no class's event interface gets a function template that makes the table of the class
behind it, bound to that class's member functions by name: a property `X` to `GetX` and, when it can be set,
`SetX` (a read-only one is set through `AutoSetNotSupported`), a method `X` to `X`. The class's source instantiates
it once:

    const DispatchTable& CAuto7Value::ClassDispatchTable() { return dispatch_tables::IAuto7Value<CAuto7Value>(); }

Members whose DISPID has a depth above 0 belong to a base class's table, which the class names as `DispatchBase`.
Each binding is checked against the IDL when it is compiled: the member function's parameters must have the
parameter codes that the IDL's types give.

Each class's event interface gets `EventIds<IName>`, a DISPID constant for each of its events by the event's name, by
which the class fires it, and `NumberedAs<Numbers>()`, whether an enumeration of the code names every one of those
events with its DISPID (the core numbers its events by their DISPIDs).
"""

from idl import IdlError

# The parameter codes of the IDL's types: VT codes, 14 for a text that the member takes as 8-bit text, and the flag
# 0x40 for an argument by reference.
_PARAMETER_CODES = {
    "short": 2,
    "long": 3,
    "float": 4,
    "double": 5,
    "BSTR": 14,
    "IDispatch*": 9,
    "VARIANT_BOOL": 11,
    "VARIANT": 12,
    "IUnknown*": 13,
    "VARIANT*": 12 | 0x40,
}

_RESULT_TYPES = {
    "void": "VT_EMPTY",
    "short": "VT_I2",
    "long": "VT_I4",
    "float": "VT_R4",
    "double": "VT_R8",
    "BSTR": "VT_BSTR",
    "IDispatch*": "VT_DISPATCH",
    "VARIANT_BOOL": "VT_BOOL",
    "VARIANT": "VT_VARIANT",
    "IUnknown*": "VT_UNKNOWN",
}

_AUTOMATIC_LIMIT = 0x8000  # a positive DISPID below this times 65536 may be a place in a table


def _codes(params, where):
    codes = []
    for param in params:
        code = _PARAMETER_CODES.get(param.type)
        if code is None:
            raise IdlError(f"{where}: no parameter code for the type {param.type}")
        codes.append(code)
    return codes


def _literal(codes):
    text = "".join(f"\\x{code:02x}" for code in codes)
    return f'std::string_view{{"{text}", {len(codes)}}}'


class _Entry:
    def __init__(self, name, dispid):
        self.name = name
        self.dispid = dispid
        self.get = None
        self.put = None
        self.method = None


def _entries(interface):
    """The class's own entries in table order, whether there are base members, and the default value's target."""
    own = []
    by_name = {}
    has_base = False
    default = None
    for method in interface.methods:
        dispid = method.dispid
        if dispid is None:
            raise IdlError(f"{interface.name}.{method.name}: every member has its DISPID")
        if dispid == 0 and method.attributes.has("hidden") and method.attributes.has("helpstring"):
            default = method.attributes.get("helpstring")
            continue
        signed = dispid - (1 << 32) if dispid >= 1 << 31 else dispid
        if 0 < signed and (signed >> 16) and (signed >> 16) < _AUTOMATIC_LIMIT:
            has_base = True
            continue
        entry = by_name.get(method.name)
        if not entry:
            entry = by_name[method.name] = _Entry(method.name, signed)
            own.append(entry)
        elif entry.dispid != signed:
            raise IdlError(f"{interface.name}.{method.name}: its get and put differ in DISPID")
        setattr(entry, {"get": "get", "put": "put", "putref": "put", "method": "method"}[method.kind], method)
    return own, has_base, default


def _binding(interface, entry, position):
    where = f"{interface.name}.{entry.name}"
    automatic = entry.dispid == position
    dispid = "" if automatic else f", {entry.dispid}"
    checks = []
    if entry.method:
        if entry.get or entry.put:
            raise IdlError(f"{where}: a member is a method or a property, not both")
        line = f'Method<&Class::{entry.name}>("{entry.name}"{dispid})'
        checks.append((entry.name, _codes(entry.method.params, where), entry.method.result))
    elif entry.get:
        getter = f"Get{entry.name}"
        if entry.put:
            setter = f"Set{entry.name}"
            line = f'Property<&Class::{getter}, &Class::{setter}>("{entry.name}"{dispid})'
            checks.append((setter, _codes(entry.put.params, where), "void"))
        else:
            line = f'ReadOnlyProperty<&Class::{getter}>("{entry.name}"{dispid})'
        checks.append((getter, _codes(entry.get.params, where), entry.get.result))
    else:
        raise IdlError(f"{where}: a property that cannot be read")
    asserts = []
    for member, codes, result in checks:
        result_type = _RESULT_TYPES.get(result)
        if result_type is None:
            raise IdlError(f"{where}: no result type for {result}")
        asserts.append(
            f"    static_assert(CodesOf<&Class::{member}>() == {_literal(codes)},\n"
            f'                  "{interface.name}: the parameters of {member} differ from the IDL");')
        asserts.append(
            f"    static_assert(Binding<&Class::{member}>::kResultType == {result_type},\n"
            f'                  "{interface.name}: the result of {member} differs from the IDL");')
    return line, asserts


def _table(library, interface, context):
    own, has_base, default = _entries(interface)
    lines = []
    asserts = []
    for position, entry in enumerate(own, start=1):
        line, checks = _binding(interface, entry, position)
        lines.append(line)
        asserts += checks
    if default is not None:
        if default not in [entry.name for entry in own] and not has_base:
            raise IdlError(f"{interface.name}: the default value names no member: {default}")
        lines.append(f'DefaultValue("{default}")')
    coclass = next((c.name for c in library.coclasses if c.default_interface() == interface.name), None)
    class_id = f"&__uuidof(::{coclass})" if coclass else "nullptr"
    base = "&Class::DispatchBase::ClassDispatchTable()" if has_base else "nullptr"
    body = [
        "template <class Class>",
        f"const DispatchTable& {interface.name}() {{",
        "    using namespace dispatch;",
    ]
    if lines:
        body.append("    static constexpr DispatchEntry kEntries[] = {")
        body += [f"        {line}," for line in lines]
        body.append("    };")
        entries = "kEntries"
    else:
        entries = "{}"
    body += asserts
    body += [
        f"    static const DispatchTable table{{{entries}, {base}, {context['number']}, "
        f"&__uuidof(::{interface.name}), {class_id}}};",
        "    return table;",
        "}",
        "",
    ]
    return body


def _event_interfaces(library):
    names = set()
    for coclass in library.coclasses:
        names.update(coclass.source_interfaces())
    return names


def _event_ids(interface):
    body = [f"/// The DISPIDs of the events of {interface.name}.", "template <>", f"struct EventIds<::{interface.name}> {{"]
    for method in interface.methods:
        if method.dispid is None:
            raise IdlError(f"{interface.name}.{method.name} needs its DISPID")
        body.append(f"    static constexpr DISPID {method.name} = {method.dispid:#x};")
    checks = [f"static_cast<DISPID>(Numbers::{method.name}) == {method.name}" for method in interface.methods]
    body += [
        "    template <class Numbers>",
        "    static constexpr bool NumberedAs() {",
        f"        return {' && '.join(checks) or 'true'};",
        "    }",
    ]
    return body + ["};", ""]


def emit(library, context):
    events = _event_interfaces(library)
    lines = [
        "// Generated from the IDL: the dispatch tables of the dispatch model's classes.",
        "#pragma once",
        "",
        "#include <string_view>",
        "",
        '#include "automation/dispatch/dispatch_table.h"',
        f'#include "{context["include"]}/{context["name"]}_idl.h"',
        "",
        "namespace ledgrove::dispatch_tables {",
        "",
    ]
    for interface in library.interfaces.values():
        if interface.kind != "dispinterface" or not interface.in_library or interface.like:
            continue
        if interface.name in events:
            continue
        try:
            lines += _table(library, interface, context)
        except IdlError as error:
            # An interface that cannot be a table (an event interface of a class still to come, say) fails only
            # where a class asks for its table.
            message = str(error).replace('"', "'")
            lines += [
                "template <class Class>",
                f"const DispatchTable& {interface.name}() {{",
                f'    static_assert(sizeof(Class) == 0, "{message}");',
                "    static const DispatchTable none;",
                "    return none;",
                "}",
                "",
            ]
    lines += ["/// The DISPIDs of a class's events.", "template <class Events>", "struct EventIds;", ""]
    for interface in library.interfaces.values():
        if interface.kind == "dispinterface" and interface.in_library and interface.name in events:
            lines += _event_ids(interface)
    lines += ["}  // namespace ledgrove::dispatch_tables", ""]
    return "\n".join(lines)
