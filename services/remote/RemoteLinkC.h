#pragma once
// Stand-in for the remote link until the remote-control server is built: the
// channel through which the facade sends lines.
#include <mutex>

class FComC;

class RemoteLinkC {
public:
    static RemoteLinkC* getInstance();
    static void destroyInstance();

    void setChannel(FComC* channel);
    // The channel's send result; 6 when no channel is set.
    short send(const char* text);

private:
    RemoteLinkC() = default;
    std::mutex m_lock;
    FComC* m_channel = nullptr;
};
