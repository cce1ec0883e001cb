"""The members of each interface of the type library as a Markdown list."""


def _signature(method):
    params = [param.name for param in method.params if not param.is_retval]
    if method.kind != "method":
        # A property's setter takes the value last; only the arguments before it index the property.
        params = params[:-1] if method.kind != "get" else params
        return f"{method.name}({', '.join(params)})" if params else method.name
    return f"{method.name}({', '.join(params)})"


def _kind(methods):
    kinds = {method.kind for method in methods}
    if kinds <= {"get", "put", "putref"}:
        return "property, read-only" if kinds == {"get"} else "property"
    return "method"


def emit(library, context):
    lines = [f"# {library.name or context['name']}", ""]
    for interface in library.interfaces.values():
        if not interface.in_library:
            continue
        lines += [f"## {interface.name}", ""]
        help_text = interface.attributes.get("helpstring")
        if help_text:
            lines += [help_text, ""]
        methods = library.all_methods(interface) if interface.like else interface.methods
        grouped = {}
        for method in methods:
            grouped.setdefault(method.name, []).append(method)
        if not grouped:
            lines += ["(no members)", ""]
            continue
        for name, overloads in grouped.items():
            dispid = overloads[0].dispid
            number = f", DISPID 0x{dispid:08X}" if dispid is not None else ""
            lines.append(f"- `{_signature(overloads[0])}` ({_kind(overloads)}{number})")
        lines.append("")
    return "\n".join(lines)
