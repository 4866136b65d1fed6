/*
 * Copies XML text line by line while keeping a stack of the elements still open, so that the tags
 * written out nest properly. detectXmlText sets the flag that switches the balancing on; without
 * it filterXmlLine copies a line as it stands. Tag names are collected aside and reach the output
 * only once complete, when they are compared with the stack and missing closing tags can still go
 * in front. Between lines only the flag, the depth and openNames survive: the scanning state
 * starts afresh in each call.
 */
#include "formats/frt/XmlTagTracker.h"

#include <cstring>
#include <memory>

namespace {

// The tracker holds just the flag and the depth; the depth says how many rows of openNames are in
// use. Rows at or above it may hold old names and are not read.
std::unique_ptr<XmlTagTrackerT> tracker;
// The names of the open elements, outermost first, shared by the one tracker.
char openNames[XmlTagTrackerT::kMaxDepth][XmlTagTrackerT::kNameChars + 1] = {};

// A bounded writer over the caller's buffer. Characters past the limit are dropped silently while
// the scan goes on, so the stack stays right even when the output is cut short. The caller writes
// the terminator.
struct OutT {
    char* text;
    std::size_t limit;
    std::size_t length = 0;

    void put(char c)
    {
        if (length < limit) {
            text[length++] = c;
        }
    }
    void put(const char* s)
    {
        while (*s != '\0') {
            put(*s++);
        }
    }
    // Can only shorten: a mark at or beyond the current length changes nothing.
    void takeBack(std::size_t mark) { length = mark < length ? mark : length; }
};

// Besides '/' and '>', a name ends at the space, at control characters and at any byte above 'z',
// such as '{'. Digits, ':', '-' and '_' stay part of it.
bool endsName(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code < 0x21 || code > 0x7A || c == '/' || c == '>';
}

// The depth of the first open element of the name, searched from the outermost; -1 when none.
int findOpen(const XmlTagTrackerT& tracker, const char* name)
{
    for (int i = 0; i < tracker.depth; ++i) {
        if (std::strcmp(openNames[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

// Writes a closing tag and a line feed for each open element from the innermost
// down to the depth given, popping them.
void closeDownTo(XmlTagTrackerT& tracker, OutT& out, int depth)
{
    while (tracker.depth > depth) {
        out.put("</");
        out.put(openNames[tracker.depth - 1]);
        out.put(">\n");
        popXmlTag(&tracker);
    }
}

} // namespace

XmlTagTrackerT* createXmlTagTracker()
{
    if (!tracker) {
        tracker = std::make_unique<XmlTagTrackerT>();
    }
    return tracker.get();
}

// Pointers handed out earlier dangle after this. The old names stay in openNames, but a new
// tracker starts at depth 0 and so does not see them.
void freeXmlTagTracker() { tracker.reset(); }

XmlTagTrackerT* getXmlTagTracker() { return tracker.get(); }

void detectXmlText(XmlTagTrackerT* tracker, const char* text, std::size_t length)
{
    if (tracker == nullptr) {
        return;
    }
    tracker->isXml = 0;
    static const char kPattern[] = "<?xml ";
    std::size_t matched = 0;
    // A mismatch starts the pattern again at the next character, without
    // testing the mismatched character against the pattern's first one.
    for (std::size_t i = 0; text != nullptr && i < length && text[i] != '\0'; ++i) {
        if (text[i] == kPattern[matched]) {
            if (++matched == sizeof kPattern - 1) {
                tracker->isXml = 1;
                return;
            }
        } else {
            matched = 0;
        }
    }
}

bool isXmlText(const XmlTagTrackerT* tracker) { return tracker != nullptr && tracker->isXml == 1; }

bool pushXmlTag(XmlTagTrackerT* tracker, const char* name, std::size_t length)
{
    if (tracker == nullptr || tracker->depth >= XmlTagTrackerT::kMaxDepth) {
        return false;
    }
    // Longer names are cut to 56 characters, which leaves the last of a row's 57 for the
    // terminator. filterXmlLine cuts the names it looks up at the same length, so a long name
    // still matches itself.
    const std::size_t kept = length < XmlTagTrackerT::kNameChars ? length : XmlTagTrackerT::kNameChars;
    std::memcpy(openNames[tracker->depth], name, kept);
    openNames[tracker->depth][kept] = '\0';
    ++tracker->depth;
    return true;
}

bool popXmlTag(XmlTagTrackerT* tracker)
{
    if (tracker == nullptr || tracker->depth == 0) {
        return false;
    }
    --tracker->depth;
    return true;
}

void filterXmlLine(XmlTagTrackerT* tracker, char* out, std::size_t size, const char* line)
{
    if (out == nullptr || size == 0) {
        return;
    }
    if (line == nullptr) {
        out[0] = '\0';
        return;
    }
    OutT text{out, size - 1};
    // Also true for a null tracker, so everything below may dereference it.
    if (!isXmlText(tracker)) {
        text.put(line);
        out[text.length] = '\0';
        return;
    }
    enum { kInText, kAfterLess, kInName, kInDeclaration, kInClosing } state = kInText;
    std::size_t tagStart = 0; // where the current tag's "<" stands in the output
    char name[XmlTagTrackerT::kNameChars + 1] = {};
    std::size_t nameLength = 0;

    // Runs when a start tag's name is complete; of that tag only the "<" is in the output yet.
    // With a and b open, a new "<a" finds a at depth 0, takes back the "<", writes "</b>" and
    // "</a>" on lines of their own, then "<a".
    const auto finishName = [&](bool endedAtSlash) {
        name[nameLength] = '\0';
        const int open = findOpen(*tracker, name);
        if (open >= 0) {
            // A sibling of an open element: the elements it leaves open are closed first.
            text.takeBack(tagStart);
            closeDownTo(*tracker, text, open);
            text.put('<');
        }
        text.put(name);
        // A name that ends at a slash is not pushed, since no closing tag will follow it.
        if (!endedAtSlash) {
            pushXmlTag(tracker, name, nameLength);
        }
    };
    const auto finishClosing = [&] {
        name[nameLength] = '\0';
        if (nameLength == 0) {
            popXmlTag(tracker);
            text.put('>');
            return;
        }
        const int open = findOpen(*tracker, name);
        if (open < 0) {
            // Closes nothing: the whole closing tag goes.
            text.takeBack(tagStart);
            return;
        }
        // Elements inside the one being closed are closed first. With a, b and c open, "</a>"
        // finds depth 0, which is below 2: the "</" is taken back, c and b are closed, and "</a>"
        // follows, leaving the stack empty.
        if (open < tracker->depth - 1) {
            text.takeBack(tagStart);
            closeDownTo(*tracker, text, open + 1);
            text.put("</");
        }
        text.put(name);
        popXmlTag(tracker);
        text.put('>');
    };

    for (const char* at = line; *at != '\0'; ++at) {
        const char c = *at;
        switch (state) {
        case kInText:
            if (c == '<') {
                tagStart = text.length;
                text.put(c);
                state = kAfterLess;
            } else if (c == '/' && at[1] == '>') {
                // Ends an empty element with attributes: in "<a x="1"/>" the space already ended
                // the name and pushed a, so it is popped here. With nothing open, both characters
                // are dropped.
                if (popXmlTag(tracker)) {
                    text.put("/>");
                }
                ++at;
            } else {
                text.put(c);
            }
            break;
        case kAfterLess:
            if (c == '!' || c == '?') {
                text.put(c);
                state = kInDeclaration;
            } else if (c == '/') {
                text.put(c);
                nameLength = 0;
                state = kInClosing;
            } else if (c != ' ' && c != '\t') {
                nameLength = 0;
                name[nameLength++] = c;
                state = kInName;
            }
            break;
        case kInName:
            if (!endsName(c)) {
                // Characters beyond the limit are skipped, not written, so an overlong name comes
                // out shortened in its tag.
                if (nameLength < XmlTagTrackerT::kNameChars) {
                    name[nameLength++] = c;
                }
                break;
            }
            finishName(c == '/');
            state = kInText;
            if (c == '/') {
                // An empty element "<name/>" is not tracked.
                text.put(c);
                if (at[1] == '>') {
                    text.put('>');
                    ++at;
                }
            } else {
                text.put(c);
            }
            break;
        case kInDeclaration:
            text.put(c);
            if (c == '>') {
                state = kInText;
            }
            break;
        case kInClosing:
            if (c == '>') {
                finishClosing();
                state = kInText;
            } else if (c != ' ' && c != '\t' && nameLength < XmlTagTrackerT::kNameChars) {
                name[nameLength++] = c;
            }
            break;
        }
    }
    // The line ended inside a tag. A start tag's name is taken as complete and pushed, whereas an
    // unfinished closing tag is only copied and pops nothing.
    if (state == kInName) {
        finishName(false);
    } else if (state == kInClosing) {
        name[nameLength] = '\0';
        text.put(name);
    }
    out[text.length] = '\0';
}
