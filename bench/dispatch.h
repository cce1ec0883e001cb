// The cost of one call through the dual model's IDispatch, as a script or an outside program makes it.
#pragma once

namespace ledgrove::bench {

/// The median time in milliseconds of one property get through IDispatch::Invoke of a dual wrapper, from C++.
double MeasureDualPropertyGet();

}  // namespace ledgrove::bench
