// What no input may make the program do: load a library from outside the system's folder and the program's own, or
// start another program.
#pragma once

#include <set>
#include <string>

namespace ledgrove::fuzz {

class OutsideEffects {
public:
    /// The libraries loaded now are the program's own.
    OutsideEffects();

    /// What the last input made happen, the first of it; empty when nothing. A program that it started is ended.
    std::string Check();

private:
    std::set<std::string> m_modules;
};

}  // namespace ledgrove::fuzz
