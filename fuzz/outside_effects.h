// What no input may make the program do: load a library from outside the system's folder and the program's own, or
// start another program, even one that is gone again before the input ends.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/base/scope.h"
#include "platform/base/system/handles.h"

namespace ledgrove::fuzz {

struct LoadedSince;

/// What is watched: a process that lies in the job of its parent, which watches its programs, watches only its
/// libraries (a process lies in one job here).
enum class Watched { ProgramsAndLibraries, Libraries };

class OutsideEffects : NonCopyable {
public:
    /// The libraries loaded now are the program's own. From now on the system tells this of every library loaded, and
    /// the process lies in a job of this one's own, which keeps every program that it starts, and theirs, and counts
    /// them. Throws when the process cannot be put in the job.
    explicit OutsideEffects(Watched watched = Watched::ProgramsAndLibraries);
    ~OutsideEffects();

    /// What the last input made happen, the first of it; empty when nothing. The programs that it started are ended.
    std::string Check();

    /// The program started a process of its own for the input (which has ended), which is no effect of the input;
    /// what that process starts in turn is.
    static void NoteOwnProcess();

    /// The first library that another process holds now from outside the system's folder and the program's own, as
    /// "The input loaded a library: PATH"; empty when none. For a process that is to be ended before it can check
    /// itself.
    static std::string HeldLibraryOf(HANDLE process);

private:
    std::set<std::string> m_modules;
    std::unique_ptr<LoadedSince> m_loadedSince;
    KernelHandle m_job;
    unsigned long m_programsStarted = 0;
    void* m_notification = nullptr;
};

}  // namespace ledgrove::fuzz
