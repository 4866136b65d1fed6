// Stand-in for the remote link; see the header.
#include "services/remote/RemoteLinkC.h"

#include "services/remote/FComC.h"

namespace {
std::mutex instanceLock;
RemoteLinkC* instance = nullptr;
} // namespace

RemoteLinkC* RemoteLinkC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (instance == nullptr) {
        instance = new RemoteLinkC();
    }
    return instance;
}

void RemoteLinkC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete instance;
    instance = nullptr;
}

void RemoteLinkC::setChannel(FComC* channel)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_channel = channel;
}

short RemoteLinkC::send(const char* text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_channel != nullptr ? m_channel->send(text) : 6;
}
