/*
 * Keeps the elements of one plane in order and finds them by chainage. Appending and replacing
 * keep the running total in step, while the chainage searches add up the element lengths afresh
 * from the start chainage. Every length is asked for in the path's mode, so the mode must be set
 * before elements are added. One cursor serves both stepping and searching, so a successful search
 * moves it.
 */
#include "programs/road/PathC.h"

#include "programs/road/RoadValues.h"

using road::isValue;

namespace {
constexpr double kLeadLineTolerance = 0.001;
constexpr double kBothLeadLines = 2.0 * road::kLeadLineLength;
// A chainage this far before the start lies on the lead-in line.
constexpr double kBeforeStartTolerance = 0.001;
} // namespace

bool PathC::append(std::unique_ptr<SegmentC> element)
{
    // The slot at the count can be occupied already, because replaceAt may fill an index beyond
    // the count without raising it.
    if (element == nullptr || count_ >= kCapacity || elements_[count_] != nullptr) {
        return false;
    }
    if (count_ == 0) {
        totalLength_ = 0.0;
    }
    const double length = element->getLength(mode_);
    // An element without a length is still stored, just not summed; a chainage search ends when it
    // reaches one.
    if (isValue(length)) {
        totalLength_ += length;
    }
    elements_[count_] = std::move(element);
    ++count_;
    last_ = static_cast<std::uint16_t>(count_ - 1);
    cursor_ = last_;
    return true;
}

// Corrects the total by the difference: with 300 in all, putting 120 in place of 100 gives 320. A
// null element empties the slot. The lengths must be read before the move, which deletes the old
// element.
double PathC::replaceAt(std::unique_ptr<SegmentC> element, std::uint16_t index)
{
    if (index >= kCapacity) {
        return totalLength_;
    }
    if (elements_[index] != nullptr) {
        const double old = elements_[index]->getLength(mode_);
        if (isValue(old)) {
            totalLength_ -= old;
        }
    }
    if (element != nullptr) {
        const double length = element->getLength(mode_);
        if (isValue(length)) {
            totalLength_ += length;
        }
    }
    elements_[index] = std::move(element);
    return totalLength_;
}

// The mode is left as it is, so a cleared path can be filled again for the same plane.
void PathC::clear()
{
    for (auto& element : elements_) {
        element.reset();
    }
    cursor_ = 0;
    last_ = 0;
    count_ = 0;
    first_ = 0;
    startChainage_ = 0.0;
    totalLength_ = 0.0;
    name_ = UIStringC();
}

SegmentC* PathC::getCurrent() const { return isPastEnd() ? nullptr : elements_[cursor_].get(); }

bool PathC::next()
{
    if (cursor_ >= count_) {
        return false;
    }
    ++cursor_;
    return true;
}

bool PathC::previous()
{
    if (cursor_ <= first_) {
        return false;
    }
    --cursor_;
    return true;
}

bool PathC::setCurrentIndex(std::uint16_t index)
{
    // On an empty path first and last are both 0, so index 0 is accepted although getCurrent then
    // returns null.
    if (index < first_ || index > last_) {
        return false;
    }
    cursor_ = index;
    return true;
}

// Only the first element is measured. getLength then takes off two lead lines, so a path that
// begins with one must also end with one.
bool PathC::hasLeadLines() const
{
    if (elements_[0] == nullptr) {
        return false;
    }
    const double length = elements_[0]->getLength(mode_);
    return isValue(length) && std::fabs(road::kLeadLineLength - length) < kLeadLineTolerance;
}

double PathC::getLength() const { return hasLeadLines() ? totalLength_ - kBothLeadLines : totalLength_; }

SegmentC* PathC::findAtChainage(double chainage)
{
    if (!isValue(chainage)) {
        return nullptr;
    }
    double s = startChainage_;
    const bool lead = hasLeadLines();
    // With start chainage 1000, 999.99 gives the lead-in line, but 999.9995 falls through to the
    // loop and gives element 1.
    if (lead && chainage < s - kBeforeStartTolerance) {
        cursor_ = 0;
        return elements_[0].get();
    }
    if (chainage < s && !lead) {
        return nullptr;
    }
    for (std::uint16_t index = lead ? 1 : 0; index < count_; ++index) {
        const SegmentC* element = elements_[index].get();
        const double length = element != nullptr ? element->getLength(mode_) : road::kNoValue;
        if (!isValue(length)) {
            return nullptr;
        }
        s += length;
        // s is now the end of this element, and the strict comparison passes a chainage at the end
        // on to the next. From 0 with lengths 50 and 30, chainage 50 finds the second element and
        // 80 finds none. The cursor moves on a hit alone.
        if (chainage < s) {
            cursor_ = index;
            return elements_[index].get();
        }
    }
    return nullptr;
}

double PathC::getCurrentStartChainage() const
{
    double chainage = startChainage_;
    // The lead-in line is not counted, so with lead lines a cursor on 0 or on 1 gives the start
    // chainage in both cases.
    for (std::uint16_t index = hasLeadLines() ? 1 : 0; index < cursor_ && index < count_; ++index) {
        const double length = elements_[index] != nullptr ? elements_[index]->getLength(mode_) : road::kNoValue;
        if (!isValue(length)) {
            return road::kNoValue;
        }
        chainage += length;
    }
    return chainage;
}
