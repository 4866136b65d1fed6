#pragma once
// The register of the item types 1 to 116: the class each stored item type
// stands for, the content type of the database its own store writes into, and
// whether the record factory rebuilds it from a key. Numbers that belong to
// no class have no constructor.
#include <memory>

class FSItemC;

struct FSItemTypeInfoT {
    int itemType = 0;
    const char* className = nullptr;        // null for a number no class uses
    int contentType = 0;                    // 0 for a number no class uses
    bool inFactory = false;                 // built by FSItemC::createByKey
    std::unique_ptr<FSItemC> (*construct)() = nullptr;
};

// The row of an item type; a row without a class for anything outside 1 to 116.
const FSItemTypeInfoT& fsItemTypeInfo(int itemType);
