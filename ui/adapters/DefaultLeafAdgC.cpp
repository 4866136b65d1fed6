#include "ui/adapters/DefaultLeafAdgC.h"

DefaultLeafAdgC::DefaultLeafAdgC(std::int16_t id) : LeafAdgC(kInitialKind, id, LeafAdgC::kMaxWidth) {}

DefaultLeafAdgC::~DefaultLeafAdgC() = default;

// Not an editable field, so it is never the adapter being edited: the leaf rule is the whole answer.
bool DefaultLeafAdgC::isValid() { return LeafAdgC::isValid(); }

const UIStringC* DefaultLeafAdgC::getText(LeafWdgC*)
{
    setUIText(UIStringC("<unknown type>"));
    return &getUIText();
}
