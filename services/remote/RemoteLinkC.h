#pragma once
// The channel through which the application library's serial output leaves:
// the remote channel that last passed a complete line to its dispatcher.
#include <mutex>

class FComChannelC;

class RemoteLinkC {
public:
    static RemoteLinkC* getInstance();
    static void destroyInstance();

    void setChannel(FComChannelC* channel);
    // Forgets a channel that is being deleted (when the link exists).
    static void channelDeleted(FComChannelC* channel);
    // The channel's sendLine result; 6 when no channel has passed a line yet.
    short send(const char* text);

private:
    RemoteLinkC() = default;
    std::mutex m_lock;
    FComChannelC* m_channel = nullptr; // under m_lock
};
