/*
 * Checks the characters of a segment one by one against a list; a null list lets isTextValid
 * accept whatever the segment holds.
 */
#include "ui/editors/StrConstraintC.h"

#include <cstring>

#include "shell/resources/UIStringC.h"

void StrConstraintC::getAllowedChars(UIStringC& allowed, int position, const SegmentRangeC& range) const
{
    if (position >= 0 && position < range.length() && allowed_ != nullptr)
        allowed = UIStringC(allowed_);
    else
        allowed = UIStringC();
}

bool StrConstraintC::isTextValid(const SegmentRangeC& range) const
{
    if (allowed_ == nullptr)
        return true;
    // strchr also finds the terminator of the list, so a null character in the segment has to be
    // refused before the search.
    for (int i = 0; i < range.length(); ++i)
        if (range.first[i] == '\0' || std::strchr(allowed_, range.first[i]) == nullptr)
            return false;
    return true;
}

char StrConstraintC::getFillChar(int position, const SegmentRangeC& range) const
{
    return position >= 0 && position < range.length() ? ' ' : '\0';
}

bool StrConstraintC::isBlank(const SegmentRangeC& range) const
{
    for (int i = 0; i < range.length(); ++i)
        if (range.first[i] != ' ')
            return false;
    return true;
}
