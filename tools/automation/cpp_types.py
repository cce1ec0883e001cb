"""How the IDL's types appear in C++: in widl's header, and in the behaviour that a class writes by hand."""

from dataclasses import dataclass

# The IDL's base types as widl's header writes them.
_C_NAMES = {
    "long": "LONG",
    "short": "SHORT",
    "int": "INT",
    "double": "DOUBLE",
    "float": "FLOAT",
    "unsigned long": "ULONG",
    "unsigned short": "USHORT",
    "unsigned char": "BYTE",
    "boolean": "boolean",
}

# The behaviour's type of a value, how an argument becomes it, and how it goes back into an out-argument.
_VALUES = {
    "BSTR": ("std::string", "BstrToAnsi({})", "MakeBstr({}).release()", "nullptr"),
    "VARIANT_BOOL": ("bool", "{} != VARIANT_FALSE", "{} ? VARIANT_TRUE : VARIANT_FALSE", "VARIANT_FALSE"),
    "VARIANT": ("Variant", "ArgumentValue({})", "{}.Detach()", None),
    "LONG": ("std::int32_t", "{}", "{}", "0"),
    "SHORT": ("std::int16_t", "{}", "{}", "0"),
    "INT": ("int", "{}", "{}", "0"),
    "DOUBLE": ("double", "{}", "{}", "0"),
    "FLOAT": ("float", "{}", "{}", "0"),
    "ULONG": ("std::uint32_t", "{}", "{}", "0"),
    "USHORT": ("std::uint16_t", "{}", "{}", "0"),
    "BYTE": ("std::uint8_t", "{}", "{}", "0"),
    "DATE": ("double", "{}", "{}", "0"),
    "OLE_COLOR": ("std::uint32_t", "{}", "{}", "0"),
}


def c_type(idl_type):
    """The type as widl's header has it: "long*" becomes "LONG*"."""
    stars = len(idl_type) - len(idl_type.rstrip("*"))
    base = idl_type.rstrip("*")
    return _C_NAMES.get(base, base) + "*" * stars


@dataclass
class Value:
    """One argument of a method, seen from both sides."""

    c: str  # the type of the vtable's parameter, as widl writes it
    base: str  # the type that the parameter carries or points to
    behaviour: str  # the type in the hand-written behaviour
    to_behaviour: str  # format: from the parameter's value to the behaviour's
    from_behaviour: str  # format: from the behaviour's value to what the out-argument gets
    initial: str | None  # what an out-argument holds before the call; None: VariantInit

    @property
    def is_interface(self):
        return self.base not in _VALUES and self.base.endswith("*")


def value_of(base):
    """The value that a parameter of this type carries; `base` is without the out-argument's own star."""
    if base in _VALUES:
        behaviour, into, out, initial = _VALUES[base]
        return Value(base, base, behaviour, into, out, initial)
    if base.endswith("*") and base.rstrip("*") not in _VALUES:
        interface = base[:-1]
        if base.count("*") == 1:
            return Value(base, base, f"ComPtr<{interface}>", "{}", "{}.Detach()", "nullptr")
    raise ValueError(f"no C++ form for {base!r}")


def in_type(value):
    """The behaviour's parameter for an [in] argument."""
    if value.base == "BSTR":
        return "const std::string&"
    if value.base == "VARIANT":
        return "const VARIANT&"
    if value.is_interface:
        return value.base
    return value.behaviour
