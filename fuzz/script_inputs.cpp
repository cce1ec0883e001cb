// Script inputs: each runs in a child process, whose main thread is looked at when the deadline passes, so that a
// loop of the script's own (which this Wine's engines cannot be stopped in) is told from a hang of the engine's host.
#include "fuzz/script_inputs.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <psapi.h>

#include "automation/com/script_deadline.h"
#include "automation/dispatch/dispatch_table.h"
#include "automation/dispatch/scriptlet.h"
#include "automation/scripting/event_pass.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_site.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_item.h"
#include "core/ports/port.h"
#include "fuzz/bare_script_host.h"
#include "fuzz/macro_inputs.h"
#include "fuzz/outside_effects.h"
#include "fuzz/scripted_document.h"
#include "fuzz/targets.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"

namespace ledgrove::fuzz {
namespace {

/// What a script call has before every call of it into the models fails: short, so that an input's scripts, which
/// call the models at each event, end well within the child's time.
constexpr std::uint32_t kScriptCallMs = 250;
/// A child that made something happen outside ends with this; one that crashed ends as the crash guards end it.
constexpr UINT kChildOutsideEffectExit = 64;
/// How often the thread of a child past its deadline is looked at, for where it runs: long enough that a thread that
/// only waits for the processor on a busy machine moves on meanwhile.
constexpr int kSamples = 20;
constexpr DWORD kSampleGapMs = 50;
/// A thread that used the processor for this part of the time that it was looked at runs, even when every look finds
/// it in the same call of the system; one that waits in a loop of its own uses far less.
constexpr std::uint64_t kRunningShare = 10;

ScriptLanguage LanguageOf(const std::string& path) {
    return HasFileExtension(path, kJScriptExtension) ? ScriptLanguage::JScript : ScriptLanguage::VBScript;
}

/// The text with the mark replaced by the object's name.
std::string ForObject(const std::string& text, const CDiagramObject& object) {
    return ReplaceAll(text, kObjectNameMark, "Object" + std::to_string(object.GetId()));
}

/// The system's script engines, in whose code a loop of a script's own runs.
bool IsScriptEngine(std::string name) {
    name = ToLower(name);
    return name == "vbscript.dll" || name == "jscript.dll";
}

/// Where the code of the script engines lies in the process.
struct CodeRange {
    DWORD64 begin;
    DWORD64 end;
};

/// The modules of the process, by name, where their code lies.
struct LoadedModule {
    std::string name;
    CodeRange code;
};

std::vector<LoadedModule> ListModules(HANDLE process) {
    constexpr std::size_t kMostModules = 512;
    std::vector<HMODULE> modules(kMostModules);
    DWORD needed = 0;
    if (!::EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
        return {};
    modules.resize(std::min<std::size_t>(needed / sizeof(HMODULE), modules.size()));
    std::vector<LoadedModule> listed;
    for (const HMODULE module : modules) {
        std::array<char, MAX_PATH> name{};
        const DWORD length = ::GetModuleBaseNameA(process, module, name.data(), static_cast<DWORD>(name.size()));
        MODULEINFO information{};
        if (::GetModuleInformation(process, module, &information, sizeof information)) {
            const auto base = reinterpret_cast<DWORD64>(information.lpBaseOfDll);
            listed.push_back({{name.data(), length}, {base, base + information.SizeOfImage}});
        }
    }
    return listed;
}

std::vector<CodeRange> FindScriptEngines(std::span<const LoadedModule> modules) {
    std::vector<CodeRange> engines;
    for (const LoadedModule& module : modules) {
        if (IsScriptEngine(module.name))
            engines.push_back(module.code);
    }
    return engines;
}

/// The module and offset of an address, for the report of a hang.
std::string Describe(std::span<const LoadedModule> modules, DWORD64 address) {
    std::string name;
    DWORD64 offset = address;
    for (const LoadedModule& module : modules) {
        if (address >= module.code.begin && address < module.code.end) {
            name = module.name + "+";
            offset = address - module.code.begin;
        }
    }
    std::array<char, 24> told{};
    std::snprintf(told.data(), told.size(), "0x%llx", static_cast<unsigned long long>(offset));
    return name + told.data();
}

bool IsIn(std::span<const CodeRange> ranges, DWORD64 address) {
    return std::ranges::any_of(ranges,
                               [&](const CodeRange& range) { return address >= range.begin && address < range.end; });
}

/// Where the thread stood when it was looked at: the instruction, and whether a script engine's code runs or is
/// on the stack below it, as a call of the engine's into the models.
struct Sample {
    DWORD64 instruction = 0;
    bool inEngine = false;
    bool engineOnStack = false;
};

std::optional<Sample> TakeSample(HANDLE process, HANDLE thread, std::span<const CodeRange> engines) {
    if (::SuspendThread(thread) == static_cast<DWORD>(-1))
        return std::nullopt;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    std::optional<Sample> sample;
    if (::GetThreadContext(thread, &context)) {
        sample = Sample{.instruction = context.Rip, .inEngine = IsIn(engines, context.Rip)};
        // The stack's used part lies in the committed region from the stack pointer up.
        MEMORY_BASIC_INFORMATION region{};
        if (::VirtualQueryEx(process, reinterpret_cast<void*>(context.Rsp), &region, sizeof region) != 0) {
            const auto top = reinterpret_cast<DWORD64>(region.BaseAddress) + region.RegionSize;
            std::vector<DWORD64> words((top - context.Rsp) / sizeof(DWORD64));
            SIZE_T read = 0;
            ::ReadProcessMemory(process, reinterpret_cast<void*>(context.Rsp), words.data(),
                                words.size() * sizeof(DWORD64), &read);
            words.resize(read / sizeof(DWORD64));
            sample->engineOnStack = std::ranges::any_of(words, [&](DWORD64 word) { return IsIn(engines, word); });
        }
    }
    ::ResumeThread(thread);
    return sample;
}

/// The processor time that the thread has used, in milliseconds.
std::uint64_t GetProcessorTime(HANDLE thread) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    constexpr std::uint64_t kUnitsPerMillisecond = 10'000;
    const auto units = [](const FILETIME& time) {
        return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    };
    return (units(kernel) + units(user)) / kUnitsPerMillisecond;
}

/// Whether the child, past its deadline, runs a loop of the script's own, whose calls into the models fail by now:
/// a look finds the engine running, or the engine waits on the stack for such a call while the thread moves on
/// between looks, or keeps the processor busy while it makes the same call of the system again and again (a failing
/// call opens registry keys, and on a busy machine one look after another finds it there). On a busy machine a look
/// now and then fails, or misses the engine below a call of the system, so the looks decide together: a thread that
/// no look finds with the engine below it runs outside the script engine, and one that stands still in one place with
/// it below, using no processor time, waits there; either hangs, and the answer says where.
std::optional<std::string> WhyItHangs(HANDLE process, HANDLE thread) {
    const ULONGLONG lookedAtSince = ::GetTickCount64();
    const std::uint64_t processorTime = GetProcessorTime(thread);
    std::vector<LoadedModule> modules;
    std::vector<CodeRange> engines;
    std::vector<DWORD64> instructions;
    std::optional<DWORD64> outside;
    for (int look = 0; look < kSamples; ++look) {
        if (look > 0)
            ::Sleep(kSampleGapMs);
        // The list of modules, too, is read from the process as it runs.
        if (engines.empty()) {
            modules = ListModules(process);
            engines = FindScriptEngines(modules);
            if (engines.empty())
                continue;
        }
        const std::optional<Sample> sample = TakeSample(process, thread, engines);
        if (!sample)
            continue;
        if (sample->inEngine)
            return std::nullopt;
        if (sample->engineOnStack)
            instructions.push_back(sample->instruction);
        else
            outside = sample->instruction;
    }
    if (engines.empty())
        return "no script engine is loaded";
    if (instructions.empty() && !outside)
        return "its thread cannot be looked at";
    if (instructions.empty())
        return "runs in " + Describe(modules, *outside) + " with no script engine below it";
    std::ranges::sort(instructions);
    const std::uint64_t used = GetProcessorTime(thread) - processorTime;
    if (std::ranges::unique(instructions).begin() - instructions.begin() > 1 ||
        used * kRunningShare >= ::GetTickCount64() - lookedAtSince)
        return std::nullopt;
    return "stands still in " + Describe(modules, instructions.front());
}

/// A process ended so by a crash: by the crash guards, after a crash or an abort, or by the system with the
/// exception's code.
bool IsCrashExit(DWORD exitCode) {
    constexpr DWORD kErrorSeverity = 0xC0000000;
    return exitCode == test::kCrashExitCode || (exitCode & kErrorSeverity) == kErrorSeverity;
}

/// Starting a process fails now and then on a busy machine, which is no fault of the input: so many tries, so far
/// apart, well within the input's time.
constexpr int kTriesToStart = 5;
constexpr DWORD kStartRetryMs = 200;

PROCESS_INFORMATION StartProcess(std::string line) {
    for (int tries = 1;; ++tries) {
        STARTUPINFOA startup{sizeof startup};
        PROCESS_INFORMATION started{};
        if (::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
            return started;
        if (tries == kTriesToStart)
            throw CException{"the script's process did not start: error " + std::to_string(::GetLastError())};
        ::Sleep(kStartRetryMs);
    }
}

/// The event that a process of a script input, or of the bare host, sets as it crashes: the backtrace that it writes
/// then takes seconds on a busy machine, past its deadline, and it would seem to hang outside the script engine.
std::string CrashEventName(DWORD processId) {
    return "LedgroveFuzzCrashed" + std::to_string(processId);
}

HANDLE g_crashEvent = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_crashGuard = nullptr;
void (*g_abortGuard)(int) = nullptr;

LONG WINAPI TellCrash(EXCEPTION_POINTERS* crash) {
    ::SetEvent(g_crashEvent);
    return g_crashGuard ? g_crashGuard(crash) : EXCEPTION_CONTINUE_SEARCH;
}

void TellAbort(int signal) {
    ::SetEvent(g_crashEvent);
    if (g_abortGuard != SIG_DFL && g_abortGuard != SIG_IGN && g_abortGuard != SIG_ERR)
        g_abortGuard(signal);
}

/// The exit code of a process that ended; one that crashed and still writes its backtrace is ended, as the crash
/// that it is. Nothing while it runs.
std::optional<DWORD> EndedOrCrashed(const PROCESS_INFORMATION& started) {
    if (::WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT) {
        const KernelHandle crashed{::OpenEventA(SYNCHRONIZE, FALSE, CrashEventName(started.dwProcessId).c_str())};
        if (!crashed || ::WaitForSingleObject(crashed.get(), 0) != WAIT_OBJECT_0)
            return std::nullopt;
        ::TerminateProcess(started.hProcess, test::kCrashExitCode);
        ::WaitForSingleObject(started.hProcess, INFINITE);
    }
    DWORD exitCode = 1;
    ::GetExitCodeProcess(started.hProcess, &exitCode);
    return exitCode;
}

/// Waits for the process until its deadline: as EndedOrCrashed then.
std::optional<DWORD> AwaitExit(const PROCESS_INFORMATION& started) {
    ::WaitForSingleObject(started.hProcess, kScriptProcessMilliseconds);
    return EndedOrCrashed(started);
}

/// Starts the fuzzer's own program with the arguments: the process, and its main thread.
PROCESS_INFORMATION StartOwnProcess(std::string_view mode, const std::string& path) {
    const PROCESS_INFORMATION started =
        StartProcess(FormatText("\"%sledgrove-fuzz.exe\" %s \"%s\"", {GetOwnFolder(), std::string{mode}, path}));
    OutsideEffects::NoteOwnProcess();
    return started;
}

/// Whether the input's text crashes the bare host too, in a process of its own that is ended at the deadline.
bool CrashesBareHost(const std::string& path) {
    const PROCESS_INFORMATION started = StartOwnProcess("--bare-script", path);
    const KernelHandle child{started.hProcess};
    const KernelHandle thread{started.hThread};
    if (const std::optional<DWORD> exitCode = AwaitExit(started))
        return IsCrashExit(*exitCode);
    ::TerminateProcess(child.get(), 1);
    ::WaitForSingleObject(child.get(), INFINITE);
    return false;
}

void GiveObjectScript(CDiagramObject& object, ScriptLanguage language, const std::string& text) {
    const CEventScriptRef script = NewObjectEventScript(object);
    script->GetItem().Set(GetScriptEngineClass(language), ForObject(text, object), std::nullopt);
    object.SetEventScript(script);
}

void GiveDocumentScript(CGrovDoc& document, ScriptLanguage language, const std::string& text) {
    const CEventScriptRef script = NewDocumentEventScript(document);
    script->GetItem().SetNamePattern(kChartNamePattern);
    script->GetItem().Set(GetScriptEngineClass(language), text, std::nullopt);
    document.GetSimulationData().SetEventScripts(script);
}

/// The text as the shape's script, the connector's and the document's, each heard at every event, and as a scriptlet.
void RunScriptText(const std::string& path) {
    CEventPass pass;
    const ScopedPort<EventPort> installed{pass};
    const ScopedScriptConsentAsker allowed{[](CGrovDoc&, const ScriptHoldings&) { return true; }};
    const ScriptLanguage language = LanguageOf(path);
    const Bytes bytes = ReadWholeFile(path);
    const std::string text(bytes.begin(), bytes.end());
    {
        ScriptedDocument scripted;
        GiveObjectScript(*scripted.first, language, text);
        FireEvents(scripted);
        GiveObjectScript(*scripted.line, language, text);
        GiveDocumentScript(scripted.document, language, text);
        FireEvents(scripted);
        DrawAndSave(scripted.document, path);
    }
    // A scriptlet runs its text at once.
    const Ref<CAutoScriptlet> scriptlet = MakeRef<CAutoScriptlet>();
    Variant kind;
    kind.vt = VT_I4;
    kind.lVal = language == ScriptLanguage::JScript ? 1 : 0;
    try {
        scriptlet->SetScriptText(text, kind);
    } catch (const DispatchException&) {
        // A text that does not parse or fails as it runs is the caller's error, which a client is told of.
    }
}

}  // namespace

bool IsScriptInput(const std::string& path) {
    return HasFileExtension(path, kVbScriptExtension) || HasFileExtension(path, kJScriptExtension) ||
           IsMacroInput(path);
}

int RunScriptInput(const std::string& path) {
    OutsideEffects effects{Watched::Libraries};
    SetScriptDeadlineMs(kScriptCallMs);
    SetScriptErrorReporter([](CDiagramObject*, CChart&) {});
    if (IsMacroInput(path))
        RunMacroInput(path);
    else
        RunScriptText(path);
    SetScriptErrorReporter({});
    if (::GetEnvironmentVariableA(kCrashAfterScriptsVariable, nullptr, 0) != 0)
        ::RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    if (const std::string effect = effects.Check(); !effect.empty()) {
        std::puts(effect.c_str());
        return static_cast<int>(kChildOutsideEffectExit);
    }
    return 0;
}

void TellCrashesToTheWorker() {
    g_crashEvent = ::CreateEventA(nullptr, TRUE, FALSE, CrashEventName(::GetCurrentProcessId()).c_str());
    g_crashGuard = ::SetUnhandledExceptionFilter(TellCrash);
    g_abortGuard = std::signal(SIGABRT, TellAbort);
}

int RunBareScriptInput(const std::string& path) try {
    const Bytes bytes = ReadWholeFile(path);
    RunInBareHost({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, LanguageOf(path));
    return 0;
} catch (const CException&) {
    return kBareHostUnavailableExit;
}

std::string ExerciseScriptInChild(const std::string& path) {
    const PROCESS_INFORMATION started = StartOwnProcess("--script", path);
    const KernelHandle child{started.hProcess};
    const KernelHandle thread{started.hThread};
    std::optional<DWORD> exitCode = AwaitExit(started);
    if (!exitCode) {
        // Ended, the child checks nothing itself: what it holds is looked at first.
        const std::string held = OutsideEffects::HeldLibraryOf(child.get());
        const std::optional<std::string> hang = WhyItHangs(child.get(), thread.get());
        // One that ended, or crashed, while it was looked at is judged by its end.
        exitCode = EndedOrCrashed(started);
        if (!exitCode) {
            ::TerminateProcess(child.get(), 1);
            ::WaitForSingleObject(child.get(), INFINITE);
            if (!held.empty())
                return held;
            return hang ? "The script input hangs outside the script engine: it " + *hang : std::string{};
        }
    }
    if (*exitCode == kChildOutsideEffectExit)
        return "The script input made something happen outside (its process says what)";
    // A project is no text that a bare host could run.
    if (IsCrashExit(*exitCode) && !HasFileExtension(path, kProjectExtension) && CrashesBareHost(path))
        return std::string{kCrashesEngineByItself};
    if (*exitCode != 0) {
        std::array<char, 64> told{};
        std::snprintf(told.data(), told.size(), "The script input ends its process with 0x%08lX",
                      static_cast<unsigned long>(*exitCode));
        return told.data();
    }
    return {};
}

}  // namespace ledgrove::fuzz

namespace ledgrove::fuzz {
namespace {

/// Sound texts of each language: handlers that read and change the chart, veto and cancel, add and delete, loops
/// that call the models until their deadline, and failures on purpose.
constexpr std::array<CorpusText, 6> kVbScripts{{
    {"handlers",
     "Sub ObjectN_OnMove(value, cancel)\r\n  value.Value = ObjectN.Left < 3\r\nEnd Sub\r\n"
     "Sub ObjectN_OnClick(cancel)\r\n  ObjectN.Text = \"Clicked \" & ObjectN.Text\r\n  cancel.Value = True\r\nEnd "
     "Sub\r\n"
     "Sub ObjectN_OnTextChange(value, cancel)\r\n  value.Value = Len(ObjectN.Text) < 40\r\nEnd Sub\r\n"},
    {"document",
     "Dim count\r\ncount = Chart1.Objects.Count\r\n"
     "Sub Chart1_OnObjectMove(object, value, cancel)\r\n  If object.Type = 1 Then value.Value = False\r\nEnd Sub\r\n"
     "Sub Chart1_OnNew()\r\n  Dim i\r\n  For i = 1 To 5\r\n    Chart1.DrawShape().Text = \"Step \" & i\r\n  Next\r\n"
     "End Sub\r\n"},
    {"drawing",
     "Sub ObjectN_OnDoubleClick(cancel)\r\n  Dim a, b\r\n  Set a = Chart1.DrawShape()\r\n  Set b = "
     "Chart1.DrawShape()\r\n"
     "  Chart1.DrawLine a, b\r\n  a.Delete\r\n  b.Text = ObjectN.Text\r\nEnd Sub\r\n"
     "Sub ObjectN_OnSelect()\r\n  ObjectN.FieldValues(\"Cost\").Value = 5\r\nEnd Sub\r\n"},
    {"runaway",
     "Sub ObjectN_OnMoveFinished()\r\n  Do\r\n    ObjectN.Left = ObjectN.Left + 1\r\n  Loop\r\nEnd Sub\r\n"
     "Sub ObjectN_OnSize(value, cancel)\r\n  On Error Resume Next\r\n  Dim i\r\n  For i = 1 To 100000\r\n"
     "    ObjectN.Width = i\r\n  Next\r\nEnd Sub\r\n"},
    {"failing",
     "Sub ObjectN_OnMove(value, cancel)\r\n  Err.Raise 5\r\nEnd Sub\r\n"
     "Sub ObjectN_OnClick(cancel)\r\n  Set x = Nothing\r\n  x.Text = 1\r\nEnd Sub\r\n"
     "Sub ObjectN_OnDelete()\r\n  ObjectN.Text = String(100000, \"x\")\r\nEnd Sub\r\n"},
    {"objects",
     "Sub ObjectN_OnOpen()\r\n  Dim o\r\n  For Each o In Chart1.Objects\r\n    o.Text = o.Text & \"!\"\r\n"
     "  Next\r\n  Chart1.Application.ActiveChart.Objects.Item(1).Left = 2\r\nEnd Sub\r\n"},
}};

constexpr std::array<CorpusText, 5> kJScripts{{
    {"handlers",
     "function ObjectN::OnMove(value, cancel) {\r\n  value.Value = ObjectN.Left < 3;\r\n}\r\n"
     "function ObjectN_OnClick(cancel) {\r\n  ObjectN.Text = 'Clicked ' + ObjectN.Text;\r\n  cancel.Value = "
     "true;\r\n}\r\n"},
    {"document",
     "var count = Chart1.Objects.Count;\r\n"
     "function Chart1::OnObjectMove(object, value, cancel) {\r\n  if (object.Type == 1) value.Value = false;\r\n}\r\n"
     "function Chart1_OnNew() {\r\n  for (var i = 1; i <= 5; i++) Chart1.DrawShape().Text = 'Step ' + i;\r\n}\r\n"},
    {"drawing",
     "function ObjectN_OnDoubleClick(cancel) {\r\n  var a = Chart1.DrawShape(), b = Chart1.DrawShape();\r\n"
     "  Chart1.DrawLine(a, b);\r\n  a.Delete();\r\n  b.Text = ObjectN.Text;\r\n}\r\n"},
    {"runaway",
     "function ObjectN_OnMoveFinished() {\r\n  for (;;) ObjectN.Left = ObjectN.Left + 1;\r\n}\r\n"
     "function ObjectN_OnSize(value, cancel) {\r\n  for (var i = 0; i < 100000; i++) {\r\n"
     "    try { ObjectN.Width = i; } catch (e) {}\r\n  }\r\n}\r\n"},
    {"failing",
     "function ObjectN_OnMove(value, cancel) {\r\n  throw new Error('refused');\r\n}\r\n"
     "function ObjectN_OnClick(cancel) {\r\n  var x = null;\r\n  x.Text = 1;\r\n}\r\n"},
}};

}  // namespace

void WriteScriptCorpus(const std::string& folder) {
    WriteCorpusTexts(folder, kVbScripts, kVbScriptExtension);
    WriteCorpusTexts(folder, kJScripts, kJScriptExtension);
}

void WriteCorpusTexts(const std::string& folder, std::span<const CorpusText> texts, std::string_view extension) {
    for (const auto& [name, text] : texts)
        WriteFileAtomically(JoinPath(folder, std::string{name} + "." + std::string{extension}), AsBytes(text));
}

}  // namespace ledgrove::fuzz
