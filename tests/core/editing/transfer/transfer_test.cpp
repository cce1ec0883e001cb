// The fonts by which the tests tell that a text arrived whole.
#include "transfer_test.h"

#include "core/model/styles/font_style.h"

namespace ledgrove {

void TransferTest::SetFace(CDiagramObject& object, std::string_view face) {
    CFontStyle style;
    object.GetCharFormat(style, 0);
    style.faceName = face;
    object.SetCharFormat(style, 0);
}

std::string TransferTest::GetFace(const CDiagramObject& object) {
    CFontStyle style;
    object.GetCharFormat(style, 0);
    return style.faceName;
}

}  // namespace ledgrove
