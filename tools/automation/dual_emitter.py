"""The glue of each dual interface (filled in below)."""


def emit(library, context):
    return "// Generated from the IDL: the glue of the dual interfaces.\n#pragma once\n"
