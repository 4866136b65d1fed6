#pragma once
// Stand-in for the serial remote-setting commands until they are built: every line and pool change is refused.
#include <cstdint>

// 0 when an event follows, 7 when accepted and waiting for more, 24 when refused.
short handleSerialCommandLine(char* line, bool& noReply, int mode);
// 0 when a remote event with the remote status is to be produced.
short handleRemotePoolMessage(std::uint32_t poolId, std::uint16_t entryId, bool first);
// The status of the last handled remote command.
std::uint32_t getRemoteStatus();
