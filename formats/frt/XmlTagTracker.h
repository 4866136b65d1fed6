#pragma once
// Keeps the tags of XML text written through a user format balanced: a line of
// format output is copied through a small state machine that closes the
// elements a line leaves open when a sibling of the same name begins, and
// drops closing tags that close nothing.
#include <cstddef>
#include <cstdint>

struct XmlTagTrackerT {
    static constexpr int kMaxDepth = 10;
    static constexpr std::size_t kNameChars = 56;

    std::uint8_t isXml = 0;
    std::uint16_t depth = 0;
};

// The one tracker, created on demand with the flag and the depth 0.
XmlTagTrackerT* createXmlTagTracker();
void freeXmlTagTracker();
XmlTagTrackerT* getXmlTagTracker();
// The flag becomes 1 when "<?xml " is among the first length characters.
void detectXmlText(XmlTagTrackerT* tracker, const char* text, std::size_t length);
bool isXmlText(const XmlTagTrackerT* tracker);
// False when 10 elements are open, or none for the pop.
bool pushXmlTag(XmlTagTrackerT* tracker, const char* name, std::size_t length);
bool popXmlTag(XmlTagTrackerT* tracker);
// Copies the line into out (at most size - 1 characters and the terminator),
// balancing its tags when the tracker's text is XML.
void filterXmlLine(XmlTagTrackerT* tracker, char* out, std::size_t size, const char* line);
