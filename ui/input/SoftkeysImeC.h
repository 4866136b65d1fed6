#pragma once
// Character selection with the four soft keys: groups of up to four characters
// per key, page by page; a key with several characters expands them.
#include <cstdint>

#include "shell/EventC.h"
#include "shell/TimerC.h"
#include "shell/display/PointC.h"
#include "shell/resources/UIStringC.h"
#include "ui/input/InputMethodEditorC.h"
#include "ui/widgets/SoftkeyRowC.h"

class CommandC;

class SoftkeysImeC : public InputMethodEditorC {
public:
    static constexpr std::int16_t kAlphanumericBase = 24;
    static constexpr std::int16_t kNumericBase = 29;
    static constexpr std::uint32_t kBlinkPeriodMs = 300;
    static constexpr int kAllowedSize = 56;

    SoftkeysImeC();
    ~SoftkeysImeC() override;

    static SoftkeysImeC& getInstance();
    // Takes the input focus; null when the holder refused.
    static SoftkeysImeC* acquire();

    void handleEvent(EventC* event, CommandC** command) override;
    void draw(Orv12DcC* context, CommandC** command) override;
    InputFocusHolderI* yieldFocus(void*) override { return this; }
    void setActive(bool active) override;
    void setFlags(std::uint16_t bits) override;
    void clearFlags(std::uint16_t bits) override;
    void setCursorState(std::uint16_t state) override;
    void setAllowedChars(const UIStringC& allowed) override;
    void setOrigin(const PointC& origin) override { origin_ = origin; }
    void setCursorColumn(int column) override;
    void setCursorChar(char c) override { cursorChar_ = static_cast<unsigned char>(c); }
    char getCursorChar() const override { return static_cast<char>(cursorChar_); }
    bool isValid() const override;

    const char* getAllowedChars() const { return allowed_; }
    std::int16_t getBase() const { return base_; }
    std::int16_t getPage() const { return page_; }
    int getPageKey() const { return pageKey_; }
    bool isLastPage() const { return lastPage_ != 0; }
    bool isExpanded() const { return expanded_ != 0; }
    const UIStringC& getGroup(int key) const { return groups_[key]; }
    const UIStringC& getLabel(int key) const { return labels_[key]; }
    const TimerC& getBlinkTimer() const { return blinkTimer_; }

    // A layout text of the language: up to four groups split at "|", a group
    // starting with "^" is the page key, a final "|" says a further page follows.
    // False for a text that is empty or does not convert to 8 bits.
    static bool parseLayout(const UIStringC& text, UIStringC (&groups)[SoftkeyRowC::kKeys], int& pageKey,
                            bool& lastPage);

protected:
    SoftkeysImeC(std::uint16_t kind, std::int16_t base);
    // The page of text id base + page from the language, else the built-in one.
    void loadPage();
    void nextPage();
    void selectPage(std::int16_t page);
    // The layouts used when the language has no text for the id; false for unknown ids.
    virtual bool loadBuiltInPage(int textId);
    // Key handling while active; true when the key was taken (a command or a consumed key).
    virtual bool handleKey(KeyEvtC& key, CommandC** command);
    bool handleSoftKey(int key, KeyEvtC& pressed, CommandC** command);
    void setGroups(const char* first, const char* second, const char* third, const char* fourth);
    void setPageKeyAndLast(int pageKey, bool lastPage);
    void collapse();
    void rebuildLabels();
    void hideCursor();
    bool isAllowed(std::uint16_t c) const;
    void issue(std::int32_t operation, const KeyEvtC& pressed, std::uint16_t c, CommandC** command);
    static void consume(CommandC** command);
    std::int16_t base_;
    std::int16_t page_ = 0;

private:
    void expand(int key);
    void drawCursor(Orv12DcC* context);

    char allowed_[kAllowedSize + 1] = {};
    PointC origin_;
    PointC secondPoint_;
    std::uint8_t lastPage_ = 1;
    int pageKey_ = -1;
    std::uint8_t expanded_ = 0;
    UIStringC groups_[SoftkeyRowC::kKeys];
    UIStringC labels_[SoftkeyRowC::kKeys];
    PointC cursorPosition_;
    std::uint16_t cursorChar_ = ' ';
    std::uint16_t expandedChars_[SoftkeyRowC::kKeys] = {};
    TimerC blinkTimer_{kBlinkPeriodMs};
    std::uint8_t blinkPhase_ = 0;
    std::uint8_t blinking_ = 0;
    SoftkeyRowC row_;
    // The command's key event: only one command is in flight at a time.
    KeyEvtC sharedKey_{1, 0};
};
