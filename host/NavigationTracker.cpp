/*
 * Keeps the open dialogs in a list, newest last, as log lines report them, and lets other threads
 * read that list or wait on it. feed() and forget() change it under mutex_ and then wake the
 * waiters through changed_. Each opening also gets a running number, by which closedSince() tells
 * a new opening from one before a mark.
 */
#include "host/NavigationTracker.h"

#include <algorithm>
#include <chrono>
#include <charconv>

namespace host {

namespace {

// The number after marker in text, if the marker is there.
bool findDialog(const std::string& text, const char* marker, int& id)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return false;
    }
    std::size_t start = at + std::char_traits<char>::length(marker);
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    const char* end = text.data() + text.size();
    // from_chars() skips no blanks, hence the loop above. Text after the digits is ignored.
    auto [ptr, ec] = std::from_chars(text.data() + start, end, id);
    return ec == std::errc() && ptr != text.data() + start;
}

} // namespace

void NavigationTracker::setTopChanged(std::function<void(int topDialog)> topChanged)
{
    std::lock_guard<std::mutex> guard(mutex_);
    topChanged_ = std::move(topChanged);
}

void NavigationTracker::feed(const std::string& category, const std::string& text)
{
    if (category != "NAVIGATION") {
        return;
    }
    int id = 0;
    // The callback is copied under the lock and called after its release, so it can query the
    // tracker without deadlocking on mutex_.
    std::function<void(int)> notify;
    int top = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        const int before = open_.empty() ? 0 : open_.back();
        if (findDialog(text, "-> Dialog:", id)) {
            open_.push_back(id);
            lastOpening_[id] = ++openings_;
        } else if (findDialog(text, "<- Dialog:", id)) {
            // Dialogs close from the top; one closed out of order leaves the rest alone.
            const auto found = std::find(open_.rbegin(), open_.rend(), id);
            if (found != open_.rend()) {
                // base() points one element past the one found, so next() comes first. With 5 7 5
                // open, closing 5 leaves 5 7.
                open_.erase(std::next(found).base());
            }
        } else {
            return;
        }
        top = open_.empty() ? 0 : open_.back();
        if (top != before) {
            notify = topChanged_;
        }
    }
    changed_.notify_all();
    if (notify) {
        notify(top);
    }
}

void NavigationTracker::forget()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // The opening numbers stay, so marks taken earlier remain comparable.
        open_.clear();
    }
    changed_.notify_all();
}

int NavigationTracker::topDialog() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return open_.empty() ? 0 : open_.back();
}

std::vector<int> NavigationTracker::openDialogs() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return open_;
}

std::string NavigationTracker::openDialogList() const
{
    const std::vector<int> dialogs = openDialogs();
    if (dialogs.empty()) {
        return "none";
    }
    std::string text;
    for (int id : dialogs) {
        text += (text.empty() ? "" : " ") + std::to_string(id);
    }
    return text;
}

bool NavigationTracker::waitForTop(int dialogId, std::uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before the first wait, so a dialog already on top returns at once,
    // and a stray wake-up does not end the wait.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return !open_.empty() && open_.back() == dialogId; });
}

std::uint64_t NavigationTracker::openingCount() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return openings_;
}

bool NavigationTracker::closedSince(int dialogId, std::uint64_t mark) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    const auto opened = lastOpening_.find(dialogId);
    // Strictly above: with a mark of 3, the fourth opening is the first that counts.
    return opened != lastOpening_.end() && opened->second > mark &&
           std::find(open_.begin(), open_.end(), dialogId) == open_.end();
}

} // namespace host
