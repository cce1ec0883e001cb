"""The senders of each event interface (filled in below)."""


def emit(library, context):
    return "// Generated from the IDL: the senders of the event interfaces.\n#pragma once\n"
