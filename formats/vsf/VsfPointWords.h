#pragma once
// The VSF words of measurements, codings, code-list entries and fixed points.
// Each writer answers 0 when every word was stored, 10 for a missing record,
// or the first failing status.
class FSMeasurementC;
class FSCodingSchemeC;
class FSFreeCodingValueC;
class FSThematicCodingValueC;
class FSCodelistC;
class FSFixedPointC;
class FSUgtFixedPointC;

// With withCoordinates 0 the point's coordinates go out as the no-value double.
// With status 138 at 1 the measurement's thematic coding goes first. In VSF
// mode it sets the Hz direction (status 171) to the record's, for the line
// encoder's Hz word; SavedHzDirectionC puts it back after the export.
short writeMeasurementWords(FSMeasurementC* record, int mode, int withCoordinates);
short writeCodingSchemeWords(const FSCodingSchemeC* record, int mode);
short writeFreeCodingWords(const FSFreeCodingValueC* record, int mode);
short writeThematicCodingWords(const FSThematicCodingValueC* record, int mode);
short writeCodelistWords(const FSCodelistC* record, int mode);
short writeFixedPointWords(const FSFixedPointC* record, int mode);
short writeUgtFixedPointWords(const FSUgtFixedPointC* record, int mode);

// The Hz direction setting (status 171) as an export found it: taken when
// made, put back by restore() or at the end of its life, whichever comes first.
class SavedHzDirectionC {
public:
    SavedHzDirectionC();
    ~SavedHzDirectionC();
    SavedHzDirectionC(const SavedHzDirectionC&) = delete;
    SavedHzDirectionC& operator=(const SavedHzDirectionC&) = delete;

    void restore();

private:
    short value_ = 0;
    bool pending_ = false;
};
