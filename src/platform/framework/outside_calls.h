// The calls that other programs make, through COM, into the objects of the program's thread: while one runs there is
// nobody at this program to ask anything.
#pragma once

#include <windows.h>

namespace ledgrove {

/// Watches, while it lives, the calls of other programs into this thread's objects. COM hands them to the thread
/// through a window of its own, which exists once the thread serves a class or hands out an object; the watch takes
/// that window's messages through itself. A thread without the window is watched from the first question on.
class ScopedOutsideCallWatch {
public:
    ScopedOutsideCallWatch();
    ~ScopedOutsideCallWatch();
    ScopedOutsideCallWatch(const ScopedOutsideCallWatch&) = delete;
    ScopedOutsideCallWatch& operator=(const ScopedOutsideCallWatch&) = delete;
};

/// True while a call of another program into an object of this thread runs, also when the call asks this program
/// for more on the way.
[[nodiscard]] bool IsServingOutsideCall();

}  // namespace ledgrove
