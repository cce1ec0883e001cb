// The scopes in which every change of a document runs.
//
//     CObjectTransaction edit{chart, label, objects, Record::Geometry};
//     if (!edit.Begin()) {
//         return;
//     }
//     ...record undo actions and make the change...
//     edit.End();
//
// Transactions nest and then share one undo step. The outermost one's end lays the charts out and repaints them.
#pragma once

#include "core/model/objects/object_set.h"
#include "core/model/undo/undo_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ledgrove {

class CGeometryMemento;

class CUndoTransaction {
public:
    CUndoTransaction(CGrovDoc& document, UndoLabel label);
    CUndoTransaction(const CUndoTransaction&) = delete;
    CUndoTransaction& operator=(const CUndoTransaction&) = delete;
    /// Without `End`, what was recorded so far stays as a step, and nothing is laid out or announced.
    virtual ~CUndoTransaction();

    /// False when the edit must not be made, as during Undo and Redo.
    [[nodiscard]] virtual bool Begin();
    virtual void End();

    // Set these before `Begin`. They hold for the nested transactions too.
    /// Opens no undo block. Inside a transaction that has one, actions still join that.
    void SetNoUndo(bool noUndo = true) { m_noUndo = noUndo; }
    void SetRedraw(bool redraw) { m_redraw = redraw; }
    void SetUpdateViews(bool updateViews) { m_updateViews = updateViews; }
    /// Names the undo step, in place of the label.
    void SetName(std::string name) { m_name = std::move(name); }
    /// Every change made inside is recorded, so that a step that recorded nothing leaves the document unchanged.
    void SetRecordsEveryChange() { m_recordsEveryChange = true; }

    [[nodiscard]] bool IsNoUndo() const;
    [[nodiscard]] bool IsRedraw() const;
    [[nodiscard]] bool IsUpdateViews() const;
    [[nodiscard]] bool IsOutermost() const { return m_outer == nullptr; }
    /// It is the one in which Undo or Redo runs.
    [[nodiscard]] virtual bool IsReplay() const { return false; }
    [[nodiscard]] UndoLabel GetLabel() const { return m_label; }
    [[nodiscard]] CGrovDoc& GetDocument() const { return m_document; }
    [[nodiscard]] CUndoManager& GetUndoManager() const;

    /// The listener is called when the transaction is destroyed.
    void AddListener(std::function<void()> listener);
    void AddListenerToOutermost(std::function<void()> listener);

protected:
    /// After the end: the step's recorded actions found everything as it was, so that none was kept.
    [[nodiscard]] bool ChangedNothing() const { return m_changedNothing; }
    /// The edit marks the document changed unless its step shows that nothing changed. Nested in such an edit, one
    /// leaves the mark to the outermost, whose step holds its actions and those of the others.
    void SetMarksDocumentChanged() { m_marksChanged = true; }
    /// Whether the outermost edit, not this one, tells whether the document changed; it then does so even when it is
    /// abandoned.
    [[nodiscard]] bool LeaveMarkToOutermost();

private:
    void CloseBlock();

    CGrovDoc& m_document;
    CUndoTransaction* m_outer;
    UndoLabel m_label;
    std::string m_name;
    std::vector<std::function<void()>> m_listeners;
    bool m_noUndo = false;
    bool m_redraw = true;
    bool m_updateViews = true;
    bool m_blockOpen = false;
    bool m_changedNothing = false;
    bool m_recordsEveryChange = false;
    bool m_marksChanged = false;
    /// A nested edit left the mark to this one.
    bool m_markLeft = false;
};

/// Its end lays out and repaints one chart, and marks the document modified.
class CChartTransaction : public CUndoTransaction {
public:
    CChartTransaction(CChart& chart, UndoLabel label);

    void End() override;

    [[nodiscard]] CChart& GetChart() const { return m_chart; }

private:
    CChart& m_chart;
};

/// The base of the transactions that change a set of objects.
class CObjectSetTransaction : public CChartTransaction {
public:
    /// May be added to until `End`. Where events can veto, `Begin` leaves only the objects that may be changed.
    [[nodiscard]] CObjectSet& GetObjects() { return m_objects; }

protected:
    CObjectSetTransaction(CChart& chart, UndoLabel label, CObjectSet objects);

private:
    CObjectSet m_objects;
};

/// What an object transaction saves of each object at its beginning.
enum class Record : std::uint32_t {
    Nothing = 0,
    Geometry = 1,  ///< With the object's lanes.
    Format = 2,    ///< With the geometry.
    Symbol = 8,    ///< The geometry, and a text block's frame symbol.
};

/// How an object transaction has its objects repainted.
enum class Repaint : bool {
    WithLayout,  ///< They are queued for the layout update, so that what hangs on them follows.
    AndNotify,   ///< They are only redrawn, and fire their change event.
};

class CObjectTransaction : public CObjectSetTransaction {
public:
    CObjectTransaction(CChart& chart, UndoLabel label, CObjectSet objects = {}, Record record = Record::Nothing,
                       Repaint repaint = Repaint::WithLayout);

    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    void RecordActions(CDiagramObject& object) const;

    Record m_record;
    Repaint m_repaint;
};

/// For a change of attributes. `Begin` also answers false when every object was vetoed. An object that the change
/// moved, or gave another outline, has what rests on it laid out again at `End`.
class CFormatTransaction : public CObjectSetTransaction {
public:
    CFormatTransaction(CChart& chart, UndoLabel label, CObjectSet objects = {});
    ~CFormatTransaction() override;

    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    std::vector<std::pair<CObjectRef, std::unique_ptr<CGeometryMemento>>> m_placesBefore;
};

/// For a change of one text area of each object.
class CTextTransaction : public CObjectSetTransaction {
public:
    CTextTransaction(CChart& chart, UndoLabel label, int area, CObjectSet objects = {});

    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    int m_area;
};

/// For a change of font. `Begin` also answers false when every object was vetoed.
class CFontTransaction : public CObjectSetTransaction {
public:
    CFontTransaction(CChart& chart, UndoLabel label, CObjectSet objects = {});

    [[nodiscard]] bool Begin() override;
    void End() override;
};

/// For building a document in bulk: begins at once, records and redraws nothing, and leaves no undo history.
class CNoUndoTransaction final : public CUndoTransaction {
public:
    explicit CNoUndoTransaction(CGrovDoc& document);
    ~CNoUndoTransaction() override;
};

/// A text block's frame follows its text: a turned text swings it about its centre, and a text too deep for a narrow
/// frame widens it, so that the text given back would not bring the block back where it was. Recorded before a change
/// of the objects' texts, the blocks' places are put back after the texts; recorded again after it, Redo ends with the
/// blocks as the change left them.
void RecordTextBlockPlaces(CUndoManager& undo, const CObjectSet& objects);

// The Undo and Redo commands. False when there is no such step.
bool UndoLastEdit(CGrovDoc& document);
bool RedoLastEdit(CGrovDoc& document);

}  // namespace ledgrove
