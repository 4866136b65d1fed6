#pragma once
// Text commands that steer the simulated instrument, one a line, for a console
// of the host. Angles are decimal degrees and tilts arc seconds, as in the
// scene file; a COUNT of -1 keeps a fault until the faults are cleared.
//   point NAME                      sight a target of the scene in the current face
//   turn HZ V                       set the circle readings
//   turn-by DHZ DV                  turn the telescope by so much
//   face                            change face
//   station E N H                   set up over another mark (metres)
//   tilt NORTH EAST                 the standing axis' lean
//   battery PERCENT                 delay MS (the meter's answer delay)
//   fault meter-error CODE [COUNT]  fault meter-silent COUNT
//   fault board-silent COUNT        fault handshake COUNT
//   fault angle-line COUNT          fault compensator on|off
//   fault checksum wrong-checksum|wrong-length|wrong-fields [COUNT]
//   clear-faults
//   where                           the angles and what the beam meets
// The answer is "ok", the report of "where", or "error: " and the reason.
#include <string>
#include <string_view>

namespace sim {

class Instrument;

constexpr std::size_t kMaxCommandLength = 256;

std::string runCommand(Instrument& instrument, std::string_view line);

} // namespace sim
