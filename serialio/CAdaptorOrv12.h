#pragma once
// Stand-in for the user-format value source until the serial transfer formats are built: it reads the temporary pool unconverted.
class CAdaptorOrv12 {
public:
    // Value kinds of getValue.
    static constexpr int kNumber = 8; // out points to a double
    static constexpr int kText = 11;  // out points to a const char*
    // Results.
    static constexpr int kDelivered = 1;
    static constexpr int kMissing = 3;

    static CAdaptorOrv12& getInstance();

    // The pool entry's stored value: a number counts only when it is below the
    // no-value double and carries a unit code from 1 to 7, a text only with unit 0.
    int getValue(int valueId, void* out, int kind);
};
