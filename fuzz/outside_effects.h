// What no input may make the program do: load a library from outside the system's folder and the program's own, or
// start another program, even one that is gone again before the input ends.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/base/scope.h"
#include "platform/base/system/handles.h"

namespace ledgrove::fuzz {

class OutsideEffects : NonCopyable {
public:
    /// The libraries loaded now are the program's own. From now on the system tells of every library loaded, and the
    /// process lies in a job that counts every program that it starts.
    OutsideEffects();
    ~OutsideEffects();

    /// What the last input made happen, the first of it; empty when nothing. A program that it started is ended.
    std::string Check();

private:
    std::set<std::string> m_modules;
    KernelHandle m_job;
    unsigned long m_programsStarted = 0;
    void* m_notification = nullptr;
};

}  // namespace ledgrove::fuzz
