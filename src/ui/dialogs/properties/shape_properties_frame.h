// The frames beside which the Shape Properties sheet opens, and how a frame's open sheet is found from its window.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

class CShapePropertiesSheet;

/// A frame that keeps the one Shape Properties sheet that may be open beside it: the editor's main frame. The sheet
/// deletes itself once its window is gone; the two let go of each other whichever goes first.
class CShapePropertiesFrame {
public:
    CShapePropertiesFrame(const CShapePropertiesFrame&) = delete;
    CShapePropertiesFrame& operator=(const CShapePropertiesFrame&) = delete;

    /// The sheet while it is open, else null.
    CShapePropertiesSheet* GetShapeProperties() const { return m_shapeProperties; }

protected:
    CShapePropertiesFrame() = default;
    ~CShapePropertiesFrame();

private:
    friend class CShapePropertiesSheet;
    CShapePropertiesSheet* m_shapeProperties = nullptr;
};

/// The open sheet of the frame window, or null.
CShapePropertiesSheet* ShapePropertiesOf(HWND frame);

}  // namespace ledgrove
