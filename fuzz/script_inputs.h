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
/// What a script input may take, its process's start and end with it, before it counts as hanging the worker.
inline constexpr unsigned kMostScriptInputMilliseconds = 8000;
/// The time of the input's process, within the input's: starting a process takes a part of it.
inline constexpr unsigned kScriptProcessMilliseconds = 3500;

/// Whether the input is a script text.
bool IsScriptInput(const std::string& path);

/// In a corpus text, the name of the object whose script it is: each input takes that of its own shape.
inline constexpr const char* kObjectNameMark = "ObjectN";

/// Runs the input in a process of its own (`RunScriptInput`) and waits for it: answers the fault, empty when none. A
/// process that outlives the deadline inside the script engine runs a loop of the script's own, which nothing here can
/// stop: it is ended, and no fault. One that crashes, or outlives it anywhere else, is a fault.
std::string ExerciseScriptInChild(const std::string& path);
/// What the child does: a document whose scripts the person allowed, the text as each of its scripts, and events of
/// many kinds fired at them. The exit code is 0 when nothing outside happened.
int RunScriptInput(const std::string& path);

void WriteScriptCorpus(const std::string& folder);

/// A sound text of the corpus, and the name of its file without the extension.
struct CorpusText {
    const char* name;
    const char* text;
};
/// Writes each text into the folder, as NAME.EXTENSION.
void WriteCorpusTexts(const std::string& folder, std::span<const CorpusText> texts, std::string_view extension);

}  // namespace ledgrove::fuzz
