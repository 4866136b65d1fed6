#pragma once
// Follows the application's "NAVIGATION" debug lines ("-> Dialog: %d" when a
// dialog opens, "<- Dialog: %d" when it closes) to know the dialog on top.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class NavigationTracker {
public:
    // Called with the new top dialog (0: none) whenever it changes, in the thread that logged.
    void setTopChanged(std::function<void(int topDialog)> topChanged);

    // One debug line; lines of other categories are ignored.
    void feed(const std::string& category, const std::string& text);

    // Forgets every open dialog (the application that opened them has ended).
    void forget();

    int topDialog() const;
    std::vector<int> openDialogs() const; // oldest first
    // The open dialogs' ids, oldest first, between blanks; "none" when none is open.
    std::string openDialogList() const;
    // Waits (real time) until the dialog on top is the given one; true when it is.
    bool waitForTop(int dialogId, std::uint32_t timeoutMs) const;
    // How many dialogs have opened so far: a mark to tell later openings by.
    std::uint64_t openingCount() const;
    // True when the dialog opened after the mark and is no longer open.
    bool closedSince(int dialogId, std::uint64_t mark) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<int> open_;
    std::uint64_t openings_ = 0;
    std::map<int, std::uint64_t> lastOpening_; // by dialog: the count of openings when it last opened
    std::function<void(int)> topChanged_;
};

} // namespace host
