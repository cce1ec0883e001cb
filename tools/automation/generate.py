#!/usr/bin/env python3
"""Writes, from the IDL of an object model, the code and lists that every class would otherwise repeat.

One parser reads the IDL (idl.py); each emitter beside it writes one output into the build folder:

  NAME_dual.h      the glue of each dual interface: its vtable methods check their arguments, convert them and
                   call the typed behaviour that the class writes by hand, inside the one exception guard
  NAME_events.h    the senders of each event interface, through its two connection points
  NAME_members.md  the members of each interface, for the documentation
  NAME_dispatch.h  the dispatch tables of the dispatch model's classes, bound to their member functions

    generate.py --name NAME --number N --include FOLDER --output FOLDER IDL
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # nothing is written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dispatch_emitter  # noqa: E402
import dual_emitter  # noqa: E402
import event_emitter  # noqa: E402
import idl  # noqa: E402
import members_emitter  # noqa: E402

EMITTERS = {
    "dual.h": dual_emitter.emit,
    "events.h": event_emitter.emit,
    "members.md": members_emitter.emit,
    "dispatch.h": dispatch_emitter.emit,
}


def write_if_changed(path, text):
    """Leaves an unchanged output alone, so that what includes it is not compiled again."""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as stream:
            if stream.read() == text:
                return
    with open(path, "w", encoding="utf-8", newline="\n") as stream:
        stream.write(text)


def main(arguments):
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--name", required=True, help="the base name of the outputs")
    options.add_argument("--number", type=int, default=0, help="the library's resource number in its module")
    options.add_argument("--include", required=True, help="the outputs' folder as the code includes it")
    options.add_argument("--output", required=True, help="where the outputs go")
    options.add_argument("idl")
    options = options.parse_args(arguments)
    try:
        library = idl.parse(options.idl)
    except idl.IdlError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    os.makedirs(options.output, exist_ok=True)
    context = {"name": options.name, "number": options.number, "include": options.include.strip("/")}
    try:
        outputs = {suffix: emit(library, context) for suffix, emit in EMITTERS.items()}
    except idl.IdlError as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    for suffix, text in outputs.items():
        write_if_changed(os.path.join(options.output, f"{options.name}_{suffix}"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
