// Opening the flowchart palette in the editor's main frame, until its shapes are painted.
#pragma once

namespace ledgrove::bench {

/// The median time from asking for the palette to its painted page; the palette is closed between rounds. The
/// catalogue is the one beside the program.
double MeasurePaletteOpen(int rounds);

}  // namespace ledgrove::bench
