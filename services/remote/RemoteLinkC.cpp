#include "services/remote/RemoteLinkC.h"

#include "services/remote/FComChannelC.h"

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

void RemoteLinkC::setChannel(FComChannelC* channel)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_channel = channel;
}

void RemoteLinkC::channelDeleted(FComChannelC* channel)
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (instance != nullptr) {
        std::lock_guard<std::mutex> linkGuard(instance->m_lock);
        if (instance->m_channel == channel) {
            instance->m_channel = nullptr;
        }
    }
}

short RemoteLinkC::send(const char* text)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_channel != nullptr ? m_channel->sendLine(text) : 6;
}
