// The Windows and OLE headers, without the macros that would rename members of our own classes.
#pragma once

#include <windows.h>

#include <ole2.h>

// Call the ANSI function by its full name instead: ::DrawTextA, ::GetObjectA.
#undef CreateFont
#undef DrawText
#undef FindText
#undef GetCharWidth
#undef GetClassName
#undef GetCurrentTime
#undef GetMessage
#undef GetObject
#undef GetProfileInt
#undef GetProfileString
#undef GetTextFace
#undef GetTextMetrics
#undef LoadString
#undef ReplaceText
#undef WriteProfileString
#undef far
#undef near
#undef small
#undef FAR
#undef NEAR
#define FAR
#define NEAR
