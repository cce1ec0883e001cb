"""The members of each interface of the type library as a Markdown list: each with its arguments, their types and
what it answers, its kind and its DISPID."""


def _argument(param):
    optional = "[optional] " if param.attributes.has("optional") else ""
    default = param.attributes.get("defaultvalue")
    value = f" = {default}" if default is not None else ""
    way = {"in": "", "out": "[out] ", "inout": "[in, out] "}[param.direction]
    return f"{way}{optional}{param.type} {param.name}{value}"


def _answer(method):
    """What a call answers: the dispatch form's result, or the dual form's out-value."""
    for param in method.params:
        if param.is_retval:
            return param.type[:-1] if param.type.endswith("*") else param.type
    return None if method.result in ("void", "HRESULT") else method.result


def _signature(method):
    params = [param for param in method.params if not param.is_retval]
    if method.kind != "method":
        # A property's setter takes the value last; only the arguments before it index the property.
        params = params[:-1] if method.kind != "get" else params
        if not params:
            return method.name
    return f"{method.name}({', '.join(_argument(param) for param in params)})"


def _kind(methods):
    kinds = {method.kind for method in methods}
    if kinds <= {"get", "put", "putref"}:
        if kinds == {"get"}:
            return "property, read-only"
        return "property, write-only" if "get" not in kinds else "property"
    return "method"


def _property_type(methods):
    for method in methods:
        if method.kind == "get":
            return _answer(method)
    setter = methods[0]
    values = [param for param in setter.params if not param.is_retval]
    return values[-1].type if values else None


def _line(name, overloads, event):
    first = overloads[0]
    kind = "event" if event else _kind(overloads)
    answer = _property_type(overloads) if kind.startswith("property") else _answer(first)
    signature = _signature(next((method for method in overloads if method.kind == "get"), first))
    dispid = first.dispid
    notes = [kind]
    if dispid is not None:
        notes.append(f"DISPID 0x{dispid:08X}")
    if any(method.attributes.has("hidden") for method in overloads):
        notes.append("hidden")
    answers = f" \u2192 `{answer}`" if answer else ""
    return f"- `{signature}`{answers} ({', '.join(notes)})"


def emit(library, context):
    title = (library.attributes.get("helpstring") or "").strip('"')
    name = library.name or context["name"]
    lines = [
        f"# The members of the {title} ({name})" if title else f"# The members of {name}",
        "",
        "Written from the IDL by `tools/automation/generate.py`, as the build writes it; `./run lint` fails while this",
        "page and the IDL differ, and `tools/automation/members_pages.sh` writes it again.",
        "",
    ]
    events = {source for coclass in library.coclasses for source in coclass.source_interfaces()}
    for interface in library.interfaces.values():
        if not interface.in_library:
            continue
        lines += [f"## {interface.name}", ""]
        help_text = interface.attributes.get("helpstring")
        if help_text:
            lines += [help_text.strip('"'), ""]
        methods = library.all_methods(interface) if interface.like else interface.methods
        grouped = {}
        for method in methods:
            grouped.setdefault(method.name, []).append(method)
        if not grouped:
            lines += ["(no members)", ""]
            continue
        event = interface.name in events
        lines += [_line(name, overloads, event) for name, overloads in grouped.items()]
        lines.append("")
    return "\n".join(lines)
