"""Reads the IDL that the object models are written in: the subset that widl compiles and that we use.

The result is a tree of plain records: a file holds interfaces, dispinterfaces and coclasses, each with the
attributes written before it; an interface holds methods, a method its parameters. Included and imported files
are followed for what they declare, so that a base interface is known wherever it was written.
"""

import os
import re
from dataclasses import dataclass, field


class IdlError(Exception):
    pass


@dataclass
class Attributes:
    """The attributes in square brackets: a flag is present with the value None, else with its argument text."""

    items: dict = field(default_factory=dict)

    def has(self, name):
        return name in self.items

    def get(self, name, default=None):
        return self.items.get(name, default)


@dataclass
class Param:
    name: str
    type: str  # as written, with its stars: "BSTR", "VARIANT_BOOL*", "IOmLayer**"
    attributes: Attributes

    @property
    def direction(self):
        out = self.attributes.has("out")
        inward = self.attributes.has("in") or not out
        return "inout" if out and inward else "out" if out else "in"

    @property
    def is_retval(self):
        return self.attributes.has("retval")


@dataclass
class Method:
    name: str
    result: str
    params: list
    attributes: Attributes

    @property
    def dispid(self):
        text = self.attributes.get("id")
        return None if text is None else int(text, 0) & 0xFFFFFFFF

    @property
    def kind(self):
        """"get", "put", "putref" or "method"."""
        for attribute, kind in (("propget", "get"), ("propput", "put"), ("propputref", "putref")):
            if self.attributes.has(attribute):
                return kind
        return "method"


@dataclass
class Interface:
    name: str
    kind: str  # "interface" or "dispinterface"
    base: str | None
    attributes: Attributes
    methods: list
    source: str  # the file that declares it
    in_library: bool
    like: str | None = None  # a dispinterface written as the dispatch form of an interface

    @property
    def uuid(self):
        return self.attributes.get("uuid")

    @property
    def is_dual(self):
        return self.kind == "interface" and self.attributes.has("dual")


@dataclass
class CoclassMember:
    name: str
    kind: str
    attributes: Attributes


@dataclass
class Coclass:
    name: str
    attributes: Attributes
    members: list
    source: str

    @property
    def uuid(self):
        return self.attributes.get("uuid")

    def default_interface(self):
        for member in self.members:
            if member.attributes.has("default") and not member.attributes.has("source"):
                return member.name
        plain = [member.name for member in self.members if not member.attributes.has("source")]
        return plain[0] if plain else None

    def source_interfaces(self):
        return [member.name for member in self.members if member.attributes.has("source")]


@dataclass
class Library:
    name: str = ""
    attributes: Attributes = field(default_factory=Attributes)
    interfaces: dict = field(default_factory=dict)  # in the order of declaration
    coclasses: list = field(default_factory=list)

    def interface(self, name):
        found = self.interfaces.get(name)
        if not found:
            raise IdlError(f"unknown interface {name}")
        return found

    def all_methods(self, interface):
        """The methods of an interface after those of its bases, up to IDispatch or IUnknown."""
        if interface.like:
            return self.all_methods(self.interface(interface.like))
        inherited = []
        if interface.base and interface.base in self.interfaces:
            inherited = self.all_methods(self.interfaces[interface.base])
        return inherited + interface.methods


_TOKEN = re.compile(
    r"""\s*(?:
        (?P<string>"(?:[^"\\]|\\.)*")
      | (?P<uuid>[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12})
      | (?P<number>-?(?:0[xX][0-9A-Fa-f]+|\d+(?:\.\d+)?))
      | (?P<word>[A-Za-z_][A-Za-z0-9_]*)
      | (?P<punct>[\[\](){};:,*=])
    )""",
    re.VERBOSE,
)


def _strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda match: "\n" * match.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def _tokens(text, path):
    text = _strip_comments(text)
    position = 0
    tokens = []
    while True:
        while position < len(text) and text[position].isspace():
            position += 1
        if position >= len(text):
            return tokens
        if text[position] == "#":
            end = text.find("\n", position)
            end = len(text) if end < 0 else end
            tokens.append(("directive", text[position:end].strip()))
            position = end
            continue
        match = _TOKEN.match(text, position)
        if not match or match.end() == position:
            line = text.count("\n", 0, position) + 1
            raise IdlError(f"{path}:{line}: cannot read {text[position:position + 20]!r}")
        kind = match.lastgroup
        tokens.append((kind, match.group(kind)))
        position = match.end()


class _Reader:
    def __init__(self, tokens, path):
        self.tokens = tokens
        self.index = 0
        self.path = path

    def peek(self, offset=0):
        index = self.index + offset
        return self.tokens[index] if index < len(self.tokens) else (None, None)

    def next(self):
        token = self.peek()
        if token[0] is None:
            raise IdlError(f"{self.path}: unexpected end")
        self.index += 1
        return token

    def expect(self, value):
        kind, text = self.next()
        if text != value:
            raise IdlError(f"{self.path}: expected {value!r}, found {text!r}")

    def accept(self, value):
        if self.peek()[1] == value:
            self.index += 1
            return True
        return False

    def done(self):
        return self.index >= len(self.tokens)


class Parser:
    """Parses one IDL file and what it includes and imports, into one Library."""

    def __init__(self, include_folders=()):
        self.include_folders = list(include_folders)
        self.library = Library()
        self.seen = set()

    def parse_file(self, path, in_library=False, main=True):
        path = os.path.abspath(path)
        if path in self.seen:
            return
        self.seen.add(path)
        with open(path, encoding="utf-8") as stream:
            reader = _Reader(_tokens(stream.read(), path), path)
        self._declarations(reader, os.path.dirname(path), in_library, main)

    def _find(self, name, folder):
        for candidate in [folder] + self.include_folders:
            path = os.path.join(candidate, name)
            if os.path.exists(path):
                return path
        return None

    def _declarations(self, reader, folder, in_library, main, end=None):
        while not reader.done():
            if end and reader.peek()[1] == end:
                return
            kind, text = reader.peek()
            if kind == "directive":
                reader.next()
                self._directive(text, folder, in_library, main)
                continue
            if text == "import":
                reader.next()
                name = reader.next()[1].strip('"')
                reader.expect(";")
                path = self._find(name, folder)
                if path:  # the system's own files are widl's business: their interfaces are known by name
                    self.parse_file(path, in_library=False, main=False)
                continue
            if text == "importlib":
                reader.next()
                reader.expect("(")
                reader.next()
                reader.expect(")")
                reader.expect(";")
                continue
            attributes = self._attributes(reader)
            kind, text = reader.next()
            if text == "library":
                self._library(reader, attributes, folder, main)
            elif text in ("interface", "dispinterface"):
                self._interface(reader, text, attributes, folder, in_library)
            elif text == "coclass":
                self._coclass(reader, attributes, folder)
            elif text == ";":
                continue
            else:
                raise IdlError(f"{reader.path}: unexpected {text!r}")

    def _directive(self, text, folder, in_library, main):
        match = re.match(r'#\s*include\s+"([^"]+)"', text)
        if not match:
            return  # #pragma and the like change nothing that the generator needs
        path = self._find(match.group(1), folder)
        if not path:
            raise IdlError(f"cannot find {match.group(1)}")
        self.parse_file(path, in_library=in_library, main=main)

    def _attributes(self, reader):
        attributes = Attributes()
        if not reader.accept("["):
            return attributes
        while not reader.accept("]"):
            name = reader.next()[1]
            value = None
            if reader.accept("("):
                parts = []
                depth = 1
                while True:
                    kind, text = reader.next()
                    if text == "(":
                        depth += 1
                    elif text == ")":
                        depth -= 1
                        if depth == 0:
                            break
                    parts.append(text)
                value = " ".join(parts)
                if value.startswith('"') and value.endswith('"') and len(parts) == 1:
                    value = value[1:-1]
            attributes.items[name] = value
            reader.accept(",")
        return attributes

    def _library(self, reader, attributes, folder, main):
        name = reader.next()[1]
        if main:
            self.library.name = name
            self.library.attributes = attributes
        reader.expect("{")
        self._declarations(reader, folder, True, main, end="}")
        reader.expect("}")
        reader.accept(";")

    def _interface(self, reader, kind, attributes, folder, in_library):
        name = reader.next()[1]
        if reader.accept(";"):
            return  # a declaration ahead
        base = None
        if reader.accept(":"):
            base = reader.next()[1]
        elif kind == "dispinterface":
            base = "IDispatch"
        reader.expect("{")
        methods = []
        like = None
        while not reader.accept("}"):
            if reader.peek()[0] == "directive":
                methods += self._included_members(reader.next()[1], folder)
                continue
            if reader.peek()[1] in ("properties", "methods") and reader.peek(1)[1] == ":":
                reader.next()
                reader.next()
                continue
            if kind == "dispinterface" and reader.peek()[1] == "interface":
                reader.next()
                like = reader.next()[1]
                reader.expect(";")
                continue
            methods.append(self._method(reader))
        reader.accept(";")
        self.library.interfaces[name] = Interface(
            name, kind, base, attributes, methods, reader.path, in_library, like)

    def _included_members(self, directive, folder):
        """The members that an #include inside an interface's body pulls in: an area's part of a shared class."""
        match = re.match(r'#\s*include\s+"([^"]+)"', directive)
        if not match:
            return []
        path = self._find(match.group(1), folder)
        if not path:
            raise IdlError(f"cannot find {match.group(1)}")
        with open(path, encoding="utf-8") as stream:
            reader = _Reader(_tokens(stream.read(), path), path)
        members = []
        while not reader.done():
            members.append(self._method(reader))
        return members

    def _method(self, reader):
        attributes = self._attributes(reader)
        result = self._type(reader)
        name = reader.next()[1]
        reader.expect("(")
        params = []
        if reader.peek()[1] == "void" and reader.peek(1)[1] == ")":
            reader.next()
        while not reader.accept(")"):
            param_attributes = self._attributes(reader)
            param_type = self._type(reader)
            param_name = reader.next()[1]
            params.append(Param(param_name, param_type, param_attributes))
            reader.accept(",")
        reader.expect(";")
        return Method(name, result, params, attributes)

    def _type(self, reader):
        words = [reader.next()[1]]
        while words[-1] in ("const", "unsigned", "signed", "struct", "enum"):
            words.append(reader.next()[1])
        text = " ".join(word for word in words if word != "const")
        while reader.accept("*"):
            text += "*"
        return text

    def _coclass(self, reader, attributes, folder):
        name = reader.next()[1]
        reader.expect("{")
        members = []
        while not reader.accept("}"):
            member_attributes = self._attributes(reader)
            kind = reader.next()[1]
            member = reader.next()[1]
            reader.expect(";")
            members.append(CoclassMember(member, kind, member_attributes))
        reader.accept(";")
        self.library.coclasses.append(Coclass(name, attributes, members, reader.path))


def parse(path, include_folders=()):
    parser = Parser(include_folders)
    parser.parse_file(path)
    return parser.library
