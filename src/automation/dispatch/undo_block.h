// The undo block through which a script makes many changes of one document one undo step with a name of its own, and
// the text functions that a script's language may lack.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CGrovDoc;

/// The chart hands one out. The block is an undo block of the document's history, open from BeginUndoBlock to
/// EndUndoBlock: every edit made meanwhile, by scripts or the commands they run, joins it. It follows the document's
/// life: once the document is gone, it does nothing and answers its defaults.
class CAutoUndo : public CEventSource, public WrapperLink {
public:
    /// With the step's name, as if set through "Text".
    CAutoUndo(CGrovDoc* document, const std::string& text);
    ~CAutoUndo() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// Opens the block, unless it is open; false when no edit may be made now (during Undo and Redo) or there is no
    /// document. A block that was ended may be begun again.
    bool BeginUndoBlock();
    /// Closes the block that BeginUndoBlock opened; nothing otherwise.
    void EndUndoBlock();
    std::string GetText() const { return m_text; }
    /// Names the step, also while the block is open.
    void SetText(const std::string& text);

    bool IsOpen() const { return m_begun && !m_ended; }

private:
    CGrovDoc* GetDocument() const;
    void OnOwnerGone() noexcept override;

    std::string m_text;
    bool m_begun = false;
    bool m_ended = false;
};

/// One object that every script shares while any holds it.
class CAutoBasic : public CEventSource {
public:
    CAutoBasic();
    ~CAutoBasic() override;

    /// The shared object, made on the first request, with a reference for the caller.
    static ComPtr<IDispatch> GetShared();

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The first `count` characters; the whole text when it has fewer, empty for a count of 0 or less.
    std::string Left(const std::string& text, std::int16_t count) const;
    /// The last `count` characters likewise.
    std::string Right(const std::string& text, std::int16_t count) const;
};

}  // namespace ledgrove
