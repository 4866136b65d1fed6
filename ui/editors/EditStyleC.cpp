#include "ui/editors/EditStyleC.h"

#include <cstring>

void SegmentDescC::initSegment(std::uint16_t index, std::uint16_t minimumLength, std::uint16_t maximumLength)
{
    index_ = index;
    kind_ = 0;
    flags_ = 0;
    minimumLength_ = minimumLength;
    maximumLength_ = maximumLength;
    currentLength_ = minimumLength;
    enabled_ = 1;
}

bool SegmentDescC::isSegmentValid(bool strict) const
{
    if (minimumLength_ > maximumLength_ || currentLength_ < minimumLength_ || currentLength_ > maximumLength_)
        return false;
    return !strict || (kind_ < 2 && flags_ <= 3);
}

EditStyleC::EditStyleC(char* textFirst, char* textLast, std::uint16_t segmentCount)
    : textFirst_(textFirst), textLast_(textLast), segmentCount_(segmentCount)
{
    layout();
}

void EditStyleC::setSegments(SegmentDescC** descriptors, ConstraintIC** constraints)
{
    descriptors_ = descriptors;
    constraints_ = constraints;
    layout();
}

SegmentDescC* EditStyleC::getDescriptor(int index) const
{
    if (descriptors_ == nullptr || index < 0 || index >= segmentCount_ || index >= kMaxSegments)
        return nullptr;
    return descriptors_[index];
}

ConstraintIC* EditStyleC::getConstraint(int index) const
{
    if (constraints_ == nullptr || index < 0 || index >= segmentCount_ || index >= kMaxSegments)
        return nullptr;
    return constraints_[index];
}

const SegmentRangeC& EditStyleC::getRange(int index) const
{
    static const SegmentRangeC empty;
    return index >= 0 && index < kMaxSegments ? ranges_[index] : empty;
}

void EditStyleC::layout()
{
    for (SegmentRangeC& range : ranges_)
        range = SegmentRangeC();
    if (textFirst_ == nullptr || textLast_ == nullptr || textLast_ < textFirst_)
        return;
    // Cells left of segment 0 belong to no segment; a segment that would reach
    // before the text (only in a style that is not valid) gets no range.
    char* next = textLast_;
    for (int index = segmentCount_ - 1; index >= 0; --index) {
        if (index >= kMaxSegments)
            continue;
        const SegmentDescC* descriptor = getDescriptor(index);
        const int length = descriptor == nullptr ? 0 : descriptor->getCurrentLength();
        if (length <= 0)
            continue;
        if (next - textFirst_ + 1 < length)
            break;
        ranges_[index].last = next;
        ranges_[index].first = next - length + 1;
        next -= length;
    }
}

bool EditStyleC::holdsText(const char* position) const
{
    return textFirst_ != nullptr && textLast_ != nullptr && position != nullptr && position >= textFirst_
           && position <= textLast_;
}

int EditStyleC::getSegmentIndex(const char* position) const
{
    if (!holdsText(position))
        return -1;
    for (int index = 0; index < kMaxSegments && index < segmentCount_; ++index)
        if (ranges_[index].holds(position))
            return index;
    return -1;
}

SegmentDescC* EditStyleC::getSegmentAt(const char* position) const
{
    return getDescriptor(getSegmentIndex(position));
}

SegmentDescC* EditStyleC::getNextSegment(const char* position) const
{
    const int index = getSegmentIndex(position);
    return index < 0 ? nullptr : getDescriptor(index + 1);
}

const SegmentRangeC* EditStyleC::getRangeAt(const char* position) const
{
    const int index = getSegmentIndex(position);
    return index < 0 ? nullptr : &ranges_[index];
}

int EditStyleC::getOffsetInSegment(const char* position) const
{
    const SegmentRangeC* range = getRangeAt(position);
    return range == nullptr ? -1 : range->offsetInRange(position);
}

const UIStringC& EditStyleC::getAllowedCharsAt(const char* position)
{
    const int index = getSegmentIndex(position);
    const ConstraintIC* constraint = getConstraint(index);
    if (index < 0 || getDescriptor(index) == nullptr || constraint == nullptr) {
        allowed_ = UIStringC(' ');
        return allowed_;
    }
    constraint->getAllowedChars(allowed_, ranges_[index].offsetInRange(position), ranges_[index]);
    return allowed_;
}

char EditStyleC::getFillCharAt(const char* position) const
{
    const int index = getSegmentIndex(position);
    const ConstraintIC* constraint = getConstraint(index);
    if (index < 0 || getDescriptor(index) == nullptr || constraint == nullptr)
        return '\0';
    return constraint->getFillChar(ranges_[index].offsetInRange(position), ranges_[index]);
}

bool EditStyleC::isSegmentBlankAt(const char* position) const
{
    const int index = getSegmentIndex(position);
    const ConstraintIC* constraint = getConstraint(index);
    if (index < 0 || getDescriptor(index) == nullptr || constraint == nullptr)
        return true;
    return constraint->isBlank(ranges_[index]);
}

void EditStyleC::removeCell(int index, char* position)
{
    std::memmove(textFirst_ + 1, textFirst_, static_cast<std::size_t>(position - textFirst_));
    *textFirst_ = ' ';
    SegmentDescC* descriptor = getDescriptor(index);
    descriptor->setCurrentLength(static_cast<std::uint16_t>(descriptor->getCurrentLength() - 1));
    layout();
}

bool EditStyleC::insertAt(char c, char* position, bool before)
{
    const int index = getSegmentIndex(position);
    SegmentDescC* descriptor = getDescriptor(index);
    if (descriptor == nullptr || descriptor->isFixed())
        return false;
    const SegmentRangeC range = ranges_[index];
    const int length = range.length();
    if (length > 99)
        return false;
    // A full segment with a leading zero makes room by losing the zero; the trial
    // is built first so that a refusal leaves the text untouched.
    const bool dropZero = descriptor->getCurrentLength() >= descriptor->getMaxLength() && *range.first == '0';
    if (!dropZero && descriptor->getCurrentLength() >= descriptor->getMaxLength())
        return false;
    char trial[101];
    int trialLength = 0;
    const int offset = static_cast<int>(position - range.first);
    const bool atDroppedCell = dropZero && offset == 0;
    const int insertIndex = atDroppedCell ? 0 : (before ? offset : offset + 1) - (dropZero ? 1 : 0);
    for (int i = dropZero ? 1 : 0; i < length; ++i)
        trial[trialLength++] = range.first[i];
    std::memmove(trial + insertIndex + 1, trial + insertIndex, static_cast<std::size_t>(trialLength - insertIndex));
    trial[insertIndex] = c;
    ++trialLength;
    const ConstraintIC* constraint = getConstraint(index);
    SegmentRangeC trialRange{trial, trial + trialLength - 1};
    if (constraint != nullptr && !constraint->isTextValid(trialRange))
        return false;

    if (dropZero)
        removeCell(index, range.first);
    char* target = atDroppedCell || !before ? position : position - 1;
    if (target < textFirst_)
        return false;
    std::memmove(textFirst_, textFirst_ + 1, static_cast<std::size_t>(target - textFirst_));
    *target = c;
    descriptor->setCurrentLength(static_cast<std::uint16_t>(descriptor->getCurrentLength() + 1));
    layout();
    return true;
}

bool EditStyleC::deleteAt(char* position)
{
    const int index = getSegmentIndex(position);
    SegmentDescC* descriptor = getDescriptor(index);
    if (descriptor == nullptr || descriptor->isFixed() || descriptor->getCurrentLength() <= descriptor->getMinLength())
        return false;
    removeCell(index, position);
    return true;
}

std::uint16_t EditStyleC::getMaxLength() const
{
    unsigned sum = 0;
    for (int index = 0; index < segmentCount_; ++index)
        if (const SegmentDescC* descriptor = getDescriptor(index))
            sum += descriptor->getMaxLength();
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t EditStyleC::getMinLength() const
{
    unsigned sum = 0;
    for (int index = 0; index < segmentCount_; ++index)
        if (const SegmentDescC* descriptor = getDescriptor(index))
            sum += descriptor->getMinLength();
    return static_cast<std::uint16_t>(sum);
}

std::uint16_t EditStyleC::getCurrentLength() const
{
    unsigned sum = 0;
    for (int index = 0; index < segmentCount_; ++index)
        if (const SegmentDescC* descriptor = getDescriptor(index))
            sum += descriptor->getCurrentLength();
    return static_cast<std::uint16_t>(sum);
}

bool EditStyleC::isValid() const
{
    if (textFirst_ == nullptr || textLast_ == nullptr || textFirst_ > textLast_)
        return false;
    if (segmentCount_ < 1 || segmentCount_ >= kMaxSegments)
        return false;
    for (int index = 0; index < segmentCount_; ++index) {
        if (const SegmentDescC* descriptor = getDescriptor(index); descriptor && !descriptor->isSegmentValid(true))
            return false;
        if (const ConstraintIC* constraint = getConstraint(index); constraint && !constraint->isValid())
            return false;
    }
    const long textLength = textLast_ - textFirst_ + 1;
    const unsigned maximum = getMaxLength();
    const unsigned minimum = getMinLength();
    const unsigned current = getCurrentLength();
    return maximum <= textLength && minimum <= maximum && current >= minimum && current <= maximum;
}
