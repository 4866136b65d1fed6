#pragma once
// What a field editor offers: the characters typed into a field live in it
// while the field is edited.
#include <cstdint>

#include "ui/editors/EdCmdC.h"

class CommandC;
class KeyEvtC;
class LeafEdAdgC;
class UIStringC;

class EditorIC {
public:
    enum InputClassT : int { kNumeric = 1, kAlphanumeric = 2, kThirdClass = 3 };

    virtual ~EditorIC() = default;
    // Key and editor-command handling; may replace the command.
    virtual int handleEvent(CommandC*& command, KeyEvtC* event) = 0;
    // The text without its leading blanks.
    virtual void getText(UIStringC& text) const = 0;
    virtual void getRawText(UIStringC& text) const = 0;
    virtual int getLength() const = 0;
    virtual int getInputClass() const = 0;
    virtual void setInsertMode(bool insert) = 0;
    virtual bool isInsertMode() const = 0;
    virtual bool isAtSegmentEnd() const = 0;
    virtual int getCursor() const = 0;
    // Tells the input method that holds the focus about cursor, mode and class.
    virtual void update() = 0;
    virtual bool isValid() const = 0;
    virtual void putChar(char c) = 0;
    virtual void insertBlank() = 0;
    virtual void insertChar(char c) = 0;
    virtual void onRedraw() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isAtLastCell() const = 0;
    virtual bool isAtFirstCell() const = 0;
    virtual void clear(CommandC*& command) = 0;
    virtual int setCursorTo(const char* position) = 0;
    virtual int setCursor(int index) = 0;
    virtual int setCursorInRegion(int offset) = 0;
    virtual int moveCursor(int delta) = 0;
    virtual int moveCursorInRegion(int delta) = 0;
    virtual signed char charAt(int index) const = 0;
    virtual signed char charAtCursor() const = 0;
    // Whether the entry holds something the field cannot take (a character it
    // refused, or no value at all); the field then keeps its value.
    virtual bool isEntryRefused() const { return false; }
};

// The editor in use and the field adapter it belongs to; only the editor factory sets them.
EditorIC* getCurrentEditor();
void setCurrentEditor(EditorIC* editor);
LeafEdAdgC* getEditedAdapter();
void setEditedAdapter(LeafEdAdgC* adapter);
// Destroys the current editor and forgets it and its adapter.
void closeEditor();
