#pragma once
// A publisher that tells its subscribers of its changes.
class SubscriberIC;

class PublisherIC {
public:
    virtual ~PublisherIC() = default;
    virtual void notify() = 0;
    // False for a null subscriber, one already held and one beyond the list's capacity.
    virtual bool attach(SubscriberIC* subscriber) = 0;
    virtual bool detach(SubscriberIC* subscriber) = 0;
    virtual bool check() = 0;
    virtual void reset() = 0;

protected:
    PublisherIC() = default;
    PublisherIC(const PublisherIC&) = default;
    PublisherIC& operator=(const PublisherIC&) = default;
};
