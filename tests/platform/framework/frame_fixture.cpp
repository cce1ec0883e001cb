// The frames tests' record of the places that a window asks for.
#include "frame_fixture.h"

namespace ledgrove::test {

thread_local std::vector<WINDOWPOS> PlacesAskedFor::t_places;
thread_local std::vector<DWORD> PlacesAskedFor::t_times;

}  // namespace ledgrove::test
