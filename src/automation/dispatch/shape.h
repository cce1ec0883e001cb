// The shape facet of a drawing object: border, fill and shadow, name, number and note, its link to another diagram,
// the lines hanging on it, fitting it to its text, and three of its flags.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/object_facet.h"

namespace ledgrove {

class CShape;

/// On any object but a shape, and once the object is gone, the getters answer defaults and the rest does nothing.
class CAutoShape : public CAutoObjectFacet {
public:
    explicit CAutoShape(CAutoObject* parent) : CAutoObjectFacet{parent} {}

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    std::int32_t GetBorderColor() const;
    void SetBorderColor(std::int32_t value);
    std::int16_t GetBorderStyle() const;
    void SetBorderStyle(std::int16_t value);
    std::int16_t GetBorderWidth() const;
    void SetBorderWidth(std::int16_t value);
    std::int32_t GetFillColor() const;
    void SetFillColor(std::int32_t value);
    std::int16_t GetFillPattern() const;
    void SetFillPattern(std::int16_t value);
    /// Shapes carry no launch command: these answer nothing and change nothing.
    bool GetIsLaunched() const { return false; }
    std::string GetLaunchCommand() const { return {}; }
    void SetLaunchCommand(const std::string& /*value*/) {}
    std::int16_t GetLaunchFlags() const { return 0; }
    void SetLaunchFlags(std::int16_t /*value*/) {}
    std::string GetLaunchStartDir() const { return {}; }
    void SetLaunchStartDir(const std::string& /*value*/) {}
    bool Launch() { return false; }
    /// Whether one of the shape's links leads to a file.
    bool GetIsLinked() const;
    /// The path of that link; a set retargets it.
    std::string GetLinkedChartName() const;
    void SetLinkedChartName(const std::string& value);
    /// Whether that link gathers the data of the diagram it leads to.
    bool GetLinkFields() const;
    void SetLinkFields(bool value);
    /// A new font of the note on every call.
    ComPtr<IDispatch> GetNoteFont() const;
    /// The note as one line; a set makes the note when there is none, and an empty text removes it.
    std::string GetNoteText() const;
    void SetNoteText(const std::string& value);
    /// The note with a carriage return at each paragraph end.
    std::string GetNoteTextLF() const;
    void SetNoteTextLF(const std::string& value) { SetNoteText(value); }
    std::string GetNumber() const;
    void SetNumber(const std::string& /*value*/) {}
    bool GetNumberShown() const;
    void SetNumberShown(bool value);
    std::int32_t GetShadowColor() const;
    void SetShadowColor(std::int32_t value);
    std::int16_t GetShadowOffset() const;
    void SetShadowOffset(std::int16_t value);
    std::int16_t GetShadowStyle() const;
    void SetShadowStyle(std::int16_t value);
    /// The object's name; a set renames any object, without an undo step.
    std::string GetShapeName() const;
    void SetShapeName(const std::string& value);
    /// Deletes the lines and texts that hang on the shape, and on what hangs on it, as one step; shapes stay.
    void DeleteLines();
    /// Fits the shape to its text as one step.
    void FitShapeToText();
    /// Gives the shape a link to a new document when it has no document link, as one step, and follows its document
    /// link; answers the first chart of the document then current.
    ComPtr<IDispatch> Link();
    void Renumber() {}
    /// Gives the shape the definition of a palette shape, keeping its own attributes unless the shape takes those of
    /// its definition, as one step: a palette path and name, a name in the palettes, or the current palette shape when
    /// empty. False without a palette host, without such a shape, or when the step cannot be made.
    bool ReplaceShape(const VARIANT& name);
    /// Replaces the note by the Rich Text Format that a data object offers; false without a note or such data.
    bool ApplyRichNote(IUnknown* data);
    std::int32_t GetPatternColor() const;
    void SetPatternColor(std::int32_t value);
    std::int32_t GetGradientColor() const { return GetPatternColor(); }
    void SetGradientColor(std::int32_t value) { SetPatternColor(value); }
    ComPtr<IDispatch> LinkToShape(IDispatch* /*shape*/) { return nullptr; }
    ComPtr<IDispatch> GetLinkedShape() const { return nullptr; }
    /// The marker that shows the shape's links; a set is one undo step.
    bool GetUseLinkIndicator() const;
    void SetUseLinkIndicator(bool value);
    /// Whether the shape's text turns with it.
    bool GetRotateTextWithShape() const;
    void SetRotateTextWithShape(bool value);
    double GetTextAngle() const { return 0.0; }
    void SetTextAngle(double /*value*/) {}
    bool GetAllowNumber() const;
    void SetAllowNumber(bool value);
    bool GetAvoidMe() const;
    void SetAvoidMe(bool value);

private:
    CShape* GetShape() const;
};

}  // namespace ledgrove
