// The cost of an object's event that nobody hears, with the library's event pass and macro host in place.
#pragma once

namespace ledgrove {
class CDiagramObject;
}  // namespace ledgrove

namespace ledgrove::bench {

/// The median time in milliseconds of one object event fired at the object: the event port and the macro host are the
/// library's, and no script, wrapper or project listens.
double MeasureUnheardEvent(CDiagramObject& object);

}  // namespace ledgrove::bench
