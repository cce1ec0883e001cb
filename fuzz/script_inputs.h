// Script texts, sound and damaged, in the places where a document carries code: an object's event script, the
// document's script and a scriptlet. A pure loop cannot be stopped inside the process on this Wine, so each input runs
// in a process of its own, which is ended at its deadline.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ledgrove::fuzz {

inline constexpr const char* kVbScriptExtension = "vbs";
inline constexpr const char* kJScriptExtension = "js";
/// What a script input may take, its process's start and end with it, and after a crash those of the bare host's
/// process, before it counts as hanging the worker.
inline constexpr unsigned kMostScriptInputMilliseconds = 12'000;
/// The time of the input's process, and of the bare host's, within the input's: starting a process takes a part of it.
inline constexpr unsigned kScriptProcessMilliseconds = 3500;

/// Whether the input is a script text.
bool IsScriptInput(const std::string& path);

/// In a corpus text, the name of the object whose script it is: each input takes that of its own shape.
inline constexpr const char* kObjectNameMark = "ObjectN";

/// What ExerciseScriptInChild answers for an input whose text crashes its process and, run again in a bare host of
/// its engine (`RunInBareHost`, in a process of its own), crashes that too: the system's engine fails by itself, with
/// no named item and no model, which is no fault of the library's. A run counts such inputs apart.
inline constexpr std::string_view kCrashesEngineByItself =
    "The script input crashes this system's script engine by itself";

/// Runs the input in a process of its own (`RunScriptInput`) and waits for it: answers the fault, empty when none, or
/// kCrashesEngineByItself. A process that outlives the deadline inside the script engine runs a loop of the script's
/// own, which nothing here can stop: it is ended, and no fault. One that crashes, or outlives it anywhere else, is a
/// fault, unless the bare host crashes on the text too.
std::string ExerciseScriptInChild(const std::string& path);
/// What the child does: a document whose scripts the person allowed, the text as each of its scripts, and events of
/// many kinds fired at them. The exit code is 0 when nothing outside happened.
int RunScriptInput(const std::string& path);
/// In the process of a script input or of the bare host, before either runs: a crash sets an event that the worker
/// finds at the deadline, then writes its backtrace as before.
void TellCrashesToTheWorker();
/// What the bare host's process does with the input's text: 0 once it ran, kBareHostUnavailableExit when the engine
/// could not be made.
int RunBareScriptInput(const std::string& path);
inline constexpr int kBareHostUnavailableExit = 2;
/// For the fuzzer's own tests: when set, the input's process crashes once its scripts have run, as a fault of the
/// library's would make it crash.
inline constexpr char kCrashAfterScriptsVariable[] = "LEDGROVE_FUZZ_CRASH_AFTER_SCRIPTS";

void WriteScriptCorpus(const std::string& folder);

/// A sound text of the corpus, and the name of its file without the extension.
struct CorpusText {
    const char* name;
    const char* text;
};
/// Writes each text into the folder, as NAME.EXTENSION.
void WriteCorpusTexts(const std::string& folder, std::span<const CorpusText> texts, std::string_view extension);

}  // namespace ledgrove::fuzz
