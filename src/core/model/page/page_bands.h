// The bands that something reserves along the edges of every printed page.
#pragma once

namespace ledgrove {

/// Four widths, one for each edge.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Margins&) const = default;
};

class CPageBandSource {
public:
    virtual Margins GetPageBands() const = 0;

protected:
    ~CPageBandSource() = default;
};

}  // namespace ledgrove
