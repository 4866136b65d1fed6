#pragma once
// One storage transaction over nested callers: only the outermost begins and
// ends it on the storage manager, so an inner commit cannot end the outer
// work early, and a failure anywhere rolls the whole of it back. Undone on
// destruction unless committed.
class StorageTransactionC {
public:
    StorageTransactionC();
    ~StorageTransactionC();
    StorageTransactionC(const StorageTransactionC&) = delete;
    StorageTransactionC& operator=(const StorageTransactionC&) = delete;

    // False when the transaction could not be begun.
    bool isOpen() const { return open_; }
    // The outermost commits unless an inner part failed; false when nothing was kept.
    bool commit();
    void rollback();

    static bool isActive();

private:
    void finish(bool keep);

    bool open_ = false;
    bool finished_ = false;
};
