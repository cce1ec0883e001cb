// The editor with a document open in a diagram window that fills its main frame of 1600 × 1200 pixels at 100 %, and
// the gestures of a person timed there, each until the view has painted what changed.
#pragma once

#include <memory>
#include <string>

namespace ledgrove::bench {

class EditorSession {
public:
    /// Starts the editor, with its settings in a key of their own that is deleted at the end, and opens the file.
    explicit EditorSession(const std::string& path);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    /// Opening the file, until its window is painted; the window is closed between rounds.
    double Open(int rounds);
    /// One step of the wheel, down and up in turn.
    double Scroll(int rounds);
    /// Ctrl and two steps of the wheel: from 100 % to 150 %. The zoom goes back to 100 % between rounds.
    double Zoom(int rounds);
    /// The Select All command and the handles of every object; nothing is selected between rounds.
    double SelectAll(int rounds);
    /// One character typed into the text of the shape in the middle of the window; it is deleted between rounds.
    double Type(int rounds);
    /// `characters` typed at the end of the middle shape's text through the system's input, each key's press and
    /// release handled by the editor's own loop until it falls idle, as it is between the keys of a person: the
    /// processor time of this process and of the Wine server for one character, the median of `rounds`. The
    /// characters are deleted between rounds. Throws when the Wine server's processor time cannot be read.
    double TypeWhole(int rounds, int characters);
    /// One mouse move of a drag of the shape in the middle of the window, its outline drawn. The drag is cancelled at
    /// the end.
    double Drag(int rounds);
    /// Opening the flowchart palette of the catalogue beside the program, until its shapes are painted; the palettes
    /// are closed between rounds.
    double Palette(int rounds);
    /// A run of `ticks` clock ticks with an entity at the first shape of each row, each going round its row; every
    /// `every` ticks F6 pauses the run and F6 goes on with it. The slowest answer to a key, until the main window hears
    /// of it.
    double KeyDuringRun(int ticks, int every);

private:
    class State;
    std::unique_ptr<State> m_state;
};

}  // namespace ledgrove::bench
