// Stand-in for the auxiliary-board link until it is built.
#include "services/SMMCtrlC.h"

#include "platform/Debug.h"

std::uint32_t sendBoardCommand(const char* text, std::uint32_t /*timeoutMs*/)
{
    platform::Debug::print("board", "%s", text != nullptr ? text : "");
    return 0;
}
