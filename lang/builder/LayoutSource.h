#pragma once
// The readable source of dialog layouts and its compiler: each dialog is
// built as a widget tree and written by the widgets' own layout writer.
//
// One statement a line; '#' starts a comment; numbers are decimal:
//   dialog <dialog id> [column=<x>]        a dialog; its colon column (0 = none)
//   page [adapter=<id>]                    a page of the dialog above (adapter 2 = none by default)
//   field <kind> [adapter=<id>] at=<x>,<y> [colon] [enter=<n>] [arrow=<n>] [keeps]
//         [text=<text id>] [number=<n>] [mode=<0|1|2>] [width=<characters>]
//                                          a field of the page above; the kind by class name
//                                          (TextWdgC, SoftkeysWdgC, NumericWdgC, SelectionListWdgC,
//                                          ...) or by kind code;
//                                          adapter 2 (none) when not given
//   level <text id>:<function id> ...      the next soft-key level of the soft-key field above (at most 4 keys)
#include <cstdint>
#include <string>
#include <vector>

// Where a field of a layout stands and which texts of the package it shows, for the check
// that every text fits the field that shows it.
struct LayoutFieldT {
    struct KeyLabelT {
        std::uint16_t textId = 0; // 0: no label
        int line = 0;
    };
    int kind = 0;
    int x = 0;
    int y = 0;
    std::int32_t textId = -1; // -1 when the layout names none
    int line = 0;             // of the statement in the source
    std::vector<KeyLabelT> keyLabels; // a soft-key bar's slots, level by level
};

struct CompiledLayoutT {
    std::uint16_t dialogId = 0;
    std::vector<std::uint8_t> bytes;
    // The field adapter ids of the layout other than 2 (no adapter), in field order.
    std::vector<std::int16_t> fieldAdapterIds;
    std::string sourceName;
    std::vector<LayoutFieldT> fields;
};

// Compiles every dialog of the source text; an empty result on success, else
// "<name>:<line>: <reason>" and nothing appended.
std::string compileLayoutSource(const std::string& text, const std::string& name,
                                std::vector<CompiledLayoutT>& layouts);

// Every "*.layout" file of the folder in name order; a dialog id defined twice is an error.
std::string compileLayoutFolder(const std::string& folder, std::vector<CompiledLayoutT>& layouts);
