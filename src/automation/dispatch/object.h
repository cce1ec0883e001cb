// The dispatch model's wrapper of one diagram object of a chart, of whatever kind: its place and size, its look, its
// text and identity, and the source of the object's events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CEventScript;
class CGrovDoc;
class CLinkArray;
struct CPosition2D;
enum class Attribute : std::int32_t;

/// A stored line style as the model's border style: none 0, the drawn styles 1 to 6 (solid to none drawn), and any
/// other, as a file or the other model may store, 1 for the solid line that it draws.
std::int16_t BorderStyleOf(std::int32_t lineStyle);

/// An object on a chart has one wrapper while it stays there, made on the first request (`GetObjectDispatch`). The
/// object holds the wrapper's first reference and drops it when it leaves its chart or dies; the wrapper then stands
/// for nothing (`Deleted`), lives on while scripts hold it, and every member answers its default and changes nothing.
/// An empty wrapper stands for nothing from the start and is not `Valid`.
class CAutoObject : public CEventSource, public WrapperLink {
public:
    /// The wrapper of the object, bound to its chart; with no object, an empty wrapper bound to no chart.
    explicit CAutoObject(CDiagramObject* object);
    /// An empty wrapper bound to the chart, or to none.
    explicit CAutoObject(CChart* chart);
    ~CAutoObject() override;

    /// The object's one wrapper with a reference for the caller, made now when it has none. An object that is not on a
    /// chart gets a new empty wrapper on every call; a null object gives null.
    static ComPtr<IDispatch> GetObjectDispatch(CDiagramObject* object);
    /// The wrapper that the object has, or null; none is made. No reference is added.
    static CAutoObject* Find(CDiagramObject& object);
    /// A new empty wrapper bound to the chart (or none), with the caller's reference.
    static ComPtr<IDispatch> NewEmpty(CChart* chart = nullptr);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// Null for an empty wrapper and once the object is gone.
    CDiagramObject* GetDiagramObject() const override;
    /// The chart that the wrapper was made for; null once the chart is gone.
    CChart* GetOwnerChart() const;
    CGrovDoc* GetDocument() const;

    /// The length in the user's unit; nothing for one beyond the drawing, which a setter ignores.
    static double ToUserUnits(std::int32_t units);
    static std::optional<std::int32_t> FromUserUnits(double value);

    // Geometry (object_geometry.cpp).
    double GetBottom() const;
    void SetBottom(double value);
    double GetCenterX() const;
    void SetCenterX(double value);
    double GetCenterY() const;
    void SetCenterY(double value);
    double GetHeight() const;
    void SetHeight(double value);
    double GetLeft() const;
    void SetLeft(double value);
    double GetRight() const;
    void SetRight(double value);
    std::int16_t GetStretchType() const;
    void SetStretchType(std::int16_t value);
    double GetTop() const;
    void SetTop(double value);
    double GetWidth() const;
    void SetWidth(double value);
    /// Always false: a set mirrors a shape once more, whatever the value.
    bool GetFlippedVertical() const;
    void SetFlippedVertical(bool value);
    bool GetFlippedHorizontal() const;
    void SetFlippedHorizontal(bool value);
    /// Quarter turns 0 to 3, each the 90 degrees about it; -1 once the object is gone. A set turns the object to
    /// 90, 180 or 270 degrees for 1 to 3, else to 0.
    std::int16_t GetRotation() const;
    void SetRotation(std::int16_t value);
    /// The rotation in whole degrees with the opposite sign, -179 to 180; -1 once the object is gone. A set turns the
    /// object to the absolute rotation given in radians.
    double GetAngle() const;
    void SetAngle(double value);
    /// Objects are not sheared here.
    double GetShear() const { return 0.0; }
    void SetShear(double /*value*/) {}
    /// An empty point list; a set does nothing.
    ComPtr<IDispatch> GetConnectPoints() const;
    void SetConnectPoints(IDispatch* /*value*/) {}
    /// Left and top, and the sizes that are given, in one move; the size limits of Width and Height do not apply.
    void SetPosition(double x, double y, const VARIANT& width, const VARIANT& height);
    /// The same frame, worked out now and given to the object when the chart's command cache is flushed.
    void CachedSetPosition(double x, double y, const VARIANT& width, const VARIANT& height);
    /// A snap sheet's lock to the page; false for any other object, whose set does nothing.
    bool GetLockedToPage() const;
    void SetLockedToPage(bool value);
    /// The edges of all that is drawn, shadow and 3-D effect included.
    double GetVisibleLeft() const;
    double GetVisibleRight() const;
    double GetVisibleTop() const;
    double GetVisibleBottom() const;

    // Appearance (object_appearance.cpp). Colours are RGB values; the system's window colours read as white and
    // black. Values out of range are ignored.
    /// A shape's fill, a line's colour with its arrowheads, a text block's text.
    std::int32_t GetColor();
    void SetColor(std::int32_t value);
    /// The change of Color, made when the chart's command cache is flushed.
    void CachedSetColor(std::int32_t value);
    /// A new font of the object's first text on every call.
    ComPtr<IDispatch> GetFont();
    /// The document's default format and font, as one undo step.
    void ApplyDefaults();
    /// Type 1 to 3, the centre's place in percent, the angle in degrees; false for a value out of range.
    bool ApplyFillGradient(std::int16_t type, std::int16_t first, std::int16_t second, std::int16_t angle);
    std::int32_t GetBorderColor() const;
    void SetBorderColor(std::int32_t value);
    /// 0 no border, else the line style plus 1.
    std::int16_t GetBorderStyle() const;
    void SetBorderStyle(std::int16_t value);
    /// The width in points plus 1, 1 to 5.
    std::int16_t GetBorderWidth() const;
    void SetBorderWidth(std::int16_t value);
    std::int32_t GetFillColor() const;
    void SetFillColor(std::int32_t value);
    /// 0 no fill, 1 solid, 2 to 33 the patterns.
    std::int16_t GetFillPattern() const;
    void SetFillPattern(std::int16_t value);
    /// 0 none, 1 solid, 2 pattern, 3 gradient.
    std::int16_t GetFillType() const;
    void SetFillType(std::int16_t value);
    std::int16_t GetGradientType() const;
    void SetGradientType(std::int16_t value);
    std::int32_t GetShadowColor() const;
    void SetShadowColor(std::int32_t value);
    std::int16_t GetShadowType() const;
    void SetShadowType(std::int16_t value);
    std::int16_t GetShadowOffset() const;
    void SetShadowOffset(std::int16_t value);
    std::int16_t GetStock3DStyle() const;
    void SetStock3DStyle(std::int16_t value);
    std::int16_t GetThreeDDepth() const;
    void SetThreeDDepth(std::int16_t value);
    /// The pattern's background, which is also the gradient's far colour.
    std::int32_t GetPatternColor() const;
    void SetPatternColor(std::int32_t value);
    std::int32_t GetGradientColor() const { return GetPatternColor(); }
    void SetGradientColor(std::int32_t value) { SetPatternColor(value); }
    /// A snap sheet's own grid lines; true for any other object, whose set does nothing.
    bool GetAllowStyling() const;
    void SetAllowStyling(bool value);

    // Text and structure (object_structure.cpp).
    bool GetSelected() const;
    /// Adds the object to the chart's selection, or takes it out.
    void SetSelected(bool value);
    /// The first text with each paragraph end as a space; a set replaces it as one undoable edit.
    std::string GetText() const;
    void SetText(const std::string& value);
    /// The same with each paragraph end as a carriage return and line feed.
    std::string GetTextLF() const;
    void SetTextLF(const std::string& value);
    /// 0 to 8: top, middle, bottom, each left, centre and right; 100 and more for no single vertical alignment; -1
    /// without a first text. A value outside 0 to 8 clears the alignment.
    std::int16_t GetTextAlignment() const;
    void SetTextAlignment(std::int16_t value);
    /// Deletes the object, unless a handler refuses; true when it is gone.
    bool Clear();
    void Clear_() { Clear(); }
    /// The deletion of Clear, made when the chart's command cache is flushed.
    void CachedClear_();
    /// A copy an inch to the right and an inch down, as one undo step.
    ComPtr<IDispatch> Duplicate();
    void Repaint() {}
    /// Records an undo step and repaints.
    void RestorePicture();
    void ToBack();
    void ToFront();
    /// Replaces the first text by the Rich Text Format that a data object offers; false when it offers none.
    bool ApplyRichText(IUnknown* data);
    /// The layer's 1-based number; 0 once the object is gone. A set takes a number, a layer's name, or a part of it.
    Variant GetLayer() const;
    void SetLayer(const VARIANT& value);
    /// The group that holds the object, or the outermost one; an empty wrapper when there is none.
    ComPtr<IDispatch> GetEnclosingGroup() const;
    ComPtr<IDispatch> GetOutermostEnclosingGroup() const;

    // Facets (object_identity.cpp): a new one on every call, whatever the kind; each checks the kind itself.
    ComPtr<IDispatch> GetLine();
    ComPtr<IDispatch> GetLine_() { return GetLine(); }
    ComPtr<IDispatch> GetShape();
    ComPtr<IDispatch> GetOLE();
    ComPtr<IDispatch> GetTextBlock();
    /// The view that the name asks for, in any case: "Object", or the facet of the object's kind ("Shape", "Line",
    /// "OLE", "Group", "TextBlock"), unless a handler of the as-type query answers one; an empty wrapper for a name
    /// that the object does not answer to.
    ComPtr<IDispatch> AsType(const std::string& name);

    // Scripts, links and data (object_scripts.cpp). A protected script is read and changed with its password, that
    // of the document's scripts, or one that the person types.
    std::string GetScriptText(const VARIANT& password);
    /// The ProgID of the script's language.
    std::string GetScriptLanguage(const VARIANT& password);
    /// Stores the code as the object's script, in the language given by number (0 VBScript, 1 JavaScript) or ProgID,
    /// and runs it once where the document's scripts may run; handlers named for another object's number are renamed
    /// for this one. False for a language that none resolves.
    bool SetScriptText(const std::string& code, const VARIANT& password, const VARIANT& language);
    /// Puts the handler's procedure into the script, in place of one of the same name; false when the password keeps
    /// it out.
    bool AddEventHandler(const std::string& event, const std::string& code, const VARIANT& password,
                         const VARIANT& unused);
    /// The procedure that handles the event; empty when there is none.
    std::string GetEventHandler(const std::string& event, const VARIANT& password, const VARIANT& unused);
    bool RemoveEventHandler(const std::string& event, const VARIANT& password, const VARIANT& unused);
    void ShapeActionWizard(const VARIANT& /*unused*/) {}
    /// Opens the object's script in the script editor, where the program has one.
    void EditScript(const VARIANT& password);
    // The milliseconds of a duration's units; a day and a week are the chart's working ones.
    double GetmsTMU() const { return 36.0; }
    double GetmsSecond() const { return 1000.0; }
    double GetmsMinute() const { return 60000.0; }
    double GetmsHour() const { return 3600000.0; }
    double GetmsDay() const;
    double GetmsWeek() const;
    /// Fires the object's user event with the five values.
    void UserEvent(const VARIANT& first, const VARIANT& second, const VARIANT& third, const VARIANT& fourth,
                   const VARIANT& fifth);
    ComPtr<IDispatch> GetBasic() const;
    /// For a shape, a new dialog that is never shown; null for other objects.
    ComPtr<IDispatch> CreateShapeDialog();
    /// A new collection of the entities that stand at the object; null once it is gone.
    ComPtr<IDispatch> GetEntities();
    /// For a shape, a new collection of the paths out of it; null for other objects.
    ComPtr<IDispatch> GetAvailablePaths();
    /// A new collection of the object's field values.
    ComPtr<IDispatch> GetFieldValues();
    /// The object's list of the name, made when it is missing, in a new wrapper; null for an empty name.
    ComPtr<IDispatch> GetPropertyList(const std::string& name);
    /// The name of the object's property list at the position, from 1.
    std::string GetPropertyListName(std::int16_t index) const;
    std::int16_t GetPropertyListCount() const;
    /// By position or name.
    bool RemovePropertyList(const VARIANT& which);
    /// A new wrapper of a shape's link n, from 1; null for any other n.
    ComPtr<IDispatch> GetLink(std::int16_t n);
    /// Adds a link of kind 1 to 5 to a shape and answers a new wrapper of it; for anything else a wrapper without a
    /// link. The name defaults to the target, the keys to the first shortcut that no link of the shape uses.
    ComPtr<IDispatch> AddLink(std::int16_t kind, const std::string& target, const VARIANT& name,
                              const VARIANT& accumulate, const VARIANT& keys);
    /// Removes link n, from 1, as one undo step.
    void DeleteLink(std::int16_t n);
    std::int16_t GetLinkCount() const;
    /// Follows link n, from 1.
    bool ExecuteLink(std::int16_t n);

    // Identity (object_identity.cpp).
    ComPtr<IDispatch> GetApplication() const;
    /// The chart's wrapper; null when the wrapper has no chart.
    ComPtr<IDispatch> GetParent() const;
    ComPtr<IDispatch> GetChart() const { return GetParent(); }
    std::int16_t GetType() const;
    std::int32_t GetUniqueID() const;
    bool GetValid() const { return m_valid; }
    bool GetDeleted() const { return m_deleted; }
    std::int32_t GetExternalID() const;
    void SetExternalID(std::int32_t value);
    /// What a handler of the type-name query answers, else the kind's own name; "Invalid" once the object is gone.
    std::string GetTypeName();
    /// Whether the object is of the kind that the name gives, in any case: what a handler of the is-a query answers,
    /// else the names the object answers to, else its type name.
    bool IsA(const std::string& name);

    /// The move that every position row ends with: one undo step, then the move's event. Nothing while no edit may
    /// be made (Undo or Redo running).
    static void MoveObject(CDiagramObject& object, const CPosition2D& normalized);
    /// The same for a change of size.
    static void ResizeObject(CDiagramObject& object, const CPosition2D& normalized);
    /// A change that is no undo step: the document asks to be saved all the same.
    static void NoteChange(CDiagramObject& object);

protected:
    bool IsChartBound() const override { return true; }
    void OnOwnerGone() noexcept override;

private:
    bool MayUseScript(const VARIANT& password, bool openWithoutScript, bool documentPassword) const;
    CEventScript* FindUsableScript(const VARIANT& password) const;
    CLinkArray* GetShapeLinks() const;
    /// The names that the object answers to: "Object", and its kind's.
    bool AnswersTo(const std::string& name) const;
    /// What a handler of the type-name query answers; empty when none does.
    std::string QueryTypeName();

    std::int16_t GetShortAttribute(Attribute attribute) const;
    /// Runs the command on a selection of the object alone.
    void RunOnObjectAlone(std::uint16_t command);
    /// Width or height, as the rows of both change them.
    void Resize(double value, bool width);

    bool m_deleted = false;
    bool m_valid = false;
    /// The reference that the object holds is still to be given back.
    bool m_heldByObject = false;
};

}  // namespace ledgrove
