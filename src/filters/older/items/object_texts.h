// All the texts that an older file stores of an object.
#pragma once

#include "core/model/objects/diagram_object.h"

#include <vector>

namespace ledgrove::older {

/// Those of its areas, and its note.
inline std::vector<CRichText*> GetStoredTexts(const CDiagramObject& object) {
    std::vector<CRichText*> texts{object.GetNote()};
    for (int area = 0; area < object.GetTextCount(); ++area)
        texts.push_back(object.GetTextArea(area));
    std::erase(texts, nullptr);
    return texts;
}

}  // namespace ledgrove::older
